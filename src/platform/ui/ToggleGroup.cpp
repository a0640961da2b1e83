/*
 * Holds the members in joining order and switches them so that the number on fits the rule.
 * Toggles call Join, Leave and NotifyOn as they change, and LateUpdate repairs what is left
 * through EnsureValidState. Each member points back through _registeredIn, which Join, Leave and
 * OnDestroy keep matched to _members.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace shark {

void ToggleGroup::Describe(ComponentFields<ToggleGroup>& f) {
    f.Add("AllowSwitchOff", &ToggleGroup::AllowSwitchOff);
}
SHARK_REGISTER_COMPONENT(ToggleGroup, "ToggleGroup")

void ToggleGroup::Join(Toggle& t) {
    if (t._registeredIn == this) return;
    if (t._registeredIn) t._registeredIn->Leave(t);
    std::erase_if(_members, [](const Ref<Toggle>& r) { return !r; });
    _members.emplace_back(t);
    t._registeredIn = this;
}

void ToggleGroup::Leave(Toggle& t) {
    std::erase_if(_members, [&t](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
    if (t._registeredIn == this) t._registeredIn = nullptr;
}

void ToggleGroup::OnDestroy() {
    // Without this the toggles would later call Leave on a destroyed group.
    for (const Ref<Toggle>& r : _members)
        if (Toggle* t = r.Get()) t->_registeredIn = nullptr;
    _members.clear();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& r : _members)
        if (Toggle* t = r.Get(); t && t->IsOn) on.push_back(t);
    return on;
}

void ToggleGroup::NotifyOn(Toggle& winner) {
    // Copied: a change handler may join or leave toggles.
    const std::vector<Ref<Toggle>> members = _members;
    for (const Ref<Toggle>& r : members) {
        Toggle* t = r.Get();
        if (!t || t == &winner || !t->IsOn) continue;
        t->IsOn = false;
        t->ShowMark();
        t->OnValueChanged.Raise(false);
    }
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = AllowSwitchOff;
    // Lifted for the loop, as Toggle::Set otherwise refuses to switch off the last one.
    AllowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
    AllowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        // The earliest joined wins: of A, B, C with B and C on, B stays.
        NotifyOn(*on.front());
    } else if (on.empty() && !AllowSwitchOff) {
        for (const Ref<Toggle>& r : _members) {
            if (Toggle* t = r.Get()) {
                t->IsOn = true;
                t->ShowMark();
                t->OnValueChanged.Raise(true);
                // Stops right after the raise, since a handler may have changed _members.
                break;
            }
        }
    }
}

}  // namespace shark
