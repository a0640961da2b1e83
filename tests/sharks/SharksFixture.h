#pragma once
// Shared by the shark tests: a headless 60 Hz frame loop with the scene runtime, tweens and triggers
// hooked up, a profile in memory, the theme colours set, and fixtures/hunters as the resource root.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CoreComponents.h"
#include "core/GameColors.h"
#include "platform/App.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/fx/FxComponents.h"
#include "platform/render/GraphicsComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/trigger/TriggerSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiComponents.h"
#include "schools/SchoolsComponents.h"
#include "sharks/SharksComponents.h"

namespace shark::sharkstest {

inline constexpr float Frame = 1.0f / 60.0f;

class SharksFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponents();
        Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        Resources::SetRoot(std::string(SHARK_SHARKS_FIXTURES) + "/hunters");
        SceneRuntime::Install();
        Tweens::Install();
        TriggerSystem::Install();
        GameColors::Init();
        GameColors::SetTheme(1);
    }

    // What the sharks' templates name: the sharks' own components and those of the folders below.
    static void RegisterComponents() {
        RegisterUiComponents();
        RegisterGraphicsComponents();
        RegisterFxComponents();
        RegisterCoreComponents();
        RegisterSchoolsComponents();
        RegisterSharksComponents();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) App::RunFrame();
    }
    static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
};

}  // namespace shark::sharkstest
