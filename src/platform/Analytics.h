#pragma once
// The analytics service of the publisher's kit. This build stands it in with a local journal: every
// event is appended as one JSON line to analytics.jsonl in the preference folder and flushed at once, so
// a killed run loses nothing, and the latest events are kept in memory for tests.
//
// A line reads {"time":12.5,"frame":750,"kind":"custom","name":"rvImpression","params":{...}}; mission
// events carry "mission" (the 1-based level number) instead of "name". The time is real time since
// start-up and the frame count, never the calendar, so seeded headless runs write identical journals.
// Parameter keys are written in sorted order for the same reason.
//
// Events are fire-and-forget: a write that fails (folder gone, disk full) is logged once and the game
// goes on; the event is still kept in memory, and later events try the file again. With no preference
// folder set (tests, tools) nothing is written.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace shark {

// A parameter value: a 32-bit integer, a 32-bit float or a string.
using AnalyticsValue = std::variant<std::int32_t, float, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

enum class AnalyticsKind { MissionStarted, MissionCompleted, MissionFailed, Custom };

struct AnalyticsEvent {
    double Time = 0.0;  // real time since start-up, seconds
    std::int64_t Frame = 0;
    AnalyticsKind Kind = AnalyticsKind::Custom;
    std::string Name;            // custom events
    std::optional<int> Mission;  // mission events: 1-based level number
    AnalyticsParams Params;
};

class Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    // Most recent events kept in Events(); Count() has no limit.
    static constexpr std::size_t HistoryLimit = 1024;

    static void MissionStarted(int mission, AnalyticsParams params = {});
    static void MissionCompleted(int mission, AnalyticsParams params = {});
    static void MissionFailed(int mission, AnalyticsParams params = {});
    static void Custom(const std::string& name, AnalyticsParams params = {});

    static const std::deque<AnalyticsEvent>& Events() { return _events; }
    static std::size_t Count() { return _count; }
    // The most recent event, or null when none was sent.
    static const AnalyticsEvent* Last() { return _events.empty() ? nullptr : &_events.back(); }

    // The journal this run writes to; empty when no preference folder is set.
    static std::filesystem::path FilePath();
    // One event as its journal line (no line break).
    static std::string ToJsonLine(const AnalyticsEvent& event);
    static const char* KindName(AnalyticsKind kind);

    // Closes the journal and forgets every event.
    static void Reset();

private:
    static void Send(AnalyticsKind kind, std::string name, std::optional<int> mission,
                     AnalyticsParams params);
    static void Write(const AnalyticsEvent& event);
    static void Close();

    static inline std::deque<AnalyticsEvent> _events;
    static inline std::size_t _count = 0;
    static inline std::FILE* _file = nullptr;
    static inline std::filesystem::path _openPath;
    static inline bool _failureLogged = false;
};

}  // namespace shark
