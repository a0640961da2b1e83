#pragma once
// The worker pool of the browser build made with threads (-pthread, served cross-origin isolated): the
// page's thread and up to seven Web Workers share one job at a time. A job is a count of batches; every
// thread takes the next batch until none is left, and the page's thread returns once every batch is done
// and every worker has let go of the job. The batches are the ones the one-thread build runs in order, so
// the results (which the engine's jobs make independent of who ran what) are the same.
//
// Slot 0 is the page's thread, workers are 1..N-1 (ThreadStreams and the renderer keep a table per slot).
// A job started from inside a batch runs on its own thread, in order: nothing waits on a busy worker.

#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tbb {
inline namespace web {
namespace pool {

// The most threads a job uses, the page's own included; the page makes MaxThreads - 1 workers ready
// before the game starts (-sPTHREAD_POOL_SIZE), so starting them never waits for the browser.
constexpr int MaxThreads = 8;

inline int Size() {
    static const int size = std::clamp(emscripten_num_logical_cores(), 1, MaxThreads);
    return size;
}

// The running arena's limit on threads (task_arena::execute sets it on the page's thread).
inline std::atomic<int>& Limit() {
    static std::atomic<int> limit{0};
    return limit;
}
inline int CurrentLimit() {
    const int limit = Limit().load(std::memory_order_relaxed);
    return limit > 0 ? std::min(limit, Size()) : Size();
}

inline int& ThreadIndex() {
    static thread_local int index = 0;
    return index;
}
inline bool& InsideBatch() {
    static thread_local bool inside = false;
    return inside;
}

class Pool {
public:
    // Calls batch(i) for every i in [0, batches), spread over at most `threads` threads; returns when all
    // are done.
    template <typename Batch>
    void Run(int batches, int threads, const Batch& batch) {
        if (batches <= 0) return;
        if (threads <= 1 || batches == 1 || InsideBatch() || !emscripten_is_main_runtime_thread()) {
            Serial(batches, batch);
            return;
        }
        Start();
        {
            std::lock_guard<std::mutex> lock(_lock);
            _call = [](const void* body, int i) { (*static_cast<const Batch*>(body))(i); };
            _body = &batch;
            _batches = batches;
            _threads = threads;
            _next.store(0, std::memory_order_relaxed);
            _done.store(0, std::memory_order_relaxed);
            ++_generation;
            _active = true;
        }
        _wake.notify_all();
        Work();
        for (;;) {
            if (_done.load(std::memory_order_acquire) == batches &&
                _busy.load(std::memory_order_acquire) == 0) {
                std::lock_guard<std::mutex> lock(_lock);
                if (_busy.load(std::memory_order_acquire) == 0) {
                    _active = false;
                    break;
                }
            }
            // A worker may be waiting for the page's thread (its log line is written there).
            emscripten_main_thread_process_queued_calls();
        }
    }

    static Pool& Get() {
        static Pool* pool = new Pool;  // never destroyed: its workers live as long as the page
        return *pool;
    }

private:
    template <typename Batch>
    static void Serial(int batches, const Batch& batch) {
        const bool was = InsideBatch();
        InsideBatch() = true;
        for (int i = 0; i < batches; ++i) batch(i);
        InsideBatch() = was;
    }

    void Start() {
        if (!_workers.empty()) return;
        for (int index = 1; index < Size(); ++index) {
            _workers.emplace_back([this, index] {
                ThreadIndex() = index;
                Loop(index);
            });
            _workers.back().detach();
        }
    }

    // The batches still untaken, on the calling thread.
    void Work() {
        InsideBatch() = true;
        for (int i; (i = _next.fetch_add(1, std::memory_order_relaxed)) < _batches;) {
            _call(_body, i);
            _done.fetch_add(1, std::memory_order_release);
        }
        InsideBatch() = false;
    }

    void Loop(int index) {
        unsigned seen = 0;
        std::unique_lock<std::mutex> lock(_lock);
        for (;;) {
            _wake.wait(lock, [&] { return _active && _generation != seen; });
            seen = _generation;
            if (index >= _threads) continue;
            _busy.fetch_add(1, std::memory_order_acq_rel);
            lock.unlock();
            Work();
            _busy.fetch_sub(1, std::memory_order_acq_rel);
            lock.lock();
        }
    }

    std::mutex _lock;
    std::condition_variable _wake;
    std::vector<std::thread> _workers;
    // The job, set under the lock; the counters are read and taken without it.
    void (*_call)(const void*, int) = nullptr;
    const void* _body = nullptr;
    int _batches = 0;
    int _threads = 0;
    unsigned _generation = 0;
    bool _active = false;
    std::atomic<int> _next{0};
    std::atomic<int> _done{0};
    std::atomic<int> _busy{0};
};

}  // namespace pool
}  // namespace web
}  // namespace tbb
