#pragma once
// Data-parallel jobs on oneTBB. A job is a loop over an index range cut into batches of at least the size
// the system names; the calling thread takes part and returns when every batch is done, so a system's
// jobs never outlive its update.
//
// Passes that walk the same data one after the other (the same fish, frame after frame) can share an
// Affinity: each batch then tends to run on the worker that ran it last time, where its data still is
// in the cache, and idle workers still take over batches of busy ones.
//
// The worker count is normally all hardware threads. SetWorkerCount(N) runs every later job inside a
// task arena of N threads (N = 1: the calling thread alone), which benchmarks and determinism checks use
// to compare the same frame on one and on many workers.

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace shark {

class Jobs {
public:
    // Which worker ran which batch, kept between calls. Used by one job at a time.
    class Affinity {
    public:
        Affinity() : _partitioner(std::make_unique<tbb::affinity_partitioner>()) {}

    private:
        friend class Jobs;
        std::unique_ptr<tbb::affinity_partitioner> _partitioner;
    };

    // 0 or less: all hardware threads.
    static void SetWorkerCount(int count);
    static int WorkerCount();

    // True while any ParallelFor is running. Structural changes of a world are refused meanwhile.
    static bool InsideJob() { return _active.load(std::memory_order_relaxed) > 0; }

    // Calls fn(begin, end) for consecutive sub-ranges of [0, count), in parallel; with an Affinity, the
    // sub-ranges go to the workers that ran them the last time it was used.
    template <typename Fn>
    static void ParallelFor(int count, int batchSize, Fn&& fn, Affinity* affinity = nullptr) {
        if (count <= 0) return;
        const int grain = std::max(1, batchSize);
        ActiveScope scope;
        const std::thread::id caller = std::this_thread::get_id();
        auto run = [&] {
            const tbb::blocked_range<int> range(0, count, static_cast<std::size_t>(grain));
            const auto body = [&](const tbb::blocked_range<int>& r) {
                if (_countBatchTime.load(std::memory_order_relaxed)) [[unlikely]] {
                    TimedBatch(caller, [&] { fn(r.begin(), r.end()); });
                } else {
                    fn(r.begin(), r.end());
                }
            };
            if (affinity) {
                tbb::parallel_for(range, body, *affinity->_partitioner);
            } else {
                tbb::parallel_for(range, body);
            }
        };
        if (_arena) {
            _arena->execute(run);
        } else {
            run();
        }
    }

    // Runs fn inside the configured arena, so nested TBB algorithms use the same worker count.
    template <typename Fn>
    static void Run(Fn&& fn) {
        ActiveScope scope;
        if (_arena) {
            _arena->execute(fn);
        } else {
            fn();
        }
    }

    // Sets a worker count for its lifetime and puts the previous one back.
    class ScopedWorkerCount {
    public:
        explicit ScopedWorkerCount(int count) : _previous(_requested) { SetWorkerCount(count); }
        ~ScopedWorkerCount() { SetWorkerCount(_previous); }
        ScopedWorkerCount(const ScopedWorkerCount&) = delete;
        ScopedWorkerCount& operator=(const ScopedWorkerCount&) = delete;

    private:
        int _previous;
    };

    // Back to all hardware threads.
    static void Reset();

    // For benchmarks of CPU use: while on, the CPU time ParallelFor batches take on threads other than
    // the one that called ParallelFor is summed (two clock reads a batch), so a benchmark can tell the
    // jobs' own work from what idle workers burn.
    static void CountBatchTime(bool on) { _countBatchTime.store(on, std::memory_order_relaxed); }
    static double BatchSecondsOffCaller() {
        return 1e-9 * static_cast<double>(_batchNanoseconds.load(std::memory_order_relaxed));
    }

private:
    struct ActiveScope {
        ActiveScope() { _active.fetch_add(1, std::memory_order_relaxed); }
        ~ActiveScope() { _active.fetch_sub(1, std::memory_order_relaxed); }
    };

    static inline std::unique_ptr<tbb::task_arena> _arena;
    static inline int _requested = 0;
    static inline std::atomic<int> _active{0};
    static inline std::atomic<bool> _countBatchTime{false};
    static inline std::atomic<long long> _batchNanoseconds{0};

    // The calling thread's CPU time so far.
    static long long ThreadCpuNanoseconds();
    template <typename Body>
    static void TimedBatch(std::thread::id caller, Body&& body) {
        if (std::this_thread::get_id() == caller) {
            body();
            return;
        }
        const long long start = ThreadCpuNanoseconds();
        body();
        _batchNanoseconds.fetch_add(ThreadCpuNanoseconds() - start, std::memory_order_relaxed);
    }
};

}  // namespace shark
