#include "world/MapChunk.h"

#include "core/CResources.h"
#include "core/GameAds.h"
#include "core/GameOptions.h"
#include "core/GlobeLink.h"
#include "core/LevelTally.h"
#include "fishes/GameFishes.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "sharks/Hunter.h"
#include "sharks/MoveToRandom.h"
#include "sharks/PlayerTargetBehaviour.h"
#include "world/MapChunkSpawn.h"
#include "world/SceneStaging.h"

namespace shark {

SHARK_REGISTER_COMPONENT(MapChunk, "MapChunk")

namespace {
const glm::quat Identity(1.0f, 0.0f, 0.0f, 0.0f);
}

ChunkPlan MapChunk::MakePlan(float maxFishes, float genSize) const {
    ChunkPlanInput in;
    in.Latitude = Latitude;
    in.Longitude = Longitude;
    in.IsLand = IsLand;
    // The same land test GameMap set IsLand from, so a moved landmark never lands in a land chunk.
    in.LandAt = [](int latitude, int longitude) {
        const IGlobe* globe = GlobeLink::Get();
        return globe && globe->InsideLand(static_cast<float>(latitude), static_cast<float>(longitude));
    };
    in.Hash = Hash;
    in.Hunters = Hunters;
    in.MaxFishes = maxFishes;
    in.GenSize = genSize;
    in.Mission = GameOptions::Mission();
    in.BossLevel = GameOptions::LevelIsBoss();
    // Asked only where the plan would look at it, as the ad service may count the question.
    in.RewardedAdReady = !in.BossLevel && in.Mission >= 3 && !IsLand && GameAds::HasRewardedAd();
    return MakeChunkPlan(in, Random::Source());
}

void MapChunk::Generate(float maxFishes, float genSize) {
    const ChunkPlan plan = MakePlan(maxFishes, genSize);
    Theme = plan.Theme;
    for (const ChunkPlacement& p : plan.Objects) {
        GameObject* o = Place(p, genSize);
        // The spawn point lives on the piece, so a piece that could not be made loses its school
        // too.
        if (!p.HasSpawn || !o) continue;
        auto* spawn = o->AddComponent<MapChunkSpawn>();
        spawn->Spawn(p.SpawnFish);
        _spawns.emplace_back(spawn);
    }
    for (const ChunkPlacement& p : plan.Sharks) PlaceShark(p);
}

GameObject* MapChunk::InstantiateAt(const ChunkPlacement& p) {
    // Made in place, so whatever wakes up in the copy sees where it lives.
    Transform& chunk = GetTransform();
    GameObject* o =
        CResources::Instantiate(p.Template, chunk.TransformPoint(p.Position), chunk.Rotation(), &chunk);
    if (!o) return nullptr;
    // Set again in local terms, so the piece sits at exactly the plan's offset and shares the
    // chunk's rotation.
    o->GetTransform().SetLocalPosition(p.Position);
    o->GetTransform().SetLocalRotation(Identity);
    return o;
}

GameObject* MapChunk::Place(const ChunkPlacement& p, float genSize) {
    if (p.Wanders) {
        // The wandering centre must be in place before the creature first picks a target.
        StagedCopy copy(p.Template);
        if (GameObject* c = copy.Get()) {
            // The creature roams around the chunk's centre and not its own starting place; a
            // genSize of 500 gives a radius of 750. This branch returns early, so MultipliesScale
            // and Turns have no effect on wanderers.
            if (auto* move = c->GetComponentInChildren<MoveToRandom>(true)) {
                move->Center = GetTransform().Position();
                move->MoveRadius = 1.5f * genSize;
            }
            if (p.SetsScale) c->GetTransform().SetLocalScale(glm::vec3(p.ScaleFactor));
        }
        return copy.Release(&GetTransform(), p.Position, Identity);
    }
    GameObject* o = InstantiateAt(p);
    if (!o) return nullptr;
    Transform& t = o->GetTransform();
    if (p.MultipliesScale) t.SetLocalScale(t.LocalScale() * p.ScaleFactor);
    // Overwrites the scale, so if both flags are set the product from the line before is lost.
    if (p.SetsScale) t.SetLocalScale(glm::vec3(p.ScaleFactor));
    // The look point is taken as a world point without the chunk's offset, as it always was: pieces
    // away from the origin lean towards it, and players know the reefs that way.
    if (p.Turns) t.LookAt({p.Position.x - p.Turn.x, p.Position.y, p.Position.z - p.Turn.y});
    return o;
}

void MapChunk::PlaceShark(const ChunkPlacement& p) {
    GameObject* o = InstantiateAt(p);
    if (!o) return;
    Hunter* hunter = o->GetComponent<Hunter>();
    if (!hunter) return;
    // Silver sharks and booster carriers are counted too: swallowing any hunter takes one off the live
    // count, so a count of the ordinary hunters alone would drop below zero.
    LevelTally::HunterSpawned();
    switch (p.Kind) {
        case ChunkPlacementKind::Hunter:
            hunter->SetType(p.HunterType);
            break;
        case ChunkPlacementKind::SilverShark:
            hunter->Price = 1000.0f;
            hunter->Size = 1.0f;
            hunter->NoFishing = true;
            hunter->SetType(0);
            hunter->SetSkin(p.Skin);
            hunter->UpdateSizeAndSpeed();
            break;
        case ChunkPlacementKind::BoosterCarrier:
            hunter->Size = 1.0f;
            hunter->NoFishing = true;
            hunter->SetType(0);
            hunter->Booster = p.Booster;
            hunter->SetSkin(p.Skin);
            hunter->UpdateSizeAndSpeed();
            break;
        default:
            break;
    }
}

void MapChunk::LateUpdate() {
    _checkForDisable -= Time::DeltaTime();
    if (_checkForDisable >= 0.0f) return;
    // Refilled before the player is looked up, so without a player the next look also waits a full
    // interval. A chunk can therefore stay awake for some seconds after the player has passed
    // SleepDistance.
    _checkForDisable = CheckInterval;
    const PlayerTargetBehaviour* player = PlayerTargetBehaviour::Instance();
    if (!player) return;
    if (glm::length(GetTransform().Position() - player->GetTransform().Position()) > SleepDistance)
        Deactivate();
}

void MapChunk::Deactivate() {
    GetGameObject().SetActive(false);
    std::vector<int> groups;
    groups.reserve(_spawns.size());
    // Spawn points that no longer exist are skipped. The others keep their group number and fish
    // count, which Respawn needs later.
    for (const Ref<MapChunkSpawn>& s : _spawns)
        if (MapChunkSpawn* spawn = s.Get()) groups.push_back(spawn->Group());
    GameFishes::RemoveByGroups(groups);
}

void MapChunk::ReactivateIfNeed() {
    // Without this check, a call on a chunk that is awake would spawn its schools a second time.
    if (GetGameObject().ActiveSelf()) return;
    GetGameObject().SetActive(true);
    for (const Ref<MapChunkSpawn>& s : _spawns)
        if (MapChunkSpawn* spawn = s.Get()) spawn->Respawn();
}

// Ends in the same state as sleep: the object is inactive and its schools are removed, but nothing
// is freed here.
void MapChunk::Destroy() {
    Deactivate();
}

}  // namespace shark
