#pragma once
// Puts an engine particle emitter on the fish world: when it is created it publishes the emitter on its own
// object and makes one entity per particle the emitter can hold (Boid 42, no BoidGroup, so they are never
// steered), placed at random in [0, 50)³; ProjectileSystem then moves the particles to entity positions.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "schools/ParticleEmitter.h"

namespace shark {

class ParticleUpdater : public Component {
public:
    static constexpr int EntityBoidValue = 42;
    static constexpr float PlacementBox = 50.0f;

    // The published emitter; null when no live object carries a ParticleUpdater with an emitter.
    static IParticleEmitter* Emitter();

    static void Reset();

protected:
    void Awake() override;

private:
    // Held weakly: the emitter's object may go before the fish world does.
    static inline Ref<Component> _emitter;
};

}  // namespace shark
