#pragma once
// UIUpgradeButton: one of the menu's three upgrade buttons (energy, shoal, coin bonus). It sells the
// next level of its upgrade for coins, or, in video mode, for a rewarded video: video mode is on when
// the screen flow picks this button as the one that offers a video (UseAds), or after three paid levels
// on this button since the last level ended. A purchase pulses the icon, releases fish into the world
// and makes every button refresh once.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class Button;
class Image;
class Text;

enum class UpgradeType : std::int32_t { Power = 0, Fish = 1, Bonus = 2 };

class UIUpgradeButton : public Component {
public:
    // Levels run from 0 to MaxLevel - 1.
    static constexpr int MaxLevel = 50;
    static constexpr float PulseScale = 3.0f;
    static constexpr float PulseSeconds = 0.6f;
    // Paid levels on one button after which it sells by video while a video is ready.
    static constexpr int PaidBeforeVideo = 2;

    UpgradeType Type = UpgradeType::Power;
    // The arrow that signals a possible purchase.
    Ref<Image> Up;
    Ref<Image> Icon;
    // The video badge.
    Ref<Image> Ads;
    // Level label ("LVL 3") and price label.
    Ref<Text> Descr;
    Ref<Text> Price;
    // Set by the screen flow when this button is the one that offers a video.
    bool UseAds = false;

    static void Describe(ComponentFields<UIUpgradeButton>& f);

    void UpdateUI();
    void OnClick();
    // Grants one level: profile, analytics, fish, pulse.
    void UpdateAndTrack();
    // "upgrade_power", "upgrade_fish" or "upgrade_bonus": the ad location and analytics name.
    std::string GetButtonTypeName() const;
    bool IsEnabled() const { return _enabled; }
    bool AdsActivated() const;
    bool Busy() const { return _busy; }
    void OnLevelEnd() { _updatesCount = 0; }
    void OnComplete();

    // The level of this button's upgrade and the price of the level after it.
    int CurrentLevel() const;
    int NextPrice() const;

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ReleaseFish() const;

    Button* _button = nullptr;
    bool _busy = false;
    glm::vec4 _color1{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 _color2{1.0f, 1.0f, 1.0f, 0.5f};
    int _currentUpdate = 0;
    bool _enabled = false;
    int _updatesCount = 0;
    bool _lastAdsActivated = false;
    HandlerId _levelEndHandler = 0;

    static inline int _lastUpdate = 1;
};

}  // namespace shark
