#pragma once
// ParticleSystem: short-lived sprites that leave the object's position outward and fade out. Particles
// live in world space (they stay where they were emitted when the object moves on), are simulated in
// the LateUpdate phase with the frame's delta time, and are drawn as world sprites lying flat on the sea.
// Start values are drawn from the engine's shared random source, so a seeded run emits the same
// particles every time.
//
// Emission: Emit(n) adds n particles at once (bursts: an eat effect); EmissionRate adds particles
// continuously (fractions carry over between frames). Particles beyond MaxCount are not emitted.
// A disabled component or an inactive object neither simulates, emits nor draws; its particles wait.
//
// Drawing: every live particle of an active emitter goes into the world sprite batch during the world
// pass, so particles draw above the fish whatever their SortingOrder (which orders them among the other
// sprites drawn after the fish).
//
// Fields in scene files: "StartColor", "StartSize", "StartSpeed", "StartLifetime" (each a [min, max]
// range; size in world units, speed in units per second, lifetime in seconds), "MaxParticles",
// "EmissionRate" (particles per second), "ShapeRadius" (emission disc radius), "Drag" (share of the
// speed lost per second), "EndSize" (size factor at the end of a particle's life), "Sprite", "UvRect",
// "SortingOrder".

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/fx/ParticleEmitter.h"
#include "platform/scene/Component.h"

namespace shark {

template <typename T>
class ComponentFields;
class SpriteBatch;

class ParticleSystem : public Component, public IParticleEmitter {
public:
    glm::vec2 StartSize{1.0f, 2.0f};
    glm::vec2 StartSpeed{5.0f, 10.0f};
    glm::vec2 StartLifetime{0.5f, 1.0f};
    int MaxCount = 100;  // "MaxParticles" in scene files
    float ShapeRadius = 0.0f;
    float Drag = 0.0f;
    float EndSize = 1.0f;
    std::string Sprite;  // texture resource path; "" draws plain quads
    glm::vec4 UvRect{1.0f, 1.0f, 0.0f, 0.0f};
    int SortingOrder = 10;

    static void Describe(ComponentFields<ParticleSystem>& f);

    ~ParticleSystem() override;

    void SetStartColor(const glm::vec4& color) { _startColor = color; }
    glm::vec4 StartColor() const { return _startColor; }
    void SetEmissionRate(float perSecond) { _emissionRate = perSecond < 0.0f ? 0.0f : perSecond; }
    float EmissionRate() const { return _emissionRate; }

    // Emits count particles now (fewer when MaxCount would be exceeded; none for count <= 0).
    void Emit(int count);
    // Advances every particle by dt seconds and drops the expired ones; the LateUpdate phase calls it
    // with the frame time (continuous emission included).
    void Simulate(float dt);
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    void Clear();

    // IParticleEmitter: positions, velocities, colours, sizes and remaining lifetimes, oldest first.
    int MaxParticles() const override { return MaxCount; }
    int GetParticles(std::span<EmitterParticle> out) const override;
    void SetParticles(std::span<const EmitterParticle> particles) override;

    // Adds every live particle of every active emitter to the batch (the world pass does this).
    static void SubmitAll(SpriteBatch& batch);
    static void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Particle {
        EmitterParticle State;
        float Lifetime = 1.0f;
        float Angle = 0.0f;  // the sprite's turn, fixed at emission
    };

    void Submit(SpriteBatch& batch);

    glm::vec4 _startColor{1.0f};
    float _emissionRate = 0.0f;
    float _emitDebt = 0.0f;
    std::vector<Particle> _particles;
    std::string _loadedPath;
    std::uint32_t _texture = 0;
};

}  // namespace shark
