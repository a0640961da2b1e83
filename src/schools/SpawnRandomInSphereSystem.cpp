/*
 * Turns spawner entities into placed copies of their templates, in two passes over one update. The
 * first walks the query once per distinct shared value and only notes the spawners in _instances.
 * The second instantiates, places and dresses the copies, then strips the spawner component. The
 * split matters because the second pass makes structural changes, which would move entities about
 * under a running query walk.
 */
#include "schools/SpawnRandomInSphereSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Log.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/NonUniformScale.h"
#include "platform/ecs/Rotation.h"
#include "platform/ecs/Translation.h"
#include "platform/ecs/World.h"
#include "render/SpriteDraw.h"
#include "schools/AtlasSpritesLink.h"

namespace shark {

namespace {

// Uniform in [0, max): the box is half-open, unlike Rng::Range.
float Below(Rng& rng, float max) {
    // Dropping 8 of 32 bits leaves 24, which a float holds exactly. The largest result for a max
    // of 50 is 16777215 / 16777216 * 50, just under 50.
    return static_cast<float>(rng.NextUInt() >> 8) * (1.0f / 16777216.0f) * max;
}

}  // namespace

Sprite_Data SpawnRandomInSphereSystem::CopySprite(const glm::vec4& uv) {
    Sprite_Data s;
    s.uv = uv;
    s.offsetX = -9.0f;
    s.offsetY = 14.0f;
    s.offsetZ = 0.0f;
    s.material = 0;
    s.color = glm::vec4(10.0f);
    s.scale = glm::vec3(0.0f);
    return s;
}

void SpawnRandomInSphereSystem::OnCreate() {
    _random.Seed(Seed);
    m_MainGroup = GetWorld().Query().Read<SpawnRandomInSphere>().Read<LocalToWorld>().Build();
}

void SpawnRandomInSphereSystem::OnUpdate() {
    World& world = GetWorld();
    if (m_MainGroup.CalculateEntityCount() == 0) return;
    // Returning here leaves the spawners with their component, so they are tried again on the next
    // update.
    if (!world.CheckStructuralChange()) return;

    world.GetUniqueSharedValues(_values);
    _instances.clear();
    for (std::size_t v = 0; v < _values.size(); ++v) {
        m_MainGroup.SetSharedFilter(_values[v]);
        m_MainGroup.ForEach<const LocalToWorld>([&](int, Entity e, const LocalToWorld& t) {
            // The index v is stored instead of the value, so _values must stay unchanged until the
            // second pass has read it.
            _instances.push_back({static_cast<int>(v), e, t.Position()});
        });
    }
    // Without the reset the query would stay narrowed to the last value in later frames.
    m_MainGroup.ResetFilter();
    if (_instances.empty()) return;

    std::optional<glm::vec4> uv;
    if (const IAtlasSprites* atlas = AtlasSpritesLink::Get()) uv = atlas->SpriteUv(SpriteName);
    if (!uv && !_warnedNoSprite) {
        // The copies are invisible either way; only their rectangle would be wrong.
        Log::Warning("[fishes] spawner: no atlas sprite \"d_1\", copies get an empty rectangle");
        _warnedNoSprite = true;
    }
    const Sprite_Data sprite = CopySprite(uv.value_or(glm::vec4(0.0f)));
    const SpriteDraw draw = SpriteDraw::Of(sprite);

    for (const SpawnRandomInSphereInstance& spawner : _instances) {
        const SpawnRandomInSphere& value = _values[static_cast<std::size_t>(spawner.spawnerIndex)];
        _copies.clear();
        world.Instantiate(value.spawnTemplate, value.count, &_copies);
        for (Entity copy : _copies) {
            // The order of draws is part of the result: rotation, then x, y and z. Separate
            // statements fix that order, while draws inside one call's arguments could be
            // evaluated in any order. Adding or moving a draw shifts every later placement.
            const glm::quat rotation = _random.Rotation();
            glm::vec3 position;
            position.x = Below(_random, PlacementBox);
            position.y = Below(_random, PlacementBox);
            position.z = Below(_random, PlacementBox);
            LocalToWorld t;
            // Read from the right: scale, rotate, then translate, so the position itself is
            // neither scaled nor turned.
            t.Value = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(CopyScale));
            world.AddComponent(copy, sprite);
            world.AddComponent(copy, draw);
            world.AddComponent(copy, t);
            // A template built from translation, rotation and scale would be rebuilt from them by the
            // next transform update; keep those in step so the placement lasts.
            world.SetComponent(copy, Translation{position});
            world.SetComponent(copy, Rotation{rotation});
            world.SetComponent(copy, NonUniformScale{glm::vec3(CopyScale)});
        }
        // Done once per spawner, after its copies, and this is what keeps it from firing again
        // next frame.
        world.RemoveComponent<SpawnRandomInSphere>(spawner.sourceEntity);
    }
    _copies.clear();
}

}  // namespace shark
