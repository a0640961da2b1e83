#pragma once
// A particle emitter as outside code sees it: a scene component (any component that also derives from
// IParticleEmitter) whose live particles can be read out and written back. Readers that move only
// positions rely on everything else a particle carries surviving the round trip.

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
    // Replaces the first particles.size() live particles (extra entries beyond the live count are ignored).
    virtual void SetParticles(std::span<const EmitterParticle> particles) = 0;
};

}  // namespace shark
