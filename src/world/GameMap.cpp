/*
 * Streams a grid of sea chunks around a moving position. The static calls that stream or rebuild
 * act on the one current map and do nothing without it. A position becomes a cell; that cell and
 * any near neighbours are looked up, and a missing chunk is created, filled in, generated and
 * remembered. A rebuild empties both containers and then takes the same path for the origin,
 * reading the saved geographic position on the way, so that position must be set beforehand.
 */
#include "world/GameMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CResources.h"
#include "core/ChunkStreamerLink.h"
#include "core/FishReleaseLink.h"
#include "core/GameColors.h"
#include "core/GameOptions.h"
#include "core/GlobeLink.h"
#include "fishes/GameFishes.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "world/Landmarks.h"
#include "world/MapChunk.h"
#include "world/MapChunkSpawn.h"

namespace shark {

SHARK_REGISTER_COMPONENT(GameMap, "GameMap")

namespace {

const Statics::Registrar registrar("GameMap", &GameMap::Reset);

// Holds no state and forwards to static functions, so one object serves whichever map is current.
class MapStreamer final : public IChunkStreamer {
public:
    void CheckPlayerPosition(const glm::vec3& position) override { GameMap::CheckPlayerPosition(position); }
    void Rebuild() override { GameMap::Init(); }
};
MapStreamer streamer;

// Fish released at once (a bought upgrade) join the last spawn group, around the world's centre.
class FishRelease final : public IFishRelease {
public:
    void ReleaseFish(int type, int count) override {
        GameFishes::CreateFish(type, count, MapChunkSpawn::GroupLast(), 0.0f, 0.0f, 1.0f, 1.0f);
    }
    void RemoveAllFish() override { GameFishes::RemoveAll(); }
};
FishRelease fishRelease;

// A cell index from a float, held far inside the int range so a runaway position can neither overflow
// the conversion nor the neighbour arithmetic.
// A chunk spans ChunkCellDegrees at 100 world units a degree; landmarks are searched for on that grid.
static_assert(GameMap::ChunkSize == 100.0f * ChunkCellDegrees);

int ToIndex(float v) {
    constexpr float Limit = 1.0e9f;
    // The comparisons are negated so that NaN, which fails each of them, takes this return and
    // becomes -1000000000 instead of reaching the cast.
    if (!(v > -Limit)) return -static_cast<int>(Limit);
    if (!(v < Limit)) return static_cast<int>(Limit);
    return static_cast<int>(v);
}

}  // namespace

// Clears the instance pointer alone; the links stay installed, and calls through the streamer then
// do nothing until another map wakes.
void GameMap::Reset() {
    _instance = nullptr;
}

void GameMap::Awake() {
    _instance = this;
    ChunkStreamerLink::Use(&streamer);
    FishReleaseLink::Use(&fishRelease);
}

void GameMap::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    if (ChunkStreamerLink::Get() == &streamer) ChunkStreamerLink::Use(nullptr);
    if (FishReleaseLink::Get() == &fishRelease) FishReleaseLink::Use(nullptr);
}

void GameMap::Init() {
    if (_instance) _instance->ReGenerateMap();
}

void GameMap::CheckPlayerPosition(const glm::vec3& position) {
    if (_instance) _instance->GenerateForPosition(position);
}

// Adding half a chunk puts the cell borders at odd multiples of 250, and floor keeps negative
// cells as wide as positive ones, where a plain cast would merge the two around zero. For x, 249
// gives cell 0, 250 gives 1 and -251 gives -1.
GameMap::Cell GameMap::CellOf(const glm::vec3& position) {
    const float half = ChunkSize / 2.0f;
    return {ToIndex(std::floor((position.x + half) / ChunkSize)),
            ToIndex(std::floor((position.z + half) / ChunkSize))};
}

int GameMap::GeoLatitude(int z, float savedLatitude) {
    return ToIndex(std::trunc(static_cast<float>(ChunkCellDegrees) * static_cast<float>(z) + savedLatitude));
}

int GameMap::GeoLongitude(int x, float savedLongitude) {
    return ToIndex(std::trunc(static_cast<float>(ChunkCellDegrees) * static_cast<float>(x) + savedLongitude));
}

// Casting to unsigned first makes negative degrees wrap in a defined way. Latitude 1 and longitude
// 2 give 2 + 32768 + 10737413 = 10770183. The seeded layout follows from this number, so altering
// a constant changes every place.
std::uint32_t GameMap::ChunkHash(int latitude, int longitude) {
    return static_cast<std::uint32_t>(longitude) + static_cast<std::uint32_t>(latitude) * 32768u + 10737413u;
}

int GameMap::FishBudget(int mission, bool origin, int shoalValue) {
    // The first level starts in empty water, so the player learns to swim before the first school.
    if (mission <= 0) return origin ? 0 : 2000;
    return shoalValue;
}

int GameMap::HunterLimit(int mission, bool origin) {
    if (mission < 4) return 0;
    if (mission < 10) return origin ? 1 : 5;
    return origin ? 2 : 8;
}

