#include "world/MapChunkSpawn.h"

#include <cmath>
#include <string>

#include "core/CResources.h"
#include "core/GameBase.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/LevelTally.h"
#include "core/ScorePopup.h"
#include "fishes/GameFishes.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "schools/BoidSystem.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark {

SHARK_REGISTER_COMPONENT(MapChunkSpawn, "MapChunkSpawn")

namespace {
const Statics::Registrar registrar("MapChunkSpawn", &MapChunkSpawn::Reset);

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

void MapChunkSpawn::Reset() {
    _groupN = 1;
    _hasTargetUsed = false;
}

void MapChunkSpawn::Awake() {
    _collider = GetGameObject().AddComponent<SphereTrigger>();
}

void MapChunkSpawn::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    // Boss arenas keep their schools whole: the fight is the level, not the fish.
    if (GameOptions::LevelIsBoss()) return;
    _kills = Subscription<const BoidKilled&>(BoidSystem::FishKilled, [this](const BoidKilled& kill) {
        if (IsAlive()) FishKilled(kill);
    });
}

void MapChunkSpawn::Spawn(int count) {
    if (count < MinSchool) return;
    _groupN += 1;
    _group = _groupN;
    _min = static_cast<float>(count) * 0.5f;
    _count = _current = count;
    const float area = Random::Range(0.5f, 0.7f);
    _hasTarget = false;
    const glm::vec3 p = GetTransform().Position();
    const GameFishes::School school = GameFishes::SpawnSchool(p.x, p.z, area, _group, count, _hasTarget);
    // A rare school in place of the plain one is counted as made, or half of it eaten would never
    // empty the point. _count stays the reef's planned size: the chunk's layout and the arrow's size
    // go by it.
    if (school.Rare) {
        _current = school.Fishes;
        _min = static_cast<float>(school.Fishes) * 0.5f;
    }
    UpdateCollider();
}

void MapChunkSpawn::Respawn() {
    // A point that never filled has no school to bring back (and group 0 belongs to no point).
    if (_group == 0) return;
    if (_min > static_cast<float>(_current)) return;
    const float area = Random::Range(0.5f, 0.7f);
    _hasTarget = false;
    const glm::vec3 p = GetTransform().Position();
    const GameFishes::School school = GameFishes::SpawnSchool(p.x, p.z, area, _group, _current, _hasTarget);
    // A wake may roll a rare school in place of the plain one: count what is really there, so that
    // eating half of it still empties the point and takes its arrow away.
    if (school.Rare) {
        _current = school.Fishes;
        _min = static_cast<float>(school.Fishes) * 0.5f;
    }
    _respawned = true;
    UpdateCollider();
}

void MapChunkSpawn::UpdateCollider() {
    SphereTrigger* c = _collider.Get();
    if (!c) return;
    c->Radius = TriggerRadius;
    c->SetEnabled(true);
    // With the present constants this is 130, as 0.8 of the trigger radius is 240.
    _showDistance = std::min(MarkerHideDistance, c->Radius * 0.8f);
}

void MapChunkSpawn::FishKilled(const BoidKilled& kill) {
    const int group = kill.group;
    // Group 0 is no school of ours: a spawn point that never filled must not count strays.
    if (_readyToRemove || group != _group || _group == 0) return;
    _current -= 1;
    if (GameOptions::LevelAllFishIsGold || GameOptions::LevelIsGold) return;
    if (_min > static_cast<float>(_current)) {
        _readyToRemove = true;
        _kills.Reset();
    }
}

