/*
 * Splits a range into consecutive batches and passes each to the body as a smaller blocked_range.
 * Both builds cut at the same places, and the call returns only after the last batch is done, so
 * bodies may capture locals by reference.
 */
#pragma once
// oneTBB's parallel_for: the range is cut into batches of its grain size, walked in order on the page's
// one thread, or spread over the worker pool in the build with threads (web_pool.h).

#include <algorithm>

#include <oneapi/tbb/blocked_range.h>
#if defined(__EMSCRIPTEN_PTHREADS__)
#include <oneapi/tbb/web_pool.h>
#endif

namespace tbb {
inline namespace web {

// Empty tags that let callers name a partitioner; the overloads below ignore them.
class affinity_partitioner {};
class auto_partitioner {};
class simple_partitioner {};
class static_partitioner {};

template <typename Value, typename Body>
void parallel_for(const blocked_range<Value>& range, const Body& body) {
    const auto grain = static_cast<Value>(range.grainsize());
#if defined(__EMSCRIPTEN_PTHREADS__)
    // Must precede the division: with signed values an empty range would give (0 - 1) / 4 + 1 = 1
    // batch.
    if (range.empty()) return;
    // Rounds up: 10 items with grain 4 give 9 / 4 + 1 = 3 batches, [0,4), [4,8) and [8,10).
    const auto batches = static_cast<int>((range.end() - range.begin() - 1) / grain + 1);
    pool::Pool::Get().Run(batches, pool::CurrentLimit(), [&](int i) {
        const Value b = static_cast<Value>(range.begin() + static_cast<Value>(i) * grain);
        const Value e = static_cast<Value>(std::min<Value>(range.end(), b + grain));
        body(blocked_range<Value>(b, e, range.grainsize()));
    });
#else
    for (Value b = range.begin(); b < range.end();) {
        const Value e = static_cast<Value>(std::min<Value>(range.end(), b + grain));
        body(blocked_range<Value>(b, e, range.grainsize()));
        b = e;
    }
#endif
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
    // The default grain of 1 makes each index its own batch.
    parallel_for(blocked_range<Index>(first, last), [&](const blocked_range<Index>& r) {
        for (Index i = r.begin(); i < r.end(); ++i) f(i);
    });
}

}  // namespace web
}  // namespace tbb
