#include "schools/BoidSystem.h"

#include <algorithm>
#include <atomic>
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
// Row r (four floats) of a cell record.
inline F4 LoadRow(const CellRecord& cell, int r) {
    F4 v;
    std::memcpy(&v, reinterpret_cast<const char*>(&cell) + 16 * r, sizeof v);
    return v;
}
inline void StoreRow(CellRecord& cell, int r, F4 v) {
    std::memcpy(reinterpret_cast<char*>(&cell) + 16 * r, &v, sizeof v);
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
    _frameKills.clear();
    ECSController* controller = ECSController::Instance();
    const ECSFlockSettings* settings = controller ? controller->flockSettings.Get() : nullptr;
    World& world = GetWorld();
    world.GetUniqueSharedValues<Boid>(UniqueTypes);
    if (!settings) {
        // A scene with fish must carry a controller with settings; without one nothing is steered
        // rather than reading settings that are not there. Scenes without fish (the start-up ones)
        // need none, so only fish left unsteered are worth a line: one for each stretch of frames in
        // which they are, whatever the scene.
        const bool fishToSteer = UniqueTypes.size() > 1;
        if (fishToSteer && !_warnedNoSettings)
            Log::Warning("[fishes] no ECSController with flock settings: fish not steered");
        _warnedNoSettings = fishToSteer;
        UniqueTypes.clear();
        return;
    }
    _warnedNoSettings = false;

    _scratchTargets.clear();
    _targets.ForEach<const LocalToWorld>(
        [&](const LocalToWorld& t) { _scratchTargets.push_back(t.Position()); });
    _scratchObstacles.clear();
    _obstacles.ForEach<const LocalToWorld>(
        [&](const LocalToWorld& t) { _scratchObstacles.push_back(t.Position()); });
    NrOfObstacles = static_cast<int>(_scratchObstacles.size());
    _obstacles.ToEntityArray(_scratchObstacleEntities);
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

        _diedPositions->Drain(_killed);
        _killsThisFrame = std::max(_killsThisFrame, _killed.size());
        for (BoidKilled k : _killed) {
            if (k.obstacle >= 0 && static_cast<std::size_t>(k.obstacle) < _scratchObstacleEntities.size())
                k.eater = _scratchObstacleEntities[static_cast<std::size_t>(k.obstacle)];
            _frameKills.push_back(k);
            FishKilled.Raise(k);
        }
        ReportCrowds(frame.startAvoidingObstacleAtDistance);
        _obstacleCheck = _obstacleCheck + 1 < NrOfObstacles ? _obstacleCheck + 1 : 0;
    }
    const std::size_t partitions = UniqueTypes.size() - 1;
    UniqueTypes.clear();

    if (!barrier) _ownCommands.Playback(world);
    ReleaseSpare(partitions);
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
                     std::min<std::size_t>(static_cast<std::size_t>(n), MergedRecords));

    // Cells do not outnumber their fish, but the pool holds what recent frames needed (a new one the
    // least room, which fish rarely pass); a frame with more cells grows it and groups again (the
    // grouping reads nothing it writes).
    if (cells.cellCapacity == 0) cells.ReserveCells(1);
    if (!GroupBlocks(cells, offset, cellRadius)) {
        cells.ReserveCells(cells.cellsUsed);
        GroupBlocks(cells, offset, cellRadius);
    }
    MergeCells(cells);

    MoveBoidsJob move(commands.AsParallelWriter(), _diedPositions->AsWriter(), _closestCrowd.AsWriter());
    move.cells = &cells;
    move.params = &frame;
    _boids.ParallelForBlocks(
        cells.blockSize,
        [&move](int, auto&& forEachRun) {
            forEachRun([&move](const ChunkView& chunk) { move.Execute(chunk); });
        },
        &cells.blockWorkers);
}

void BoidSystem::ReserveRecords(std::size_t fishCount) {
    // A frame records at most one kill per fish, but a bite takes a handful: room for that much on the
    // main thread and a small floor per worker stream, so fish dying in a warm game do not touch the
    // heap. Crowd reports need one slot per worker.
    const std::size_t perStream = std::min(fishCount, PerStreamRecords);
    const std::size_t total = std::min(fishCount, MergedRecords);
    _diedPositions->Reserve(perStream, total);
    _closestCrowd.Reserve(Jobs::WorkerCount());
    _killed.reserve(total);
}

