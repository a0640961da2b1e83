/*
 * Turns moments of the game into analytics events: a tracking call gathers its values from its
 * arguments, GameOptions, GameAds or the device and passes them to Analytics before it returns.
 * LevelParams and LevelNumber supply the parts that the start and the end of a level share.
 * LevelPassed decides whether TrackEndGame reports a completed or a failed mission.
 * TrackStartGoldLevel is the one call here that also changes game state, because it advances the
 * stored gold level count.
 */
#include "core/GameEvents.h"

#include <cmath>
#include <cstdint>

#include "core/GameAds.h"
#include "core/GameOptions.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace shark {

namespace {
// Common to the start and the end of a level, so the dashboards can pair them.
AnalyticsParams LevelParams() {
    // Both flags are read when the event is built, so the start and the end of a level match only
    // if neither flag changes in between.
    return {
        {"missionType", std::string(GameOptions::Adventure ? "adventure" : "main")},
        {"missionStartedType", std::string(GameOptions::LevelRetry() ? "retry" : "new")},
    };
}

// Readiness is read anew for each event, so rvImpression and rvClicked may differ for the same
// location when an ad loads in the meantime.
std::int32_t AdReady() {
    return GameAds::HasRewardedAd() ? 1 : 0;
}

int LevelNumber() {
    return GameOptions::Mission() + 1;
}
}  // namespace

void GameEvents::Init() {
    Log::Info("[events] init");
}

void GameEvents::TrackStartGame() {
    AnalyticsParams params = LevelParams();
    // Only the start event carries this key, so a connection lost later in the level does not show
    // in it.
    params["online"] = Device::Reachability() != NetworkReachability::NotReachable ? 1 : 0;
    Analytics::MissionStarted(LevelNumber(), std::move(params));
}

void GameEvents::TrackStartGoldLevel() {
    // Counting comes first so that the event carries the new number: after 3 gold levels it sends
    // 4. A second call for the same level would count it twice.
    GameOptions::SetGoldLevelNum(GameOptions::GoldLevelNum() + 1);
    Analytics::Custom("bonusLevelStarted", {{"bonusMissionID", GameOptions::GoldLevelNum()}});
    Analytics::Custom("optionalMissionStarted");
}

// The order of the tests decides: in an adventure run neither the boss flag nor the judge is
// looked at. The judge is asked afresh on each call, so the answer can change while a level runs.
bool GameEvents::LevelPassed() {
    if (GameOptions::Adventure) return true;
    if (GameOptions::LevelIsBoss()) return GameOptions::LevelBossEaten;
    IMissionJudge* judge = MissionJudgeLink::Get();
    return judge && judge->Check();
}

void GameEvents::TrackEndGame() {
    // A gold level has no mission of its own to complete or fail.
    if (GameOptions::LevelIsGold) return;
    AnalyticsParams params = LevelParams();
    if (LevelPassed()) {
        // Floor, not the rounding the payout uses: the dashboards count whole coins earned.
        params["credit"] = static_cast<std::int32_t>(std::floor(GameOptions::LevelCoins));
        Analytics::MissionCompleted(LevelNumber(), std::move(params));
    } else {
        // A hunter is the one cause told apart; a failure of any other kind is sent as lifeDrain.
        params["failType"] = std::string(GameOptions::LevelKilledByHunter ? "enemy" : "lifeDrain");
        Analytics::MissionFailed(LevelNumber(), std::move(params));
    }
}

// Joins both parts into one event name without parameters: "shop" and "open" become "shop_open".
void GameEvents::TrackDesignEvent(const std::string& group, const std::string& name) {
    const std::string event = group + "_" + name;
    Log::Info("[ga] design: " + event);
    Analytics::Custom(event);
}

// The number travels as a parameter, so the event name stays the same whatever the value.
void GameEvents::TrackDesignEvent(const std::string& name, float value) {
    Log::Info(Str("[ga] design: ", name, " with:", value));
    Analytics::Custom(name, {{"value", value}});
}

// The item type and id go to the log only; the event carries the amount and the currency name.
void GameEvents::TrackCoinsSource(int amount, const std::string& itemType, const std::string& itemId) {
    Log::Info(Str("[ga] +coins source: ", amount, " from:", itemType, "/", itemId));
    Analytics::Custom("earn_virtual_currency",
                      {{"value", std::int32_t{amount}}, {"virtual_currency_name", std::string(Coin)}});
}

// Shares its event name with TrackUI but sends the mission the caller gives, where TrackUI reads
// the current one.
void GameEvents::TrackGameUI(const std::string& buttonName, int mission) {
    Analytics::Custom("ui_interaction",
                      {{"button_name", buttonName}, {"lastMissionID", std::int32_t{mission}}});
}

void GameEvents::TrackUI(const std::string& buttonName) {
    Analytics::Custom("ui_interaction",
                      {{"button_name", buttonName}, {"lastMissionID", GameOptions::Mission()}});
}

void GameEvents::TrackPowerUp(const std::string& type, int level) {
    Analytics::Custom("powerUpClick", {{"type", type}, {"level", std::int32_t{level}}});
}

void GameEvents::TrackSkinUnlocked(int indexNumber, const std::string& trigger) {
    Analytics::Custom("skinUnlocked", {{"indexNumber", std::int32_t{indexNumber}}, {"trigger", trigger}});
}

// The mission number is the one at the time of the call, so TrackBonusGoalCompleted has to run
// before the mission advances if the two events are to match.
void GameEvents::TrackBonusGoalStarted(const std::string& missionType) {
    Analytics::Custom("bonusGoalStarted", {{"missionID", LevelNumber()}, {"type", missionType}});
}

void GameEvents::TrackBonusGoalCompleted(const std::string& missionType) {
    Analytics::Custom("bonusGoalCompleted", {{"missionID", LevelNumber()}, {"type", missionType}});
}

void GameEvents::TrackRvImpression(const std::string& location) {
    Analytics::Custom("rvImpression", {{"location", location}, {"adReady", AdReady()}});
}

void GameEvents::TrackRvClicked(const std::string& location) {
    Analytics::Custom("rvClicked", {{"location", location}, {"adReady", AdReady()}});
}

void GameEvents::TrackRvWatched(const std::string& location) {
    Analytics::Custom("rvWatched", {{"location", location}});
}

}  // namespace shark
