#pragma once
// The game's one way into the analytics service. Each operation builds one event (a name and a few
// parameters) and hands it over; the names and keys are what the publisher's dashboards read, so they
// never change. Fire-and-forget: nothing is retried or kept by the game.
//
// Mission numbers in events are 1-based (Mission + 1), except "lastMissionID" of TrackUI, which the
// dashboards have always received 0-based.

#include <string>

#include "platform/Link.h"

namespace shark {

// What the analytics ask of the missions: whether the current mission's goal is met right now.
class IMissionJudge {
public:
    virtual ~IMissionJudge() = default;
    virtual bool Check() = 0;
};

using MissionJudgeLink = Link<IMissionJudge>;

class GameEvents {
public:
    static constexpr const char* Coin = "Coin";

    static void Init();

    // Mission started; not for gold bonus levels.
    static void TrackStartGame();
    // Counts the gold level (GoldLevelNum + 1), then "bonusLevelStarted" and "optionalMissionStarted".
    static void TrackStartGoldLevel();
    // Mission completed or failed for the level just played; nothing for a gold bonus level. Call it
    // before the mission number advances.
    static void TrackEndGame();
    // The outcome TrackEndGame reports: adventure runs always pass; a boss level passes when the boss
    // was eaten; any other level when its mission's goal is met (failed without a judge).
    static bool LevelPassed();

    static void TrackDesignEvent(const std::string& group, const std::string& name);
    static void TrackDesignEvent(const std::string& name, float value);
    static void TrackCoinsSource(int amount, const std::string& itemType, const std::string& itemId);
    static void TrackGameUI(const std::string& buttonName, int mission);
    static void TrackUI(const std::string& buttonName);
    static void TrackPowerUp(const std::string& type, int level);
    static void TrackSkinUnlocked(int indexNumber, const std::string& trigger);
    static void TrackBonusGoalStarted(const std::string& missionType);
    static void TrackBonusGoalCompleted(const std::string& missionType);
    static void TrackRvImpression(const std::string& location);
    static void TrackRvClicked(const std::string& location);
    static void TrackRvWatched(const std::string& location);
};

}  // namespace shark
