#pragma once
// oneTBB's parallel_for on one thread: the range is walked in batches of its grain size, in order.

#include <algorithm>

#include <oneapi/tbb/blocked_range.h>

namespace tbb {
inline namespace web {

class affinity_partitioner {};
class auto_partitioner {};
class simple_partitioner {};
class static_partitioner {};

template <typename Value, typename Body>
void parallel_for(const blocked_range<Value>& range, const Body& body) {
    const auto grain = static_cast<Value>(range.grainsize());
    for (Value b = range.begin(); b < range.end();) {
        const Value e = static_cast<Value>(std::min<Value>(range.end(), b + grain));
        body(blocked_range<Value>(b, e, range.grainsize()));
        b = e;
    }
}

template <typename Value, typename Body, typename Partitioner>
void parallel_for(const blocked_range<Value>& range, const Body& body, Partitioner&) {
    parallel_for(range, body);
}
template <typename Value, typename Body, typename Partitioner>
void parallel_for(const blocked_range<Value>& range, const Body& body, const Partitioner&) {
    parallel_for(range, body);
}

template <typename Index, typename Function>
void parallel_for(Index first, Index last, const Function& f) {
    for (Index i = first; i < last; ++i) f(i);
}

}  // namespace web
}  // namespace tbb
