/*
 * Keeps switch values as text and converts them to the requested type on each read. Start or
 * StartWaiting opens a wait that ends in BecomeReady: through values handed to Deliver, through a
 * missing or malformed file, or through the time-out that Update checks. After that, further
 * deliveries are ignored until the next start. The getters don't look at the ready flag; before
 * values arrive the map is empty, so they give the fallback.
 */
#include "platform/RemoteSwitches.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
Statics::Registrar reg("RemoteSwitches", &RemoteSwitches::Reset);

std::string Trim(const std::string& s) {
    auto b = std::find_if_not(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    auto e = std::find_if_not(s.rbegin(), s.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return b < e ? std::string(b, e) : std::string();
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whole text as a decimal integer with an optional sign; nothing when anything else is there.
std::optional<int> ParseInt(const std::string& t) {
    // from_chars accepts a minus but no plus, so a leading plus is skipped here. The next check
    // then refuses "+-5", which would otherwise read as -5.
    const char* b = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
    if (b != t.data() && b < t.data() + t.size() && *b == '-') return std::nullopt;
    const char* e = t.data() + t.size();
    int n = 0;
    auto [p, ec] = std::from_chars(b, e, n);
    // The parse must reach the end of the text: "12ab" stops at 'a' and gives nothing, as does a
    // number outside the range of int.
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return n;
}

std::optional<std::map<std::string, std::string>> ParseFile(const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        // get gives the bare characters. dump would keep the quotes around a string, and "true"
        // would then no longer match in GetBool.
        if (v.is_string()) values[it.key()] = v.get<std::string>();
        else if (v.is_boolean() || v.is_number()) values[it.key()] = v.dump();
        // nested values mean nothing to a switch: left out
    }
    return values;
}
}  // namespace

void RemoteSwitches::Start(const std::string& folder) {
    StartWaiting();
    const auto file = std::filesystem::path(folder) / FileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Info("[platform] remote switches: no " + std::string(FileName) + "; using defaults");
        BecomeReady(false);
        return;
    }
    if (auto values = ParseFile(file)) {
        Log::Info(Str("[platform] remote switches: ", values->size(), " values from ", file.string()));
        Deliver(std::move(*values));
    } else {
        Log::Error(Str("[platform] remote switches: ", file.string(), " is not a JSON object of values; using defaults"));
        BecomeReady(false);
    }
}

void RemoteSwitches::StartWaiting() {
    _values.clear();
    _started = true;
    _ready = false;
    _startTime = Time::RealtimeSinceStartup();
}

void RemoteSwitches::Deliver(std::map<std::string, std::string> values) {
    if (_ready) return;
    // Stored before BecomeReady raises the notification, so a handler can already read the new
    // values.
    _values = std::move(values);
    BecomeReady(true);
}

void RemoteSwitches::Update() {
    // With a start time of 2.0, the first check at 7.0 or later ends the wait. _started keeps the
    // time-out from firing before any start.
    if (_started && !_ready && Time::RealtimeSinceStartup() - _startTime >= TimeOutSeconds) BecomeReady(false);
}

bool RemoteSwitches::Ready() {
    Update();
    return _ready;
}

void RemoteSwitches::BecomeReady(bool valuesArrived) {
    if (_ready) return;
    _ready = true;
    _onReady.Raise(valuesArrived);
}

std::optional<std::string> RemoteSwitches::GetText(const std::string& key) {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool RemoteSwitches::GetBool(const std::string& key, bool fallback) {
    auto text = GetText(key);
    if (!text) return fallback;
    const std::string t = Lower(Trim(*text));
    if (t == "true") return true;
    if (t == "false") return false;
    // Any non-zero integer counts as true, so "2" and "-1" do; "1.5" and "yes" give the fallback.
    if (auto n = ParseInt(t)) return *n != 0;
    return fallback;
}

int RemoteSwitches::GetInt(const std::string& key, int fallback) {
    auto text = GetText(key);
    if (!text) return fallback;
    // A JSON number written as 3.0 is kept as "3.0" and gives the fallback, because only integer
    // text parses.
    return ParseInt(Trim(*text)).value_or(fallback);
}

void RemoteSwitches::Reset() {
    _values.clear();
    _started = false;
    _ready = false;
    _startTime = 0.0;
    _onReady.Clear();
}

}  // namespace shark
