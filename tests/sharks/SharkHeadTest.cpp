/*
 * The tests start bites and chews on one jaw object, advance the fixed 60 Hz clock frame by frame
 * and compare the jaw's angles with its resting pose. Eat runs for 0.45 s and LongEat for 2.4 s,
 * which FramesFor turns into 27 and 144 frames. Busy and the tween registry show which motion is
 * running, and that decides whether a new request is dropped, takes over or restarts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SharksFixture.h"
#include "platform/Random.h"
#include "platform/tween/Tweens.h"
#include "sharks/SharkHead.h"

using namespace shark;
using shark::sharkstest::SharksFixture;

namespace {

// Signed difference of two angles in degrees, folded into (-180, 180].
float AngleDelta(float a, float b) {
    // fmod keeps the sign of its input and stays within one turn, so a single correction is
    // enough: 350 against 10 gives 340, then -20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class SharkHeadJaw : public SharksFixture {
protected:
    void SetUp() override {
        SharksFixture::SetUp();
        Jaw = GameObject::Create("Jaw");
        Jaw->GetTransform().SetLocalEulerAngles(Rest);
        Head = Jaw->AddComponent<SharkHead>();
    }
    glm::vec3 Angles() const { return Jaw->GetTransform().LocalEulerAngles(); }

    // Three different nonzero angles, so a swing about the wrong axis or a return to zero instead
    // of the rest pose would show.
    const glm::vec3 Rest{20.0f, 40.0f, 30.0f};
    GameObject* Jaw = nullptr;
    SharkHead* Head = nullptr;
};

TEST_F(SharkHeadJaw, ShortBiteSwingsAboutZAndReturnsToRest) {
    Head->Eat();
    EXPECT_TRUE(Head->Busy());
    float widest = 0.0f;
    // Stops one frame short of the end (26 of 27), where the jaw must still be busy. The two
    // frames after the loop carry it past the end.
    for (int i = 0; i < FramesFor(0.45f) - 1; ++i) {
        Frames(1);
        const glm::vec3 a = Angles();
        EXPECT_NEAR(AngleDelta(a.x, Rest.x), 0.0f, 1e-3f);
        EXPECT_NEAR(AngleDelta(a.y, Rest.y), 0.0f, 1e-3f);
        const float dz = AngleDelta(a.z, Rest.z);
        EXPECT_LE(std::fabs(dz), 10.0f + 1e-3f);
        widest = std::max(widest, std::fabs(dz));
    }
    EXPECT_TRUE(Head->Busy());
    EXPECT_GT(widest, 2.0f) << "the jaw must actually open";

    Frames(2);
    EXPECT_FALSE(Head->Busy());
    EXPECT_NEAR(AngleDelta(Angles().z, Rest.z), 0.0f, 1e-3f);
}

TEST_F(SharkHeadJaw, BiteRequestedWhileBitingIsDropped) {
    Head->Eat();
    Frames(FramesFor(0.25f));
    // Seeded after the first bite has started, so the next number matches a fresh generator only
    // if the second Eat drew nothing.
    Random::InitState(77);
    Head->Eat();  // dropped: draws nothing, keeps the running timeline
    Rng fresh(77);
    EXPECT_EQ(Random::Source().NextUInt(), fresh.NextUInt()) << "a dropped bite must not draw swings";

    // Makes 28 frames since the first bite. Had the second one restarted the motion, it would run
    // until frame 42.
    Frames(FramesFor(0.2f) + 1);
    EXPECT_FALSE(Head->Busy()) << "the first bite ends on its own time";
}

TEST_F(SharkHeadJaw, LongChewCancelsABiteAndOwnsTheBusyFlagUntilItEnds) {
    Head->Eat();
    Frames(FramesFor(0.2f));
    Head->LongEat();
    // The bite had 15 frames left when the chew began, so this wait passes the moment when it
    // would have cleared the flag.
    Frames(FramesFor(0.45f));
    EXPECT_TRUE(Head->Busy()) << "the cancelled bite must not clear the flag";
    float widest = 0.0f;
    for (int i = 0; i < FramesFor(1.5f); ++i) {
        Frames(1);
        const float dz = AngleDelta(Angles().z, Rest.z);
        EXPECT_LE(std::fabs(dz), 20.0f + 1e-3f);
        widest = std::max(widest, std::fabs(dz));
    }
    EXPECT_GT(widest, 10.0f) << "a chew opens wider than a bite";
    Frames(FramesFor(2.4f - 0.45f - 1.5f) + 1);
    EXPECT_FALSE(Head->Busy());
    EXPECT_NEAR(AngleDelta(Angles().z, Rest.z), 0.0f, 1e-3f);
}

// The second call comes at frame 120 of 144 and starts the full length again, unlike Eat, which is
// dropped while busy.
TEST_F(SharkHeadJaw, LongChewRestartsEveryTime) {
    Head->LongEat();
    Frames(FramesFor(2.0f));
    Head->LongEat();
    Frames(FramesFor(2.0f));
    EXPECT_TRUE(Tweens::IsTweening(Jaw)) << "the second chew runs its full 2.4 s";
    Frames(FramesFor(0.4f) + 1);
    EXPECT_FALSE(Tweens::IsTweening(Jaw));
    EXPECT_NEAR(AngleDelta(Angles().z, Rest.z), 0.0f, 1e-3f);
}

TEST_F(SharkHeadJaw, StopAllHaltsTheJawAndFreesItForTheNextBite) {
    Head->Eat();
    Frames(3);
    Head->StopAll();
    EXPECT_FALSE(Tweens::IsTweening(Jaw));
    const glm::vec3 stopped = Angles();
    // Longer than a whole bite, so a tween that survived StopAll would have moved the jaw. The jaw
    // stays where it stopped and does not return to rest.
    Frames(30);
    EXPECT_EQ(Angles(), stopped);

    Head->Eat();
    EXPECT_TRUE(Tweens::IsTweening(Jaw)) << "a bite after StopAll must run";
}

TEST_F(SharkHeadJaw, DestroyedJawEndsItsChewQuietly) {
    Head->LongEat();
    Frames(5);
    Object::Destroy(Jaw);
    // Runs for a whole chew after the jaw is gone. The count covers all tweens, so nothing may be
    // left running.
    Frames(FramesFor(2.4f));
    EXPECT_EQ(Tweens::Count(), 0u);
}

}  // namespace
