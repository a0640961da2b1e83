/*
 * Reads named values from a flat JSON file and answers boolean and integer lookups from them, with
 * the caller's fallback when a value is absent or cannot be read as that type. Start begins a
 * wait, has SwitchFileReader cut the text into members, and passes the good values to Deliver, or
 * ends the wait empty-handed. Deliver, a failed Start and the timeout in Update all end in
 * BecomeReady, which raises the ready notification once per wait. Values are kept as text, so the
 * type is decided at each lookup and not at load.
 */
#include "platform/RemoteSwitches.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
Statics::Registrar reg("RemoteSwitches", &RemoteSwitches::Reset);

std::string Trim(const std::string& s) {
    auto b = std::find_if_not(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    // The reverse search gives the position just past the last non-space character. For text that
    // is all spaces, b is the end and e the beginning, so the b < e test is what prevents building
    // a string from a reversed range.
    auto e = std::find_if_not(s.rbegin(), s.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return b < e ? std::string(b, e) : std::string();
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whole text as a decimal integer with an optional sign; nothing when anything else is there.
std::optional<int> ParseInt(const std::string& t) {
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    const char* b = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
    // Without this test "+-5" would read as -5, because from_chars would see "-5" after the
    // skipped plus.
    if (b != t.data() && b < t.data() + t.size() && *b == '-') return std::nullopt;
    const char* e = t.data() + t.size();
    int n = 0;
    auto [p, ec] = std::from_chars(b, e, n);
    // Three kinds of text end here: no digits or a value outside int (ec is set), trailing
    // characters such as the "x" in "12x" (p stops before e), and empty text or a lone "+".
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return n;
}

// What a read of the stand-in file gave: the good values, a line for each value left out, and whether
// the text was a JSON object at all (and, if it stopped early, where).
struct SwitchFile {
    std::map<std::string, std::string> Values;
    std::vector<std::string> LeftOut;
    bool IsObject = false;
    std::optional<std::size_t> BrokenAt;  // byte where the object stops making sense
};

// A flat object read one member at a time, so that one bad value (a number beyond double's range, text
// that is not UTF-8, a nested value) costs that value only: the members are found by their boundaries
// here and each one is decoded on its own by the JSON library.
class SwitchFileReader {
public:
    explicit SwitchFileReader(const std::string& text) : _text(text) {}

    SwitchFile Read() {
        SwitchFile file;
        SkipSpace();
        if (!Take('{')) return file;
        file.IsObject = true;
        SkipSpace();
        if (Take('}')) return Done(file);
        for (;;) {
            SkipSpace();
            const std::size_t keyStart = _at;
            _memberStart = keyStart;
            if (!SkipString()) return Broken(file);
            // The token keeps its quotes and escapes, so the JSON library can decode it as a
            // complete string document.
            const std::string keyToken = _text.substr(keyStart, _at - keyStart);
            SkipSpace();
            if (!Take(':')) return Broken(file);
            SkipSpace();
            const std::size_t valueStart = _at;
            if (!SkipValue()) return Broken(file);
            // The member is recorded before the separator after it is checked, so damage further
            // on does not cost it. For {"a":1,"b": the value of a is kept, and BrokenAt becomes 7,
            // the offset where "b" starts.
            Member(file, keyToken, _text.substr(valueStart, _at - valueStart));
            SkipSpace();
            if (Take(',')) continue;
            if (Take('}')) return Done(file);
            return Broken(file);
        }
    }

private:
    // Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
    static bool IsUtf8(const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            // The high bits of the lead byte give the number of continuation bytes. A stray
            // continuation byte (10xxxxxx) or 0xF8 and above matches no pattern and gives -1.
            const int extra = b < 0x80           ? 0
                              : (b >> 5) == 0x6  ? 1
                              : (b >> 4) == 0xE  ? 2
                              : (b >> 3) == 0x1E ? 3
                                                 : -1;
            // The sequence must fit in the text: its last byte is at i + extra, and a cut-off
            // character fails here before the loop below could read past the end.
            if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return false;
            // The mask leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two
            // or three extra bytes. For C3 A9 the code starts as 3 and becomes (3 << 6) | 0x29 =
            // 0xE9.
            std::uint32_t code = extra == 0 ? b : b & (0x3Fu >> extra);
            for (int k = 1; k <= extra; ++k) {
                const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                if ((c & 0xC0) != 0x80) return false;
                code = (code << 6) | (c & 0x3Fu);
            }
            // The smallest code point that needs each length. C0 80 decodes to 0, which is below
            // 0x80, and is refused as overlong.
            constexpr std::uint32_t Least[] = {0, 0x80, 0x800, 0x10000};
            if (code < Least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
            i += static_cast<std::size_t>(extra) + 1;
        }
        return true;
    }

    // A token as a log line can carry it: bytes that are not printable ASCII as \xNN, and not too long.
    static std::string Shown(const std::string& token) {
        // The limit counts bytes of the token, not characters of the result: 40 unprintable bytes
        // still come out as 160 characters.
        constexpr std::size_t Longest = 40;
        std::string shown;
        for (std::size_t i = 0; i < token.size() && i < Longest; ++i) {
            const auto c = static_cast<unsigned char>(token[i]);
            if (c >= 0x20 && c < 0x7F) {
                shown += static_cast<char>(c);
            } else {
                constexpr char Hex[] = "0123456789ABCDEF";
                shown += {'\\', 'x', Hex[c >> 4], Hex[c & 0xF]};
            }
        }
        return token.size() <= Longest ? shown : shown + "...";
    }

    static void Member(SwitchFile& file, const std::string& keyToken, const std::string& valueToken) {
        // The false argument turns parse exceptions off; a bad token comes back as a discarded
        // value instead of throwing out of Read.
        const nlohmann::json key = nlohmann::json::parse(keyToken, nullptr, false);
        if (key.is_discarded()) {
            file.LeftOut.push_back(Str("the key ", Shown(keyToken), " is not ",
                                       IsUtf8(keyToken) ? "a valid JSON string" : "UTF-8 text",
                                       "; its value is left out"));
            return;
        }
        const std::string name = "\"" + key.get<std::string>() + "\"";
        const nlohmann::json value = nlohmann::json::parse(valueToken, nullptr, false);
        if (value.is_discarded()) {
            const char first = valueToken.empty() ? ' ' : valueToken.front();
            const bool number = first == '-' || std::isdigit(static_cast<unsigned char>(first));
            // The token has already failed to parse, so this just picks the wording. For 1e999
            // strtod returns infinity, which marks it as out of range, while a malformed number
            // such as 1.2.3 gives a finite prefix and is reported as not a JSON value.
            const char* why = first == '"'
                                  ? (IsUtf8(valueToken) ? "is not a valid JSON string" : "is not UTF-8 text")
                              : number && !std::isfinite(std::strtod(valueToken.c_str(), nullptr))
                                  ? "is a number out of range"
                                  : "is not a JSON value";
            file.LeftOut.push_back(Str(name, ": ", Shown(valueToken), " ", why, "; left out"));
        } else if (value.is_string()) {
            // When a key appears twice, the later good value replaces the earlier one; a later bad
            // value leaves the earlier one in place.
            file.Values[key.get<std::string>()] = value.get<std::string>();
        } else if (value.is_boolean() || value.is_number()) {
            // Booleans and numbers go back to text, so true is stored as "true" and 5 as "5". A
            // number written as 5.0 stays "5.0", which ParseInt does not accept as a whole number.
            file.Values[key.get<std::string>()] = value.dump();
        } else {
            const char* kind = value.is_object() ? "an object" : value.is_array() ? "an array" : "null";
            file.LeftOut.push_back(Str(name, ": ", kind, " is not a switch value; left out"));
        }
    }

    SwitchFile& Done(SwitchFile& file) {
        SkipSpace();
        // Text after the closing brace is marked as broken, but the members already read stay in
        // the result.
        if (_at < _text.size()) file.BrokenAt = _at;
        return file;
    }
    SwitchFile& Broken(SwitchFile& file) {
        // The offset is the start of the last member begun, not the exact character that failed.
        file.BrokenAt = _memberStart;
        return file;
    }

    bool Take(char c) {
        if (_at >= _text.size() || _text[_at] != c) return false;
        ++_at;
        return true;
    }
    void SkipSpace() {
        while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at]))) ++_at;
    }
    // A string's extent, escapes included; its contents are judged later.
    bool SkipString() {
        if (!Take('"')) return false;
        while (_at < _text.size()) {
            const char c = _text[_at++];
            if (c == '\\') {
                // The escaped character is skipped unseen, so \" does not end the string. After a
                // backslash at the very end, _at lies one past the size; the bounds tests compare
                // with < or >=, so this reads as end of text.
                ++_at;
            } else if (c == '"') {
                return true;
            } else if (c == '\n') {
                return false;  // JSON strings do not span lines: the closing quote is missing
            }
        }
        return false;
    }
    // A value's extent: a string, an object or array with balanced brackets, or a bare word or number.
    bool SkipValue() {
        if (_at >= _text.size()) return false;
        const char c = _text[_at];
        if (c == '"') return SkipString();
        if (c == '{' || c == '[') {
            // The closing brackets still owed, innermost last. For [{"x":1}] it grows to ] and }
            // and then empties in reverse; a closer that does not match the last entry, as in [},
            // ends the scan as a failure.
            std::vector<char> closers;
            while (_at < _text.size()) {
                const char d = _text[_at];
                if (d == '"') {
                    // Strings are passed over whole, so brackets inside them do not disturb the
                    // balance.
                    if (!SkipString()) return false;
                    continue;
                }
                ++_at;
                if (d == '{')
                    closers.push_back('}');
                else if (d == '[')
                    closers.push_back(']');
                else if (d == '}' || d == ']') {
                    if (closers.empty() || closers.back() != d) return false;
                    closers.pop_back();
                    if (closers.empty()) return true;
                }
            }
            return false;
        }
        // Any run of characters up to a comma, closing brace or space counts as a value here;
        // Member decides whether it means anything. An empty run, as in {"a":,}, is a failure.
        const std::size_t start = _at;
        while (_at < _text.size() && _text[_at] != ',' && _text[_at] != '}' &&
               !std::isspace(static_cast<unsigned char>(_text[_at])))
            ++_at;
        return _at > start;
    }

    // A reference, not a copy: the text has to outlive the reader.
    const std::string& _text;
    std::size_t _at = 0;
    std::size_t _memberStart = 0;
};
}  // namespace

