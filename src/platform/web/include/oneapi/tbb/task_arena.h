#pragma once
// oneTBB's task arenas on one thread: an arena runs what it is given at once, on the caller, which is
// always thread slot 0.

#include <utility>

namespace tbb {
inline namespace web {

class task_arena {
public:
    static constexpr int automatic = -1;
    explicit task_arena(int max_concurrency = automatic, unsigned = 1) : _requested(max_concurrency) {}
    int max_concurrency() const { return 1; }
    int requested() const { return _requested; }
    template <typename F>
    decltype(auto) execute(F&& f) {
        return std::forward<F>(f)();
    }
    void initialize() {}
    void terminate() {}

private:
    int _requested;
};

namespace this_task_arena {
inline int current_thread_index() {
    return 0;
}
inline int max_concurrency() {
    return 1;
}
}  // namespace this_task_arena

}  // namespace web
}  // namespace tbb
