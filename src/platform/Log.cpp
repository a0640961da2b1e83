/*
 * Writes each line to stderr, if enabled, then to the sinks in the order they were added. One
 * mutex guards the sink list and the stderr flag and stays held during delivery, so lines from
 * several threads come out whole. A sink's Write must therefore not call back into Log: the mutex
 * is not recursive.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/Statics.h"

namespace shark {

namespace {
struct LogState {
    std::mutex Mutex;  // fish jobs may log from worker threads
    std::vector<ILogSink*> Sinks;
    bool Stderr = true;
};

LogState& State() {
    static LogState state;
    return state;
}

Statics::Registrar reg("Log", &Log::Reset);
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    if (s.Stderr) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    for (ILogSink* sink : s.Sinks) sink->Write(level, line);
}

void Log::AddSink(ILogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    s.Sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
    LogState& s = State();
    // Waits for a Write in progress, so once this returns the sink gets no further lines and may
    // be destroyed.
    std::lock_guard lock(s.Mutex);
    s.Sinks.erase(std::remove(s.Sinks.begin(), s.Sinks.end(), sink), s.Sinks.end());
}

void Log::SetStderr(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    s.Stderr = enabled;
}

// Captures remove themselves; a reset only restores the default output.
void Log::Reset() { SetStderr(true); }

void LogCapture::Write(LogLevel, std::string_view line) { _lines.emplace_back(line); }

bool LogCapture::Contains(std::string_view text) const { return Find(text) >= 0; }

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

int LogCapture::Find(std::string_view text, int from) const {
    // A negative start counts as 0; one past the end finds nothing.
    for (int i = std::max(from, 0); i < static_cast<int>(_lines.size()); ++i)
        if (_lines[i].find(text) != std::string::npos) return i;
    return -1;
}

}  // namespace shark
