#pragma once
// Shared by the tests of the HUD's small elements (boosters, gauges, reveals, the touch decoration):
// the screen fixture with the HUD templates of fixtures/Prefab/UI/Hud, a player shark whose health the
// test sets, and the fish colour system counted.

#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "core/FishColorsLink.h"
#include "core/PlayerSharkLink.h"
#include "core/game/FakeLinks.h"
#include "platform/Resources.h"
#include "platform/scene/Template.h"

namespace shark::screenstest {

class HudFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Resources::SetRoot(SHARK_SCREENS_FIXTURES);
        PlayerSharkLink::Use(&Shark);
        FishColorsLink::Use(&FishColors);
    }
    void TearDown() override {
        PlayerSharkLink::Reset();
        FishColorsLink::Reset();
    }

    // A HUD template ("Prefab/UI/Hud/Energy", ...) under the canvas, as the scene would hold it.
    GameObject* Hud(const std::string& path) {
        auto t = Template::Load(path);
        EXPECT_TRUE(t) << t.Error;
        if (!t) return nullptr;
        return Instantiate(*t.Value, &CanvasObject->GetTransform());
    }

    // A direct child by name, shown or not.
    static GameObject* Child(GameObject* o, const std::string& name) {
        Transform* t = o ? o->GetTransform().Find(name) : nullptr;
        return t ? &t->GetGameObject() : nullptr;
    }

    fakes::Journal J;
    fakes::FakeShark Shark{J};
    fakes::FakeFishColors FishColors;
};

}  // namespace shark::screenstest
