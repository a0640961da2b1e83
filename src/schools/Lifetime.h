#pragma once
// Seconds an entity has left before it is destroyed.

namespace shark {

struct Lifetime {
    float value = 0.0f;
};

}  // namespace shark
