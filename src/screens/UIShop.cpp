/*
 * Runs the skin shop: three pages of skin buttons, a preview of the worn skin, a coin lottery for
 * Common skins and video unlocks for skins whose condition is met. Awake collects the buttons, and
 * the first OnEnable wires them and builds the preview. Selecting a skin goes through
 * UpdateFishSkin, while buying and videos go through OnUnlock and OnUnlockAds. Those two share
 * _busy, which holds back refreshes and further taps until the draw or the video ends, so whoever
 * clears it must call UpdateUI afterwards.
 */
#include "screens/UIShop.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/CResources.h"
#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "core/GamePurchase.h"
#include "core/PlayerSharkLink.h"
#include "core/TailSetup.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/fx/TailAnimator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTweens.h"
#include "screens/Coins.h"
#include "screens/UIShopButton.h"
#include "screens/UIShopPreview.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIShop, "UIShop")

namespace {

constexpr const char* ModelFolder = "Prefab/fishes/";
constexpr const char* DefaultSkin = "shark";

// Condition thresholds of the Rare and Legendary skins.
constexpr int CrescentNeeded = 300;
constexpr int DistanceNeeded = 100000;
constexpr int SharksNeeded = 100;
constexpr int DaysNeeded = 100;

// For references to components: the object that carries the component is switched, so its children
// go with it. The overload below takes a reference to the object itself.
template <typename T>
void SetShown(const Ref<T>& r, bool shown) {
    if (T* c = r.Get()) c->GetGameObject().SetActive(shown);
}
void SetShown(const Ref<GameObject>& r, bool shown) {
    if (GameObject* o = r.Get()) o->SetActive(shown);
}

void SetText(const Ref<Text>& r, std::string text) {
    if (Text* t = r.Get()) t->SetText(std::move(text));
}


}  // namespace

void UIShop::Describe(ComponentFields<UIShop>& f) {
    f.Add("Title", &UIShop::Title)
        .Add("Descr", &UIShop::Descr)
        .Add("ScrollSnap", &UIShop::ScrollSnap)
        .Add("ScrollLeft", &UIShop::ScrollLeft)
        .Add("ScrollRight", &UIShop::ScrollRight)
        .Add("Fishes", &UIShop::Fishes)
        .Add("Price", &UIShop::Price)
        .Add("Unlock", &UIShop::Unlock)
        .Add("UnlockAds", &UIShop::UnlockAds)
        .Add("Soon", &UIShop::Soon)
        .Add("Coins", &UIShop::Coins);
}

// --- the catalogue's conditions -----------------------------------------------------------------

std::string UIShop::InfoText(const std::string& id) {
    // Caps the count at its goal, so 350 fish caught reads "300 / 300". The goals after the slash
    // are written out in the strings, so a changed threshold constant needs its text changed too.
    auto upTo = [](int value, int cap) { return std::to_string(std::min(value, cap)); };
    if (id == "crescshark")
        return "Catch " + upTo(GameOptions::CrescentFish(), CrescentNeeded) + " / 300 Crescent fish";
    if (id == "seal") return "Travel " + upTo(GameOptions::TravelDistance(), DistanceNeeded) + " / 100 000km";
    if (id == "worca") return "Hunt " + upTo(GameOptions::SharksKill(), SharksNeeded) + " / 100 sharks";
    if (id == "ancient") return "Visit lost city of Atlantis";
    // Mission counts from 0 while days count from 1: index 0 reads "1 / 100", and index 99 already
    // reads "100 / 100".
    if (id == "dragon") return "Hunt for " + upTo(GameOptions::Mission() + 1, DaysNeeded) + " / 100 days";
    if (id == "fang" || id == "croco" || id == "dyno") return "Play more missions";
    return "";
}

