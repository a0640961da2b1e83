#include "schools/BoidSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "schools/BoidGroup.h"
#include "schools/BoidObstacle.h"
#include "schools/BoidTarget.h"
#include "schools/ECSController.h"
#include "schools/ECSFlockSettings.h"
#include "schools/MoveBoidsJob.h"
#include "schools/PerlinNoise.h"

namespace shark {

namespace {

const Statics::Registrar registrar("BoidSystem", &BoidSystem::Reset);

constexpr int HashLanes = 4;
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

inline F4 Splat(float v) {
    return F4{v, v, v, v};
}
inline F4 Row(const glm::vec4& v) {
    F4 r;
    std::memcpy(&r, &v, sizeof r);
    return r;
}
inline void StoreRow(glm::vec4& to, F4 v) {
    std::memcpy(&to, &v, sizeof v);
}

// BoidSystem::Floor in every lane.
inline F4 Floor4(F4 x) {
    const I4 bits = __builtin_bit_cast(I4, x) & 0x7fffffff;
    const I4 small = __builtin_bit_cast(F4, bits) < Splat(8388608.0f);
    const F4 xs = small ? x : Splat(0.0f);
    const F4 t = __builtin_convertvector(__builtin_convertvector(xs, I4), F4);
    const F4 floored = t > xs ? t - Splat(1.0f) : t;
    return small ? floored : x;
}

// BoidSystem::CellKey in every lane, type given as a float.
inline I4 CellKey4(F4 px, F4 pz, F4 type, const glm::vec3& o, float c) {
    const F4 row = Floor4((pz + Splat(o.z)) / Splat(c));
    const F4 column = Floor4((px + Splat(o.x)) / Splat(c));
    const F4 key = row * Splat(1000.0f) + (column + type * Splat(100000.0f));
    const I4 aboveMin = key > Splat(-2147483648.0f);
    const I4 aboveMax = key >= Splat(2147483648.0f);
    const I4 inRange = aboveMin & ~aboveMax;
    const I4 converted = __builtin_convertvector(inRange ? key : Splat(0.0f), I4);
    const I4 minKey = I4{} + std::numeric_limits<int>::min();
    const I4 maxKey = I4{} + std::numeric_limits<int>::max();
    return aboveMax ? maxKey : (aboveMin ? converted : minKey);
}

}  // namespace

MoveBoidsParams MoveBoidsParams::From(const ECSFlockSettings& s) {
    MoveBoidsParams p;
    p.separationWeight = s.SeparationWeight;
    p.alignmentWeight = s.AlignmentWeight;
    p.cohesionWeight = s.CohesionWeight;
    p.maintainYWeight = s.maintainYWeight;
    p.moveSpeed = s.MoveSpeed;
    p.yLength = s.yLength;
    p.perlinNoiseScale = s.perlinNoiseScale;
    p.sphereBoundarySize = s.SphereBoundarySize;
    p.sphereBoundaryWeight = s.BoundaryWeight;
    p.goToTargetsWeight = s.goToTargetsWeight;
    p.startAvoidingObstacleAtDistance = s.avoidDistanceObstacles;
    p.avoidObstaclesWeight = s.avoidObstaclesWeight;
    p.avoidXZwhileHeightBiggerThan = s.avoidXZwhileHeightBiggerThan;
    p.avoidXZwhileHeightBiggerFade = s.avoidXZwhileHeightBiggerFade;
    p.obstacleKillRadius = s.obstacleKillRadius;
    p.distanceToAvoidTerrain = s.distanceToAvoidTerrain;
    p.avoidTerrainWeight = s.avoidTerrainWeight;
    return p;
}

int BoidSystem::CellKey(const glm::vec3& p, int type, const glm::vec3& o, float c) {
    const float row = Floor((p.z + o.z) / c);
    const float column = Floor((p.x + o.x) / c);
    const float key = row * 1000.0f + (column + static_cast<float>(type) * 100000.0f);
    // Outside int range the conversion would be undefined; such far-away fish share the end key.
    if (!(key > -2147483648.0f)) return std::numeric_limits<int>::min();
    if (key >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(key);
}

ClosestPosition BoidSystem::CalculateIndexOfClosestPosition(std::span<const glm::vec3> positions,
                                                            const glm::vec3& position) {
    ClosestPosition best;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 d = positions[i] - position;
        const float sq = glm::dot(d, d);
        if (best.nearestPositionIndex < 0 || sq < best.sqDistanceToNearest) {
            best = ClosestPosition(static_cast<int>(i), sq);
        }
    }
    return best;
}

void BoidSystem::OnCreate() {
    UniqueTypes.reserve(10);
}

void BoidSystem::EnsureQueries() {
    if (_boids.Valid()) return;
    World& world = GetWorld();
    _boids = world.Query().Write<LocalToWorld>().Read<Boid>().Read<BoidGroup>().Build();
    _targets = world.Query().Read<LocalToWorld>().With<BoidTarget>().Build();
    _obstacles = world.Query().Read<LocalToWorld>().With<BoidObstacle>().Build();
}

void BoidSystem::OnUpdate() {
    EnsureQueries();
    ECSController* controller = ECSController::Instance();
    const ECSFlockSettings* settings = controller ? controller->flockSettings.Get() : nullptr;
    if (!settings) {
        // A scene with fish must carry a controller with settings; without one nothing is steered
        // rather than reading settings that are not there.
        if (!_warnedNoSettings)
            Log::Warning("[fishes] no ECSController with flock settings: fish not steered");
        _warnedNoSettings = true;
        return;
    }

    World& world = GetWorld();
    world.GetUniqueSharedValues<Boid>(UniqueTypes);
    _scratchTargets.clear();
    _targets.ForEach<const LocalToWorld>(
        [&](const LocalToWorld& t) { _scratchTargets.push_back(t.Position()); });
    _scratchObstacles.clear();
    _obstacles.ForEach<const LocalToWorld>(
        [&](const LocalToWorld& t) { _scratchObstacles.push_back(t.Position()); });
    NrOfObstacles = static_cast<int>(_scratchObstacles.size());
    NrOfBoidsAlive = 0;

    if (UniqueTypes.size() <= 1) {
        // Nothing to steer: the system is idle and gives its containers back.
        FreeCells();
        UniqueTypes.clear();
        return;
    }

    MoveBoidsParams frame = MoveBoidsParams::From(*settings);
    frame.cellSize = controller->CellSizeVaried;
    frame.dt = Time::DeltaTime() * TimeScale;
    frame.terrainY = ECSController::TerrainY();

    auto* barrier = Group() ? Group()->Root().GetSystem<EndSimulationEntityCommandBufferSystem>() : nullptr;
    EntityCommandBuffer& commands = barrier ? barrier->CommandBuffer() : _ownCommands;

    for (std::size_t a = 1; a < UniqueTypes.size(); ++a) {
        frame.obstacleCheck = _obstacleCheck;
        SteerPartition(static_cast<int>(a) - 1, UniqueTypes[a], frame, controller->CellSizeVaried,
                       controller->PositionNeighbourCubeOffset, commands);

        _diedPositions.Drain(_killed);
        for (const BoidKilled& k : _killed) {
            if (KilledBoidTypeAt.Empty()) break;
            KilledBoidTypeAt.Raise(k.group, k.type, k.pos);
        }
        ReportCrowds(frame.startAvoidingObstacleAtDistance);
        _obstacleCheck = _obstacleCheck + 1 < NrOfObstacles ? _obstacleCheck + 1 : 0;
    }
    UniqueTypes.clear();

    if (!barrier) _ownCommands.Playback(world);
}

void BoidSystem::SteerPartition(int slot, const Boid& value, const MoveBoidsParams& frame, float cellRadius,
                                const glm::vec3& offset, EntityCommandBuffer& commands) {
    _boids.SetSharedFilter(value);
    const int n = _boids.CalculateEntityCount();
    NrOfBoidsAlive += n;

    if (static_cast<std::size_t>(slot) >= _CellsData.size()) _CellsData.emplace_back();
    CellsData& cells = _CellsData[static_cast<std::size_t>(slot)];
    const int targetCount = static_cast<int>(_scratchTargets.size());
    const int obstacleCount = static_cast<int>(_scratchObstacles.size());
    cells.Resize(n, targetCount, obstacleCount);
    std::copy(_scratchTargets.begin(), _scratchTargets.end(), cells.targetsPositions.begin());
    std::copy(_scratchObstacles.begin(), _scratchObstacles.end(), cells.obstaclesPositions.begin());
    if (n == 0) return;
    ReserveRecords(static_cast<std::size_t>(n));
    // The kills' destroy commands: as much room as the kill streams.
    commands.Reserve(std::min<std::size_t>(static_cast<std::size_t>(n), PerStreamRecords),
                     static_cast<std::size_t>(n));

    GroupBlocks(cells, offset, cellRadius);
    JoinBlocks(cells);
    MergeCells(cells, n);

    MoveBoidsJob move(commands.AsParallelWriter(), _diedPositions.AsWriter(), _closestCrowd.AsWriter());
    move.cellIndices = cells.indicesOfCells.data();
    move.cells = cells.cellRecords.data();
    move.params = &frame;
    _boids.ParallelForChunks(FishBatchSize, [&move](const ChunkView& chunk) { move.Execute(chunk); });
}

void BoidSystem::ReserveRecords(std::size_t fishCount) {
    // A frame records at most one kill per fish; with that much room on the main thread and a fixed
    // floor per worker stream, fish dying in a warm game do not touch the heap. Crowd reports need one
    // slot per worker.
    const std::size_t perStream = std::min<std::size_t>(fishCount, PerStreamRecords);
    _diedPositions.Reserve(perStream, fishCount);
    _closestCrowd.Reserve(Jobs::WorkerCount());
    _killed.reserve(fishCount);
}

namespace {

constexpr int LocalTableBits = 12;  // twice the slots of a block's fish
static_assert((1 << LocalTableBits) >= 2 * CellsData::GroupBlock);

// Twice as many slots as cells, at least two.
inline int JoinTableBits(std::size_t cells) {
    int bits = 1;
    while ((static_cast<std::size_t>(1) << bits) < 2 * cells) ++bits;
    return bits;
}
inline std::size_t JoinTableSize(std::size_t cells) {
    return static_cast<std::size_t>(1) << JoinTableBits(cells);
}

inline std::uint32_t HashKey(std::uint32_t key, int bits) {
    return (key * 0x9E3779B1u) >> (32 - bits);
}

// A worker's table from key to block cell. Slots are free unless stamped with the current block's
// stamp, so a block starts with an empty table without clearing it.
struct LocalTable {
    struct Slot {
        std::uint32_t key;
        std::uint32_t stamp;
        int cell;
    };
    std::uint32_t stamp;
    Slot slots[1 << LocalTableBits];
};
thread_local LocalTable t_localTable;  // zero-initialised: every stamp 0, never a block's

}  // namespace

void BoidSystem::GroupBlocks(CellsData& cells, const glm::vec3& offset, float cellRadius) {
    int* fishCell = cells.indicesOfCells.data();  // the fish's block cell until the merge
    int* used = cells.blockCellsUsed.data();
    std::uint32_t* cellKey = cells.blockCellKeys.data();
    int* cellFirst = cells.blockCellFirst.data();
    int* cellCount = cells.blockCellCount.data();
    glm::vec4* cellHeadings = cells.blockCellHeadings.data();
    glm::vec4* cellPositions = cells.blockCellPositions.data();
    glm::vec4* cellOrigin = cells.blockCellOrigins.data();
    _boids.ParallelForBlocks(CellsData::GroupBlock, [=](int b, auto&& forEachRun) {
        LocalTable& table = t_localTable;
        constexpr std::uint32_t mask = (1u << LocalTableBits) - 1;
        if (++table.stamp == 0) {
            // Four billion blocks later: stamps start over on a clean table.
            for (auto& slot : table.slots) slot.stamp = 0;
            table.stamp = 1;
        }
        const std::uint32_t stamp = table.stamp;
        const int first = b * CellsData::GroupBlock;
        int count = 0;
        // Into the block's cells, in index order: a new key opens a cell with its (lowest-index) fish,
        // a known one adds the fish to its sums.
        const auto add = [&](int i, std::uint32_t key, const LocalToWorld& t) {
            std::uint32_t h = HashKey(key, LocalTableBits);
            while (table.slots[h].stamp == stamp && table.slots[h].key != key) h = (h + 1) & mask;
            LocalTable::Slot& slot = table.slots[h];
            if (slot.stamp != stamp) {
                const int c = first + count++;
                slot = {key, stamp, c};
                cellKey[c] = key;
                cellFirst[c] = i;
                cellCount[c] = 1;
                cellHeadings[c] = t.Value[2];
                cellPositions[c] = t.Value[3];
                cellOrigin[c] = t.Value[3];
                fishCell[i] = c;
            } else {
                const int c = slot.cell;
                cellCount[c] += 1;
                StoreRow(cellHeadings[c], Row(cellHeadings[c]) + Row(t.Value[2]));
                StoreRow(cellPositions[c], Row(cellPositions[c]) + Row(t.Value[3]));
                fishCell[i] = c;
            }
        };
        forEachRun([&](const ChunkView& chunk) {
            const auto transforms = chunk.Read<LocalToWorld>();
            const auto groups = chunk.Read<BoidGroup>();
            const int at = chunk.FirstIndex();
            const int rows = chunk.Count();
            int row = 0;
            // Four keys at a time with the same single-precision steps as CellKey, so a fish's key does
            // not depend on where its run starts.
            for (; row + HashLanes <= rows; row += HashLanes) {
                F4 px, pz, type;
                for (int l = 0; l < HashLanes; ++l) {
                    const glm::vec4& p = transforms[static_cast<std::size_t>(row + l)].Value[3];
                    px[l] = p.x, pz[l] = p.z;
                    type[l] = static_cast<float>(groups[static_cast<std::size_t>(row + l)].type);
                }
                const I4 keys = CellKey4(px, pz, type, offset, cellRadius);
                for (int l = 0; l < HashLanes; ++l)
                    add(at + row + l, static_cast<std::uint32_t>(keys[l]),
                        transforms[static_cast<std::size_t>(row + l)]);
            }
            for (; row < rows; ++row) {
                const LocalToWorld& t = transforms[static_cast<std::size_t>(row)];
                add(at + row,
                    static_cast<std::uint32_t>(CellKey(
                        t.Position(), groups[static_cast<std::size_t>(row)].type, offset, cellRadius)),
                    t);
            }
        });
        used[b] = count;
    });
}

void BoidSystem::JoinBlocks(CellsData& cells) {
    const int blocks = static_cast<int>(cells.blockCellsUsed.size());
    const int* used = cells.blockCellsUsed.data();
    int total = 0;
    for (int b = 0; b < blocks; ++b) total += used[b];
    // Room for the most cells the partition can have (one per fish), so the table never grows in
    // play; only the part this frame's cells need is cleared and used.
    cells.joinTable.reserve(JoinTableSize(cells.indicesOfCells.size()));
    const int bits = JoinTableBits(static_cast<std::size_t>(total));
    cells.joinTable.assign(static_cast<std::size_t>(1) << bits, 0);
    std::uint64_t* table = cells.joinTable.data();
    const std::uint32_t mask = (1u << bits) - 1;
    const std::uint32_t* cellKey = cells.blockCellKeys.data();
    int* cellCount = cells.blockCellCount.data();
    glm::vec4* cellHeadings = cells.blockCellHeadings.data();
    glm::vec4* cellPositions = cells.blockCellPositions.data();
    int* home = cells.blockCellHome.data();
    // In block order, so a cell's sums are joined in the same order whatever the worker count; its
    // first block cell holds its lowest fish.
    for (int b = 0; b < blocks; ++b) {
        const int first = b * CellsData::GroupBlock;
        for (int c = first; c < first + used[b]; ++c) {
            const std::uint32_t key = cellKey[c];
            std::uint32_t h = HashKey(key, bits);
            for (;; h = (h + 1) & mask) {
                const std::uint64_t entry = table[h];
                if (entry == 0) {
                    table[h] = static_cast<std::uint64_t>(key) << 32 | static_cast<std::uint32_t>(c + 1);
                    home[c] = c;
                    break;
                }
                if (static_cast<std::uint32_t>(entry >> 32) == key) {
                    const int to = static_cast<int>(static_cast<std::uint32_t>(entry)) - 1;
                    home[c] = to;
                    cellCount[to] += cellCount[c];
                    StoreRow(cellHeadings[to], Row(cellHeadings[to]) + Row(cellHeadings[c]));
                    StoreRow(cellPositions[to], Row(cellPositions[to]) + Row(cellPositions[c]));
                    break;
                }
            }
        }
    }
}

void BoidSystem::MergeCells(CellsData& cells, int n) {
    int* indicesOfCells = cells.indicesOfCells.data();
    glm::vec4* cellAlignment = cells.sumOfDirectionsOnCells.data();
    glm::vec4* cellPositions = cells.sumOfPositionsOnCells.data();
    int* cellCount = cells.nrOfBoidsOnCells.data();
    const std::span<const glm::vec3> targets(cells.targetsPositions);
    const std::span<const glm::vec3> obstacles(cells.obstaclesPositions);
    int* closestTargetIndexToCells = cells.closestTargetIndices.data();
    int* closestObstacleIndexToCells = cells.closestObstacleIndices.data();
    float* closestObstacleSqDistanceToCells = cells.closestObstacleSqDistances.data();
    CellRecord* records = cells.cellRecords.data();
    const int* used = cells.blockCellsUsed.data();
    const int* blockFirst = cells.blockCellFirst.data();
    const int* blockCount = cells.blockCellCount.data();
    const glm::vec4* blockHeadings = cells.blockCellHeadings.data();
    const glm::vec4* blockPositions = cells.blockCellPositions.data();
    const glm::vec4* blockOrigins = cells.blockCellOrigins.data();
    const int* home = cells.blockCellHome.data();
    const int blocks = static_cast<int>(cells.blockCellsUsed.size());

    // Block by block: each fish learns its cell's representative, and each cell whose first fish is in
    // the block gets its record. A representative's entries are read and written only by its own cell.
    Jobs::ParallelFor(blocks, 1, [=](int begin, int end) {
        for (int b = begin; b < end; ++b) {
            const int first = b * CellsData::GroupBlock;
            const int last = std::min(n, first + CellsData::GroupBlock);
            for (int i = first; i < last; ++i) indicesOfCells[i] = blockFirst[home[indicesOfCells[i]]];
            for (int c = first; c < first + used[b]; ++c) {
                if (home[c] != c) continue;
                const int i = blockFirst[c];
                // Targets and obstacles are looked up from the representative's own position (its sum
                // before any other fish joined, divided by its count of one).
                const glm::vec3 q(blockOrigins[c]);
                const ClosestPosition target = CalculateIndexOfClosestPosition(targets, q);
                const int targetIndex =
                    target.nearestPositionIndex >= 0 && target.sqDistanceToNearest < TargetRangeSq
                        ? target.nearestPositionIndex
                        : -1;
                closestTargetIndexToCells[i] = targetIndex;
                const ClosestPosition obstacle = CalculateIndexOfClosestPosition(obstacles, q);
                closestObstacleIndexToCells[i] = obstacle.nearestPositionIndex;
                closestObstacleSqDistanceToCells[i] = obstacle.sqDistanceToNearest;

                const glm::vec3 sumOfHeadings(blockHeadings[c]);
                const glm::vec3 sumOfPositions(blockPositions[c]);
                const int count = blockCount[c];
                cellCount[i] = count;
                cellAlignment[i] = glm::vec4(sumOfHeadings, 0.0f);
                cellPositions[i] = glm::vec4(sumOfPositions, 0.0f);
                records[i] = CellRecord{
                    sumOfHeadings,
                    static_cast<float>(count),
                    sumOfPositions,
                    obstacle.sqDistanceToNearest,
                    targetIndex >= 0 ? targets[static_cast<std::size_t>(targetIndex)] : glm::vec3(0.0f),
                    targetIndex,
                    obstacle.nearestPositionIndex >= 0
                        ? obstacles[static_cast<std::size_t>(obstacle.nearestPositionIndex)]
                        : glm::vec3(0.0f),
                    obstacle.nearestPositionIndex,
                };
            }
        }
    });
}

void BoidSystem::ReportCrowds(float startAvoidingObstacleAtDistance) {
    MaxBoids best;
    const float range = startAvoidingObstacleAtDistance * startAvoidingObstacleAtDistance;
    if (_closestCrowd.Take(range, best) && best.num > 0 && !MaxBoidsForPosition.Empty())
        MaxBoidsForPosition.Raise(best.num, best.pos, best.opos);
}

void BoidSystem::FreeCells() {
    for (CellsData& cells : _CellsData) cells.Free();
    _CellsData.clear();
}

void BoidSystem::OnDestroy() {
    FreeCells();
    _ownCommands.Clear();
    _diedPositions.Clear();
    _closestCrowd.Clear();
}

std::size_t BoidSystem::RetainedBytes() const {
    std::size_t bytes = 0;
    for (const CellsData& cells : _CellsData) bytes += cells.Bytes();
    bytes += _killed.capacity() * sizeof(BoidKilled);
    return bytes;
}

void BoidSystem::Reset() {
    KilledBoidTypeAt.Clear();
    MaxBoidsForPosition.Clear();
    NrOfBoidsAlive = 0;
    NrOfObstacles = 0;
    TimeScale = 1.0f;
}

}  // namespace shark
