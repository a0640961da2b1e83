/*
 * Checks how the controller derives its cell size and grid offset from a time and the flock
 * settings, and how its static accessors find the live controller. Most tests call Advance with
 * chosen times and recompute the formula; the last one runs whole frames to cover start-up and the
 * per-frame update.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "platform/App.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "schools/ECSController.h"
#include "schools/ECSFlockSettings.h"

namespace shark::test {
namespace {

void RunSceneFrames(int n) {
    for (int i = 0; i < n; ++i) App::RunFrame();
}

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = GameObject::Create("Fish controller");
        Settings = object->AddComponent<ECSFlockSettings>();
        Ctrl = object->AddComponent<ECSController>();
        // Without this link FlockParams gives null, as the second controller in the instance test
        // shows.
        Ctrl->flockSettings = Ref<ECSFlockSettings>(Settings);
    }
    ECSFlockSettings* Settings = nullptr;
    ECSController* Ctrl = nullptr;
};

TEST_F(Controller, CellSizeBreathesBetweenItsBounds) {
    for (double t : {0.0, 0.3, 1.0, 2.5}) {
        Ctrl->Advance(t);
        // At t = 0 the sine is 0, which gives the midpoint 16; sines of -1 and 1 give the bounds 8
        // and 24.
        const float expected = 8.0f + (std::sin(static_cast<float>(t) * 3.0f) * 0.5f + 0.5f) * 16.0f;
        EXPECT_FLOAT_EQ(Ctrl->CellSizeVaried, expected) << t;
        EXPECT_GE(Ctrl->CellSizeVaried, 8.0f);
        EXPECT_LE(Ctrl->CellSizeVaried, 24.0f);
    }
}

TEST_F(Controller, EqualBoundsGiveAConstantCellSize) {
    Settings->CellSizeMin = Settings->CellSizeMax = 12.0f;
    for (double t : {0.0, 0.4, 1.7, 9.0}) {
        Ctrl->Advance(t);
        // Exact equality works because the varying part is multiplied by a span of zero.
        EXPECT_EQ(Ctrl->CellSizeVaried, 12.0f) << t;
    }
}

TEST_F(Controller, OffsetSlidesOnlyWithWobbleSpeeds) {
    Ctrl->Advance(1.3);
    // No wobble speeds: the grid is lifted by half a cell and never slides over the sea plane.
    EXPECT_EQ(Ctrl->PositionNeighbourCubeOffset, glm::vec3(0.0f, Ctrl->CellSizeVaried * 0.5f, 0.0f));
    // With the fourth speed at zero the cosine is 1, so the factor is 0.5 + 0.5 + 0.1.
    EXPECT_FLOAT_EQ(Ctrl->varySpeedOffset1, 1.1f);

    Settings->movementSpeedRandom1 = 2.0f;
    Settings->movementSpeedRandom4 = 0.5f;
    // The same time again: the results follow from the time and settings, not from earlier calls.
    Ctrl->Advance(1.3);
    const float modulation = std::cos(1.3f * 0.5f) * 0.5f + 0.5f + 0.1f;
    EXPECT_FLOAT_EQ(Ctrl->varySpeedOffset1, modulation);
    EXPECT_FLOAT_EQ(Ctrl->PositionNeighbourCubeOffset.x,
                    std::sin(1.3f * 2.0f * modulation) * Ctrl->CellSizeVaried * 0.5f);
    EXPECT_LE(std::fabs(Ctrl->PositionNeighbourCubeOffset.x), Ctrl->CellSizeVaried * 0.5f);
}

TEST_F(Controller, InstanceIsCachedUntilItsObjectGoes) {
    GameObject* second = GameObject::Create("Second");
    auto* other = second->AddComponent<ECSController>();
    EXPECT_EQ(ECSController::Instance(), Ctrl);
    EXPECT_EQ(ECSController::FlockParams(), Settings);
    Object::Destroy(Ctrl->GetGameObject());
    // The cached instance must be dropped at once, with no frame in between. The successor has no
    // settings, hence the null below.
    EXPECT_EQ(ECSController::Instance(), other);
    EXPECT_EQ(ECSController::FlockParams(), nullptr);
    Object::Destroy(second);
    EXPECT_EQ(ECSController::Instance(), nullptr);
}

TEST_F(Controller, StartPutsTheTerrainAtSeaLevelAndUpdateFollowsGameTime) {
    SceneRuntime::Install();
    // Any height other than zero would do; it shows that start-up really overwrites the value.
    ECSController::SetTerrainY(-40.0f);
    RunSceneFrames(3);
    EXPECT_EQ(ECSController::TerrainY(), 0.0f);
    // Read after the last frame, so it is the time the final update used.
    const float t = static_cast<float>(Time::GameTime());
    EXPECT_FLOAT_EQ(Ctrl->CellSizeVaried, 8.0f + (std::sin(t * 3.0f) * 0.5f + 0.5f) * 16.0f);
}

}  // namespace
}  // namespace shark::test
