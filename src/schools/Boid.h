#pragma once
// Partition key of the steering: fish with equal values flock together in one independent simulation.
// Every fish is created with 42; the default value 0 is never steered, which keeps entities that only
// borrow the fish components (particles, decoys) out of the schools.

#include <cstddef>

#include "platform/ecs/ComponentType.h"

namespace shark {

struct Boid {
    static constexpr ComponentKind Kind = ComponentKind::Shared;

    int test = 0;

    friend bool operator==(const Boid& a, const Boid& b) { return a.test == b.test; }
    std::size_t Hash() const { return static_cast<std::size_t>(test); }
};

}  // namespace shark
