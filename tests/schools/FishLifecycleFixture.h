#pragma once
// A small fish world whose root group runs the systems under test and then the end-of-simulation
// buffer, as the game's simulation phase does, on a fixed clock. The default step, 1/64 s, is exact in
// binary, so "after one second" is exactly 64 frames and life values land on exact numbers.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

#include "platform/Time.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "render/SpriteDraw.h"
#include "render/Sprite_Data.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"

namespace shark::test {

class FishLifecycleFixture : public ::testing::Test {
protected:
    static constexpr double Step = 1.0 / 64.0;

    void SetUp() override { Time::UseClock(std::make_unique<FixedClock>(Step)); }

    // Systems first, then the buffer that applies their destructions.
    template <typename... S>
    void Systems() {
        (Root.AddSystem<S>(), ...);
        Root.AddSystem<EndSimulationEntityCommandBufferSystem>();
    }

    Entity AddFish(int group, int type = 1, const glm::vec4& color = {0.2f, 0.4f, 0.6f, 1.0f}) {
        const Entity e = Fishes.CreateEntity();
        Fishes.SetSharedComponent(e, Boid{42});
        Fishes.AddComponent(e, BoidGroup{group, type, 1.0f, 0.0f, 0.0f, 1.0f});
        Sprite_Data sprite;
        sprite.color = color;
        Fishes.AddComponent(e, sprite);
        Fishes.AddComponent(e, SpriteDraw::Of(sprite));
        Fishes.AddComponent(e, LocalToWorld{});
        return e;
    }

    glm::vec4 ColorOf(Entity e) const { return Fishes.GetComponent<Sprite_Data>(e).color; }
    // The tint the renderer draws the fish with, 8 bits a channel, red lowest.
    std::uint32_t DrawnRgbaOf(Entity e) const { return Fishes.GetComponent<SpriteDraw>(e).Rgba; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Time::BeginFrame();
            Root.Update();
        }
    }

    World Fishes;
    SystemGroup Root{Fishes};
};

}  // namespace shark::test
