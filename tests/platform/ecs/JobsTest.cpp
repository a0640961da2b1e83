// Jobs wake only as many workers as a job has batches for: every index is visited once, and a job of
// few batches runs on no more threads than its batches are worth, each in a slot below the worker count.

#include <gtest/gtest.h>

#include <oneapi/tbb/task_arena.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/ecs/Jobs.h"

namespace shark {
namespace {

TEST(JobsTest, AJobRunsOnNoMoreThreadsThanItsBatchesAreWorth) {
    const struct {
        int workers;
        int count;
        int batch;
        int maxThreads;  // at most one thread per BatchesPerThread batches, at most the workers
    } cases[] = {
        {8, 8, 1, 1},       // a handful of batches: the calling thread alone
        {8, 16, 1, 2},      // two threads' worth
        {8, 4096, 256, 2},  // sixteen batches of a larger job
        {8, 20000, 16, 8},  // plenty: every worker
        {3, 2000, 16, 3},   // never more than the worker count
    };
    for (const auto& c : cases) {
        Jobs::ScopedWorkerCount scope(c.workers);
        std::vector<std::atomic<int>> visits(static_cast<std::size_t>(c.count));
        std::mutex mutex;
        std::set<std::thread::id> threads;
        std::atomic<bool> slotOutOfRange{false};
        Jobs::ParallelFor(c.count, c.batch, [&](int begin, int end) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            const int slot = tbb::this_task_arena::current_thread_index();
            if (slot < 0 || slot >= Jobs::WorkerCount()) slotOutOfRange = true;
            for (int i = begin; i < end; ++i) visits[static_cast<std::size_t>(i)].fetch_add(1);
            // Long enough a batch that idle workers would have time to steal some.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            while (std::chrono::steady_clock::now() < until) {
            }
        });
        for (int i = 0; i < c.count; ++i) ASSERT_EQ(visits[static_cast<std::size_t>(i)].load(), 1) << i;
        EXPECT_LE(static_cast<int>(threads.size()), c.maxThreads)
            << c.count << " items in batches of " << c.batch << " on " << c.workers << " workers";
        EXPECT_FALSE(slotOutOfRange.load());
    }
}

}  // namespace
}  // namespace shark
