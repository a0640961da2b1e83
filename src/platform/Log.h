#pragma once
// Diagnostic log. Lines carry the bracketed tag of their subsystem inside the text, e.g.
// "[game] init: 0.1.0/...". Every line goes to each installed sink; stderr is installed by default.

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace shark {

enum class LogLevel { Info, Warning, Error };

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view line);
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // Sinks are not owned; the caller removes a sink before it goes away.
    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);

    // Turns the stderr sink off (quiet tests, tools that print their own output) or back on.
    static void SetStderr(bool enabled);

    static void Reset();
};

// Builds a line from pieces: Str("[game] coins: ", 12) == "[game] coins: 12".
template <typename... Args>
std::string Str(const Args&... args) {
    std::ostringstream os;
    (os << ... << args);
    return os.str();
}

// Records every line while it lives; tests read what was logged.
class LogCapture : public ILogSink {
public:
    LogCapture() { Log::AddSink(this); }
    ~LogCapture() override { Log::RemoveSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view line) override;

    const std::vector<std::string>& Lines() const { return _lines; }
    // True when some line contains the text.
    bool Contains(std::string_view text) const;
    // Number of lines that contain the text.
    int Count(std::string_view text) const;
    // Index of the first line at or after `from` that contains the text, or -1.
    int Find(std::string_view text, int from = 0) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
};

}  // namespace shark
