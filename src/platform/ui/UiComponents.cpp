/*
 * Puts the twelve UI component types into the component registry with a single call. Each call
 * reaches a RegisterComponent specialisation that lives in its component's own source file, so
 * this file needs only the declarations. They stand before the function because C++ requires a
 * specialisation to be declared before the first use that would otherwise instantiate the primary
 * template.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/BackKeyTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<BackKeyTarget>();
template <>
void RegisterComponent<Button>();
template <>
void RegisterComponent<Canvas>();
template <>
void RegisterComponent<CanvasGroup>();
template <>
void RegisterComponent<Image>();
template <>
void RegisterComponent<RectMask>();
template <>
void RegisterComponent<RectTransform>();
template <>
void RegisterComponent<SafeArea>();
template <>
void RegisterComponent<ScrollSnap>();
template <>
void RegisterComponent<Text>();
template <>
void RegisterComponent<Toggle>();
template <>
void RegisterComponent<ToggleGroup>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterUiComponents() {
    // Adding a component takes two edits here, the declaration above and a call in this list,
    // besides SHARK_REGISTER_COMPONENT in the component's own source file.
    RegisterComponent<BackKeyTarget>();
    RegisterComponent<Button>();
    RegisterComponent<Canvas>();
    RegisterComponent<CanvasGroup>();
    RegisterComponent<Image>();
    RegisterComponent<RectMask>();
    RegisterComponent<RectTransform>();
    RegisterComponent<SafeArea>();
    RegisterComponent<ScrollSnap>();
    RegisterComponent<Text>();
    RegisterComponent<Toggle>();
    RegisterComponent<ToggleGroup>();
}

}  // namespace shark
