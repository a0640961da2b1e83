// The warning that fish swim unsteered: given whenever fish are there and no controller with flock
// settings steers them, once for each such stretch of frames, and never in a scene without fish.

#include <gtest/gtest.h>

#include <functional>

#include "SteeringFixture.h"
#include "platform/Log.h"
#include "platform/scene/SceneRuntime.h"

namespace shark::test {
namespace {

// Counts this exact text in the captured log while the scene around the fish changes. The
// fixture's helpers remove or replace the controller, and the main test walks through a table of
// changes, running a few frames after each. The other test checks that a properly steered fish
// moves and logs nothing.
constexpr const char* Warning = "[fishes] no ECSController with flock settings: fish not steered";

class SteeringWarning : public SteeringFixture {
protected:
    // The flush completes the destruction before the next frame runs. Both pointers are cleared
    // because they refer to components of the destroyed object.
    void DropController() {
        Object::Destroy(Controller->GetGameObject());
        SceneRuntime::FlushDestroyed();
        Controller = nullptr;
        Settings = nullptr;
    }
    void NewController() {
        GameObject* object = GameObject::Create("Next scene's fish controller");
        Settings = object->AddComponent<ECSFlockSettings>();
        Controller = object->AddComponent<ECSController>();
        Controller->flockSettings = Ref<ECSFlockSettings>(Settings);
        Controller->CellSizeVaried = 8.0f;
    }
};

TEST_F(SteeringWarning, WarnsOncePerStretchOfFishThatNothingSteersInAnyScene) {
    // Each step starts from the world the one before it left, and the counts are running totals,
    // so the order matters. The total rises to 2 because the controller ended the first stretch,
    // and to 3 because the empty world ended the second.
    const struct {
        const char* Label;
        std::function<void()> Change;
        int WarningsSoFar;
    } steps[] = {
        {"a start-up scene: no fish and no controller", [this] { DropController(); }, 0},
        {"fish come and nothing steers them",
         [this] {
             AddFish({0, 0, 0});
         },
         1},
        {"a scene with a controller", [this] { NewController(); }, 1},
        {"its settings go while fish remain", [this] { Controller->flockSettings = Ref<ECSFlockSettings>(); },
         2},
        {"the fish are all gone", [this] { Fishes.DestroyAllEntities(); }, 2},
        {"fish are back and still nothing steers",
         [this] {
             AddFish({5, 0, 5});
         },
         3},
        {"only fish that are never steered",
         [this] {
             Fishes.DestroyAllEntities();
             AddFish({0, 0, 0}, {0, 0, 1}, 1.0f, 0, 1, 0);
         },
         3},
    };
    LogCapture log;
    for (const auto& s : steps) {
        s.Change();
        // Three frames tell one warning per stretch from one per frame, which would add three.
        Step(3);
        EXPECT_EQ(log.Count(Warning), s.WarningsSoFar) << s.Label;
    }
}

TEST_F(SteeringWarning, FishUnderAControllerAreSteeredWithoutAWord) {
    LogCapture log;
    const Entity fish = AddFish({0, 0, 0});
    Step(3);
    // Movement proves that the steering ran, so the silence is not that of an idle system.
    EXPECT_NE(PositionOf(fish), glm::vec3(0.0f));
    EXPECT_EQ(log.Count(Warning), 0);
}

}  // namespace
}  // namespace shark::test
