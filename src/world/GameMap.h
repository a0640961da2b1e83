#pragma once
// GameMap: the streamed sea. The world plane is cut into 500 × 500 chunks on a grid; the map creates
// the chunk under the player's shark and the neighbours it swims towards, keeps every chunk it made
// (far ones sleep), shows the colour theme of the chunk the shark is in, and throws everything away and
// rebuilds it around the world origin when a level is prepared.
//
// Cell (x, z) is the square centred on (500x, 0, 500z); a chunk's geographic cell is five degrees per
// chunk from the profile's saved position, and all its seeded layout derives from that cell, so a place
// on Earth looks the same on every voyage.
//
// Installs itself as the chunk streamer the player's shark asks (core/ChunkStreamerLink.h).

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

class MapChunk;

class GameMap : public Component {
public:
    static constexpr float ChunkSize = 500.0f;
    static constexpr float CentreY = -120.0f;

    struct Cell {
        int X = 0;
        int Z = 0;
        auto operator<=>(const Cell&) const = default;
    };

    // Rebuilds the map around the origin; call once the geo position of the level has been saved.
    static void Init();
    // The player's shark every 0.8 s.
    static void CheckPlayerPosition(const glm::vec3& position);
    static GameMap* Instance() { return _instance; }

    void GenerateForPosition(const glm::vec3& position);
    MapChunk* CheckGenerateFor(int x, int z);
    void ReGenerateMap();

    // The grid cell of a world point; a point on a border belongs to the higher cell.
    static Cell CellOf(const glm::vec3& position);
    // Whole degrees from the saved position, truncated towards zero.
    static int GeoLatitude(int z, float savedLatitude);
    static int GeoLongitude(int x, float savedLongitude);
    // Seed of a geographic cell, in wrapping 32-bit arithmetic.
    static std::uint32_t ChunkHash(int latitude, int longitude);
    // Fish budget and hunter bound of a new chunk by the 0-based mission number.
    static int FishBudget(int mission, bool origin, int shoalValue);
    static int HunterLimit(int mission, bool origin);

    const std::map<Cell, Ref<MapChunk>>& Chunks() const { return _chunks; }
    MapChunk* ChunkAt(int x, int z) const;
    const std::vector<Ref<GameObject>>& Objects() const { return _map; }
    int CurrentTheme() const { return _currentTheme; }

    static void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline GameMap* _instance = nullptr;
    std::vector<Ref<GameObject>> _map;
    std::map<Cell, Ref<MapChunk>> _chunks;
    float _chunkSize = ChunkSize;
    int _currentTheme = 0;
};

}  // namespace shark
