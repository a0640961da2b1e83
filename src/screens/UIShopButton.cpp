/*
 * Turns the saved state of one skin into what its shop button shows, and performs the last step of
 * gaining that skin. UpdateUI reads ownership and the worn skin from GameOptions and is the one
 * place that sets `_isOpen`, which decides the toggle, icon, question mark and info button. Open
 * writes ownership, refreshes through UpdateUI and then switches the toggle on, in that order.
 */
#include "screens/UIShopButton.h"

#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIShopButton, "UIShopButton")

namespace {
// Icon tints of Rare and Legendary skins: #DFFBFF owned, #061B45 locked.
constexpr glm::vec4 ColorActive{223.0f / 255.0f, 251.0f / 255.0f, 1.0f, 1.0f};
constexpr glm::vec4 ColorInactive{6.0f / 255.0f, 27.0f / 255.0f, 69.0f / 255.0f, 1.0f};

void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
// Gives null for an unset reference, which Show ignores, so a button may lack any of these parts.
template <typename T>
GameObject* ObjectOf(const Ref<T>& r) {
    T* c = r.Get();
    return c ? &c->GetGameObject() : nullptr;
}
}  // namespace

void UIShopButton::Describe(ComponentFields<UIShopButton>& f) {
    f.Add("Type", &UIShopButton::Type)
        .Add("Id", &UIShopButton::Id)
        .Add("Num", &UIShopButton::Num)
        .Add("Icon", &UIShopButton::Icon)
        .Add("Question", &UIShopButton::Question)
        .Add("Info", &UIShopButton::Info);
}

void UIShopButton::Awake() {
    _colorActive = ColorActive;
    _colorInactive = ColorInactive;
    Toggle();
    Button();
}

::shark::Toggle* UIShopButton::Toggle() {
    if (!_toggle) _toggle = Ref<::shark::Toggle>(GetGameObject().GetComponent<::shark::Toggle>());
    return _toggle.Get();
}

::shark::Button* UIShopButton::Button() {
    // A failed lookup is not remembered: the next call searches again. `Type` must already be
    // filled in, since HasCondition reads it.
    if (!_button && HasCondition())
        if (GameObject* info = ObjectOf(Info))
            _button = Ref<::shark::Button>(info->GetComponent<::shark::Button>());
    return _button.Get();
}

void UIShopButton::OnEnable() {
    // Only the first enabling refreshes the button; a later change in the profile shows after
    // UpdateUI or Open is called.
    if (_enabledOnce) return;
    _enabledOnce = true;
    UpdateUI();
    // The new-skin road gives these three; without it the shop would show skins nobody can win.
    if (!GameConfig::ABNewUnlock() && (Id == "croco" || Id == "dyno" || Id == "fang"))
        GetGameObject().SetActive(false);
}

void UIShopButton::UpdateUI() {
    _isOpen = GameOptions::FishSkinIsOpen(Id);
    if (::shark::Toggle* t = Toggle()) {
        t->SetInteractable(_isOpen);
        // The shop keeps the group's one "on" in step with the worn skin; no change is announced here.
        t->SetIsOnWithoutNotify(_isOpen && Id == GameOptions::FishSkin());
    }
    if (HasCondition()) {
        if (GameObject* info = ObjectOf(Info)) Show(info, !_isOpen);
        Show(ObjectOf(Icon), true);
        if (Image* icon = Icon.Get()) icon->Color = _isOpen ? _colorActive : _colorInactive;
        Show(ObjectOf(Question), false);
    } else {
        Show(ObjectOf(Icon), _isOpen);
        Show(ObjectOf(Question), !_isOpen);
    }
}

void UIShopButton::Open() {
    // Ownership comes first because UpdateUI reads it back: called earlier, it would leave the
    // toggle locked and `_isOpen` false.
    if (!GameOptions::FishSkinIsOpen(Id)) GameOptions::FishSkinSetOpen(Id);
    UpdateUI();
    if (::shark::Toggle* t = Toggle()) t->SetIsOn(true);
}

}  // namespace shark
