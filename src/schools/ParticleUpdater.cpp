/*
 * Publishes the emitter found beside the component, then fills the fish world with one randomly
 * placed entity per particle. The published reference is shared by the whole class, so the latest
 * component to awake replaces it.
 */
#include "schools/ParticleUpdater.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "schools/Boid.h"
#include "schools/FishWorld.h"

namespace shark {

namespace {
const Statics::Registrar registrar("ParticleUpdater", &ParticleUpdater::Reset);

// Keeps the top 24 bits of the draw, which a float holds exactly, so the fraction stays below 1
// and a max of 50 is never reached.
float Below(float max) {
    return static_cast<float>(Random::Source().NextUInt() >> 8) * (1.0f / 16777216.0f) * max;
}
}  // namespace

IParticleEmitter* ParticleUpdater::Emitter() {
    return dynamic_cast<IParticleEmitter*>(_emitter.Get());
}

void ParticleUpdater::Awake() {
    auto* emitter = GetComponent<IParticleEmitter>();
    // Stored before the null check: waking without an emitter clears whatever was published
    // earlier.
    _emitter = Ref<Component>(dynamic_cast<Component*>(emitter));
    if (!emitter) return;
    const int count = emitter->MaxParticles();
    if (count <= 0) return;

    World& world = FishWorld::Get();
    EntityPrototype prototype;
    prototype.AddShared(Boid{EntityBoidValue}).Add(LocalToWorld{});
    std::vector<Entity> made;
    world.CreateEntities(prototype, count, &made);
    for (Entity e : made) {
        const glm::quat rotation = Random::Rotation();
        const glm::vec3 position(Below(PlacementBox), Below(PlacementBox), Below(PlacementBox));
        LocalToWorld t;
        // Translation times rotation turns the entity about its own centre, leaving its position
        // as drawn.
        t.Value = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
        world.SetComponent(e, t);
    }
}

void ParticleUpdater::Reset() {
    _emitter = Ref<Component>();
}

SHARK_REGISTER_COMPONENT(ParticleUpdater, "ParticleUpdater")

}  // namespace shark
