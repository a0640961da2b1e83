#pragma once
// The browser build's jobs run on the page's one thread, or on a worker pool in the build with threads
// (web_pool.h): this folder gives the engine's Jobs the part of oneTBB's interface it uses. Batches keep
// the sizes the systems name, so per-batch work (and its results) is the same as on many workers.

#include <cstddef>

namespace tbb {
inline namespace web {

template <typename Value>
class blocked_range {
public:
    using const_iterator = Value;
    blocked_range(Value begin, Value end, std::size_t grainsize = 1)
        : _begin(begin), _end(end), _grain(grainsize ? grainsize : 1) {}
    Value begin() const { return _begin; }
    Value end() const { return _end; }
    std::size_t size() const { return static_cast<std::size_t>(_end - _begin); }
    std::size_t grainsize() const { return _grain; }
    bool empty() const { return !(_begin < _end); }

private:
    Value _begin, _end;
    std::size_t _grain;
};

}  // namespace web
}  // namespace tbb
