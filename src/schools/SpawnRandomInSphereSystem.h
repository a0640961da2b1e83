#pragma once
// One-shot spawners: each entity with a SpawnRandomInSphere makes `count` copies of its value's template
// and then loses the component, so it fires once. Copies are placed anywhere in the box [0, 50)³ with a
// random orientation and a scale of 100 (the spawner's position and radius are not used), and get a
// sprite record that the fish renderer skips (zero scale), so only their other components matter.
//
// Values compare by count alone, so spawners with equal counts share one value, and with it the template
// and radius of whichever of them was seen first.
//
// Placement draws from one generator with a fixed seed, made with the system and carried from spawner to
// spawner and frame to frame, so a scene places its copies the same way in every run.
//
// Main thread; runs after the transform update so the spawners' matrices are this frame's.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Random.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "render/Sprite_Data.h"
#include "schools/SpawnRandomInSphere.h"

namespace shark {

struct SpawnRandomInSphereInstance {
    int spawnerIndex = 0;  // index of the spawner's value in the frame's list of distinct values
    Entity sourceEntity;
    glm::vec3 position{0.0f};
};

class SpawnRandomInSphereSystem final : public SystemBase {
public:
    static constexpr std::uint64_t Seed = 0x6E624EB7u;
    static constexpr const char* SpriteName = "d_1";
    static constexpr float PlacementBox = 50.0f;
    static constexpr float CopyScale = 100.0f;

    // The sprite record every copy gets, for a rectangle of the atlas.
    static Sprite_Data CopySprite(const glm::vec4& uv);

    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery m_MainGroup;
    Rng _random{Seed};
    std::vector<SpawnRandomInSphere> _values;
    std::vector<SpawnRandomInSphereInstance> _instances;
    std::vector<Entity> _copies;
    bool _warnedNoSprite = false;
};

}  // namespace shark
