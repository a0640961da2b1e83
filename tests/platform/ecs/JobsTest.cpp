#include "platform/ecs/Jobs.h"

#include <gtest/gtest.h>

#include <oneapi/tbb/task_arena.h>

#include <atomic>
#include <vector>

namespace shark {
namespace {

// A job takes only the threads its work keeps busy once its call site has been measured. Whatever it
// takes, every index runs once and every batch runs in a thread slot below the worker count, which is
// what per-thread streams (ThreadStreams) rely on.
TEST(Jobs, ASmallJobSettlesOnFewerThreadsAndStillRunsEveryIndexOnceInSlotsInRange) {
    constexpr int Workers = 4;
    constexpr int Count = 1000;
    Jobs::ScopedWorkerCount scope(Workers);
    int fewest = Workers + 1;
    for (int run = 0; run < 40; ++run) {
        std::vector<std::atomic<int>> hits(Count);
        std::atomic<int> widest{0};
        std::atomic<bool> slotsInRange{true};
        Jobs::ParallelFor(Count, 10, [&](int begin, int end) {
            const int slot = tbb::this_task_arena::current_thread_index();
            const int threads = tbb::this_task_arena::max_concurrency();
            if (slot < 0 || slot >= threads || threads > Workers) slotsInRange = false;
            int seen = widest.load();
            while (threads > seen && !widest.compare_exchange_weak(seen, threads)) {
            }
            for (int i = begin; i < end; ++i) hits[static_cast<std::size_t>(i)].fetch_add(1);
        });
        for (int i = 0; i < Count; ++i)
            ASSERT_EQ(hits[static_cast<std::size_t>(i)].load(), 1) << "run " << run;
        EXPECT_TRUE(slotsInRange.load()) << "run " << run;
        if (run == 0) {
            EXPECT_EQ(widest.load(), Workers);  // not measured yet: every worker
        }
        if (run > 0 && widest.load() < fewest) fewest = widest.load();
    }
    // A thousand additions are far below one thread's share.
    EXPECT_LT(fewest, Workers);
}

TEST(Jobs, OneWorkerRunsEveryJobOnTheCallingThread) {
    Jobs::ScopedWorkerCount scope(1);
    int total = 0;  // no atomics needed: one thread
    for (int run = 0; run < 3; ++run) {
        Jobs::ParallelFor(500, 7, [&](int begin, int end) {
            EXPECT_EQ(tbb::this_task_arena::max_concurrency(), 1);
            total += end - begin;
        });
    }
    EXPECT_EQ(total, 1500);
}

}  // namespace
}  // namespace shark
