/*
 * Describes a button with Selectable's fields and raises OnClick only while it is interactable.
 */
#include "platform/ui/Button.h"

namespace shark {

void Button::Describe(ComponentFields<Button>& f) {
    DescribeSelectable(f);
}
SHARK_REGISTER_COMPONENT(Button, "Button")

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) OnClick.Raise();
}

}  // namespace shark
