#pragma once
// ToggleGroup: keeps at most one of its toggles on, and exactly one when AllowSwitchOff is false (then
// tapping the toggle that is on does nothing). A toggle going on turns the others off at once. When
// none is on (the members joined all off, or the one on left), the group turns its first member on
// at the end of the frame, not at once: a screen that fills the group toggle by toggle would otherwise
// see a spurious on and off for every member on the way. Only active, enabled toggles are members.

#include <vector>

#include "platform/scene/ComponentRegistry.h"

namespace shark {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    static void Describe(ComponentFields<ToggleGroup>& f);

    // Toggles of this group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();
    // Restores the rule: several on → only the first member of them stays on; none on and switching off
    // not allowed → the first member goes on.
    void EnsureValidState();

    const std::vector<Ref<Toggle>>& Members() const { return _members; }

protected:
    void LateUpdate() override { EnsureValidState(); }
    void OnDestroy() override;

private:
    friend class Toggle;
    void Join(Toggle& t);
    void Leave(Toggle& t);
    // A member went on: every other member goes off.
    void NotifyOn(Toggle& t);
    std::vector<Ref<Toggle>> _members;
};

}  // namespace shark
