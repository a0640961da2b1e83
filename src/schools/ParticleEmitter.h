#pragma once
// The engine particle emitter as the fish world's particle bridge sees it: a scene component (any
// component that also derives from IParticleEmitter) whose live particles can be read out and written
// back. The bridge moves only positions; everything else a particle carries must survive the round trip.

#include <span>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace shark {

struct EmitterParticle {
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    glm::vec4 Color{1.0f};
    float Size = 1.0f;
    float RemainingLifetime = 0.0f;
};

class IParticleEmitter {
public:
    virtual ~IParticleEmitter() = default;
    // How many particles the emitter holds at most.
    virtual int MaxParticles() const = 0;
    // Copies up to out.size() live particles into out and returns how many it copied.
    virtual int GetParticles(std::span<EmitterParticle> out) const = 0;
    // Replaces the first particles.size() live particles.
    virtual void SetParticles(std::span<const EmitterParticle> particles) = 0;
};

}  // namespace shark
