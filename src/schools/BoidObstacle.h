#pragma once
// An entity with a transform that fish flee and that kills fish within obstacleKillRadius of it; the
// sharks carry it through their entity bridges.

namespace shark {

struct BoidObstacle {};

}  // namespace shark
