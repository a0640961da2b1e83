// Every record the fish world stores must fit the entity world's column rules (trivially copyable data,
// empty tags, hashable shared values, inline buffers); checking here keeps a field change from breaking
// the systems and the renderer that read these records from memory.

#include <cstddef>
#include "platform/ecs/ComponentType.h"

#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/BoidKilled.h"
#include "schools/BoidLifetime.h"
#include "schools/BoidObstacle.h"
#include "schools/BoidTarget.h"
#include "schools/Lifetime.h"
#include "schools/LifetimeAlpha.h"
#include "schools/MaxBoids.h"
#include "schools/ParticleLifetime.h"
#include "schools/SpawnProjectile.h"
#include "schools/SpawnRandomInSphere.h"
#include "schools/SpriteDraw.h"
#include "schools/SpriteFrames.h"
#include "schools/SpritePose.h"
#include "schools/SpriteSheetAnimationFinished.h"
#include "schools/SpriteSheetAnimation_Data.h"
#include "schools/Sprite_Data.h"
#include "schools/UvBuffer.h"

namespace shark {

static_assert(SharedComponent<Boid>);
static_assert(SharedComponent<SpawnRandomInSphere>);
static_assert(DataComponent<BoidGroup>);
static_assert(DataComponent<BoidLifetime>);
static_assert(DataComponent<Lifetime>);
static_assert(DataComponent<ParticleLifetime>);
static_assert(DataComponent<SpawnProjectile>);
static_assert(DataComponent<Sprite_Data>);
static_assert(DataComponent<SpritePose>);
static_assert(DataComponent<SpriteDraw>);
static_assert(DataComponent<SpriteFrames>);
static_assert(DataComponent<SpriteSheetAnimation_Data>);
static_assert(DataComponent<LifetimeAlpha>);
static_assert(TagComponent<BoidTarget>);
static_assert(TagComponent<BoidObstacle>);
static_assert(TagComponent<SpriteSheetAnimationFinished>);
static_assert(BufferComponent<UvBuffer>);
static_assert(std::is_trivially_copyable_v<BoidKilled> && std::is_trivially_copyable_v<MaxBoids>);

// The renderer uploads these fields as they lie in memory.
static_assert(sizeof(Sprite_Data) == 4 * (4 + 3 + 1 + 4 + 3 + 3));
static_assert(sizeof(BoidGroup) == 24);
static_assert(sizeof(SpritePose) == 16 && offsetof(SpritePose, Heading) == 12);
// The fill reads a SpriteDraw's rectangle and size as one 16-byte load.
static_assert(sizeof(SpriteDraw) == 20 && offsetof(SpriteDraw, Size) == 8 &&
              offsetof(SpriteDraw, Rgba) == 16);

}  // namespace shark
