#pragma once
// The fish renderer's benchmark sea, shared by the CPU benchmark (cull, sort, fill) and the OpenGL one
// (the same fish drawn): 200,000 sprites of which exactly 100,000 are in the camera's view.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "platform/render/CameraRig.h"
#include "render/SpriteDraw.h"
#include "render/SpritePose.h"
#include "render/SpriteSheetRenderer.h"
#include "render/Sprite_Data.h"

namespace shark::bench {

constexpr int SpriteCount = 200000;
constexpr int VisibleCount = 100000;

// A school-sized sea: half the fish inside the camera's view, half in a band just beside it, shuffled so
// the cull's branch cannot be predicted. Headings, heights and sizes vary as they do in the game.
struct Scene {
    World world;
    SystemGroup root{world};
    SpriteSheetRenderer* renderer = nullptr;
    CameraRig camera;

    Scene() {
        camera.SetPosition({0.0f, 260.0f, 0.0f});
        camera.SetViewport({540, 960});
        const PlaneRect view = camera.VisibleRect();

        EntityPrototype fish;
        fish.Add<LocalToWorld>().Add<SpritePose>().Add<Sprite_Data>().Add<SpriteDraw>();
        std::vector<Entity> entities;
        world.CreateEntities(fish, SpriteCount, &entities);

        std::vector<bool> inside(SpriteCount, false);
        std::fill(inside.begin(), inside.begin() + VisibleCount, true);
        std::mt19937 random(42);
        std::shuffle(inside.begin(), inside.end(), random);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f);
        for (int i = 0; i < SpriteCount; ++i) {
            // Strictly inside, or in an equally wide band to the right of the view.
            const float u = 0.001f + 0.998f * unit(random);
            const float x = inside[i] ? view.XMin + u * view.Width() : view.XMax + 1.0f + u * view.Width();
            const float z = view.ZMin + (0.001f + 0.998f * unit(random)) * view.Height();
            const float a = angle(random);
            const glm::vec3 forward(std::sin(a), 0.0f, std::cos(a));
            const glm::vec3 up(0.0f, 1.0f, 0.0f);
            const LocalToWorld transform = LocalToWorld::FromAxes(glm::cross(up, forward), up, forward,
                                                                  {x, 10.0f * (unit(random) - 0.5f), z});
            world.SetComponent(entities[static_cast<std::size_t>(i)], transform);
            // As the game's fish: the steering keeps each one's pose in step with its matrix.
            world.SetComponent(entities[static_cast<std::size_t>(i)], SpritePose::Of(transform));
            Sprite_Data sprite;
            sprite.uv = {0.0625f, 0.0625f, 0.0625f * static_cast<float>(i % 16), 0.5f};
            sprite.color = {unit(random), unit(random), unit(random), 1.0f};
            sprite.scale = glm::vec3(8.0f + 4.0f * unit(random));
            world.SetComponent(entities[static_cast<std::size_t>(i)], sprite);
            world.SetComponent(entities[static_cast<std::size_t>(i)], SpriteDraw::Of(sprite));
        }
        renderer = &root.AddSystem<SpriteSheetRenderer>();
        renderer->SetCamera(&camera);
    }
};

}  // namespace shark::bench
