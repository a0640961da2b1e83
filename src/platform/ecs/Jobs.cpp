/*
 * Holds the worker setting behind the parallel loops: no arena means TBB's default concurrency, a
 * positive count gets an arena of that size.
 */
#include "platform/ecs/Jobs.h"

#include <oneapi/tbb/info.h>
#include <time.h>

#include "platform/Statics.h"

namespace shark {

namespace {
const Statics::Registrar registrar("Jobs", &Jobs::Reset);
}

void Jobs::SetWorkerCount(int count) {
    // Repeating the current count keeps the existing arena instead of rebuilding it.
    if (count == _requested && (count <= 0) == (_arena == nullptr)) return;
    _requested = count;
    if (count <= 0) {
        _arena.reset();
    } else {
        _arena = std::make_unique<tbb::task_arena>(count);
    }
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

// Needs no job running: a scope still open would later take the zeroed count to -1, and InsideJob
// would miss the next job.
void Jobs::Reset() {
    _arena.reset();
    _requested = 0;
    _active.store(0, std::memory_order_relaxed);
    _countBatchTime.store(false, std::memory_order_relaxed);
    _batchNanoseconds.store(0, std::memory_order_relaxed);
}

}  // namespace shark
