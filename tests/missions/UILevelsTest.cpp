// The menu's level track and the HUD's level bar.

#include <gtest/gtest.h>

#include <string>

#include "CardFixture.h"
#include "missions/UILevel.h"
#include "missions/UILevels.h"
#include "missions/UILevelsBar.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace shark;
using shark::cardstest::CardFixture;

namespace {

// Builds a ten-marker level track and a health-driven level bar out of bare game objects, steps
// frames and reads colours, sizes, texts and tweens back. The mission index is global state in
// GameOptions, so a test sets it first and only then builds or resets the object that reads it.
// Track tests get their object switched on and one frame old from MakeTrack, while bar tests find
// theirs wired by SetUp and call Reset before they look at anything. The gallery test loads a
// whole scene instead and checks what that scene holds.
class LevelTrack : public CardFixture {
protected:
    // The colours are assigned while the object is still off, so they are in place before
    // activation can build markers from them. The single frame run here counts towards any timing
    // a test does afterwards.
    UILevels* MakeTrack() {
        GameObject* o = MakeInactive("Levels", {0.0f, 200.0f});
        auto* track = o->AddComponent<UILevels>();
        track->Finished = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
        track->Current = glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
        track->New = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
        o->SetActive(true);
        Frames(1);
        return track;
    }
    static GameObject& Marker(const UILevels& track, int i) { return track.Levels()[i]->GetGameObject(); }
    // One number is enough for a marker because the width and height are expected to be equal; a
    // mismatch is reported but does not stop the test.
    static float SizeOf(const UILevels& track, int i) {
        const glm::vec2 size = track.Levels()[i]->Rect->SizeDelta;
        EXPECT_EQ(size.x, size.y);
        return size.x;
    }
};

TEST_F(LevelTrack, MarkersShowFinishedCurrentAndComingLevelsWithTheGroupsCreatureAndTheBoss) {
    // In each row Current is the last digit of Mission, and the creature goes with the ten
    // missions around it: 23 and 29 both show the squid. Row 15 makes marker 5 current and a
    // preview at once.
    const struct {
        int Mission;
        int Current;
        const char* Creature;  // null: no preview on marker 5
    } cases[] = {
        {0, 0, "stingray"}, {23, 3, "squid"}, {65, 5, nullptr}, {29, 9, "squid"}, {15, 5, "turtle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mission);
        GameOptions::SetMission(c.Mission);
        UILevels* track = MakeTrack();
        ASSERT_EQ(track->Levels().size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            const UILevelsBar& bar = *track->Levels()[i];
            EXPECT_EQ(bar.GetGameObject().Name(), "bar_" + std::to_string(i));
            EXPECT_EQ(bar.GetTransform().Parent(), &track->GetTransform());
            // For mission 23 markers 0 to 2 are finished, 3 is current and 4 to 9 are still to
            // come.
            const glm::vec4 colour =
                i < c.Current ? track->Finished : (i == c.Current ? track->Current : track->New);
            EXPECT_EQ(bar.Bar->Color, colour);
            EXPECT_EQ(Tweens::IsTweening(&bar.GetGameObject()), i == c.Current);

            // With a null creature, as for mission 65, marker 5 is expected to look like an
            // ordinary one: icon off and size 25.
            const bool creature = i == 5 && c.Creature;
            const bool special = creature || i == 9;
            EXPECT_EQ(bar.BossIcon->Enabled(), special);
            if (creature) {
                EXPECT_EQ(bar.BossIcon->Sprite, c.Creature);
            }
            if (i == 9) {
                EXPECT_EQ(bar.BossIcon->Sprite, "boss");
            }
            EXPECT_EQ(SizeOf(*track, i), i == 9 ? 50.0f : (creature ? 40.0f : 25.0f));
        }
        // The old track is removed and a frame is run before the next case builds its own.
        Object::Destroy(&track->GetGameObject());
        Frames(1);
    }
}

TEST_F(LevelTrack, ATrackRebuiltBeforeItsFirstActivationHasItsTenMarkers) {
    GameOptions::SetMission(23);
    GameObject* o = MakeInactive("Levels");
    auto* track = o->AddComponent<UILevels>();
    // Generate runs here on an inactive object. The later activation must not leave a second set
    // of ten beside this one.
    track->Generate();
    ASSERT_EQ(track->Levels().size(), 10u);
    EXPECT_EQ(track->Levels()[5]->BossIcon->Sprite, "squid");
    o->SetActive(true);
    Frames(2);
    EXPECT_EQ(track->Levels().size(), 10u);
    std::size_t alive = 0;
    // Only live children count, so one that is destroyed but still listed would not distort the
    // total.
    for (std::size_t i = 0; i < o->ChildCount(); ++i) alive += o->GetChild(i)->IsAlive();
    EXPECT_EQ(alive, 10u);
}

TEST_F(LevelTrack, TheCurrentMarkerPulsesEndlessly) {
    GameOptions::SetMission(2);
    UILevels* track = MakeTrack();
    Transform& t = Marker(*track, 2).GetTransform();
    // The pulse took its first step in the frame that built the track.
    Frames(FramesFor(2.0f) - 1);
    // Two seconds take the scale from 1 to 1.3 and two more bring it back, a period of four. The
    // twelve seconds further down are three whole periods, so the scale must be 1 again.
    EXPECT_NEAR(t.LocalScale().x, 1.3f, 1e-4f);
    Frames(FramesFor(2.0f));
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4f);
    Frames(FramesFor(12.0f));
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(Tweens::IsTweening(&Marker(*track, 2)));
    EXPECT_EQ(Marker(*track, 3).GetTransform().LocalScale().x, 1.0f);
}

TEST_F(LevelTrack, ALevelEndRebuildsTheTrackInPlaceOfTheOldMarkers) {
    GameOptions::SetMission(3);
    UILevels* track = MakeTrack();
    // The Ref turns null once its object is destroyed, which a raw pointer could not show.
    const Ref<GameObject> oldCurrent(&Marker(*track, 3));
    GameOptions::SetMission(4);
    // The mission is already 4 when the level end is announced, so the rebuilt track has marker 3
    // finished and marker 4 pulsing.
    GameBase::DoEndGame();
    Frames(1);
    EXPECT_FALSE(oldCurrent.Get());
    EXPECT_EQ(track->GetTransform().ChildCount(), 10u);
    EXPECT_EQ(track->Levels()[3]->Bar->Color, track->Finished);
    EXPECT_TRUE(Tweens::IsTweening(&Marker(*track, 4)));
    // The screen flow may rebuild it too; still ten.
    static_cast<ILevelTrack*>(track)->Generate();
    Frames(1);
    EXPECT_EQ(track->GetTransform().ChildCount(), 10u);
}

TEST_F(LevelTrack, TheGallerySceneShowsTheCardsAndTheTrackAsTheMenuHasIt) {
    ASSERT_TRUE(SceneManager::LoadScene("mission_gallery"));
    Frames(3);
    GameObject* levels = GameObject::Find("Gallery/Levels");
    ASSERT_NE(levels, nullptr);
    auto* track = levels->GetComponent<UILevels>();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->Levels().size(), 10u);
    EXPECT_TRUE(Tweens::IsTweening(&Marker(*track, 8)));
    GameObject* cards = GameObject::Find("Gallery/Cards");
    ASSERT_NE(cards, nullptr);
    // Children without a UIMission are passed over rather than counted as failures.
    int made = 0;
    for (std::size_t i = 0; i < cards->ChildCount(); ++i)
        made += cards->GetChild(i)->GetComponent<UIMission>() != nullptr;
    EXPECT_EQ(made, 5);
}

