/*
 * Turns script text into a list of steps, stopping at the first line that is not a valid one. Load
 * reads a file whole and gives it to Parse, which cuts it into lines, skips blank ones and #
 * comments, and passes the others to ParseLine. Words are views into the caller's text, so
 * whatever a step keeps is copied into a std::string. One key table serves both the check made
 * while parsing and the lookup ScriptRunner makes when it plays the step.
 */
#include "app/UiScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <SDL_keyboard.h>

namespace shark {

namespace {

struct NamedKey {
    const char* Name;
    SDL_Scancode Scancode;
    SDL_Keycode Keycode;
};
// Scancodes are what the keyboard stick reads; key codes are what the back-key test also looks at.
constexpr std::array<NamedKey, 13> Keys{{
    {"back", SDL_SCANCODE_AC_BACK, SDLK_AC_BACK},
    {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
    {"left", SDL_SCANCODE_LEFT, SDLK_LEFT},
    {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT},
    {"up", SDL_SCANCODE_UP, SDLK_UP},
    {"down", SDL_SCANCODE_DOWN, SDLK_DOWN},
    {"space", SDL_SCANCODE_SPACE, SDLK_SPACE},
    {"return", SDL_SCANCODE_RETURN, SDLK_RETURN},
    {"tab", SDL_SCANCODE_TAB, SDLK_TAB},
    {"w", SDL_SCANCODE_W, SDLK_w},
    {"a", SDL_SCANCODE_A, SDLK_a},
    {"s", SDL_SCANCODE_S, SDLK_s},
    {"d", SDL_SCANCODE_D, SDLK_d},
}};

// '\r' counts as space, so a script with CRLF line ends parses like one with LF; '\n' never gets
// here, since Parse cuts lines at it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The next word of `rest`, which keeps what follows it (leading spaces removed).
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    // Only the ends are trimmed: spaces inside the remainder survive for expect-text, and an empty
    // remainder means nothing but spaces followed.
    rest = Trim(rest.substr(end));
    return word;
}

// Takes its view by value, so the caller's own `rest` still holds all the arguments afterwards.
std::vector<std::string_view> Words(std::string_view rest) {
    std::vector<std::string_view> out;
    for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) out.push_back(w);
    return out;
}

std::optional<float> Number(std::string_view word) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "1.5s" is refused rather than read as 1.5; from_chars
    // also accepts "inf" and "nan", which the last test turns away.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Turns \n into a line break and a doubled backslash into one; a backslash before another
// character, or at the very end, stays as it is.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            // Steps over the second character of the pair, so that two backslashes and an n give a
            // backslash and an n, not a line break.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// One line's step, or the reason it is not one.
struct LineResult {
    std::optional<ScriptStep> Step;
    std::string Error;
};

LineResult Fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

LineResult ParseLine(std::string_view line) {
    std::string_view rest = line;
    const std::string name(NextWord(rest));
    ScriptStep step;
    // The trimmed line as written, which ScriptRunner logs when the step starts.
    step.Source = std::string(line);
    const std::vector<std::string_view> args = Words(rest);
    auto seconds = [](std::string_view word) -> std::optional<float> {
        const auto v = Number(word);
        return v && *v >= 0.0f ? v : std::nullopt;
    };

    if (name == "wait") {
        step.Op = ScriptOp::Wait;
        if (args.size() != 1) return Fail("wait takes one number of seconds: wait SECONDS");
        const auto s = seconds(args[0]);
        if (!s) return Fail("wait: \"" + std::string(args[0]) + "\" is not a number of seconds (0 or more)");
        step.Seconds = *s;
    } else if (name == "wait-screen") {
        step.Op = ScriptOp::WaitScreen;
        if (args.empty() || args.size() > 2)
            return Fail("wait-screen takes a screen name: wait-screen NAME [TIMEOUT]");
        step.Target = std::string(args[0]);
        step.Seconds = UiScript::DefaultScreenTimeout;
        if (args.size() == 2) {
            // Zero is refused here, unlike for wait: ScriptRunner would fail the step on its first
            // frame unless the screen was already up.
            const auto s = Number(args[1]);
            if (!s || *s <= 0.0f)
                return Fail("wait-screen: timeout \"" + std::string(args[1]) +
                            "\" is not a number of seconds above 0");
            step.Seconds = *s;
        }
    } else if (name == "tap") {
        step.Op = ScriptOp::Tap;
        if (args.size() != 1) return Fail("tap takes one object path: tap OBJECT-PATH");
        step.Target = std::string(args[0]);
    } else if (name == "drag") {
        step.Op = ScriptOp::Drag;
        if (args.size() != 5)
            return Fail("drag takes four coordinates and a duration: drag X1 Y1 X2 Y2 SECONDS");
        float v[4];
        for (int i = 0; i < 4; ++i) {
            const auto n = Number(args[i]);
            if (!n) return Fail("drag: \"" + std::string(args[i]) + "\" is not a coordinate");
            v[i] = *n;
        }
        const auto s = seconds(args[4]);
        if (!s) return Fail("drag: \"" + std::string(args[4]) + "\" is not a number of seconds (0 or more)");
        // "drag 360 900 500 900 0.5" gives From (360, 900), To (500, 900) and half a second;
        // coordinates have no range check, so points outside the reference are accepted.
        step.From = {v[0], v[1]};
        step.To = {v[2], v[3]};
        step.Seconds = *s;
    } else if (name == "key") {
        step.Op = ScriptOp::Key;
        if (args.empty() || args.size() > 2) return Fail("key takes a key name: key NAME [SECONDS]");
        step.Target = std::string(args[0]);
        // ScriptRunner::Key dereferences KeyNamed's result without a test, so an unknown name has
        // to be stopped here.
        if (!UiScript::KeyNamed(step.Target))
            return Fail("key: unknown key \"" + step.Target + "\" (keys: " + UiScript::KeyNames() + ")");
        if (args.size() == 2) {
            const auto s = seconds(args[1]);
            if (!s)
                return Fail("key: \"" + std::string(args[1]) + "\" is not a number of seconds (0 or more)");
            step.Seconds = *s;
        }
    } else if (name == "expect-text") {
        step.Op = ScriptOp::ExpectText;
        // Read from `rest` rather than `args`, because the text may hold several words and its
        // inner spacing counts in the comparison.
        const std::string_view path = NextWord(rest);
        if (path.empty() || rest.empty())
            return Fail("expect-text takes an object path and a text: expect-text OBJECT-PATH TEXT");
        step.Target = std::string(path);
        step.Text = Unescape(rest);
    } else if (name == "screenshot") {
        step.Op = ScriptOp::Screenshot;
        if (args.size() != 1) return Fail("screenshot takes one file name: screenshot FILE");
        step.Target = std::string(args[0]);
    } else if (name == "quit") {
        step.Op = ScriptOp::Quit;
        if (!args.empty()) return Fail("quit takes nothing");
    } else {
        return Fail("unknown step \"" + name +
                    "\" (steps: wait, wait-screen, tap, drag, key, expect-text, screenshot, quit)");
    }
    return {std::move(step), {}};
}

}  // namespace

