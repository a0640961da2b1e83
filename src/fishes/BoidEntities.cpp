/*
 * Fills the fish world with decorative sprites when the component wakes. Convert picks a look from
 * Type, registers its animation with the atlas, creates all entities from one prototype and then
 * writes each one's rows from a single random stream. Everything that can make it give up is
 * checked before the entities are created, so a return of 0 leaves none behind.
 */
#include "fishes/BoidEntities.h"

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "fishes/FishRows.h"
#include "fishes/GameFishes.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "render/Atlas.h"
#include "render/SpriteSheetAnimation_Data.h"
#include "render/Sprite_Data.h"
#include "schools/Boid.h"
#include "schools/FishWorld.h"

namespace shark {

namespace {

// Cycle is the time of one whole pass through Frames, not of a single frame.
struct Look {
    std::string Animation;
    std::vector<std::string> Frames;
    float Size;
    float Cycle;
};

Look LookOf(int type) {
    if (type == 1) {
        std::vector<std::string> frames;
        for (int i = 1; i <= 6; ++i) frames.push_back(Str("d_", i));
        return {"buble", frames, 5.0f, 0.42f};
    }
    if (type == 2) {
        const GameFishes::FishKind& marlin = GameFishes::Kind(2);
        return {marlin.Animation, marlin.Frames, 10.0f, marlin.Cycle};
    }
    const GameFishes::FishKind& plain = GameFishes::Kind(1);
    return {plain.Animation, plain.Frames, 5.0f, plain.Cycle};
}

using FishRows::Uniform;

}  // namespace

BoidEntities::Rect BoidEntities::GetSpawnArea() const {
    const glm::vec3 p = GetTransform().Position();
    // Half the size is taken off the centre to get the corner: a centre x of 10 with a width of
    // 100 starts at -40.
    return {p.x - spawnArea.x * 0.5f, p.y - spawnArea.y * 0.5f, spawnArea.x, spawnArea.y};
}

void BoidEntities::Awake() {
    Convert();
}

int BoidEntities::Convert() {
    if (spriteCount <= 0) return 0;
    const Look look = LookOf(Type);
    Atlas& atlas = Atlas::Instance();
    // The cycle is split evenly over the frames: the bubbles' 0.42 over 6 frames gives 0.07 each.
    // This comes before the lookups below, which ask for the animation by name.
    atlas.AddAnimation(look.Animation, look.Frames, look.Cycle / static_cast<float>(look.Frames.size()));
    const SpriteSheetAnimation_Data record = atlas.GetSpriteSheetAnimationData(look.Animation, 0);
    const std::optional<Atlas::SpriteData> sprite = atlas.GetSpriteData(look.Frames.front());
    const AnimationData* animation = atlas.GetAnimation(look.Animation);
    if (!sprite || !animation) return 0;

    World& world = FishWorld::Get();
    if (!world.CheckStructuralChange()) return 0;
    // The global generator is used once, for the seed; all later draws come from this local
    // stream.
    Rng rng(static_cast<std::uint64_t>(Random::Range(0, 2147483647)));

    const EntityPrototype prototype = FishRows::Prototype(FishRows::FrameTableOf(*animation));
    std::vector<Entity> entities;
    world.CreateEntities(prototype, spriteCount, &entities);

    for (const Entity entity : entities) {
        // Braces make the draws run left to right, which parentheses would not guarantee. Adding
        // or reordering draws in this loop changes every later value from the same seed.
        const glm::vec3 position{Uniform(rng, -300.0f, 300.0f), 0.0f, Uniform(rng, -300.0f, 300.0f)};
        const glm::quat rotation = rng.Rotation();
        const glm::vec3 axisScale{Uniform(rng, 0.0f, 10.0f), Uniform(rng, 0.0f, 10.0f),
                                  Uniform(rng, 0.0f, 10.0f)};

        Sprite_Data data;
        data.uv = sprite->Uv;
        data.offsetX = -9.0f;
        data.offsetY = 14.0f;
        data.material = sprite->Material;
        data.color = {0.5f, 0.3f, 0.6f, 1.0f};
        // Separate from the matrix's axis scale: a base size of 5 becomes 3.75 up to just under
        // 7.5.
        data.scale = glm::vec3(look.Size * Uniform(rng, 0.75f, 1.5f));

        SpriteSheetAnimation_Data anim = record;
        // A random first frame keeps the sprites from moving in step; the rest of the record is
        // the same for all.
        anim.currentFrame = rng.Range(0, 5);

        FishRows::Write(world, entity, data, FishRows::SpawnMatrix(position, rotation, axisScale), anim);
    }
    return static_cast<int>(entities.size());
}

void BoidEntities::Describe(ComponentFields<BoidEntities>& f) {
    f.Add("spriteCount", &BoidEntities::spriteCount)
        .Add("Type", &BoidEntities::Type)
        .Add("spawnArea", &BoidEntities::spawnArea);
}

SHARK_REGISTER_COMPONENT(BoidEntities, "BoidEntities")

}  // namespace shark
