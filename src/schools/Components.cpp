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
#include "schools/MaxBoids.h"
#include "schools/SpawnProjectile.h"
#include "schools/SpawnRandomInSphere.h"

namespace shark {

static_assert(SharedComponent<Boid>);
static_assert(SharedComponent<SpawnRandomInSphere>);
static_assert(DataComponent<BoidGroup>);
static_assert(DataComponent<BoidLifetime>);
static_assert(DataComponent<Lifetime>);
static_assert(DataComponent<SpawnProjectile>);
static_assert(TagComponent<BoidTarget>);
static_assert(TagComponent<BoidObstacle>);
static_assert(std::is_trivially_copyable_v<BoidKilled> && std::is_trivially_copyable_v<MaxBoids>);

// The renderer uploads these fields as they lie in memory.
static_assert(sizeof(BoidGroup) == 24);

}  // namespace shark
