/*
 * Installs the analytics and ads adapters, then checks that the game core's start-up and level
 * start reach both services through them.
 */
#include <gtest/gtest.h>

#include "core/AdsAdapter.h"
#include "core/AnalyticsAdapter.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"

using namespace shark;

namespace {

// The game core reaches analytics and ads only through its links; installed, they reach ours.
TEST(AdaptersTest, TheCoreStartUpAndLevelStartReachEventsAndAds) {
    // Both links must be in place before InitGameBase, which brings the services up through them.
    AnalyticsAdapter::Install();
    AdsAdapter::Install();
    LogCapture log;
    GameBase::InitGameBase();
    const int events = log.Find("[events] init");
    const int ads = log.Find("[ads] init");
    ASSERT_GE(events, 0);
    ASSERT_GE(ads, 0);
    // Events have to be up before ads.
    EXPECT_LT(events, ads);
    EXPECT_TRUE(MainThreadDispatcher::Installed());
    EXPECT_TRUE(Ads::Started());

    GameBase::DoStartGame();
    ASSERT_NE(Analytics::Last(), nullptr);
    EXPECT_EQ(Analytics::Last()->Kind, AnalyticsKind::MissionStarted);
    // Missions are reported counting from one: index 0 goes out as 1.
    EXPECT_EQ(Analytics::Last()->Mission, GameOptions::Mission() + 1);

    GameOptions::LevelIsGold = true;
    // Read beforehand, because starting a gold level advances the count.
    const int gold = GameOptions::GoldLevelNum();
    GameBase::DoStartGame();
    EXPECT_EQ(GameOptions::GoldLevelNum(), gold + 1);
    EXPECT_EQ(Analytics::Last()->Name, "optionalMissionStarted");
}

}  // namespace
