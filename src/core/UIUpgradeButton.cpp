/*
 * Sells one upgrade level per click and keeps the button's look in step with coins, level and
 * video offers. A coin click and a rewarded video both end in UpdateAndTrack, which stores the
 * level, starts the icon's pulse and raises the counter shared by all buttons. Until OnComplete
 * ends the pulse, _busy blocks further clicks and redraws. The other buttons notice the raised
 * counter in LateUpdate while the game is paused, and redraw themselves once.
 */
#include "core/UIUpgradeButton.h"

#include "core/FishReleaseLink.h"
#include "core/FishTypes.h"
#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIUpgradeButton, "UIUpgradeButton")

namespace {
const Statics::Registrar reg("UIUpgradeButton", &UIUpgradeButton::ResetStatics);

// The name feeds both the ad location and the power-up event. A Type outside the enum also ends up
// as "power", in line with the level and price lookups below.
const char* UpgradeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::Fish:
            return "fish";
        case UpgradeType::Bonus:
            return "bonus";
        case UpgradeType::Power:
            break;
    }
    return "power";
}
}  // namespace

void UIUpgradeButton::Describe(ComponentFields<UIUpgradeButton>& f) {
    f.Add("Type", &UIUpgradeButton::Type)
        .Add("Up", &UIUpgradeButton::Up)
        .Add("Icon", &UIUpgradeButton::Icon)
        .Add("Ads", &UIUpgradeButton::Ads)
        .Add("Descr", &UIUpgradeButton::Descr)
        .Add("Price", &UIUpgradeButton::Price);
}

void UIUpgradeButton::ResetStatics() {
    // One above a new button's own counter of 0, so a new button also refreshes once in LateUpdate
    // during a pause.
    _lastUpdate = 1;
}

void UIUpgradeButton::Awake() {
    _button = GetComponent<Button>();
    if (_button) _button->OnClick.Add([this] { OnClick(); });
    // The handler captures this, so its id is kept for OnDestroy to remove; otherwise the event
    // would call into a destroyed button.
    _levelEndHandler = GameBase::OnLevelEnd().Add([this] { OnLevelEnd(); });
}

void UIUpgradeButton::OnDestroy() {
    GameBase::OnLevelEnd().Remove(_levelEndHandler);
    // Ends a pulse or delayed call still running, since both are started with this button as their
    // target.
    Tweens::Kill(this);
}

void UIUpgradeButton::Start() {
    UpdateUI();
}

void UIUpgradeButton::OnEnable() {
    UpdateUI();
}

void UIUpgradeButton::OnDisable() {
    UpdateUI();
}

void UIUpgradeButton::LateUpdate() {
    // After any purchase every button refreshes once, affordability having changed for all of them.
    if (GameBase::Pause && _currentUpdate < _lastUpdate) {
        // Jumps straight to the latest count, so several purchases cost one refresh. The button
        // that was just bought is still busy and UpdateUI returns at once; OnComplete redraws it
        // later.
        _currentUpdate = _lastUpdate;
        UpdateUI();
    }
}

int UIUpgradeButton::CurrentLevel() const {
    switch (Type) {
        case UpgradeType::Fish:
            return GameOptions::UFishLevel();
        case UpgradeType::Bonus:
            return GameOptions::UBonusLevel();
        case UpgradeType::Power:
            break;
    }
    return GameOptions::UPowerLevel();
}

int UIUpgradeButton::NextPrice() const {
    // Prices are asked for by the level being bought: at level 3 this is the price of level 4.
    const int next = CurrentLevel() + 1;
    switch (Type) {
        case UpgradeType::Fish:
            return GameOptions::UFishPrice(next);
        case UpgradeType::Bonus:
            return GameOptions::UBonusPrice(next);
        case UpgradeType::Power:
            break;
    }
    return GameOptions::UPowerPrice(next);
}

std::string UIUpgradeButton::GetButtonTypeName() const {
    return AdPlacement::Upgrade(UpgradeName(Type));
}

bool UIUpgradeButton::AdsActivated() const {
    // With a limit of 2, the third paid level switches video mode on. When no video is ready the
    // button goes on selling for coins.
    const bool videoMode = UseAds || _updatesCount > PaidBeforeVideo;
    return videoMode && GameAds::HasRewardedAd();
}