void RemoteSwitches::Start(const std::string& folder) {
    // This has to come first: it clears _ready, and both Deliver and BecomeReady do nothing while
    // _ready is still set from an earlier start.
    StartWaiting();
    const auto file = std::filesystem::path(folder) / FileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Info("[platform] remote switches: no " + std::string(FileName) + "; using defaults");
        BecomeReady(false);
        return;
    }
    const auto text = ReadFile(file);
    SwitchFile read = text ? SwitchFileReader(*text).Read() : SwitchFile{};
    // Unreadable text leaves IsObject false and lands here too. A plain {} does not: it is whole,
    // so it is delivered as an empty set and listeners are told that values arrived.
    if (!read.IsObject || (read.Values.empty() && read.BrokenAt)) {
        Log::Error(Str("[platform] remote switches: ", file.string(),
                       " is not a JSON object of values; using defaults"));
        BecomeReady(false);
        return;
    }
    // One bad value costs that value only: the switches that were read well still arrive.
    for (const std::string& line : read.LeftOut)
        Log::Error(Str("[platform] remote switches: ", file.string(), ": ", line));
    if (read.BrokenAt)
        Log::Error(Str("[platform] remote switches: ", file.string(), " stops making sense at byte ",
                       *read.BrokenAt, " (cut off?); keeping the ", read.Values.size(), " values before it"));
    Log::Info(Str("[platform] remote switches: ", read.Values.size(), " values from ", file.string()));
    Deliver(std::move(read.Values));
}

