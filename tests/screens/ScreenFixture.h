#pragma once
// Shared by the screen tests: a 720 × 1280 window with a canvas, a profile in memory, headless frames
// at 60 Hz, and elements built in one line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/App.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/Time.h"
#include "platform/render/GraphicsComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDisplay.h"
#include "screens/ScreensComponents.h"

namespace shark::screenstest {

inline constexpr float Frame = 1.0f / 60.0f;

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes and templates of these tests name the UI kit's, the sprites' and the screens' components.
        RegisterUiComponents();
        RegisterGraphicsComponents();
        RegisterScreensComponents();
        Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        SceneRuntime::Install();
        Tweens::Install();
        UiDisplay::SetSize({720.0f, 1280.0f});
        CanvasObject = GameObject::Create("Canvas");
        CanvasObject->AddComponent<RectTransform>();
        CanvasObject->AddComponent<Canvas>();
    }

    // An inactive UI element under `parent` (the canvas when null): add its components, set their
    // fields, then activate it, so OnEnable sees the scene values as it would in a loaded scene.
    GameObject* MakeInactive(std::string name, glm::vec2 position = glm::vec2(0.0f),
                             GameObject* parent = nullptr) {
        GameObject* o =
            GameObject::Create(std::move(name), &(parent ? parent : CanvasObject)->GetTransform());
        o->SetActive(false);
        auto* r = o->AddComponent<RectTransform>();
        r->AnchoredPosition = position;
        r->SizeDelta = {120.0f, 60.0f};
        return o;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) App::RunFrame();
    }
    static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    GameObject* CanvasObject = nullptr;
};

}  // namespace shark::screenstest
