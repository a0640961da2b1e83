#pragma once
// A small fish world with a controller, settings and the steering followed by the end-of-simulation
// buffer, as the game's root group runs them. Settings start neutral: the terrain is far below and every
// fish gets a home area so large that it never feels the pull, so each test turns on only the terms it
// checks.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/Time.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "platform/scene/GameObject.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/BoidObstacle.h"
#include "schools/BoidSystem.h"
#include "schools/BoidTarget.h"
#include "schools/ECSController.h"
#include "schools/ECSFlockSettings.h"

namespace shark::test {

inline LocalToWorld Heading(const glm::vec3& position, const glm::vec3& forward) {
    const glm::vec3 f = glm::normalize(forward);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
    return LocalToWorld::FromAxes(right, glm::cross(f, right), f, position);
}

class SteeringFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = GameObject::Create("Fish controller");
        Settings = object->AddComponent<ECSFlockSettings>();
        Controller = object->AddComponent<ECSController>();
        Controller->flockSettings = Ref<ECSFlockSettings>(Settings);
        Controller->CellSizeVaried = 8.0f;
        Controller->PositionNeighbourCubeOffset = glm::vec3(0.0f);
        ECSController::SetTerrainY(-10000.0f);
        Time::BeginFrame();  // fixed 60 Hz clock: dt = 1/60
        Group.AddSystem<BoidSystem>();
        Group.AddSystem<EndSimulationEntityCommandBufferSystem>();
    }

    BoidSystem& Steering() { return *Group.GetSystem<BoidSystem>(); }

    Entity AddFish(const glm::vec3& position, const glm::vec3& forward = {0, 0, 1}, float speed = 1.0f,
                   int type = 0, int group = 1, int boid = 42) {
        const Entity e = Fishes.CreateEntity();
        Fishes.AddComponent(e, Heading(position, forward));
        Fishes.SetSharedComponent(e, Boid{boid});
        Fishes.AddComponent(e, BoidGroup{group, type, speed, position.x, position.z, 1000.0f});
        return e;
    }
    Entity AddObstacle(const glm::vec3& position) {
        const Entity e = Fishes.CreateEntity();
        Fishes.AddComponent(e, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, position));
        Fishes.AddComponent<BoidObstacle>(e);
        return e;
    }
    Entity AddTarget(const glm::vec3& position) {
        const Entity e = Fishes.CreateEntity();
        Fishes.AddComponent(e, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, position));
        Fishes.AddComponent<BoidTarget>(e);
        return e;
    }

    glm::vec3 PositionOf(Entity e) const { return Fishes.GetComponent<LocalToWorld>(e).Position(); }
    glm::vec3 ForwardOf(Entity e) const { return Fishes.GetComponent<LocalToWorld>(e).Forward(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Group.Update();
    }

    static constexpr float Dt = 1.0f / 60.0f;

    World Fishes;
    SystemGroup Group{Fishes};
    ECSFlockSettings* Settings = nullptr;
    ECSController* Controller = nullptr;
};

}  // namespace shark::test
