/*
 * Keeps a toggle's value, its check mark and its group membership in step. Group names the group
 * wanted, while _registeredIn, written by the group itself, is the one joined right now; enabling
 * joins and disabling leaves. Taps go through SetIsOn into Set, which checks the group's rule
 * before changing anything.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/ToggleGroup.h"

namespace shark {

void Toggle::Describe(ComponentFields<Toggle>& f) {
    DescribeSelectable(f);
    f.Add("IsOn", &Toggle::IsOn).Add("Checkmark", &Toggle::Checkmark).Add("Group", &Toggle::Group);
}
SHARK_REGISTER_COMPONENT(Toggle, "Toggle")

void Toggle::Awake() {
    Selectable::Awake();
    ShowMark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = Group.Get()) {
        g->Join(*this);
        if (IsOn) g->NotifyOn(*this);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (_registeredIn) _registeredIn->Leave(*this);
}

void Toggle::OnDestroy() {
    if (_registeredIn) _registeredIn->Leave(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_registeredIn && _registeredIn != group) _registeredIn->Leave(*this);
    Group = group;
    // An inactive toggle only remembers the group here; OnEnable joins it later.
    if (group && IsActiveAndEnabled()) {
        group->Join(*this);
        if (IsOn) group->NotifyOn(*this);
    }
}

void Toggle::ShowMark() {
    if (Graphic* g = Checkmark.Get()) g->SetEnabled(IsOn);
}

void Toggle::Set(bool on, bool notify) {
    if (IsOn == on) return;
    ToggleGroup* g = _registeredIn;
    // The group refuses to lose its last toggle that is on.
    if (!on && notify && g && !g->AllowSwitchOff && g->ActiveToggles().size() <= 1) return;
    IsOn = on;
    ShowMark();
    // The others go off before this toggle reports: with A on, a tap on B raises A's false, then
    // B's true.
    if (on && notify && g) g->NotifyOn(*this);
    if (notify) OnValueChanged.Raise(on);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    if (IsOn == on) return;
    IsOn = on;
    ShowMark();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!IsOn);
}

}  // namespace shark
