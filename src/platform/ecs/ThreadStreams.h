#pragma once
// Per-thread record streams for jobs, one per execution slot of the job arena. The slots exist before
// the jobs run (thread-local storage would create a thread's stream, and its first block, the first time
// that thread records, which can be any frame), so a queue reserved up front records without touching
// the heap whichever worker takes which batch. A thread that holds no slot in range (one outside every
// arena, or a slot beyond those made) records into one shared stream under a lock; the readers sort
// what they collect, so where a record went never shows. Jobs run in one arena at a time (Jobs), so no
// two threads hold the same slot while they record.

#include <oneapi/tbb/info.h>
#include <oneapi/tbb/task_arena.h>
#include <algorithm>
#include <mutex>
#include <vector>

namespace shark {

template <typename Stream>
class ThreadStreams {
public:
    ThreadStreams() { EnsureSlots(tbb::info::default_concurrency()); }
    ThreadStreams(const ThreadStreams&) = delete;
    ThreadStreams& operator=(const ThreadStreams&) = delete;

    // At least this many slot streams; on the owning thread, never while jobs record.
    void EnsureSlots(int count) {
        if (count > static_cast<int>(_slots.size())) _slots.resize(static_cast<std::size_t>(count));
    }
    int SlotCount() const { return static_cast<int>(_slots.size()); }

    // Calls fn with the calling thread's stream.
    template <typename Fn>
    void With(Fn&& fn) {
        const int slot = tbb::this_task_arena::current_thread_index();
        if (slot >= 0 && slot < static_cast<int>(_slots.size())) {
            fn(_slots[static_cast<std::size_t>(slot)].Value);
            return;
        }
        std::lock_guard<std::mutex> lock(_sharedLock);
        fn(_shared);
    }

    // Every stream; on the owning thread, outside jobs.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        for (Slot& s : _slots) fn(s.Value);
        fn(_shared);
    }
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (const Slot& s : _slots) fn(s.Value);
        fn(_shared);
    }

private:
    // A line of its own per stream header: workers append side by side.
    struct alignas(64) Slot {
        Stream Value;
    };
    std::vector<Slot> _slots;
    Stream _shared;
    std::mutex _sharedLock;
};

}  // namespace shark
