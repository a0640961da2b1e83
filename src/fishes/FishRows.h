#pragma once
// One fish's entity and rows, built the same way for the game's schools (GameFishes) and the scene's
// fish entity set (BoidEntities): the archetype, the shared frame table of its look, the spawn matrix and
// the rows written from it. What differs between the two is only what they draw from their random
// streams, and in which order, so the draws stay with the callers.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/Random.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityPrototype.h"

namespace shark {

class AnimationData;
struct BoidGroup;
struct Sprite_Data;
struct SpriteSheetAnimation_Data;
class World;

namespace FishRows {

// A float in [lo, hi) from the top 24 bits of the next draw.
float Uniform(Rng& rng, float lo, float hi);

// The look's frame table, interned once for every fish of that look: frame i is (frame width,
// frame height, x_i, y_i).
std::int32_t FrameTableOf(const AnimationData& animation);

// The fish archetype: the matrix is the fish's only transform (the steering alone moves it), drawn from
// its pose and its hot drawing row; a school's fish also carry their group.
EntityPrototype Prototype(std::int32_t frameTable, const BoidGroup* group = nullptr);

// Where a fish starts: at `position`, turned by `rotation`, with the per-axis size the steering's matrix
// starts from.
glm::mat4 SpawnMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& axisScale);

// Writes a created fish's rows: its sprite and the drawn copy of it, its matrix and pose, its animation.
void Write(World& world, Entity entity, const Sprite_Data& data, const glm::mat4& matrix,
           const SpriteSheetAnimation_Data& animation);

}  // namespace FishRows

}  // namespace shark