void BoidSystem::ReleaseSpare(std::size_t partitions) {
    bool released = false;
    for (std::size_t s = 0; s < _CellsData.size(); ++s) {
        CellsData& cells = _CellsData[s];
        if (s < partitions) {
            cells.idleCalls = 0;
            released |= cells.ReleaseSpare(World::SparePatience);
        } else if (cells.Bytes() > 0 && ++cells.idleCalls >= World::SparePatience) {
            // A partition gone for a while (the fading fish of the last map): its containers go too.
            cells.Free();
            released = true;
        }
    }
    while (!_CellsData.empty() && _CellsData.size() > partitions && _CellsData.back().Bytes() == 0)
        _CellsData.pop_back();

    // The kill records: a frame with more kills than a stream holds may have grown the streams and the
    // lists; after a long stretch of frames with far fewer, they start over at their reserved size.
    _killsPeak = std::max(_killsPeak, _killsThisFrame);
    const std::size_t kills = _killsThisFrame;
    _killsThisFrame = 0;
    if (_killsPeak > PerStreamRecords && kills < _killsPeak / 4) {
        if (++_killSparseCalls >= World::SparePatience) {
            _killSparseCalls = 0;
            _killsPeak = kills;
            _diedPositions.emplace();
            std::vector<BoidKilled>().swap(_killed);
            std::vector<BoidKilled>().swap(_frameKills);
            released = true;
        }
    } else {
        _killSparseCalls = 0;
    }
    if (released) World::ReturnFreedMemory();
}