bool UIShop::ConditionMet(const std::string& id) {
    if (id == "crescshark") return GameOptions::CrescentFish() >= CrescentNeeded;
    if (id == "seal") return GameOptions::TravelDistance() >= DistanceNeeded;
    if (id == "worca") return GameOptions::SharksKill() >= SharksNeeded;
    if (id == "ancient") return GameOptions::GetBool("FoundAtlantis");
    // The index counts levels done, so 100 means day 100 is behind the player (the text already says 100).
    if (id == "dragon") return GameOptions::Mission() >= DaysNeeded;
    // Ids without a case above end here, among them fang, croco and dyno: tapping their info shows
    // a text but never offers a video.
    return false;
}

// --- life -----------------------------------------------------------------------------------------

void UIShop::Awake() {
    _group = Ref<ToggleGroup>(GetGameObject().GetComponent<ToggleGroup>());
    for (UIShopButton* b : GetGameObject().GetComponentsInChildren<UIShopButton>(true))
        _buttons.emplace_back(b);
    // Kept before an info tap can overwrite the description; OnPanelChanged puts this text back
    // when the page turns.
    if (Text* d = Descr.Get()) _defaultDescrText = d->GetText();
    const Ref<UIShop> self(this);
    if (::shark::ScrollSnap* snap = ScrollSnap.Get()) {
        snap->OnPageChanged.Add([self](int) {
            if (UIShop* s = self.Get()) s->OnPanelChanged();
        });
    }
    auto bind = [&self](const Ref<Button>& button, void (UIShop::*handler)()) {
        if (Button* b = button.Get()) {
            b->OnClick.Add([self, handler] {
                if (UIShop* s = self.Get()) (s->*handler)();
            });
        }
    };
    bind(ScrollLeft, &UIShop::OnScrollLeft);
    bind(ScrollRight, &UIShop::OnScrollRight);
    bind(Unlock, &UIShop::OnUnlock);
    bind(UnlockAds, &UIShop::OnUnlockAds);
    if (GameObject* soon = Soon.Get()) _soonText = Ref<Text>(soon->GetComponentInChildren<Text>(true));
    _unlockAdsSkin.clear();
}

void UIShop::OnEnable() {
    // The listeners below are added rather than replaced, so a second pass would make each tap
    // count twice.
    if (_enabledOnce) return;
    _enabledOnce = true;
    const Ref<UIShop> self(this);
    for (const Ref<UIShopButton>& ref : _buttons) {
        UIShopButton* b = ref.Get();
        if (!b) continue;
        if (Toggle* t = b->Toggle()) {
            t->SetGroup(_group.Get());
            t->OnValueChanged.Add([self, ref](bool) {
                UIShop* s = self.Get();
                // Both the shop and the button are looked up when the event fires; if either is
                // gone, the event is dropped.
                if (UIShopButton* button = ref.Get(); s && button) s->OnShopValueChanged(*button);
            });
        }
        if (b->HasCondition()) {
            if (Button* info = b->Button()) {
                info->OnClick.Add([self, ref] {
                    UIShop* s = self.Get();
                    if (UIShopButton* button = ref.Get(); s && button) s->OnShopInfoClick(*button);
                });
            }
        }
    }
    // Forced, because the name passed in is the one already stored and the call would otherwise
    // return before building the preview model.
    UpdateFishSkin(GameOptions::FishSkin(), true);
    UpdateUI();
}

void UIShop::OnDestroy() {
    // The sale happens in the winner's completion callback, so a draw stopped here before that
    // point costs no coins.
    _purchase.Kill();
}

void UIShop::Show() {
    // Done before the buttons refresh, so that they already see the result.
    if (GamePurchase::AdsDisabled) GameOptions::OpenHammerhead();
    // Ownership may have changed since the last visit (the new-skin road, the developer console).
    for (const Ref<UIShopButton>& ref : _buttons)
        if (UIShopButton* b = ref.Get()) b->UpdateUI();
    if (::shark::Coins* c = Coins.Get()) c->UpdateUI(true);
    UpdateUI();
    GameEvents::TrackUI("skin_menu-" + GetSkinType());
}

// --- refreshing -----------------------------------------------------------------------------------

