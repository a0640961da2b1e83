#pragma once
// Selectable: what buttons and toggles share: the interactable flag (also switched off by any
// CanvasGroup above with Interactable false) and the colour tint of the target graphic for the normal,
// pressed and disabled looks. The target graphic defaults to the first graphic on the same object.

#include <glm/vec4.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace shark {

class Selectable : public PointerHandler {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic;
    glm::vec4 NormalColor{1.0f};
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable here and in every group above, and active.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    bool IsPressed() const { return _pressed; }

    bool TakesPresses() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    // Writes the tint for the current state.
    void ApplyTint();

protected:
    template <typename T>
    static void DescribeSelectable(ComponentFields<T>& f) {
        f.Add("Interactable", static_cast<bool T::*>(&Selectable::Interactable))
            .Add("TargetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::TargetGraphic))
            .Add("NormalColor", static_cast<glm::vec4 T::*>(&Selectable::NormalColor))
            .Add("PressedColor", static_cast<glm::vec4 T::*>(&Selectable::PressedColor))
            .Add("DisabledColor", static_cast<glm::vec4 T::*>(&Selectable::DisabledColor));
    }
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    // Groups above may change at any time; the look follows them once a frame.
    void LateUpdate() override { ApplyTint(); }

private:
    bool _pressed = false;
};

}  // namespace shark