// Opens a new wait and restarts the timeout clock. The keys already reported as unreadable are
// kept, so they stay quiet until Reset.
void RemoteSwitches::StartWaiting() {
    _values.clear();
    _started = true;
    _ready = false;
    _startTime = Time::RealtimeSinceStartup();
}

void RemoteSwitches::Deliver(std::map<std::string, std::string> values) {
    // Values that come after the wait has ended, by timeout for instance, are dropped, so lookups
    // do not change under a game already running on its fallbacks.
    if (_ready) return;
    // Stored before the notification is raised, so handlers can already look the values up.
    _values = std::move(values);
    BecomeReady(true);
}

void RemoteSwitches::Update() {
    if (_started && !_ready && Time::RealtimeSinceStartup() - _startTime >= TimeOutSeconds)
        BecomeReady(false);
}

bool RemoteSwitches::Ready() {
    // Polling also checks the timeout, so this call can itself end the wait and run the ready
    // handlers.
    Update();
    return _ready;
}

void RemoteSwitches::BecomeReady(bool valuesArrived) {
    if (_ready) return;
    // Set before raising, so a handler that calls Ready or Deliver does not raise the notification
    // a second time.
    _ready = true;
    _onReady.Raise(valuesArrived);
}

std::optional<std::string> RemoteSwitches::GetText(const std::string& key) {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void RemoteSwitches::ReportUnreadable(const std::string& key, const std::string& text, const char* wanted,
                                      const std::string& fallback) {
    // Once per key: the game asks for some switches every frame.
    if (!_reported.insert(key).second) return;
    Log::Warning(Str("[platform] remote switches: \"", key, "\" is \"", text, "\", not ", wanted, "; using ",
                     fallback));
}

bool RemoteSwitches::GetBool(const std::string& key, bool fallback) {
    auto text = GetText(key);
    if (!text) return fallback;
    const std::string t = Lower(Trim(*text));
    // Blank text counts as not set and gives the fallback without a warning.
    if (t.empty()) return fallback;
    if (t == "true") return true;
    if (t == "false") return false;
    // Any whole number other than zero is true, so "2" and "-1" both switch the value on.
    if (auto n = ParseInt(t)) return *n != 0;
    ReportUnreadable(key, *text, "true, false or a whole number", fallback ? "true" : "false");
    return fallback;
}

int RemoteSwitches::GetInt(const std::string& key, int fallback) {
    auto text = GetText(key);
    if (!text) return fallback;
    const std::string t = Trim(*text);
    if (t.empty()) return fallback;
    // Text such as "1.5", "true" or a number too large for int gives nothing here and falls
    // through to the warning and the fallback.
    if (auto n = ParseInt(t)) return *n;
    ReportUnreadable(key, *text, "a whole number", std::to_string(fallback));
    return fallback;
}

void RemoteSwitches::Reset() {
    _values.clear();
    _reported.clear();
    _started = false;
    _ready = false;
    _startTime = 0.0;
    // Handlers are dropped as well, so listeners have to subscribe again after a reset.
    _onReady.Clear();
}

}  // namespace shark