std::string UIShop::GetSkinType() const {
    // Pages count from 0: 1 is rare, 2 is legendary, and anything else, including a missing
    // ScrollSnap, is common.
    const int page = ScrollSnap ? ScrollSnap->CurrentPage() : 0;
    return page == 1 ? "rare" : page == 2 ? "legendary" : "common";
}

// Builds the list anew on each call, as a purchase changes it. The pointers are meant for
// immediate use; OnUnlock turns the one it keeps for later into a Ref.
std::vector<UIShopButton*> UIShop::LockedCommon() const {
    std::vector<UIShopButton*> locked;
    for (const Ref<UIShopButton>& ref : _buttons) {
        UIShopButton* b = ref.Get();
        if (b && b->Type == UIShopButtonType::Common && !GameOptions::FishSkinIsOpen(b->Id))
            locked.push_back(b);
    }
    return locked;
}

void UIShop::UpdateUI() {
    // During a draw or a video the screen keeps its state. EndPurchase and the video callback
    // clear _busy first and then refresh.
    if (_busy) return;
    const int page = ScrollSnap ? ScrollSnap->CurrentPage() : 0;
    SetShown(ScrollLeft, page > 0);
    SetShown(ScrollRight, page < 2);
    SetShown(Descr, page == 1 || page == 2);

    // Counts owned and locked Common skins alike, skipping buttons that no longer exist. With 8
    // Common skins of which 3 are locked, the price is asked for with 3 and 8.
    const int totalOpen =
        static_cast<int>(std::count_if(_buttons.begin(), _buttons.end(), [](const auto& ref) {
            return ref && ref->Type == UIShopButtonType::Common;
        }));
    const int needOpen = static_cast<int>(LockedCommon().size());
    _priceForOpen = GameOptions::FishSkinOpenPrice(needOpen, totalOpen);
    SetText(Price, std::to_string(_priceForOpen));
    const bool affordable = GameOptions::Coins() >= _priceForOpen;
    if (Button* u = Unlock.Get()) u->SetInteractable(affordable);

    // The price text sits inside a box, its parent, and the box is what gets shown or hidden,
    // along with whatever else it holds.
    GameObject* priceBox = nullptr;
    if (Text* p = Price.Get())
        if (Transform* parent = p->GetTransform().Parent()) priceBox = &parent->GetGameObject();
    auto showPriceBox = [priceBox](bool shown) {
        if (priceBox) priceBox->SetActive(shown);
    };
    // Everything optional is switched off first, so each page below only has to turn on what it
    // needs.
    SetShown(Unlock, false);
    SetShown(UnlockAds, false);
    showPriceBox(false);
    SetShown(Soon, false);

    if (page == 0) {
        SetText(Title, "Common");
        SetShown(Unlock, needOpen > 0);
        showPriceBox(needOpen > 0);
        if (needOpen == 0) {
            SetShown(Soon, true);
            SetText(_soonText, ComingSoon);
        } else if (!affordable) {
            // The price box stays visible although the button goes: with a price of 500 and 300
            // coins, the player still sees the 500 to save for.
            SetShown(Soon, true);
            SetText(_soonText, NotEnoughCoins);
            SetShown(Unlock, false);
        }
    } else {
        SetText(Title, page == 1 ? "Rare" : "Legendary");
        // Filled only by an info tap on a skin whose condition is met, so without such a tap the
        // page has no video button.
        if (!_unlockAdsSkin.empty()) {
            SetShown(UnlockAds, true);
            GameEvents::TrackRvImpression(AdPlacement::Skin(GetSkinType()));
        }
    }
}

// --- selecting --------------------------------------------------------------------------------------

