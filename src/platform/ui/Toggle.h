#pragma once
// Toggle: an on/off selectable. A tap flips it (when interactable); its Graphic (the check mark) is
// shown only while on; OnValueChanged carries every change of the value, made by a tap, by SetIsOn or
// by its group switching it off. In a ToggleGroup only one toggle is on at a time.

#include "platform/Notification.h"
#include "platform/ui/Selectable.h"

namespace shark {

class ToggleGroup;

class Toggle : public Selectable {
public:
    bool IsOn = false;
    // The mark shown while on (optional).
    Ref<::shark::Graphic> Checkmark;
    Ref<ToggleGroup> Group;
    Notification<bool> OnValueChanged;

    static void Describe(ComponentFields<Toggle>& f);

    void SetIsOn(bool on);
    // Changes the value without raising OnValueChanged (and without the group reacting).
    void SetIsOnWithoutNotify(bool on);
    // Joins a group (null: leaves it). A toggle that is on when it joins wins: the others go off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();
    ToggleGroup* _registeredIn = nullptr;
};

}  // namespace shark
