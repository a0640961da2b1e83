#pragma once
// Button: raises OnClick when a touch goes down and comes up on it while it is interactable.

#include "platform/Notification.h"
#include "platform/ui/Selectable.h"

namespace shark {

class Button : public Selectable {
public:
    Notification<> OnClick;

    static void Describe(ComponentFields<Button>& f);

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace shark
