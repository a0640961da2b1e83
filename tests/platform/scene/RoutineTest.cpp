/*
 * Runs coroutines on a component and compares the frame numbers they record with the waits they
 * asked for. StartRoutine runs a routine at once up to its first wait, and RunFrames then resumes
 * it as its waits end. The later tests check what stops a routine early: destroying or
 * deactivating its object, or StopAllRoutines, but not disabling the component.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/Routine.h"

using namespace shark;
using namespace shark::test;

namespace {

// Records the frame at which each step of its routine runs.
class Stepper : public Component {
public:
    std::vector<std::int64_t> Frames;
    bool Flag = false;
    bool DestroySelfAtEnd = false;

    Routine WaitingFrames() {
        Frames.push_back(Time::FrameCount());
        co_await NextFrame{};
        Frames.push_back(Time::FrameCount());
        co_await WaitFrames{3};
        Frames.push_back(Time::FrameCount());
    }
    Routine WaitingSeconds(float seconds) {
        Frames.push_back(Time::FrameCount());
        co_await WaitSeconds{seconds};
        Frames.push_back(Time::FrameCount());
        // Destroy does not end the coroutine: the line after it still runs and writes to this
        // component. The -1 it adds marks that the routine reached its end.
        if (DestroySelfAtEnd) Destroy(&GetGameObject());
        Frames.push_back(-1);  // still safe: memory stays until the end of the frame
    }
    Routine WaitingForFlag() {
        // The lambda reads Flag through this at each check, so a change made between frames is
        // seen at the next one.
        co_await WaitUntil{[this] { return Flag; }};
        Frames.push_back(Time::FrameCount());
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            Frames.push_back(Time::FrameCount());
        }
    }
};

class Routines_ : public testing::Test {
protected:
    void SetUp() override { SceneRuntime::Install(); }
    Stepper* Make() { return GameObject::Create("R")->AddComponent<Stepper>(); }
};

}  // namespace

TEST_F(Routines_, WaitFramesAndSecondsOfGameTime) {
    RunFrames(1);  // frame 1
    auto* a = Make();
    a->StartRoutine(a->WaitingFrames());
    auto* b = Make();
    b->StartRoutine(b->WaitingSeconds(0.5f));
    auto* c = Make();
    c->StartRoutine(c->WaitingSeconds(0.0f));
    EXPECT_EQ(a->Frames, (std::vector<std::int64_t>{1})) << "runs at once up to the first wait";
    RunFrames(40);
    // Starts at frame 1, NextFrame resumes it at 2, and WaitFrames{3} at 2 + 3 = 5.
    EXPECT_EQ(a->Frames, (std::vector<std::int64_t>{1, 2, 5}));
    EXPECT_EQ(b->Frames, (std::vector<std::int64_t>{1, 31, -1})) << "30 frames of 1/60 s";
    EXPECT_EQ(c->Frames, (std::vector<std::int64_t>{1, 2, -1})) << "a zero wait still lasts a frame";

    Time::SetTimeScale(0.5f);
    auto* d = Make();
    d->StartRoutine(d->WaitingSeconds(0.5f));
    RunFrames(70);
    // Starts at frame 1 + 40 = 41. At half speed a frame adds 1/120 s, so 0.5 s takes 60 frames
    // and ends at 101.
    EXPECT_EQ(d->Frames, (std::vector<std::int64_t>{41, 101, -1})) << "game time runs at half speed";
}

TEST_F(Routines_, WaitUntilChecksOncePerFrame) {
    auto* s = Make();
    s->StartRoutine(s->WaitingForFlag());
    RunFrames(3);
    EXPECT_TRUE(s->Frames.empty());
    s->Flag = true;
    RunFrames(2);
    // Frames 1 to 3 see the flag unset; it is set before frame 4, which records once and finishes
    // the routine.
    EXPECT_EQ(s->Frames, (std::vector<std::int64_t>{4}));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, StopOnDestroyAndDeactivationButNotOnDisable) {
    auto* disabled = Make();
    disabled->StartRoutine(disabled->Forever());
    disabled->SetEnabled(false);

    auto* deactivated = Make();
    deactivated->StartRoutine(deactivated->Forever());

    auto* destroyed = Make();
    Ref<Stepper> destroyedRef = destroyed;
    destroyed->StartRoutine(destroyed->Forever());

    auto* stopped = Make();
    stopped->StartRoutine(stopped->Forever());

    RunFrames(1);
    deactivated->GetGameObject().SetActive(false);
    Object::Destroy(&destroyed->GetGameObject());
    stopped->StopAllRoutines();
    RunFrames(2);
    // Forever waits before it records, so nothing is logged at frame 0, where it starts.
    EXPECT_EQ(disabled->Frames, (std::vector<std::int64_t>{1, 2, 3}))
        << "disabling the component keeps it going";
    EXPECT_EQ(deactivated->Frames, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(stopped->Frames, (std::vector<std::int64_t>{1}));
    EXPECT_FALSE(destroyedRef);
    // Only the routine of the disabled component is left.
    EXPECT_EQ(Routines::Count(), 1u);

    deactivated->GetGameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(deactivated->Frames, (std::vector<std::int64_t>{1})) << "a stopped routine does not come back";
    // StartRoutine gives a nonzero id on success and 0 when it refuses.
    EXPECT_EQ(deactivated->StartRoutine(deactivated->Forever()) != 0, true);
    deactivated->GetGameObject().SetActive(false);
    EXPECT_EQ(deactivated->StartRoutine(deactivated->Forever()), 0u) << "inactive objects start no routines";
}

TEST_F(Routines_, ARoutineMayDestroyItsOwnObject) {
    auto* s = Make();
    s->DestroySelfAtEnd = true;
    Ref<GameObject> o = &s->GetGameObject();
    s->StartRoutine(s->WaitingSeconds(0.1f));
    // 0.1 s is about 6 frames of 1/60 s, so 10 frames cover the wait, the destruction and the
    // release.
    RunFrames(10);
    EXPECT_FALSE(o);
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 0u);
    EXPECT_EQ(Routines::Count(), 0u);
}
