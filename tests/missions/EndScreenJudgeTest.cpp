// A day played to its end screen with the missions installed as the game installs them: the screen and
// the end-of-level analytics ask the missions' own judge, so a day whose goal was met reaches the
// dashboards as completed and one that missed it as failed, with the reason.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/GameBase.h"
#include "missions/GameMissions.h"
#include "missions/GameMissionsLink.h"
#include "screens/EndScreensFixture.h"
#include "screens/UIEndGame.h"

using namespace shark;
using shark::screenstest::EndScreensFixture;

namespace {

class FileCatalogue : public IMissionCatalogueSource {
public:
    std::string BuiltInText() const override { return Text; }
    std::optional<std::string> TableText() const override { return std::nullopt; }
    std::string Text;
};

class EndScreenJudge : public EndScreensFixture {
protected:
    void SetUp() override {
        EndScreensFixture::SetUp();
        std::ifstream in(std::string(SHARK_MISSIONS_FIXTURES) + "/cards_missions.json");
        std::stringstream text;
        text << in.rdbuf();
        Catalogue.Text = text.str();
        GameMissions::UseCatalogueSource(&Catalogue);
        // In place of the fixture's stand-in judge: the game's own.
        GameMissionsLink::Install();
        GameMissions::Init();
        LoadScene();
        ASSERT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
    }

    static UIEndGame* Screen() { return Object(EndPath)->GetComponent<UIEndGame>(); }

    static const AnalyticsEvent* LastMissionEvent() {
        const AnalyticsEvent* last = nullptr;
        for (const AnalyticsEvent& e : Analytics::Events())
            if (e.Kind == AnalyticsKind::MissionCompleted || e.Kind == AnalyticsKind::MissionFailed)
                last = &e;
        return last;
    }

    FileCatalogue Catalogue;
};

TEST_F(EndScreenJudge, TheDaysGoalDecidesWhatTheDashboardsAreSent) {
    const struct {
        const char* Label;
        int Fish;  // day 1's goal: 'fish >= 10'
        bool KilledByHunter;
        bool Won;
        const char* Kind;
        AnalyticsParams Outcome;
    } cases[] = {
        // A won day's credit: its 12.5 coins and the completion bonus of 100, rounded down.
        {"goal met", 10, false, true, "missionCompleted", {{"credit", 112}}},
        {"goal met, then eaten", 14, true, true, "missionCompleted", {{"credit", 112}}},
        {"energy ran out first", 9, false, false, "missionFailed", {{"failType", std::string("lifeDrain")}}},
        {"eaten first", 3, true, false, "missionFailed", {{"failType", std::string("enemy")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        // Each day a first try, whatever the one before left.
        GameOptions::SetMission(0);
        GameOptions::SetLevelRetry(false);
        Analytics::Reset();
        Main::Instance()->OnStartGame();
        Frames(SwitchFrames);
        ASSERT_EQ(Main::Instance()->ActiveScreenName(), "InGame");
        for (int i = 0; i < c.Fish; ++i) GameBase::DoEatFish(0);
        GameOptions::LevelCoins = 12.5f;
        GameOptions::LevelKilledByHunter = c.KilledByHunter;
        EndLevel();
        EXPECT_EQ(Screen()->Won(), c.Won);
        // A lost day reports when the player moves on; a won one as its screen opens.
        if (!c.Won) {
            ASSERT_TRUE(Tap(std::string(EndPath) + "/Skip"));
        }
        Frames(1);

        const AnalyticsEvent* e = LastMissionEvent();
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(Analytics::KindName(e->Kind), c.Kind);
        EXPECT_EQ(e->Mission, 1);
        AnalyticsParams expected{{"missionType", std::string("main")},
                                 {"missionStartedType", std::string("new")}};
        expected.insert(c.Outcome.begin(), c.Outcome.end());
        EXPECT_EQ(e->Params, expected);
        EXPECT_EQ(GameOptions::Mission(), c.Won ? 1 : 0);

        // Back to the menu for the next day.
        Main::Instance()->OnMenu();
        Frames(SwitchFrames);
    }
}

}  // namespace
