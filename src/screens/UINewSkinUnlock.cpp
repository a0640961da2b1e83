/*
 * Offers one randomly drawn special skin that the player does not own yet, in return for a
 * rewarded video. Show draws the skin and opens the buttons, LateUpdate keeps the claim button in
 * step with ad availability, and a tap on either button goes through Close before the game moves
 * on. _closing is the shared guard: once set, further taps do nothing until the next Show.
 */
#include "screens/UINewSkinUnlock.h"

#include <vector>

#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "core/Main.h"
#include "core/PlayerSharkLink.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UINewSkinUnlock, "UINewSkinUnlock")

namespace {

// The skins of the new-skin road, in the order they are listed for the draw.
constexpr const char* SpecialSkins[] = {"croco", "dyno", "fang"};

}  // namespace

void UINewSkinUnlock::Describe(ComponentFields<UINewSkinUnlock>& f) {
    f.Add("Skin", &UINewSkinUnlock::Skin)
        .Add("Skip", &UINewSkinUnlock::Skip)
        .Add("Claim", &UINewSkinUnlock::Claim)
        .Add("Sprites", &UINewSkinUnlock::Sprites);
}

void UINewSkinUnlock::Awake() {
    const Ref<UINewSkinUnlock> self(this);
    if (Button* b = Skip.Get())
        b->OnClick.Add([self] {
            if (UINewSkinUnlock* s = self.Get()) s->OnSkip();
        });
    if (Button* b = Claim.Get())
        b->OnClick.Add([self] {
            if (UINewSkinUnlock* s = self.Get()) s->OnClaim();
        });
}

void UINewSkinUnlock::Show() {
    _closing = false;
    if (Button* b = Skip.Get()) b->SetInteractable(true);

    std::vector<std::string> locked;
    for (const char* skin : SpecialSkins)
        if (!GameOptions::FishSkinIsOpen(skin)) locked.emplace_back(skin);
    // With croco owned, the list holds dyno and fang and the draw picks index 0 or 1. An empty
    // name means nothing is left to win, and UpdateClaim and OnClaim both test for it.
    _currentSkin = locked.empty() ? std::string() : locked[Random::Range(0, static_cast<int>(locked.size()))];

    UpdateClaim();
    Log::Info("[SkinUnlock] Current Skin: " + _currentSkin);
    if (Image* image = Skin.Get()) image->Sprite = _icons.Sprite(Sprites, _currentSkin);
    GameEvents::TrackRvImpression(AdsType);
}

void UINewSkinUnlock::LateUpdate() {
    // A video can become ready or run out while the screen is open, so the button is checked again
    // each frame.
    UpdateClaim();
}

void UINewSkinUnlock::UpdateClaim() {
    // Nothing to claim when every special skin is owned already (the flow does not open the screen
    // then, but a developer command can).
    if (Button* b = Claim.Get())
        b->SetInteractable(!_closing && !_currentSkin.empty() && GameAds::HasRewardedAd());
}

void UINewSkinUnlock::Close() {
    // Set before UpdateClaim, which reads it to disable the claim button.
    _closing = true;
    UpdateClaim();
    if (Button* b = Skip.Get()) b->SetInteractable(false);
    GameOptions::SetNewUnlock(0);
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
}

void UINewSkinUnlock::OnSkip() {
    if (_closing) return;
    Close();
    Main* main = Main::Instance();
    if (!main) return;
    if (IMissionCard* card = main->MainMission()) card->ShowWindow(Main::NewSkinPanelSeconds);
    main->OnMenuWithInter(AdPlacement::PostLevel, false);
}

void UINewSkinUnlock::OnClaim() {
    if (_closing || _currentSkin.empty()) return;
    Close();
    if (Main* main = Main::Instance()) main->OnNewSkinClose();
    GameEvents::TrackRvClicked(AdsType);
    // The skin is copied into the callback, because the result comes after the screen has closed
    // and a later Show may have drawn another. Without a reward nothing is unlocked; with one the
    // skin is opened, selected and then put on the shark.
    GameAds::ShowRewardedAd(AdsType, [skin = _currentSkin](bool rewarded) {
        // Earned is earned: the grant does not depend on this screen still being there.
        if (!rewarded) return;
        GameOptions::FishSkinSetOpen(skin);
        GameOptions::SetFishSkin(skin);
        if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->UpdateFishSkin();
        GameEvents::TrackRvWatched(AdsType);
    });
}

}  // namespace shark
