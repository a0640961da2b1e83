#pragma once
// What the screen flow asks of a mission card (the panel made from "Prefab/UI/MissionBar",
// "Prefab/UI/MissionIcon" or "Prefab/UI/Mission"). The card component implements it; Main finds it on
// the template copy's root with GetComponent<IMissionCard>().

#include <string>

namespace shark {

class Coins;
class GameObject;

class IMissionCard {
public:
    virtual ~IMissionCard() = default;
    // Becomes the main panel and shows the current catalogue mission.
    virtual void SetMain() = 0;
    // A bonus card built from a type word ("fish", "distance", "atlantis", ...).
    virtual void SetMission(const std::string& type) = 0;
    // A bonus card of a random type.
    virtual void SetRandom() = 0;
    virtual void SetPosition(float x, float y) = 0;
    virtual void SetFade(float fade) = 0;
    virtual void AutoMinimize(float seconds) = 0;
    virtual void ShowWindow(float seconds) = 0;
    virtual void HideWindow(float seconds) = 0;
    // The coins of a paid reward fly to `target` and refresh `coins`. A card without a reward ignores it.
    virtual void SetMissionTarget(GameObject* /*target*/, Coins* /*coins*/) {}
    // What is left of the card's counted goal (0 without one), and whether the goal counts fish of one
    // kind, so the HUD may say "N FISH TO GO!".
    virtual int LeftToGo() const { return 0; }
    virtual bool IsLeftToGo() const { return false; }
    // The title of the mission the card shows ("" without one).
    virtual std::string Title() const { return {}; }
};

}  // namespace shark
