#pragma once
// oneTBB's task arenas: an arena runs what it is given at once, on the caller, which is thread slot 0.
// On one thread that is all; with the worker pool (web_pool.h) the arena's size caps the threads the
// jobs inside it use, and a worker's slot is its place in the pool.

#include <utility>
#if defined(__EMSCRIPTEN_PTHREADS__)
#include <oneapi/tbb/web_pool.h>
#endif

namespace tbb {
inline namespace web {

class task_arena {
public:
    static constexpr int automatic = -1;
    explicit task_arena(int max_concurrency = automatic, unsigned = 1) : _requested(max_concurrency) {}
#if defined(__EMSCRIPTEN_PTHREADS__)
    int max_concurrency() const {
        return _requested > 0 ? std::min(_requested, pool::Size()) : pool::Size();
    }
    template <typename F>
    decltype(auto) execute(F&& f) {
        struct Scope {
            int Previous;
            explicit Scope(int limit) : Previous(pool::Limit().exchange(limit)) {}
            ~Scope() { pool::Limit().store(Previous); }
        } scope(max_concurrency());
        return std::forward<F>(f)();
    }
#else
    int max_concurrency() const {
        return 1;
    }
    template <typename F>
    decltype(auto) execute(F&& f) {
        return std::forward<F>(f)();
    }
#endif
    int requested() const {
        return _requested;
    }
    void initialize() {}
    void terminate() {}

private:
    int _requested;
};

namespace this_task_arena {
#if defined(__EMSCRIPTEN_PTHREADS__)
inline int current_thread_index() {
    return pool::ThreadIndex();
}
inline int max_concurrency() {
    return pool::CurrentLimit();
}
#else
inline int current_thread_index() {
    return 0;
}
inline int max_concurrency() {
    return 1;
}
#endif
}  // namespace this_task_arena

}  // namespace web
}  // namespace tbb