namespace {

constexpr int LocalTableBits = 12;  // twice the slots of a block's fish
static_assert((1 << LocalTableBits) >= 2 * CellsData::GroupBlock);

inline std::uint32_t HashKey(std::uint32_t key) {
    return key * 0x9E3779B1u;
}
// The join part of a key: the hash's top bits; its slot in the part's table: the bits after those
// (a part's table has far fewer than 2^27 slots).
inline int PartOf(std::uint32_t hash) {
    return static_cast<int>(hash >> (32 - CellsData::JoinPartBits));
}
inline std::uint32_t SlotOf(std::uint32_t hash, int bits) {
    return (hash << CellsData::JoinPartBits) >> (32 - bits);
}
// Twice as many slots as cells, at least two.
inline int JoinTableBits(int cells) {
    int bits = 1;
    while ((1 << bits) < 2 * cells) ++bits;
    return bits;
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

// A worker's cells of the block it groups, before they move to the pool.
struct LocalCells {
    CellRecord records[CellsData::GroupBlock];
    std::uint32_t keys[CellsData::GroupBlock];
    int first[CellsData::GroupBlock];
};
thread_local LocalCells t_localCells;

}  // namespace

bool BoidSystem::GroupBlocks(CellsData& cells, const glm::vec3& offset, float cellRadius) {
    std::uint16_t* fishCell = cells.fishCells.data();
    int* used = cells.blockCellsUsed.data();
    int* base = cells.blockCellBase.data();
    CellRecord* records = cells.cellRecords.data();
    std::uint32_t* cellKey = cells.blockCellKeys.data();
    int* cellFirst = cells.blockCellFirst.data();
    int* order = cells.blockCellOrder.data();
    int* partStart = cells.blockPartStart.data();
    const std::span<const glm::vec3> targets(cells.targetsPositions);
    const std::span<const glm::vec3> obstacles(cells.obstaclesPositions);
    const int blockSize = cells.blockSize;
    const int capacity = cells.cellCapacity;
    std::atomic<int> taken{0};
    _boids.ParallelForBlocks(
        blockSize,
        [=, &taken](int b, auto&& forEachRun) {
            LocalTable& table = t_localTable;
            LocalCells& local = t_localCells;
            CellRecord* const localRecords = local.records;
            std::uint32_t* const localKeys = local.keys;
            int* const localFirst = local.first;
            constexpr std::uint32_t mask = (1u << LocalTableBits) - 1;
            if (++table.stamp == 0) {
                // Four billion blocks later: stamps start over on a clean table.
                for (auto& slot : table.slots) slot.stamp = 0;
                table.stamp = 1;
            }
            const std::uint32_t stamp = table.stamp;
            int count = 0;
            // Into the block's cells, in index order: a new key opens a cell with its (lowest-index) fish,
            // a known one adds the fish to its sums. A heading is summed with w 0 and a position with w 1,
            // so the position row's w counts the fish.
            const auto add = [&](int i, std::uint32_t key, const LocalToWorld& t) {
                std::uint32_t h = HashKey(key) >> (32 - LocalTableBits);
                while (table.slots[h].stamp == stamp && table.slots[h].key != key) h = (h + 1) & mask;
                LocalTable::Slot& slot = table.slots[h];
                F4 heading = Row(t.Value[2]);
                F4 position = Row(t.Value[3]);
                heading[3] = 0.0f;
                position[3] = 1.0f;
                if (slot.stamp != stamp) {
                    const int c = count++;
                    slot = {key, stamp, c};
                    localKeys[c] = key;
                    localFirst[c] = i;
                    CellRecord& cell = localRecords[c];
                    StoreRow(cell, 0, heading);
                    StoreRow(cell, 1, position);
                    // Its nearest target and obstacle, from its first fish; the join keeps a home's.
                    OpenCell(cell, t.Position(), targets, obstacles);
                    fishCell[i] = static_cast<std::uint16_t>(c);
                } else {
                    const int c = slot.cell;
                    CellRecord& cell = localRecords[c];
                    StoreRow(cell, 0, LoadRow(cell, 0) + heading);
                    StoreRow(cell, 1, LoadRow(cell, 1) + position);
                    fishCell[i] = static_cast<std::uint16_t>(c);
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

            // The block's room in the pool; a pool found too small is grown and the grouping run again.
            const int at = taken.fetch_add(count, std::memory_order_relaxed);
            base[b] = at;
            if (at + count > capacity) return;
            std::memcpy(static_cast<void*>(records + at), localRecords,
                        static_cast<std::size_t>(count) * sizeof(CellRecord));
            std::memcpy(cellKey + at, localKeys, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
            std::memcpy(cellFirst + at, localFirst, static_cast<std::size_t>(count) * sizeof(int));

            // The block's cells listed part by part, for the join.
            int tally[CellsData::JoinParts] = {};
            for (int c = 0; c < count; ++c) ++tally[PartOf(HashKey(localKeys[c]))];
            int* starts = partStart + static_cast<std::ptrdiff_t>(b) * (CellsData::JoinParts + 1);
            int next[CellsData::JoinParts];
            int listed = at;
            for (int p = 0; p < CellsData::JoinParts; ++p) {
                starts[p] = next[p] = listed;
                listed += tally[p];
            }
            starts[CellsData::JoinParts] = listed;
            for (int c = 0; c < count; ++c) order[next[PartOf(HashKey(localKeys[c]))]++] = at + c;
        },
        &cells.blockWorkers);
    cells.cellsUsed = taken.load(std::memory_order_relaxed);
    return cells.cellsUsed <= capacity;
}

void BoidSystem::OpenCell(CellRecord& cell, const glm::vec3& q, std::span<const glm::vec3> targets,
                          std::span<const glm::vec3> obstacles) {
    const ClosestPosition target = CalculateIndexOfClosestPosition(targets, q);
    const int targetIndex = target.nearestPositionIndex >= 0 && target.sqDistanceToNearest < TargetRangeSq
                                ? target.nearestPositionIndex
                                : -1;
    const ClosestPosition obstacle = CalculateIndexOfClosestPosition(obstacles, q);
    cell.obstacleSqDistance = obstacle.sqDistanceToNearest;
    cell.target = targetIndex >= 0 ? targets[static_cast<std::size_t>(targetIndex)] : glm::vec3(0.0f);
    cell.targetIndex = targetIndex;
    cell.obstacle = obstacle.nearestPositionIndex >= 0
                        ? obstacles[static_cast<std::size_t>(obstacle.nearestPositionIndex)]
                        : glm::vec3(0.0f);
    cell.obstacleIndex = obstacle.nearestPositionIndex;
}

void BoidSystem::MergeCells(CellsData& cells) {
    const int blocks = static_cast<int>(cells.blockCellsUsed.size());
    constexpr int Parts = CellsData::JoinParts;
    const int* partStart = cells.blockPartStart.data();
    // Each part's table is sized by its own cells, one after the other in one reserved container.
    std::size_t slots = 0;
    for (int p = 0; p < Parts; ++p) {
        int count = 0;
        for (int b = 0; b < blocks; ++b) {
            const int* starts = partStart + static_cast<std::ptrdiff_t>(b) * (Parts + 1);
            count += starts[p + 1] - starts[p];
        }
        cells.joinPartBits[static_cast<std::size_t>(p)] = JoinTableBits(count);
        cells.joinPartOffset[static_cast<std::size_t>(p)] = slots;
        slots += static_cast<std::size_t>(1) << cells.joinPartBits[static_cast<std::size_t>(p)];
    }
    cells.joinTable.resize(slots);

    std::uint32_t* joinTable = cells.joinTable.data();
    const std::size_t* partOffset = cells.joinPartOffset.data();
    const int* partBits = cells.joinPartBits.data();
    const int* order = cells.blockCellOrder.data();
    const std::uint32_t* cellKey = cells.blockCellKeys.data();
    int* home = cells.blockCellHome.data();
    CellRecord* records = cells.cellRecords.data();

    // A key's block cells are all in one part, so the parts join independently. In block order, so a
    // cell's sums are joined in the same order whatever the worker count; its first block cell is its
    // home and holds its lowest fish.
    Jobs::ParallelFor(Parts, 1, [=](int begin, int end) {
        for (int p = begin; p < end; ++p) {
            const int bits = partBits[p];
            std::uint32_t* table = joinTable + partOffset[p];
            std::fill_n(table, static_cast<std::size_t>(1) << bits, 0u);
            const std::uint32_t mask = (1u << bits) - 1;
            for (int b = 0; b < blocks; ++b) {
                const int* starts = partStart + static_cast<std::ptrdiff_t>(b) * (Parts + 1);
                for (int k = starts[p]; k < starts[p + 1]; ++k) {
                    const int c = order[k];
                    const std::uint32_t key = cellKey[c];
                    for (std::uint32_t h = SlotOf(HashKey(key), bits);; h = (h + 1) & mask) {
                        const std::uint32_t entry = table[h];
                        if (entry == 0) {
                            table[h] = static_cast<std::uint32_t>(c) + 1;
                            home[c] = c;
                            break;
                        }
                        const int to = static_cast<int>(entry) - 1;
                        if (cellKey[to] == key) {
                            home[c] = to;
                            // The home's heading row keeps its obstacle distance in w.
                            F4 headings = LoadRow(records[c], 0);
                            headings[3] = 0.0f;
                            StoreRow(records[to], 0, LoadRow(records[to], 0) + headings);
                            StoreRow(records[to], 1, LoadRow(records[to], 1) + LoadRow(records[c], 1));
                            break;
                        }
                    }
                }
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
    _diedPositions->Clear();
    _closestCrowd.Clear();
}

const std::vector<CellsData>& BoidSystem::Cells() {
    for (CellsData& cells : _CellsData) cells.FillMergedContainers();
    return _CellsData;
}

std::size_t BoidSystem::RetainedBytes() const {
    std::size_t bytes = 0;
    for (const CellsData& cells : _CellsData) bytes += cells.Bytes();
    bytes += (_killed.capacity() + _frameKills.capacity()) * sizeof(BoidKilled);
    bytes += _ownCommands.RetainedBytes();
    return bytes;
}

void BoidSystem::Reset() {
    FishKilled.Clear();
    MaxBoidsForPosition.Clear();
    NrOfBoidsAlive = 0;
    NrOfObstacles = 0;
    TimeScale = 1.0f;
}

}  // namespace shark
