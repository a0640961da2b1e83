/*
 * Checks when a decoration tied to a level is hidden, revealed and blinked. Each test sets the
 * mission index first, because activating the object compares that index with its Mission; an
 * object hidden there joins a waiting list that the end of a level goes through again. The tests
 * then move the index on, end the level through GameBase, the core link or the event, and read the
 * active flag, the sprite's colour and the number waiting.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "ScreenFixture.h"
#include "core/AfterLevelLink.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "screens/ShowAfterLevel.h"

using namespace shark;
using shark::screenstest::ScreenFixture;

namespace {

// Four uneven channels with an alpha below 1, so a restore to plain white or to full opacity would
// not pass for the scene's own colour.
const glm::vec4 Reef{0.4f, 0.7f, 0.6f, 0.8f};

class ScreensShowAfterLevel : public ScreenFixture {
protected:
    // A world decoration as the scene has it: the component on the root, its picture on a child.
    ShowAfterLevel* Make(int mission, bool showOnBoss = false, bool withSprite = true) {
        // The object stays inactive until its child sprite and fields are in place, since the
        // component decides on activation whether to hide. Activated earlier, it would judge by a
        // default Mission and might find no sprite.
        Object = GameObject::Create("Kelp");
        Object->SetActive(false);
        if (withSprite) {
            GameObject* model = GameObject::Create("Model", &Object->GetTransform());
            Sprite = model->AddComponent<SpriteRenderer>();
            Sprite->Color = Reef;
        }
        auto* show = Object->AddComponent<ShowAfterLevel>();
        show->Mission = mission;
        show->ShowOnBoss = showOnBoss;
        Object->SetActive(true);
        return show;
    }

    GameObject* Object = nullptr;
    SpriteRenderer* Sprite = nullptr;
};

struct WaitCase {
    int Mission;
    int MissionIndex;
    bool Hidden;
};

class ScreensShowAfterLevelAtStart : public ScreensShowAfterLevel,
                                     public ::testing::WithParamInterface<WaitCase> {};

// At the start the index must have gone past Mission for the object to show: with Mission 8, index
// 8 still hides it and index 9 shows it. The link is expected to be unset when nothing waits, so
// it must not stay wired from an earlier test.
TEST_P(ScreensShowAfterLevelAtStart, HiddenWhileItsLevelIsAhead) {
    const WaitCase& c = GetParam();
    GameOptions::SetMission(c.MissionIndex);
    Make(c.Mission);
    Frames(2);
    EXPECT_EQ(Object->ActiveSelf(), !c.Hidden);
    EXPECT_EQ(ShowAfterLevel::Waiting(), c.Hidden ? 1 : 0);
    EXPECT_EQ(AfterLevelLink::Get() != nullptr, c.Hidden) << "the first waiting object wires the core's call";
    if (!c.Hidden) {
        EXPECT_EQ(Sprite->Color, Reef);
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, ScreensShowAfterLevelAtStart,
                         ::testing::Values(WaitCase{8, 5, true}, WaitCase{8, 8, true}, WaitCase{8, 9, false},
                                           WaitCase{0, 0, true}, WaitCase{0, 1, false},
                                           WaitCase{3, 20, false}));

struct EndCase {
    int MissionIndexAtEnd;
    bool Revealed;
};

class ScreensShowAfterLevelAtEnd : public ScreensShowAfterLevel,
                                   public ::testing::WithParamInterface<EndCase> {};

// The end of a level uses a looser rule than the start: reaching Mission is enough. Index 8
// reveals an object of Mission 8 here, although the same index at activation would hide it.
TEST_P(ScreensShowAfterLevelAtEnd, RevealedOnceItsLevelIsReachedWithAShortFadeIn) {
    const EndCase& c = GetParam();
    GameOptions::SetMission(5);
    Make(8);
    Frames(1);
    ASSERT_FALSE(Object->ActiveSelf());

    GameOptions::SetMission(c.MissionIndexAtEnd);
    LogCapture log;
    GameBase::DoEndGame();
    EXPECT_EQ(Object->ActiveSelf(), c.Revealed);
    EXPECT_EQ(ShowAfterLevel::Waiting(), c.Revealed ? 0 : 1);
    EXPECT_TRUE(log.Contains("[show after] End Check: 1"));
    EXPECT_TRUE(log.Contains("[show after] Kelp 8?" + std::to_string(c.MissionIndexAtEnd)));
    if (!c.Revealed) return;
    EXPECT_EQ(Sprite->Color, glm::vec4(0.0f)) << "the reveal starts from transparent black";
    // The fade is sampled twice: after 0.4 s the alpha must lie strictly between 0 and 0.8, and
    // after 0.9 s in all the full scene colour must be back.
    Frames(FramesFor(0.4f));
    EXPECT_GT(Sprite->Color.a, 0.0f);
    EXPECT_LT(Sprite->Color.a, Reef.a);
    Frames(FramesFor(0.5f));
    EXPECT_EQ(Sprite->Color, Reef);
}

INSTANTIATE_TEST_SUITE_P(Levels, ScreensShowAfterLevelAtEnd,
                         ::testing::Values(EndCase{6, false}, EndCase{7, false}, EndCase{8, true},
                                           EndCase{9, true}));

// Index 7 hides the object on activation and index 8 reveals it at the level's end, yet 8 has not
// passed Mission 8, so no blinking may start. The 60 s wait is longer than the longest visible
// spell of 45 s that the next test allows.
TEST_F(ScreensShowAfterLevel, StaysOnWithoutBlinkingUntilTheIndexPassesItsLevel) {
    GameOptions::SetMission(7);
    Make(8);
    GameOptions::SetMission(8);
    GameBase::DoEndGame();
    Frames(FramesFor(60.0f));
    EXPECT_TRUE(Object->ActiveSelf());
    EXPECT_EQ(Sprite->Color, Reef);
}

TEST_F(ScreensShowAfterLevel, BlinksOutAndBackInDuringPlayOnceItsLevelIsPassed) {
    // Index 9 would be a boss level, where the sprite is off.
    GameOptions::SetMission(10);
    auto* show = Make(8);
    Frames(1);
    // The spell's length is drawn from a range, so it is read back here and the later waits are
    // built on it instead of on a fixed time.
    const float shown = show->HideTime();
    EXPECT_GE(shown, 20.0f);
    EXPECT_LE(shown, 45.0f);
    EXPECT_EQ(Sprite->Color, Reef);

    // Out over 3 s once the visible spell ends; gone at least 5 s before it comes back.
    Frames(FramesFor(shown + 3.1f));
    EXPECT_FLOAT_EQ(Sprite->Color.a, 0.0f);
    EXPECT_FLOAT_EQ(Sprite->Color.r, Reef.r) << "it fades to its own colour made transparent";
    // This sample falls about 4.6 s after the fade-out ended, just inside the shortest pause of 5
    // s.
    Frames(FramesFor(4.5f));
    EXPECT_FLOAT_EQ(Sprite->Color.a, 0.0f);

    // Back within 15 s of pause and 3 s of fade-in, with a new visible spell.
    Frames(FramesFor(15.0f));
    EXPECT_EQ(Sprite->Color, Reef);
    EXPECT_GE(show->HideTime(), 20.0f - 15.0f);
    EXPECT_LE(show->HideTime(), 45.0f);
}

struct BossCase {
    int MissionIndex;
    bool ShowOnBoss;
    bool SpriteOn;
};

class ScreensShowAfterLevelOnBoss : public ScreensShowAfterLevel,
                                    public ::testing::WithParamInterface<BossCase> {};

// Every index in the cases is past Mission 8, so the object itself stays active and only the
// sprite is switched. Indices 19 and 29 are boss levels, while 18 and 20 on either side are not.
TEST_P(ScreensShowAfterLevelOnBoss, BossLevelsHideItUnlessItIsMeantForThem) {
    const BossCase& c = GetParam();
    GameOptions::SetMission(c.MissionIndex);
    Make(8, c.ShowOnBoss);
    Frames(3);
    EXPECT_TRUE(Object->ActiveSelf());
    EXPECT_EQ(Sprite->Enabled(), c.SpriteOn);
}

INSTANTIATE_TEST_SUITE_P(Levels, ScreensShowAfterLevelOnBoss,
                         ::testing::Values(BossCase{19, false, false}, BossCase{19, true, true},
                                           BossCase{29, false, false}, BossCase{18, false, true},
                                           BossCase{20, false, true}));

// Hiding works on the object, so it must not depend on a picture. Index 4 is past Mission 3, which
// takes the object through 50 s of play in which a sprite would blink, here with none to colour.
TEST_F(ScreensShowAfterLevel, WithoutASpriteItIsStillHiddenAndRevealed) {
    GameOptions::SetMission(2);
    auto* show = Make(3, false, false);
    Frames(1);
    EXPECT_FALSE(Object->ActiveSelf());
    GameOptions::SetMission(3);
    GameBase::DoEndGame();
    EXPECT_TRUE(Object->ActiveSelf());
    GameOptions::SetMission(4);
    Frames(FramesFor(50.0f));
    EXPECT_TRUE(Object->ActiveSelf());
    EXPECT_LE(show->HideTime(), 999.0f);
}

// The link's call and the level-end event are two separate routes to the same reveal. This test
// and the next use one each, so neither can lean on the other.
TEST_F(ScreensShowAfterLevel, TheCoresCallAloneRevealsIt) {
    GameOptions::SetMission(0);
    Make(1);
    GameOptions::SetMission(1);
    IAfterLevel* after = AfterLevelLink::Get();
    ASSERT_NE(after, nullptr);
    after->OnLevelEnd();
    EXPECT_TRUE(Object->ActiveSelf());
    EXPECT_EQ(ShowAfterLevel::Waiting(), 0);
}

TEST_F(ScreensShowAfterLevel, TheLevelEndEventAloneRevealsIt) {
    GameOptions::SetMission(0);
    Make(1);
    GameOptions::SetMission(1);
    GameBase::OnLevelEnd().Raise();
    EXPECT_TRUE(Object->ActiveSelf());
}

TEST_F(ScreensShowAfterLevel, ADestroyedWaitingObjectLeavesTheList) {
    GameOptions::SetMission(0);
    Make(4);
    ASSERT_EQ(ShowAfterLevel::Waiting(), 1);
    // Before :: the compiler looks only for types and namespaces, so the first Object is the class
    // and the second is the fixture's member. The frame after it lets the destruction take effect
    // before the list is counted.
    Object::Destroy(Object);
    Frames(1);
    EXPECT_EQ(ShowAfterLevel::Waiting(), 0);
    // Index 5 would reveal a waiting object of Mission 4, so ending the level here would reach the
    // destroyed one if it were still listed.
    GameOptions::SetMission(5);
    GameBase::DoEndGame();
}

}  // namespace
