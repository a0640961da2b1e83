#pragma once
// LogRing: the newest log lines, kept for the developer console's log window. A log sink: lines come
// from any thread (fish jobs log from workers), so the ring has its own lock; readers copy what they
// need. When full the oldest line goes; Total() keeps counting, so a reader can tell it missed lines.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace shark {

class LogRing : public ILogSink {
public:
    struct Line {
        LogLevel Level = LogLevel::Info;
        std::string Text;
    };

    explicit LogRing(std::size_t capacity = 2000) : _capacity(capacity == 0 ? 1 : capacity) {}

    void Write(LogLevel level, std::string_view line) override;

    std::size_t Capacity() const { return _capacity; }
    std::size_t Size() const;
    // Lines written since the start or the last Clear, including those pushed out.
    std::uint64_t Total() const;
    // Oldest first.
    std::vector<Line> Snapshot() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::size_t _capacity;
    std::deque<Line> _lines;
    std::uint64_t _total = 0;
};

}  // namespace shark
