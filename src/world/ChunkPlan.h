#pragma once
// The layout of one map chunk as data: what goes where, before anything is instantiated. The game turns
// a plan into scene objects (MapChunk) and `shark-tools chunk` prints it, so designers see exactly what
// the game would build at a place.
//
// MakeChunkPlan is a pure function of its input and of the shared random source it is handed: the
// seeded part (theme, floor pieces, spawn sizes, creatures) depends on the input only; hunters, the
// silver shark and the booster carrier take their chances from the shared source and are listed apart.
//
// The seeded draws follow the generation steps one by one (a single skipped or added draw moves every
// later piece), with one exception: hunter positions come from a second source seeded from the same
// cell, because the hunter count is a shared-source chance and must not shift the creatures placed
// after it.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/GameBoosterType.h"
#include "world/Landmarks.h"

namespace shark {

class Rng;
class ChunkRandom;

enum class ChunkPlacementKind {
    Landmark,  // a named special location; the chunk holds nothing else
    FloorE,    // rock on the sea floor
    FloorG,    // reef on the sea floor, carries a spawn point while the fish budget lasts
    Decor,     // the P pieces at the chunk's centre
    Creature,
    Hunter,
    SilverShark,
    BoosterCarrier,
};

const char* ToString(ChunkPlacementKind kind);

struct ChunkPlacement {
    ChunkPlacementKind Kind = ChunkPlacementKind::FloorE;
    std::string Template;          // resource path
    glm::vec3 Position{0.0f};      // local to the chunk
    float ScaleFactor = 1.0f;      // floor pieces: times the template's scale; creatures: the scale itself
    bool SetsScale = false;        // creatures with a drawn scale
    bool MultipliesScale = false;  // floor pieces
    bool Turns = false;            // floor pieces look at (x - dx, -120, z - dz)
    glm::vec2 Turn{0.0f};          // (dx, dz)
    bool Static = false;           // floor pieces never move
    bool HasSpawn = false;         // a spawn point sits on it
    int SpawnFish = 0;             // fish drawn for that spawn point (below 100 it stays empty)
    bool Wanders = false;          // MoveToRandom around the chunk's centre
    int HunterType = 0;            // hunters and the two variants
    std::string Skin;              // the variants
    GameBoosterType Booster = GameBoosterType::None;
};

struct ChunkPlanInput {
    int Latitude = 0;
    int Longitude = 0;
    bool IsLand = false;
    std::uint32_t Hash = 0;
    int Hunters = 0;         // upper bound (exclusive) of the hunter count
    float MaxFishes = 0.0f;  // fish budget
    float GenSize = 500.0f / 3.0f;
    int Mission = 0;  // 0-based
    bool BossLevel = false;
    bool RewardedAdReady = false;
    // The land test the cell's IsLand came from; it decides which sea cell a landmark moved off land
    // is built in (Landmarks.h). Empty: no land anywhere, every landmark in its designed cell.
    CellIsLand LandAt;
};

struct ChunkPlan {
    int Theme = 0;
    bool IsLand = false;
    bool OpenOcean = false;
    std::vector<ChunkPlacement> Objects;  // seeded: in generation order
    std::vector<ChunkPlacement> Sharks;   // shared-source chances: hunters, silver shark, booster carrier
};

// Height of the sea floor below the swimming plane, in chunk-local units.
inline constexpr float ChunkFloorY = -120.0f;

// Whether the geographic cell lies in one of the open-ocean bands (fewer pieces, at most one hunter).
bool IsOpenOcean(int latitude, int longitude);

// A point on the ring between g/2 and g around the chunk's centre: distance first, then the angle in
// [0, 7) radians.
glm::vec3 GetRandomInCircle(ChunkRandom& rand, float genSize);

ChunkPlan MakeChunkPlan(const ChunkPlanInput& input, Rng& shared);

}  // namespace shark
