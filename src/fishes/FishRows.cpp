/*
 * Supplies the steps a caller combines to make a fish: build the look's frame table, make a
 * prototype from it, create entities, then give each a spawn matrix and its rows. Write depends on
 * Prototype having added the components it fills, so the two must change together.
 */
#include "fishes/FishRows.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "fishes/GameFishes.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/World.h"
#include "render/Atlas.h"
#include "render/SpriteDraw.h"
#include "render/SpriteFrameTables.h"
#include "render/SpriteFrames.h"
#include "render/SpritePose.h"
#include "render/SpriteSheetAnimation_Data.h"
#include "render/Sprite_Data.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"

namespace shark::FishRows {

float Uniform(Rng& rng, float lo, float hi) {
    const float u = static_cast<float>(rng.NextUInt() >> 8) * (1.0f / 16777216.0f);
    const float v = lo + (hi - lo) * u;
    // Rounding can land exactly on hi: between 0.75 and 1.5 the largest draw rounds up to 1.5.
    // Stepping back to the float just below keeps the upper end excluded.
    return v < hi ? v : std::nextafter(hi, lo);
}

std::int32_t FrameTableOf(const AnimationData& animation) {
    std::vector<glm::vec4> frameRects;
    frameRects.reserve(animation.Uv.size());
    for (const glm::vec2& corner : animation.Uv) {
        // All frames share one size and differ only in their corner; their order is kept, because
        // a frame is found by its index.
        frameRects.emplace_back(animation.Width, animation.Height, corner.x, corner.y);
    }
    return SpriteFrameTables::Intern(frameRects);
}

EntityPrototype Prototype(std::int32_t frameTable, const BoidGroup* group) {
    // A translation, a rotation and a per-axis scale beside the matrix would be 40 bytes a fish that
    // nothing reads.
    EntityPrototype prototype;
    prototype.AddShared(Boid{GameFishes::FishBoidValue});
    if (group) prototype.Add(*group);
    // Most of these are blanks for Write to fill. SpriteFrames is not among the rows it writes, so
    // the frame table has to be right here.
    prototype.Add(LocalToWorld{})
        .Add(SpritePose{})
        .Add(Sprite_Data{})
        .Add(SpriteDraw{})
        .Add(SpriteSheetAnimation_Data{})
        .Add(SpriteFrames{frameTable});
    return prototype;
}

glm::mat4 SpawnMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& axisScale) {
    // Applied to a point from right to left: scale, rotate, then move. With no rotation, scale 2
    // and position 10, a local x of 1 lands at 12; moving first would give 22.
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), axisScale);
}

void Write(World& world, Entity entity, const Sprite_Data& data, const glm::mat4& matrix,
           const SpriteSheetAnimation_Data& animation) {
    // Pointers are looked up per entity: nothing here changes the structure, but the rows belong to
    // whatever archetype the prototype resolved to.
    *world.ComponentPtr<Sprite_Data>(entity) = data;
    *world.ComponentPtr<SpriteDraw>(entity) = SpriteDraw::Of(data);
    *world.ComponentPtr<LocalToWorld>(entity) = LocalToWorld{matrix};
    *world.ComponentPtr<SpritePose>(entity) = SpritePose::Of(LocalToWorld{matrix});
    *world.ComponentPtr<SpriteSheetAnimation_Data>(entity) = animation;
}

}  // namespace shark::FishRows
