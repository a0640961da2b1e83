#pragma once
// A finger on the centre of a UI element, through the UI's one input path (so hit tests, covers and
// disabled controls apply): down on one frame, up on the next. For scene tests that lay the UI out in a
// window of `windowHeight` pixels and step frames with `frame`.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace shark::test {

template <typename Frame>
void TapCentre(GameObject& o, float windowHeight, Frame frame) {
    auto* rect = o.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << o.Name();
    const auto corners = rect->WorldCorners();
    glm::vec2 centre = 0.5f * (glm::vec2(corners[0]) + glm::vec2(corners[2]));
    centre.y = windowHeight - centre.y;  // the pointer counts from the top
    UiInput::Pointer(PointerPhase::Down, centre);
    frame();
    UiInput::Pointer(PointerPhase::Up, centre);
    frame();
}

}  // namespace shark::test