void MapChunkSpawn::LateUpdate() {
    if (_removed) return;
    if (_readyToRemove) {
        if (!GameConfig::ABNoMapRevenue()) {
            // A refilled school was paid for the first time round.
            if (!GameBase::Pause && !_respawned && _count > 0) {
                LevelTally::CreditScore(RemovedBonus);
                LevelTally::CreditCoins(GameOptions::LevelCoinsScale * static_cast<float>(RemovedBonus));
            }
            StartRoutine(ShowRemovedFXLater());
        }
        RemoveMarker();
        GameFishes::RemoveByGroup(_group);
        if (SphereTrigger* c = _collider.Get()) c->SetEnabled(false);
        _removed = true;
        return;
    }
    Shark* player = _shark.Get();
    GameObject* marker = _marker.Get();
    if (!player || !marker) return;
    const glm::vec3 here = Flat(GetTransform().Position());
    const glm::vec3 shark = Flat(player->GetTransform().Position());
    const float d = glm::length(here - shark);
    if (d > _showDistance) {
        const glm::vec3 dir = (here - shark) / d;
        const float ring = GameOptions::CameraSize * 60.0f / 140.0f + 20.0f;
        marker->GetTransform().SetLocalPosition(dir * ring);
        marker->GetTransform().LookAt(shark);
        marker->SetActive(true);
    } else {
        RemoveMarker();
    }
}

namespace {
// The marker travels with the shark: it hangs beside the model, under the model's parent.
Transform& CarrierOf(PlayerTargetBehaviour& player) {
    if (GameObject* model = player.Model.Get())
        if (Transform* parent = model->GetTransform().Parent()) return *parent;
    return player.GetTransform();
}
}  // namespace

void MapChunkSpawn::OnTriggerEnter(SphereTrigger& other) {
    auto* player = other.GetGameObject().GetComponent<PlayerTargetBehaviour>();
    if (!player) return;
    _shark = player;
    if (_marker) return;
    std::string name = "fx_chunk_spawn";
    // Only one spawn point at a time can hold the highlight; the shared flag stays taken until
    // RemoveMarker releases it.
    const bool highlighted = GameConfig::ABImpoveColor() && _hasTarget && !_hasTargetUsed;
    if (highlighted) {
        _hasTargetUsed = true;
        _thisMarkedIsTarget = true;
        name = "fx_chunk_spawn_yellow";
    }
    GameObject* marker = CResources::Instantiate("Prefab/FX/" + name);
    if (!marker) return;
    marker->GetTransform().SetParent(&CarrierOf(*player), true);
    // A plain marker grows with the school's first size: 150 fish give 1.5 and 300 give 2.
    const float scale = highlighted ? 2.5f : static_cast<float>(_count) / 300.0f + 1.0f;
    marker->GetTransform().SetLocalScale(glm::vec3(scale));
    marker->SetName("mg_" + std::to_string(_group));
    _marker = marker;
}

void MapChunkSpawn::OnTriggerExit(SphereTrigger& other) {
    if (!other.GetGameObject().GetComponent<PlayerTargetBehaviour>()) return;
    _shark.Reset();
    RemoveMarker();
}

void MapChunkSpawn::RemoveMarker() {
    if (GameObject* m = _marker.Get()) Object::Destroy(m);
    // Only the holder clears the shared flag, so removing a plain marker leaves another point's
    // highlight claimed. Calling this without a marker is harmless.
    if (_thisMarkedIsTarget) {
        _thisMarkedIsTarget = false;
        _hasTargetUsed = false;
    }
    _marker.Reset();
}

Routine MapChunkSpawn::ShowRemovedFXLater() {
    co_await WaitSeconds{RemovedFxDelay};
    ShowRemovedFX();
}

void MapChunkSpawn::ShowRemovedFX() {
    const glm::vec3 p = GetTransform().Position();
    GameObject* fx = CResources::Instantiate("Prefab/FX/fx_fish_spawn", {p.x, RemovedFxY, p.z},
                                             glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
    // The HUD's pop-up label on the effect draws the bonus.
    if (fx) ScorePopup::Raise(*fx, "+" + std::to_string(RemovedBonus));
}

void MapChunkSpawn::OnDestroy() {
    // The marker hangs under the player's carrier and would outlive this object; a held highlight
    // must be released too.
    RemoveMarker();
}

}  // namespace shark
