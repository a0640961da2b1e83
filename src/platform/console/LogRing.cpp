/*
 * Holds a bounded queue and a running count behind one mutex, taken for the whole of each call, so
 * a Total and a Snapshot read in turn may straddle a write.
 */
#include "platform/console/LogRing.h"

namespace shark {

void LogRing::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(_mutex);
    // Capacity is at least 1, so a full queue has a front to drop.
    if (_lines.size() == _capacity) _lines.pop_front();
    _lines.push_back({level, std::string(line)});
    ++_total;
}

std::size_t LogRing::Size() const {
    std::lock_guard lock(_mutex);
    return _lines.size();
}

std::uint64_t LogRing::Total() const {
    std::lock_guard lock(_mutex);
    return _total;
}

std::vector<LogRing::Line> LogRing::Snapshot() const {
    std::lock_guard lock(_mutex);
    return {_lines.begin(), _lines.end()};
}

void LogRing::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
    _total = 0;
}

}  // namespace shark
