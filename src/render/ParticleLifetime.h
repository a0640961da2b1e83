#pragma once
// Seconds a particle entity has left; also the clock of its LifetimeAlpha colour fade.

namespace shark {

struct ParticleLifetime {
    float Value = 0.0f;
};

}  // namespace shark
