// The owner of the landmarks' mission cards, and the missions' answer to the end-of-level analytics.

#include <gtest/gtest.h>

#include <string>

#include "CardFixture.h"
#include "core/GameEvents.h"
#include "core/Main.h"
#include "missions/GameMissionsLink.h"
#include "missions/MissionPanels.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

using namespace shark;
using shark::cardstest::CardFixture;

namespace {

// Shows landmark cards through the link the missions install, and follows a finished level from
// the mission's goal to the recorded analytics event. A card needs an active Main to hang under,
// so card tests build one first and then look for the card among its children. Time passes only
// through Frames, which lets a test see a card both before and after its fade or its stay. The
// analytics test needs no Main: it sets counters and level results, then calls TrackEndGame.
class MissionPanelOwner : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        GameMissionsLink::Install();
    }
    // The screen flow's object, as the game scene has it: a canvas root carrying Main.
    GameObject* MakeMain() {
        GameObject* ui = GameObject::Create("UI");
        // The object stays inactive until all its parts are added, so Main becomes active with its
        // transform and canvas already in place.
        ui->SetActive(false);
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        ui->AddComponent<Main>();
        ui->SetActive(true);
        return ui;
    }
    // Looks at direct children only and returns the first card, or null when there is none, so a
    // card hung deeper would count as missing.
    static UIMission* CardUnder(GameObject* parent) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            if (auto* card = parent->GetChild(i)->GetComponent<UIMission>()) return card;
        return nullptr;
    }
};

TEST_F(MissionPanelOwner, TheMissionsInstallTheCardOwnerAndTheJudge) {
    EXPECT_NE(MissionPanelLink::Get(), nullptr);
    EXPECT_NE(MissionJudgeLink::Get(), nullptr);
    EXPECT_NE(MissionsLink::Get(), nullptr);
}

TEST_F(MissionPanelOwner, WithoutAScreenFlowTheCardIsSkippedWithALogLine) {
    LogCapture log;
    MissionPanelLink::Get()->Show("atlantis", {0.0f, -500.0f}, 3.0f, false);
    EXPECT_TRUE(log.Contains("[mission] no screen flow"));
    EXPECT_EQ(UIMission::Instance(), nullptr);
    // The fixture has a canvas of its own; the card must not end up there in place of the absent
    // screen flow.
    EXPECT_EQ(CardUnder(CanvasObject), nullptr);
}

TEST_F(MissionPanelOwner, ALandmarkCardHangsUnderTheScreenFlowShownAtOnce) {
    GameObject* ui = MakeMain();
    ASSERT_EQ(Main::Instance(), ui->GetComponent<Main>());
    MissionPanelLink::Get()->Show("atlantis", {0.0f, -500.0f}, 3.0f, false);
    UIMission* card = CardUnder(ui);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(UIMission::Instance(), card);
    EXPECT_EQ(card->Mission().title, "The Ancient Lost City of Atlantis Found");
    EXPECT_FALSE(card->IsMain());
    EXPECT_FALSE(card->Hidden());
    // No frame has run yet, so full opacity here means the card skipped the fade altogether.
    EXPECT_FLOAT_EQ(card->GetComponent<CanvasGroup>()->Alpha, 1.0f);
    EXPECT_EQ(card->GetComponent<RectTransform>()->AnchoredPosition, glm::vec2(0.0f, -500.0f));
    EXPECT_EQ(card->GetTransform().LocalScale(), glm::vec3(1.0f));
    // The third argument of Show is the stay in seconds before the card minimizes. Two frames more
    // allow for the change landing just after the 3 seconds.
    Frames(FramesFor(3.0f) + 2);
    EXPECT_TRUE(card->Minimized());
}

TEST_F(MissionPanelOwner, AFadingCardComesInOverASecond) {
    GameObject* ui = MakeMain();
    MissionPanelLink::Get()->Show("whale", {0.0f, -400.0f}, 5.0f, true);
    UIMission* card = CardUnder(ui);
    ASSERT_NE(card, nullptr);
    auto* group = card->GetComponent<CanvasGroup>();
    // The card must start invisible before its first frame, or it would flash up at full strength
    // and then fade in.
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    Frames(FramesFor(MissionPanels::FadeSeconds) + 1);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
    EXPECT_EQ(card->Mission().title, "Find the Whale");
}

TEST_F(MissionPanelOwner, TheLevelEndReachesAnalyticsWonOrLostByTheMissionsGoal) {
    // Being eaten does not lose a day by itself: 25 fish with the hunter flag set is still
    // completed. The flag only picks the reason once the goal is missed, "enemy" when set and
    // "lifeDrain" when not.
    const struct {
        int Fish;
        bool KilledByHunter;
        const char* Kind;
        AnalyticsParams Outcome;
    } cases[] = {
        {10, false, "missionCompleted", {{"credit", 37}}},
        {25, true, "missionCompleted", {{"credit", 37}}},
        {9, true, "missionFailed", {{"failType", std::string("enemy")}}},
        {3, false, "missionFailed", {{"failType", std::string("lifeDrain")}}},
    };
    GameOptions::SetMission(0);  // 'fish >= 10'
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind + std::string(" with ") + std::to_string(c.Fish));
        // StartLevel comes first because it clears the counters; after SetValue it would wipe the
        // count under test.
        GameMissions::StartLevel();
        GameMissions::SetValue("fish", c.Fish);
        GameOptions::LevelKilledByHunter = c.KilledByHunter;
        // The credit is cut to whole coins, not rounded: 37.9 is reported as 37.
        GameOptions::LevelCoins = 37.9f;
        GameEvents::TrackEndGame();
        const AnalyticsEvent* e = Analytics::Last();
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(Analytics::KindName(e->Kind), c.Kind);
        EXPECT_NE(Analytics::ToJsonLine(*e).find(std::string("\"kind\":\"") + c.Kind + "\""),
                  std::string::npos);
        // Analytics numbers missions from 1, so index 0 is sent as 1.
        EXPECT_EQ(e->Mission, 1);
        AnalyticsParams expected{{"missionType", std::string("main")},
                                 {"missionStartedType", std::string("new")}};
        // The parameters shared by all cases are joined with the outcome's own. The comparison is
        // for equality, so an additional parameter fails as surely as a missing one.
        expected.insert(c.Outcome.begin(), c.Outcome.end());
        EXPECT_EQ(e->Params, expected);
    }
}

}  // namespace