// Null stands both for a cell never made and for one whose chunk is gone, so CheckGenerateFor
// builds either afresh.
MapChunk* GameMap::ChunkAt(int x, int z) const {
    const auto it = _chunks.find({x, z});
    return it == _chunks.end() ? nullptr : it->second.Get();
}

MapChunk* GameMap::CheckGenerateFor(int x, int z) {
    if (MapChunk* known = ChunkAt(x, z)) {
        known->ReactivateIfNeed();
        return known;
    }
    GameObject* o =
        GameObject::Create("chunk_" + std::to_string(x) + "_" + std::to_string(z), &GetTransform());
    o->GetTransform().SetLocalPosition(
        {_chunkSize * static_cast<float>(x), 0.0f, _chunkSize * static_cast<float>(z)});
    auto* chunk = o->AddComponent<MapChunk>();
    // The fields are filled in before Generate is called, so it can rely on them; the land test
    // and the hash in turn need both coordinates.
    chunk->Latitude = GeoLatitude(z, GameOptions::Latitude());
    chunk->Longitude = GeoLongitude(x, GameOptions::Longitude());
    const IGlobe* globe = GlobeLink::Get();
    chunk->IsLand =
        globe && globe->InsideLand(static_cast<float>(chunk->Latitude), static_cast<float>(chunk->Longitude));
    chunk->Hash = ChunkHash(chunk->Latitude, chunk->Longitude);
    const bool origin = x == 0 && z == 0;
    const int mission = GameOptions::Mission();
    const int budget = FishBudget(mission, origin, GameOptions::UFishInTank(GameOptions::UFishLevel()));
    chunk->Hunters = HunterLimit(mission, origin);
    chunk->Generate(static_cast<float>(budget), _chunkSize / 3.0f);
    // Assignment rather than insertion, since the cell may still hold an emptied reference that
    // has to be replaced.
    _chunks[{x, z}] = chunk;
    _map.emplace_back(o);
    return chunk;
}

void GameMap::GenerateForPosition(const glm::vec3& position) {
    const Cell c = CellOf(position);
    MapChunk* chunk = CheckGenerateFor(c.X, c.Z);
    if (chunk && chunk->Theme != _currentTheme) {
        _currentTheme = chunk->Theme;
        GameColors::SetTheme(_currentTheme);
    }
    // The boss arena is a single chunk.
    if (GameOptions::LevelIsBoss()) return;
    // A neighbour is wanted only when the position is more than a quarter chunk, 125 units, from
    // the centre on that axis. At x = 130, z = -200 in cell (0, 0) this asks for (1, 0), (0, -1)
    // and the corner (1, -1); in the middle of the chunk nothing more is made.
    const float q = _chunkSize / 4.0f;
    const float cx = _chunkSize * static_cast<float>(c.X);
    const float cz = _chunkSize * static_cast<float>(c.Z);
    const int gx = position.x > cx + q ? 1 : (position.x < cx - q ? -1 : 0);
    const int gz = position.z > cz + q ? 1 : (position.z < cz - q ? -1 : 0);
    if (gx != 0) CheckGenerateFor(c.X + gx, c.Z);
    if (gz != 0) {
        CheckGenerateFor(c.X, c.Z + gz);
        if (gx != 0) CheckGenerateFor(c.X + gx, c.Z + gz);
    }
}

void GameMap::ReGenerateMap() {
    Log::Info("<color=#FFA100>[main]</color> ReGenerateMap");
    // Chunks go to sleep first, while they can still name their schools; destruction empties every
    // reference to them at once.
    for (auto& [cell, ref] : _chunks)
        if (MapChunk* chunk = ref.Get()) chunk->Destroy();
    for (auto it = _map.rbegin(); it != _map.rend(); ++it) Object::Destroy(it->Get());
    _map.clear();
    _chunks.clear();

    const int fishes = GameOptions::UFishInTank(GameOptions::UFishLevel());
    Log::Info("[main] fishes:" + std::to_string(fishes));

    const int k = Random::Range(0, 5);
    if (GameObject* centre =
            CResources::Instantiate("Prefab/Env/G" + std::to_string(k), {0.0f, CentreY, 0.0f})) {
        Transform& t = centre->GetTransform();
        t.SetLocalScale(t.LocalScale() * Random::Range(1.0f, 1.1f));
        const float r1 = Random::Range(-2.0f, 2.0f);
        const float r2 = Random::Range(-2.0f, 2.0f);
        t.LookAt({-r1, CentreY, -r2});
        _map.emplace_back(centre);
        auto* spawn = centre->AddComponent<MapChunkSpawn>();
        // At least 400 fish: a shoal value of 500 gives 200 and is raised to 400, while 2000 gives
        // 800.
        if (!GameOptions::FirstMission())
            spawn->Spawn(std::max(static_cast<int>(std::ceil(0.4f * static_cast<float>(fishes))), 400));
    }
    // Has to follow the clearing above, because it looks cells up first and would otherwise find
    // the old chunk at the origin.
    GenerateForPosition(glm::vec3(0.0f));
}

}  // namespace shark
