#pragma once
// Console: the developer console's commands, its typed-line parser, its history and the log lines its
// window shows. Nothing here touches Dear ImGui: headless runs and tests use the registry and the
// parser as they are, and only the window build adds ConsoleWindow (ConsoleWindow.h) on top.
//
// A typed line is split into words at blanks; double quotes hold blanks inside one word ("a b"), and
// inside quotes a backslash keeps the next character as it is (\" and \\). The first word names the
// command, the rest are its arguments as typed. Commands answer through the log (tag "[console]"), so
// what they say lands in the same window as everything else the game logs.
//
// Main thread only, except the log capture, which any thread may feed.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shark {

class LogRing;

using ConsoleHandler = std::function<void(const std::vector<std::string>& args)>;

struct ConsoleCommand {
    std::string Name;
    std::string Description;
    // How the arguments are typed, for help ("<amount>"); empty for none.
    std::string Arguments;
    ConsoleHandler Handler;
    // Left out of help and of completion (an unlock word is no secret once it is listed).
    bool Hidden = false;
};

struct ConsoleLine {
    std::vector<std::string> Words;
    // Empty when the line parsed.
    std::string Error;
    explicit operator bool() const { return Error.empty(); }
};

class Console {
public:
    static constexpr const char* HelpCommand = "help";
    static constexpr std::size_t HistoryLimit = 100;

    // Adds a command, or replaces the one of the same name (a screen that comes back registers again).
    // Refused (false, logged) for an empty name, a name with blanks or quotes, and "help".
    static bool Register(std::string name, std::string description, std::string arguments,
                         ConsoleHandler handler);
    // The same for a command that help and completion do not list; typed, it runs like any other.
    static bool RegisterHidden(std::string name, std::string description, ConsoleHandler handler);
    static bool Unregister(std::string_view name);
    static const ConsoleCommand* Find(std::string_view name);
    // Every listed command, "help" first, then by name (hidden ones left out).
    static std::vector<const ConsoleCommand*> Commands();

    static ConsoleLine Parse(std::string_view line);
    // Echoes the line, adds it to the history and runs it. False when nothing ran (a blank line, a
    // parse error, an unknown command; the last two are answered in the log).
    static bool Execute(std::string_view line);
    // Typed lines, oldest first; a line typed twice in a row is kept once.
    static const std::vector<std::string>& History();

    // Starts keeping the log's lines for the window (main calls it first thing, so the start-up lines
    // are there too); again does nothing.
    static void CaptureLog();
    // The kept lines (empty until CaptureLog).
    static const LogRing& Lines();

    // The window: present only in the window build; shown and hidden with the back-quote key or from
    // the settings screen.
    static bool HasWindow() { return _hasWindow; }
    static void SetHasWindow(bool present) { _hasWindow = present; }
    static bool Visible() { return _hasWindow && _visible; }
    static void SetVisible(bool visible) { _visible = visible; }
    static void Toggle() { _visible = !_visible; }

    // Commands, history and kept lines go; the log capture stops.
    static void Reset();

private:
    static void Help();

    static inline bool _hasWindow = false;
    static inline bool _visible = false;
};

}  // namespace shark
