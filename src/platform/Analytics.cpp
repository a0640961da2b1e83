#include "platform/Analytics.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
Statics::Registrar reg("Analytics", &Analytics::Reset);

// A float widened to double prints as 0.10000000149011612; the dashboards should see 0.1.
double ShortestDouble(float value) {
    // std::to_chars without a precision writes the fewest digits that read back as the same float,
    // so 0.1f becomes "0.1" and parses to the double nearest 0.1. The text has no terminator;
    // result.ptr marks its end.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // Stays in place if the parse fails, since std::from_chars leaves its output alone on error.
    double widened = value;
    std::from_chars(text, result.ptr, widened);
    return widened;
}

nlohmann::json ToJson(const AnalyticsValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) {
        // JSON has no infinities or NaN; a broken value must not break the line.
        if (!std::isfinite(*f)) return nullptr;
        return ShortestDouble(*f);
    }
    return std::get<std::string>(value);
}
}  // namespace

void Analytics::MissionStarted(int mission, AnalyticsParams params) {
    Send(AnalyticsKind::MissionStarted, {}, mission, std::move(params));
}

void Analytics::MissionCompleted(int mission, AnalyticsParams params) {
    Send(AnalyticsKind::MissionCompleted, {}, mission, std::move(params));
}

void Analytics::MissionFailed(int mission, AnalyticsParams params) {
    Send(AnalyticsKind::MissionFailed, {}, mission, std::move(params));
}

void Analytics::Custom(const std::string& name, AnalyticsParams params) {
    Send(AnalyticsKind::Custom, name, std::nullopt, std::move(params));
}

const char* Analytics::KindName(AnalyticsKind kind) {
    switch (kind) {
        case AnalyticsKind::MissionStarted:
            return "missionStarted";
        case AnalyticsKind::MissionCompleted:
            return "missionCompleted";
        case AnalyticsKind::MissionFailed:
            return "missionFailed";
        case AnalyticsKind::Custom:
            return "custom";
    }
    return "custom";
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = event.Time;
    line["frame"] = event.Frame;
    line["kind"] = KindName(event.Kind);
    if (event.Mission) {
        line["mission"] = *event.Mission;
    } else {
        line["name"] = event.Name;
    }
    // Starts as an explicit object so an event without parameters writes {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.Params) params[key] = ToJson(value);
    line["params"] = std::move(params);
    // Replace, not throw, on text that is not UTF-8: a bad skin name must not stop the game.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::filesystem::path Analytics::FilePath() {
    const auto& folder = Preferences::Folder();
    if (folder.empty()) return {};
    return folder / FileName;
}

// Write runs before the event is moved into the history, because the move empties its strings and
// parameters. One pop is enough as each call adds one event: the 1025th drops the oldest while
// _count goes on to 1025.
void Analytics::Send(AnalyticsKind kind, std::string name, std::optional<int> mission,
                     AnalyticsParams params) {
    AnalyticsEvent event;
    event.Time = Time::RealtimeSinceStartup();
    event.Frame = Time::FrameCount();
    event.Kind = kind;
    event.Name = std::move(name);
    event.Mission = mission;
    event.Params = std::move(params);
    Write(event);
    _events.push_back(std::move(event));
    if (_events.size() > HistoryLimit) _events.pop_front();
    ++_count;
}

void Analytics::Write(const AnalyticsEvent& event) {
    const auto path = FilePath();
    if (path.empty()) return;
    if (_file && path != _openPath) Close();
    if (!_file) {
        // Read as well as append: a run killed mid-write leaves a cut last line, and our first event must
        // start a line of its own rather than be glued onto it (readers skip the cut line, not ours).
        _file = std::fopen(path.c_str(), "a+b");
        _openPath = path;
        const bool cutLine = _file && std::fseek(_file, -1, SEEK_END) == 0 && std::fgetc(_file) != '\n';
        // A stream that has read must be positioned before it writes.
        if (_file) std::fseek(_file, 0, SEEK_END);
        if (cutLine) {
            Log::Warning(Str(
                "[ga] ", path.string(),
                " ends in a cut line (an earlier run stopped mid-write); new events start on the next line"));
            std::fputc('\n', _file);
        }
    }
    bool ok = _file != nullptr;
    int error = ok ? 0 : errno;
    if (ok) {
        const std::string line = ToJsonLine(event) + "\n";
        ok = std::fwrite(line.data(), 1, line.size(), _file) == line.size() && std::fflush(_file) == 0;
        if (!ok) {
            error = errno;
            // A stream that failed stays failed; the next event opens the file again.
            Close();
        }
    }
    if (!ok && !_failureLogged) {
        _failureLogged = true;
        Log::Warning(Str("[ga] cannot write ", path.string(), ": ", std::strerror(error),
                         " (events are kept in memory only)"));
    }
}

void Analytics::Close() {
    if (_file) std::fclose(_file);
    _file = nullptr;
    _openPath.clear();
}

// Leaves the journal on disk; the next event reopens it in append mode.
void Analytics::Reset() {
    Close();
    _events.clear();
    _count = 0;
    _failureLogged = false;
}

}  // namespace shark