void UIUpgradeButton::UpdateUI() {
    if (_busy) return;
    const int next = CurrentLevel() + 1;
    int price = 0;
    Text* priceText = Price.Get();
    if (Text* d = Descr.Get()) d->SetText("LVL " + std::to_string(next));
    // At level 48 the next level is 49 and still for sale; at level 49 the next would be 50, so
    // the label says "Max". The price then stays 0, which keeps the affordability test below from
    // greying the button for lack of coins.
    if (next >= MaxLevel) {
        if (_button) _button->SetEnabled(false);
        if (priceText) priceText->SetText("Max");
    } else {
        price = NextPrice();
        if (priceText) priceText->SetText(GameOptions::CoinsShortText(price));
    }
    _enabled = GameOptions::Coins() >= price;
    const bool ads = AdsActivated();
    const bool usable = _enabled || ads;
    if (_button) _button->Interactable = usable;
    if (Image* up = Up.Get()) up->SetEnabled(usable);
    if (Image* icon = Icon.Get()) icon->Color = usable ? _color1 : _color2;
    if (priceText) {
        priceText->Color = _enabled ? _color1 : _color2;
        // The price disappears whenever a video is offered, even if the coins would do, because
        // OnClick then takes the video path and charges nothing.
        priceText->GetGameObject().SetActive(!ads);
    }
    if (Image* badge = Ads.Get()) badge->GetGameObject().SetActive(ads);

    // One impression each time the offer appears on a button the player cannot pay for.
    if (!_enabled && GameOptions::Mission() > 0 && ads != _lastAdsActivated) {
        if (ads) GameEvents::TrackRvImpression(GetButtonTypeName());
        // Updated only while the player cannot pay and the mission is above 0. An offer that
        // appears while the coins suffice is therefore counted later, once they no longer do.
        _lastAdsActivated = ads;
    }
}

void UIUpgradeButton::OnClick() {
    if (_busy) return;
    if (AdsActivated()) {
        const std::string name = GetButtonTypeName();
        GameEvents::TrackRvClicked(name);
        // The answer can arrive after the button is destroyed, so the captured life record is
        // checked before any member is touched.
        GameAds::ShowRewardedAd(name, [life = Life(), this, name](bool rewarded) {
            if (!rewarded || !life->Alive) return;
            UpdateAndTrack();
            // Ends the video mode earned by paid levels; three more are needed to bring it back.
            // UseAds is left as it is.
            _updatesCount = 0;
            GameEvents::TrackRvWatched(name);
        });
    } else {
        if (CurrentLevel() + 1 >= MaxLevel) return;
        // Read before UpdateAndTrack raises the level, after which NextPrice would give the cost
        // of the level beyond.
        const int price = NextPrice();
        if (GameOptions::Coins() < price) return;
        GameOptions::SetCoins(GameOptions::Coins() - price);
        ++_updatesCount;
        UpdateAndTrack();
    }
    // Reached by video clicks and paid purchases; a coin click refused above gives no feedback.
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
}

void UIUpgradeButton::UpdateAndTrack() {
    const int level = CurrentLevel() + 1;
    switch (Type) {
        case UpgradeType::Power:
            GameOptions::SetUPowerLevel(level);
            break;
        case UpgradeType::Fish:
            GameOptions::SetUFishLevel(level);
            break;
        case UpgradeType::Bonus:
            GameOptions::SetUBonusLevel(level);
            break;
    }
    GameEvents::TrackPowerUp(UpgradeName(Type), level);
    ReleaseFish();

    if (_button) _button->Interactable = false;
    // Stays set until OnComplete, so both branches below must end there or the button would remain
    // locked.
    _busy = true;
    Image* icon = Icon.Get();
    RectTransform* rect = icon ? icon->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (rect) {
        // The pulse can stop in two ways when the button goes: OnDestroy kills it by target, and
        // the link reports the button as no longer alive.
        UiTweens::Scale(*rect, PulseScale, PulseSeconds)
            .SetTarget(this)
            .SetLink([life = Life()] { return life->Alive; })
            .OnComplete([this] { OnComplete(); });
    } else {
        // Without an icon to scale, a plain delay of the same 0.6 seconds keeps the lock equally
        // long.
        Tweens::DelayedCall(PulseSeconds, [this] { OnComplete(); }).SetTarget(this).SetLink([life = Life()] {
            return life->Alive;
        });
    }
    // Puts every button's own counter behind, which is what LateUpdate looks for.
    ++_lastUpdate;
}

void UIUpgradeButton::OnComplete() {
    // The pulse leaves the icon at three times its size, so the scale is put back by hand.
    if (Image* icon = Icon.Get())
        if (auto* rect = icon->GetGameObject().GetComponent<RectTransform>()) rect->SetScale(1.0f);
    if (_button) _button->Interactable = false;
    // Must be cleared before UpdateUI, which returns at once while the button is busy and would
    // leave it not interactable.
    _busy = false;
    UpdateUI();
}

void UIUpgradeButton::ReleaseFish() const {
    IFishRelease* fish = FishReleaseLink::Get();
    if (!fish) return;
    switch (Type) {
        case UpgradeType::Power:
            fish->ReleaseFish(FishType::Power, 20);
            break;
        case UpgradeType::Fish: {
            // One draw picks the kind through rising limits: 39 takes the first branch, 40 gives
            // Puffer, 60 Crescent and 85 Flounder.
            const int r = Random::Range(0, 100);
            if (r < 40) {
                fish->ReleaseFish(0, 100);
            } else if (r < 60) {
                fish->ReleaseFish(FishType::Puffer, 20);
            } else if (r < 80) {
                fish->ReleaseFish(FishType::Crescent, 20);
            } else {
                fish->ReleaseFish(FishType::Flounder, 20);
            }
            break;
        }
        case UpgradeType::Bonus:
            fish->ReleaseFish(FishType::Gold, 10);
            break;
    }
}

}  // namespace shark
