#pragma once
// Data-parallel jobs on oneTBB. A job is a loop over an index range cut into batches of at least the size
// the system names; the calling thread takes part and returns when every batch is done, so a system's
// jobs never outlive its update.
//
// Passes that walk the same data one after the other (the same fish, frame after frame) can share an
// Affinity: each batch then tends to run on the worker that ran it last time, where its data still is
// in the cache, and idle workers still take over batches of busy ones.
//
// A job takes only as many of the workers as its work keeps busy (see ParallelFor).
//
// The worker count is normally all hardware threads. SetWorkerCount(N) runs every later job inside a
// task arena of N threads (N = 1: the calling thread alone), which benchmarks and determinism checks use
// to compare the same frame on one and on many workers.

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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
    //
    // Each call site remembers what its batches cost per item, and the next run takes only as many
    // threads as that much work keeps busy (at least WorkPerThread each, never more than the worker
    // count or the batches): a worker woken for a job too small to share spins in the scheduler after
    // its part until it gives up, which on many workers cost more than the frame's small jobs
    // themselves. A call site's first run takes every worker. How a job is split never shows in its
    // results, so neither does this.
    template <typename Fn>
    static void ParallelFor(int count, int batchSize, Fn&& fn, Affinity* affinity = nullptr) {
        if (count <= 0) return;
        const int grain = std::max(1, batchSize);
        ActiveScope scope;
        static JobHistory history;  // one per call site: each job's lambda is a type of its own
        const int workers = WorkerCount();
        const int threads = history.Threads(count, (count - 1) / grain + 1, workers);
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<long long> workNanoseconds{0};
        auto run = [&] {
            const tbb::blocked_range<int> range(0, count, static_cast<std::size_t>(grain));
            const auto body = [&](const tbb::blocked_range<int>& r) {
                const auto start = std::chrono::steady_clock::now();
                if (_countBatchTime.load(std::memory_order_relaxed)) [[unlikely]] {
                    TimedBatch(caller, [&] { fn(r.begin(), r.end()); });
                } else {
                    fn(r.begin(), r.end());
                }
                workNanoseconds.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count(),
                                          std::memory_order_relaxed);
            };
            if (affinity) {
                tbb::parallel_for(range, body, *affinity->_partitioner);
            } else {
                tbb::parallel_for(range, body);
            }
        };
        if (tbb::task_arena* arena = threads < workers ? FittedArena(threads) : _arena.get()) {
            arena->execute(run);
        } else {
            run();
        }
        history.Learn(count, workNanoseconds.load(std::memory_order_relaxed));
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

    // The least work, in batch time, that a job hands each thread it takes. On 15 workers with 100 k
    // fish at 60 Hz, 400 µs took the process's CPU per frame from about 11 to 9 ms (100 µs: no clear
    // gain); the price is that the frame's small jobs (the steering's cell merge, the cull) run on one
    // or two threads, a little longer than spread over all.
    static constexpr std::chrono::nanoseconds WorkPerThread{400'000};

private:
    // A call site's recent cost per item (a running average, so one slow frame does not swing it).
    class JobHistory {
    public:
        int Threads(int count, int batches, int workers) const {
            const float perItem = _nanosecondsPerItem.load(std::memory_order_relaxed);
            if (perItem <= 0.0f) return workers;
            const double work = static_cast<double>(perItem) * count;
            const double perThread = static_cast<double>(WorkPerThread.count());
            const int wanted = static_cast<int>(std::min(1e6, std::ceil(work / perThread)));
            return std::clamp(wanted, 1, std::max(1, std::min(workers, batches)));
        }
        void Learn(int count, long long nanoseconds) {
            // Never quite 0, which would read as not measured.
            const float measured =
                std::max(1e-3f, static_cast<float>(nanoseconds) / static_cast<float>(count));
            const float old = _nanosecondsPerItem.load(std::memory_order_relaxed);
            _nanosecondsPerItem.store(old <= 0.0f ? measured : old + (measured - old) * 0.25f,
                                      std::memory_order_relaxed);
        }

    private:
        std::atomic<float> _nanosecondsPerItem{0.0f};  // 0: not measured yet
    };

    struct ActiveScope {
        ActiveScope() { _active.fetch_add(1, std::memory_order_relaxed); }
        ~ActiveScope() { _active.fetch_sub(1, std::memory_order_relaxed); }
    };

    static inline std::unique_ptr<tbb::task_arena> _arena;
    // Arenas of fewer threads than the workers, by thread count, all made at the first job that needs
    // one (on its calling thread; a lock keeps two first calls apart).
    static inline std::vector<std::unique_ptr<tbb::task_arena>> _fitted;
    static inline std::atomic<bool> _fittedReady{false};
    static inline std::mutex _fittedLock;
    static tbb::task_arena* FittedArena(int threads);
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
