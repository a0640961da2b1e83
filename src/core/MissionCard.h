#pragma once
// What the screen flow asks of a mission card (the panel made from "Prefab/UI/MissionBar",
// "Prefab/UI/MissionIcon" or "Prefab/UI/Mission"). The card component implements it; Main finds it on
// the template copy's root with GetComponent<IMissionCard>().

#include <string>

namespace shark {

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
};

}  // namespace shark