void UIShop::UpdateFishSkin(const std::string& name, bool force) {
    if (!force && name == GameOptions::FishSkin()) return;
    std::string skin = name;
    // A name without a model file falls back to the default, and the fallback is what gets stored.
    // The default itself is not looked up, having nothing further to fall back to.
    if (skin != DefaultSkin && !Resources::Find(ModelFolder + skin, {".json"})) {
        Log::Warning("[shop] unknown skin " + skin + ", wearing " + DefaultSkin);
        skin = DefaultSkin;
    }
    GameOptions::SetFishSkin(skin);

    Object::Destroy(_fishObject.Get());
    // Cleared at once, so a model that fails to load leaves an empty reference and not one to the
    // destroyed preview.
    _fishObject.Reset();
    if (RectTransform* holder = Fishes.Get()) {
        if (GameObject* model = CResources::Instantiate(ModelFolder + skin, &holder->GetTransform())) {
            Transform& t = model->GetTransform();
            // Resets the pose relative to the holder, so the model's own saved placement does not
            // shift it in the preview.
            t.SetLocalPosition(glm::vec3(0.0f));
            t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            t.SetLocalScale(glm::vec3(PreviewScale));
            for (TailAnimator* tail : model->GetComponentsInChildren<TailAnimator>(true)) {
                // The preview is laid out in screen pixels, where a distance to the world's camera means
                // nothing: without the limit its tail always swims.
                SetUpTailAnimator(tail, false);
            }
            if (auto* preview = holder->GetGameObject().GetComponent<UIShopPreview>()) preview->Show(*model);
            _fishObject = Ref<GameObject>(model);
        }
    }
    // The call carries no skin name, so the choice has to be stored before it. With no player
    // shark registered, the stored skin is all that changes.
    if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->UpdateFishSkin();
}

void UIShop::OnShopValueChanged(UIShopButton& button) {
    // A selection switches two toggles (the new one on, the old one off); the one going on carries it.
    Toggle* t = button.Toggle();
    if (!t || !t->IsOn) return;
    // Not forced: choosing the skin already worn keeps the present model, yet the tap still gets
    // its feedback.
    UpdateFishSkin(button.Id, false);
    TapFeedback();
}

// --- conditions and videos --------------------------------------------------------------------------

void UIShop::OnShopInfoClick(UIShopButton& button) {
    SetText(Descr, InfoText(button.Id));
    _unlockAdsButton = Ref<UIShopButton>(&button);
    // An unmet condition empties the name, which both hides the video button in UpdateUI and makes
    // OnUnlockAds return. It also withdraws an offer left by an earlier tap on another skin.
    _unlockAdsSkin = ConditionMet(button.Id) ? button.Id : std::string();
    UpdateUI();
}

void UIShop::OnUnlockAds() {
    if (_busy || _unlockAdsSkin.empty()) return;
    _busy = true;
    // Taken once at the tap and captured, so the click and the watched event carry the same
    // placement even if the page changes in between.
    const std::string placement = AdPlacement::Skin(GetSkinType());
    GameEvents::TrackRvClicked(placement);
    // The skin offered at the tap is the one the video pays for, whatever the screen shows later.
    const Ref<UIShopButton> offered = _unlockAdsButton;
    const Ref<UIShop> self(this);
    TapFeedback();
    GameAds::ShowRewardedAd(placement, [self, offered, placement](bool reward) {
        UIShop* s = self.Get();
        if (!s) return;
        // Without the reward the offer is kept, so the refresh below shows the button again for
        // another try.
        if (reward) {
            if (UIShopButton* b = offered.Get()) {
                GameEvents::TrackSkinUnlocked(b->Num, "reward");
                b->Open();
                Log::Info("[shop] unlocked " + b->Id + " by video");
            }
            s->_unlockAdsSkin.clear();
            GameEvents::TrackRvWatched(placement);
        }
        // Has to come before UpdateUI, which returns early while _busy is set.
        s->_busy = false;
        s->UpdateUI();
    });
}

// --- buying a Common skin ---------------------------------------------------------------------------

