#pragma once
// UIShop: the skin shop, a screen of three swipeable pages (Common, Rare, Legendary) of UIShopButtons,
// with a rotating preview of the worn skin.
//
// Common skins are bought with coins, one at a time, and the shop draws which locked one the player
// gets: a few teaser jumps over the locked buttons, then the winner's jump, at whose end the price is
// paid and the skin owned in one write of the profile. Each Common skin owned raises the price
// (GameOptions::FishSkinOpenPrice). Rare and Legendary skins have a long-term condition, read from
// the profile when their info button is tapped; once it holds, a rewarded video unlocks the skin.
// Tapping an owned skin wears it at once.
//
// While a purchase plays (or a video runs) the shop is busy: buying again does nothing, the page list
// takes no swipes during a purchase, and the screen's controls are left as they are until it ends. A
// purchase or a video that finishes after the shop was closed still completes, so coins and skins
// never part. Which skin sits on which page, in which order and with which Num is scene data.

#include <string>
#include <vector>

#include "core/IScreen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Sequence.h"

namespace shark {

class Button;
class Coins;
class RectTransform;
class ScrollSnap;
class Text;
class ToggleGroup;
class UIShopButton;
class UIShopPreview;

class UIShop : public Component, public IScreen {
public:
    static constexpr float JumpPower = 10.0f;
    static constexpr int JumpCount = 4;
    static constexpr float JumpSeconds = 1.0f;
    static constexpr float PreviewScale = 50.0f;
    static constexpr const char* ComingSoon = "<size=10>Coming soon</size>";
    static constexpr const char* NotEnoughCoins = "<size=10>Not enough coins</size>";

    Ref<Text> Title;
    Ref<Text> Descr;
    Ref<::shark::ScrollSnap> ScrollSnap;
    Ref<Button> ScrollLeft, ScrollRight;
    Ref<RectTransform> Fishes;
    Ref<Text> Price;
    Ref<Button> Unlock;
    Ref<Button> UnlockAds;
    Ref<GameObject> Soon;
    Ref<::shark::Coins> Coins;

    static void Describe(ComponentFields<UIShop>& f);

    // The condition of a Rare or Legendary skin as the info button tells it, and whether it holds now
    // (read from the profile).
    static std::string InfoText(const std::string& id);
    static bool ConditionMet(const std::string& id);
    // Teaser jumps before the winner's, with `locked` Common skins to draw from.
    static int TeaserJumps(int locked) { return locked / 2; }

    void Show() override;
    void UpdateUI();
    void UpdateFishSkin(const std::string& name, bool force);
    void OnShopValueChanged(UIShopButton& button);
    void OnShopInfoClick(UIShopButton& button);
    void OnUnlock();
    void OnUnlockAds();
    void OnScrollLeft();
    void OnScrollRight();
    void OnPanelChanged();
    // "common", "rare" or "legendary": the page shown.
    std::string GetSkinType() const;

    bool Busy() const { return _busy; }
    int PriceForOpen() const { return _priceForOpen; }
    // The skin a video may unlock now, or empty.
    const std::string& UnlockAdsSkin() const { return _unlockAdsSkin; }
    GameObject* PreviewModel() const { return _fishObject.Get(); }
    const std::vector<Ref<UIShopButton>>& Buttons() const { return _buttons; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<UIShopButton*> LockedCommon() const;
    void EndPurchase();
    void SetScrollEnabled(bool enabled);
    static void TapFeedback();

    Ref<ToggleGroup> _group;
    std::vector<Ref<UIShopButton>> _buttons;
    std::string _defaultDescrText;
    bool _busy = false;
    bool _enabledOnce = false;
    Ref<GameObject> _fishObject;
    int _priceForOpen = 0;
    Ref<UIShopButton> _unlockAdsButton;
    Ref<Text> _soonText;
    std::string _unlockAdsSkin;
    Sequence _purchase;
};

}  // namespace shark
