#include "platform/ecs/Jobs.h"

#include <oneapi/tbb/info.h>
#include <time.h>

#include <algorithm>

#include "platform/Statics.h"

namespace shark {

namespace {
const Statics::Registrar registrar("Jobs", &Jobs::Reset);
}

void Jobs::SetWorkerCount(int count) {
    if (count == _requested && (count <= 0) == (_arena == nullptr)) return;
    _requested = count;
    _fittedReady.store(false, std::memory_order_relaxed);
    _fitted.clear();
    if (count <= 0) {
        _arena.reset();
    } else {
        _arena = std::make_unique<tbb::task_arena>(count);
    }
}

tbb::task_arena* Jobs::FittedArena(int threads) {
    // All sizes at once, each set up before its first job, so a call site that settles on a new size
    // mid-game allocates nothing then.
    if (!_fittedReady.load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> lock(_fittedLock);
        if (!_fittedReady.load(std::memory_order_relaxed)) {
            const int workers = WorkerCount();
            _fitted.resize(static_cast<std::size_t>(std::max(1, workers)));
            for (int n = 1; n < workers; ++n) {
                _fitted[static_cast<std::size_t>(n)] = std::make_unique<tbb::task_arena>(n);
                _fitted[static_cast<std::size_t>(n)]->initialize();
            }
            _fittedReady.store(true, std::memory_order_release);
        }
    }
    return _fitted[static_cast<std::size_t>(threads)].get();
}

int Jobs::WorkerCount() {
    if (_arena) return _arena->max_concurrency();
    return tbb::info::default_concurrency();
}

long long Jobs::ThreadCpuNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

void Jobs::Reset() {
    _arena.reset();
    _fittedReady.store(false, std::memory_order_relaxed);
    _fitted.clear();
    _requested = 0;
    _active.store(0, std::memory_order_relaxed);
    _countBatchTime.store(false, std::memory_order_relaxed);
    _batchNanoseconds.store(0, std::memory_order_relaxed);
}

}  // namespace shark