void UIShop::OnUnlock() {
    // The balance is checked against the price last shown by UpdateUI, so the player is charged
    // the amount on the screen.
    if (_busy || GameOptions::Coins() < _priceForOpen) return;
    const std::vector<UIShopButton*> locked = LockedCommon();
    if (locked.empty()) return;
    _busy = true;
    // Swiping is off until EndPurchase, which keeps the page of jumping buttons in view.
    SetScrollEnabled(false);
    TapFeedback();
    if (Button* u = Unlock.Get()) u->SetInteractable(false);

    const int n = static_cast<int>(locked.size());
    const int teasers = TeaserJumps(n);
    const int price = _priceForOpen;
    // The jump ends where it starts, so the layout is unchanged. A button without a RectTransform
    // gets an empty pause of JumpSeconds, which keeps the draw's length the same.
    auto jump = [](UIShopButton& b) {
        Tween t;
        if (auto* rect = b.GetGameObject().GetComponent<RectTransform>())
            t = UiTweens::JumpAnchorPos(*rect, rect->AnchoredPosition, JumpPower, JumpCount, JumpSeconds);
        else
            t = Tweens::DelayedCall(JumpSeconds, [] {});
        return t.OnStart([] { GameBase::DoVibrate(); });
    };
    Log::Info(Str("[shop] lottery over ", n, " locked skins for ", price));
    _purchase = Tweens::NewSequence();
    // Each teaser is an independent pick from the n locked skins, so a button may jump more than
    // once, and the later winner may be among them.
    for (int i = 0; i < teasers; ++i)
        _purchase.Append(jump(*locked[static_cast<std::size_t>(Random::Range(0, n))]));
    // Picked before the animation plays and without regard to the teasers, so they give no hint of
    // the result.
    UIShopButton* winner = locked[static_cast<std::size_t>(Random::Range(0, n))];
    const Ref<UIShopButton> won(winner);
    const Ref<::shark::Coins> counter = Coins;
    _purchase.Append(jump(*winner).OnComplete([won, counter, price] {
        UIShopButton* b = won.Get();
        // The balance may have been spent meanwhile (the shop closed during the draw): no sale then.
        if (!b || GameOptions::Coins() < price) {
            Log::Info("[shop] lottery ended without a sale");
            return;
        }
        // The purchase is recorded before the coin counter refreshes, so the counter shows the
        // reduced balance.
        GameOptions::FishSkinBuy(b->Id, price);
        Log::Info(Str("[shop] bought ", b->Id, " for ", price));
        GameEvents::TrackSkinUnlocked(b->Num, "coins");
        if (::shark::Coins* c = counter.Get()) c->UpdateUI(false);
        b->Open();
    }));
    const Ref<UIShop> self(this);
    // A step of its own after the winner's jump, so the shop is released even when the callback
    // above returned without a sale.
    _purchase.AppendCallback([self] {
        if (UIShop* s = self.Get()) s->EndPurchase();
    });
    // The liveness flag is captured apart from the shop, so the check does not have to reach
    // through a shop that may be gone.
    _purchase.SetTarget(this).SetLink([life = Life()] { return life->Alive; });
}

// The counterpart of the locking in OnUnlock. Clearing _busy before UpdateUI lets the new price
// and the remaining locked skins show.
void UIShop::EndPurchase() {
    SetScrollEnabled(true);
    _busy = false;
    UpdateUI();
}

void UIShop::SetScrollEnabled(bool enabled) {
    if (::shark::ScrollSnap* snap = ScrollSnap.Get()) snap->SetEnabled(enabled);
}

// --- pages ------------------------------------------------------------------------------------------

void UIShop::OnScrollLeft() {
    // A running video sets _busy but leaves the scroll enabled, so the arrows check the flag
    // themselves.
    if (_busy) return;
    if (::shark::ScrollSnap* snap = ScrollSnap.Get()) snap->PreviousPage();
}

void UIShop::OnScrollRight() {
    if (_busy) return;
    if (::shark::ScrollSnap* snap = ScrollSnap.Get()) snap->NextPage();
}

void UIShop::OnPanelChanged() {
    GameEvents::TrackUI("skin_menu-" + GetSkinType());
    // An info text belongs to a button on the page just left, so the general description returns.
    SetText(Descr, _defaultDescrText);
    UpdateUI();
}

void UIShop::TapFeedback() {
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
}

}  // namespace shark