ParsedScript UiScript::Parse(std::string_view text) {
    ParsedScript out;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline makes find return npos, which min turns into the text's
        // end; `start` then passes the end and the loop stops.
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(text.substr(start, newline - start));
        start = newline + 1;
        // Counted before blank and comment lines are skipped, so numbers match those an editor
        // shows.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        LineResult r = ParseLine(line);
        if (!r.Step) {
            // Steps parsed before the bad line stay in the result, so a caller must look at Error
            // before using them.
            out.Error = ScriptError{number, std::move(r.Error)};
            return out;
        }
        r.Step->Line = number;
        out.Steps.push_back(std::move(*r.Step));
    }
    return out;
}

ParsedScript UiScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParsedScript out;
        out.Error = ScriptError{0, "cannot read the script"};
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// The match is exact and case-sensitive. Both "back" and "escape" set Back, which makes
// ScriptRunner call GameInput::RouteBack instead of sending key events.
std::optional<ScriptKey> UiScript::KeyNamed(std::string_view name) {
    for (const NamedKey& k : Keys)
        if (name == k.Name)
            return ScriptKey{static_cast<int>(k.Scancode), static_cast<int>(k.Keycode),
                             k.Scancode == SDL_SCANCODE_AC_BACK || k.Scancode == SDL_SCANCODE_ESCAPE};
    return std::nullopt;
}

std::string UiScript::KeyNames() {
    std::string out;
    for (const NamedKey& k : Keys) {
        if (!out.empty()) out += ", ";
        out += k.Name;
    }
    return out;
}

}  // namespace shark
