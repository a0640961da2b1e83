#pragma once
// An entity with a transform that fish within 30 units of their cell swim towards.

namespace shark {

struct BoidTarget {};

}  // namespace shark
