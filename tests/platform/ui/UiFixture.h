#pragma once
// Shared by the UI tests: a canvas on a 720 × 1280 window, helpers that build elements in one line,
// touches in window pixels (y down, as the window reports them) and headless frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/App.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiInput.h"

namespace shark::uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
        SceneRuntime::Install();
        Tweens::Install();
        UiDisplay::SetSize({720.0f, 1280.0f});
        CanvasObject = GameObject::Create("Canvas");
        CanvasObject->AddComponent<RectTransform>();
        Root = CanvasObject->AddComponent<Canvas>();
    }

    // An element under `parent` (the canvas when null) with fixed anchors at one point.
    RectTransform* Make(std::string name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                        glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o =
            GameObject::Create(std::move(name), &(parent ? parent : CanvasObject)->GetTransform());
        auto* r = o->AddComponent<RectTransform>();
        r->AnchorMin = r->AnchorMax = anchor;
        r->Pivot = pivot;
        r->AnchoredPosition = position;
        r->SizeDelta = size;
        return r;
    }
    // A centred element with an Image, so touches can hit it.
    Image* MakeImage(std::string name, glm::vec2 position, glm::vec2 size, GameObject* parent = nullptr) {
        RectTransform* r = Make(std::move(name), glm::vec2(0.5f), glm::vec2(0.5f), position, size, parent);
        return r->GetGameObject().AddComponent<Image>();
    }

    // The window point of a canvas point of the root canvas (y up, origin bottom-left).
    glm::vec2 Window(glm::vec2 canvas) const {
        const float s = Root->ScaleFactor();
        return {canvas.x * s, UiDisplay::Size().y - canvas.y * s};
    }
    // The window point over the centre of an element.
    glm::vec2 Over(const RectTransform& r) const {
        const auto c = r.WorldCorners();
        const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
        return {centre.x, UiDisplay::Size().y - centre.y};
    }
    bool Tap(glm::vec2 window, int id = 0) {
        const bool taken = UiInput::Pointer(PointerPhase::Down, window, id);
        UiInput::Pointer(PointerPhase::Up, window, id);
        return taken;
    }
    // Down at `from`, moves in `steps` even steps to `to`, up there.
    void Swipe(glm::vec2 from, glm::vec2 to, int steps = 8, int id = 0) {
        UiInput::Pointer(PointerPhase::Down, from, id);
        for (int i = 1; i <= steps; ++i)
            UiInput::Pointer(PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / steps), id);
        UiInput::Pointer(PointerPhase::Up, to, id);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) App::RunFrame();
    }

    GameObject* CanvasObject = nullptr;
    Canvas* Root = nullptr;
};

// Screen-space bounds (min x, min y, max x, max y) of an element.
inline glm::vec4 Bounds(const RectTransform& r) {
    const auto c = r.WorldCorners();
    glm::vec4 b(c[0], c[0]);
    for (const glm::vec2& p : c)
        b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
    return b;
}

}  // namespace shark::uitest