class LevelBar : public CardFixture {
protected:
    // All four references are set while the objects are off, and the children are switched on
    // under the inactive parent, so the bar comes up complete with the last SetActive.
    void SetUp() override {
        CardFixture::SetUp();
        GameObject* o = MakeInactive("Level");
        Bar = o->AddComponent<UILevel>();
        GameObject* power = MakeInactive("Power", {}, o);
        Bar->Power = Ref<Image>(power->AddComponent<Image>());
        Bar->Power->Type = ImageType::Filled;
        GameObject* marker = MakeInactive("Progress", {}, o);
        Bar->Progress = Ref<Image>(marker->AddComponent<Image>());
        GameObject* day = MakeInactive("Day", {}, o);
        Bar->Level = Ref<Text>(day->AddComponent<Text>());
        GameObject* next = MakeInactive("Next", {}, o);
        Bar->LevelNext = Ref<Text>(next->AddComponent<Text>());
        for (GameObject* child : {power, marker, day, next}) child->SetActive(true);
        o->SetActive(true);
    }
    RectTransform& Marker() const { return *Bar->Progress->Rect(); }
    UILevel* Bar = nullptr;
};

TEST_F(LevelBar, ResetShowsTodayAndTomorrow) {
    // The index counts from zero: 41 is day 42, and the next day is 43.
    GameOptions::SetMission(41);
    Bar->Reset();
    EXPECT_EQ(Bar->Level->GetText(), "42");
    EXPECT_EQ(Bar->LevelNext->GetText(), "43");
    EXPECT_EQ(Bar->ProgressValue(), 0.0f);
}

TEST_F(LevelBar, TheMarkerFollowsTheSharksHealth) {
    // The marker's x is -120 + 240 × the health lost, and its height 56 + 14 × the health left: at
    // 50 of 100 that gives 0 and 63. The last row goes back to full health to check the return
    // trip.
    const struct {
        float Health;
        float X, Height;
    } cases[] = {
        {100.0f, -120.0f, 70.0f}, {0.0f, 120.0f, 56.0f}, {50.0f, 0.0f, 63.0f}, {100.0f, -120.0f, 70.0f}};
    Bar->Reset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Health);
        Shark.HealthNow = c.Health;
        // Ten seconds at 60 frames each let the easing settle within the tolerances.
        Frames(600);
        EXPECT_NEAR(Bar->Power->FillAmount, c.Health / 100.0f, 1e-6f);
        EXPECT_NEAR(Marker().AnchoredPosition.x, c.X, 1e-3f);
        EXPECT_NEAR(Marker().SizeDelta.x, 70.0f, 1e-6f);
        EXPECT_NEAR(Marker().SizeDelta.y, c.Height, 1e-3f);
    }
}

TEST_F(LevelBar, TheMarkerEasesTowardsTheHealthInsteadOfJumping) {
    Bar->Reset();
    Shark.HealthNow = 0.0f;
    Frames(1);
    // One frame moves it by 3 × 1/60 of the way.
    EXPECT_NEAR(Bar->ProgressValue(), 0.05f, 1e-5f);
    // 5% of the 240-unit run is 12, so the marker stands at -108 after one frame.
    EXPECT_NEAR(Marker().AnchoredPosition.x, -120.0f + 0.05f * 240.0f, 1e-3f);
}

}  // namespace
