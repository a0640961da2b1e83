#pragma once
// MapChunk: one 500 × 500 cell of the sea, filled once from its plan (ChunkPlan.h) and then left alone.
// A chunk far from the player's shark sleeps: its object goes inactive with every piece, hunter and
// creature in it, and its schools are removed; waking it refills them. Only GameMap creates chunks.

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "world/ChunkPlan.h"

namespace shark {

class MapChunkSpawn;
class ChunkRandom;

class MapChunk : public Component {
public:
    // Seconds between two looks at the player's distance, and the distance beyond which a chunk sleeps.
    static constexpr float CheckInterval = 5.0f;
    static constexpr float SleepDistance = 600.0f;

    int Theme = 0;
    std::uint32_t Hash = 0;
    int Hunters = 0;
    int Latitude = 0;
    int Longitude = 0;
    bool IsLand = false;

    // Builds the chunk's content; called once, right after the chunk was set up.
    void Generate(float maxFishes, float genSize);
    static glm::vec3 GetRandomInCircle(ChunkRandom& rand, float genSize) {
        return shark::GetRandomInCircle(rand, genSize);
    }

    void Deactivate();
    void ReactivateIfNeed();
    void Destroy();

    // The plan Generate would build now (profile, level and ad state as they are).
    ChunkPlan MakePlan(float maxFishes, float genSize) const;

    const std::vector<Ref<MapChunkSpawn>>& Spawns() const { return _spawns; }

protected:
    void LateUpdate() override;

private:
    GameObject* InstantiateAt(const ChunkPlacement& p);
    GameObject* Place(const ChunkPlacement& p, float genSize);
    void PlaceShark(const ChunkPlacement& p);

    float _checkForDisable = CheckInterval;
    std::vector<Ref<MapChunkSpawn>> _spawns;
};

}  // namespace shark
