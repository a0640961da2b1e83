/*
 * Checks when, and on which thread, work handed to MainThreadDispatcher::Post runs. Install hooks
 * the dispatcher into the Scene phase and RunFrames steps the frames; posted work runs there, in a
 * later frame than the one it was posted in. Reset removes both the hook and the queue.
 */
#include "platform/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdsTestSupport.h"
#include "platform/App.h"
#include "platform/Time.h"

using namespace shark;
using shark::test::RunFrames;

namespace {

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadDispatcher::Install(); }

    // Frames in which the work ran.
    std::vector<std::int64_t> _ranAt;
    void Note() { _ranAt.push_back(Time::FrameCount()); }
};

// Two frames pass first, so the poster runs in frame 3. The dispatcher's turn comes later in that
// same phase, yet the work must wait for frame 4.
TEST_F(MainThreadDispatcherTest, WorkPostedInAFrameRunsInTheNextOne) {
    RunFrames(2);
    // Posted from an update that runs ahead of the dispatcher in the same phase.
    HandlerId poster = 0;
    poster = App::Phase(FramePhase::Scene).Add([&] {
        // Removing itself makes the poster post once; otherwise the work would run again in frame
        // 5.
        App::Phase(FramePhase::Scene).Remove(poster);
        MainThreadDispatcher::Post([&] { Note(); });
    });
    MainThreadDispatcher::Reset();
    MainThreadDispatcher::Install();  // now after the poster
    RunFrames();
    EXPECT_TRUE(_ranAt.empty());
    RunFrames(2);
    EXPECT_EQ(_ranAt, std::vector<std::int64_t>{4});
}

// The handlers are added after the work is posted, so the expected order can come only from the
// phases.
TEST_F(MainThreadDispatcherTest, WorkRunsInTheScenePhaseAfterTheUpdates) {
    std::vector<std::string> order;
    MainThreadDispatcher::Post([&] { order.push_back("work"); });
    App::Phase(FramePhase::Input).Add([&] { order.push_back("input"); });
    App::Phase(FramePhase::LateUpdate).Add([&] { order.push_back("late"); });
    RunFrames();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "work", "late"}));
}

// Work posted while the queue is being run must not join that batch, or work that reposts itself
// would never let the frame end.
TEST_F(MainThreadDispatcherTest, WorkPostedByWorkWaitsAFrame) {
    MainThreadDispatcher::Post([&] {
        Note();
        MainThreadDispatcher::Post([&] { Note(); });
    });
    RunFrames();
    EXPECT_EQ(_ranAt, std::vector<std::int64_t>{1});
    RunFrames();
    EXPECT_EQ(_ranAt, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(MainThreadDispatcherTest, WorkFromAnotherThreadRunsOnTheMainThread) {
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    RunFrames();
    std::thread worker([&] { MainThreadDispatcher::Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the post has happened before Pending is read.
    worker.join();
    EXPECT_EQ(MainThreadDispatcher::Pending(), 1u);
    RunFrames();
    EXPECT_EQ(ranOn, mainId);
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

// Uses no fixture, because MainThreadDispatcherTest would install the dispatcher in SetUp. Work
// posted early is kept: it sits through two frames and runs once after Install.
TEST(MainThreadDispatcherLifeTest, NothingRunsBeforeInstallAndResetDropsTheQueue) {
    int ran = 0;
    MainThreadDispatcher::Post([&] { ++ran; });
    RunFrames(2);
    EXPECT_EQ(ran, 0);
    MainThreadDispatcher::Install();
    MainThreadDispatcher::Install();  // twice: still one handler
    RunFrames();
    EXPECT_EQ(ran, 1);

    MainThreadDispatcher::Post([&] { ++ran; });
    MainThreadDispatcher::Reset();
    MainThreadDispatcher::Install();
    RunFrames(2);
    EXPECT_EQ(ran, 1);
}

}  // namespace
