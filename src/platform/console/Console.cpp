/*
 * Keeps the table of console commands and runs typed lines against it. Execute sends a line
 * through Parse, records and echoes it, looks up the first word with Find and calls the handler
 * with the remaining words; answers go out through the log. Commands, history and the capture flag
 * sit in one function-local state, while the kept log lines live in a separate ring that receives
 * lines only after CaptureLog.
 */
#include "platform/console/Console.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/console/LogRing.h"

namespace shark {

namespace {

struct ConsoleState {
    std::map<std::string, ConsoleCommand, std::less<>> Commands;
    std::vector<std::string> History;
    bool Capturing = false;
};

ConsoleState& State() {
    static ConsoleState state;
    return state;
}

// Never freed: the log may still write to its sinks while static objects are being destroyed.
LogRing& Ring() {
    static LogRing* ring = new LogRing();
    return *ring;
}

Statics::Registrar reg("Console", &Console::Reset);

// Refuses the characters at which Parse splits or quotes, so a registered name can be typed as one
// bare word.
bool ValidName(std::string_view name) {
    if (name.empty()) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\n' || c == '\r'; });
}

// Has no handler because Execute answers help before it looks up a command. It is not in the
// command map either, so Find and Commands add it themselves.
const ConsoleCommand& HelpEntry() {
    static const ConsoleCommand help{Console::HelpCommand, "List the commands", "", nullptr};
    return help;
}

}  // namespace

bool Console::Register(std::string name, std::string description, std::string arguments,
                       ConsoleHandler handler) {
    if (!ValidName(name) || name == HelpCommand || !handler) {
        Log::Warning(Str("[console] cannot register command \"", name, "\""));
        return false;
    }
    ConsoleCommand command{name, std::move(description), std::move(arguments), std::move(handler)};
    // Replaces the whole entry, Hidden included: registering a hidden name again through Register
    // makes it listed.
    State().Commands.insert_or_assign(std::move(name), std::move(command));
    return true;
}

bool Console::RegisterHidden(std::string name, std::string description, ConsoleHandler handler) {
    const std::string key = name;
    if (!Register(std::move(name), std::move(description), "", std::move(handler))) return false;
    State().Commands.find(key)->second.Hidden = true;
    return true;
}

bool Console::Unregister(std::string_view name) {
    auto& commands = State().Commands;
    auto it = commands.find(name);
    if (it == commands.end()) return false;
    commands.erase(it);
    return true;
}

// The pointer leads into the map: it stays valid while other commands come and go, but not after
// this one is unregistered or Reset runs.
const ConsoleCommand* Console::Find(std::string_view name) {
    if (name == HelpCommand) return &HelpEntry();
    auto& commands = State().Commands;
    auto it = commands.find(name);
    return it == commands.end() ? nullptr : &it->second;
}

std::vector<const ConsoleCommand*> Console::Commands() {
    std::vector<const ConsoleCommand*> out{&HelpEntry()};
    for (const auto& [name, command] : State().Commands)
        if (!command.Hidden) out.push_back(&command);
    return out;
}

// Quotes switch blanks off and on inside a word without ending it: give "a b"c "" yields the three
// words give, a bc and an empty one. The empty word counts because an opening quote sets inWord.
ConsoleLine Console::Parse(std::string_view line) {
    ConsoleLine out;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord) out.Words.push_back(std::move(word));
            // A moved-from string has unspecified content, so it is emptied before the next word
            // starts.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        out.Words.clear();
        out.Error = "a quote is not closed";
        return out;
    }
    if (inWord) out.Words.push_back(std::move(word));
    return out;
}

bool Console::Execute(std::string_view line) {
    ConsoleLine parsed = Parse(line);
    // An unclosed quote also leaves no words, but it carries an error, so it passes this test and
    // is still recorded and reported.
    if (parsed.Words.empty() && parsed) return false;
    auto& history = State().History;
    // Compares with the newest entry only, so a, b, a keeps all three. The 101st entry pushes out
    // the oldest.
    if (history.empty() || history.back() != line) {
        history.emplace_back(line);
        if (history.size() > HistoryLimit) history.erase(history.begin());
    }
    Log::Info(Str("[console] > ", line));
    if (!parsed) {
        Log::Warning(Str("[console] ", parsed.Error));
        return false;
    }
    const std::string name = parsed.Words.front();
    if (name == HelpCommand) {
        Help();
        return true;
    }
    const ConsoleCommand* command = Find(name);
    if (!command) {
        Log::Warning(Str("[console] unknown command: ", name, " (type help for the list)"));
        return false;
    }
    std::vector<std::string> args(parsed.Words.begin() + 1, parsed.Words.end());
    // A copy: the handler may register or remove commands, this one included.
    ConsoleHandler handler = command->Handler;
    handler(args);
    return true;
}

const std::vector<std::string>& Console::History() {
    return State().History;
}

void Console::Help() {
    for (const ConsoleCommand* c : Commands()) {
        std::string usage = c->Name;
        if (!c->Arguments.empty()) usage += " " + c->Arguments;
        Log::Info(Str("[console] ", usage, " - ", c->Description));
    }
}

void Console::CaptureLog() {
    // Without this check a second call would add the ring to the log's sinks again.
    if (State().Capturing) return;
    State().Capturing = true;
    Log::AddSink(&Ring());
}

const LogRing& Console::Lines() {
    return Ring();
}

void Console::Reset() {
    ConsoleState& s = State();
    // The ring is detached before it is cleared, so lines logged afterwards are not kept until
    // CaptureLog is called again.
    if (s.Capturing) Log::RemoveSink(&Ring());
    s.Capturing = false;
    s.Commands.clear();
    s.History.clear();
    Ring().Clear();
    _hasWindow = false;
    _visible = false;
}

}  // namespace shark
