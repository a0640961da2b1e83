/*
 * Records are enqueued from several threads under integer keys and drained by one thread, and the
 * drained order must depend on the keys alone. Each test repeats this with several worker counts
 * on the same queue, so it also shows that a drained queue can be filled again. All writing must
 * be finished before Drain is called.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/ecs/Jobs.h"
#include "platform/ecs/ParallelQueue.h"

namespace shark {
namespace {

struct Report {
    int Index;
    int Part;
};

TEST(ParallelQueueTest, DrainIsInKeyOrderForAnyWorkerCount) {
    ParallelQueue<Report> queue;
    std::vector<Report> drained;
    for (int workers : {1, 4, 0}) {
        Jobs::ScopedWorkerCount scope(workers);
        auto writer = queue.AsWriter();
        Jobs::ParallelFor(5000, 16, [&](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                if (i % 3 != 0) continue;
                writer.Enqueue(i, {i, 0});
                writer.Enqueue(i, {i, 1});  // same key: recording order kept
            }
        });
        // Multiples of 3 below 5000 run from 0 to 4998, which is 1667 keys with two records each.
        EXPECT_EQ(queue.Count(), 2u * 1667u);
        queue.Drain(drained);
        EXPECT_TRUE(queue.Empty());
        ASSERT_EQ(drained.size(), 2u * 1667u) << workers;
        for (std::size_t k = 0; k < drained.size(); ++k) {
            // Records come in pairs per key: k = 7 gives index 3 * 3 = 9 and part 1.
            ASSERT_EQ(drained[k].Index, int(k / 2) * 3) << workers;
            ASSERT_EQ(drained[k].Part, int(k % 2)) << workers;
        }
    }
}

TEST(ParallelQueueTest, ReservedQueueTakesRecordsFromJobsAndFromThreadsOutsideThem) {
    ParallelQueue<Report> queue;
    std::vector<Report> drained;
    for (int workers : {1, 3, 0}) {
        Jobs::ScopedWorkerCount scope(workers);
        queue.Reserve(8, 64);
        auto writer = queue.AsWriter();
        // A thread that never joined the job arena records beside the workers.
        std::thread outside([&] {
            for (int i = 1; i < 40; i += 2) writer.Enqueue(i, {i, 1});
        });
        Jobs::ParallelFor(40, 1, [&](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                if (i % 2 == 0) writer.Enqueue(i, {i, 0});
            }
        });
        // Joining first ensures that no thread is still recording when the queue is drained.
        outside.join();
        writer.Enqueue(40, {40, 2});  // the owning thread outside jobs
        queue.Drain(drained);
        // 20 odd keys from the outside thread, 20 even keys from the jobs and key 40 make 41.
        ASSERT_EQ(drained.size(), 41u) << workers;
        for (int i = 0; i <= 40; ++i) {
            ASSERT_EQ(drained[static_cast<std::size_t>(i)].Index, i) << workers;
            EXPECT_EQ(drained[static_cast<std::size_t>(i)].Part, i == 40 ? 2 : i % 2) << workers;
        }
    }
}

}  // namespace
}  // namespace shark
