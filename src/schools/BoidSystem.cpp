#include "schools/BoidSystem.h"

#include <algorithm>
#include <cmath>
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

// The key sort works in blocks: enough of them for every worker, few enough that the serial offset
// pass over (blocks × buckets) stays small. The sorted result does not depend on the block size.
constexpr int MinSortBlock = 4096;
constexpr int MaxSortBlocks = 64;
constexpr int MaxDigitBits = 11;
constexpr int BucketBatch = 256;

inline std::uint32_t KeyBits(std::uint64_t pair) {
    return static_cast<std::uint32_t>(pair >> 32);
}
inline int IndexBits(std::uint64_t pair) {
    return static_cast<int>(static_cast<std::uint32_t>(pair));
}

constexpr int HashLanes = 4;
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

inline F4 Splat(float v) {
    return F4{v, v, v, v};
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

    // Copy headings and positions, hash, and fill the counts with 1 in one pass over the fish.
    {
        glm::vec3* headings = cells.sumOfDirectionsOnCells.data();
        glm::vec3* positions = cells.sumOfPositionsOnCells.data();
        int* counts = cells.nrOfBoidsOnCells.data();
        std::uint64_t* pairs = cells.hashMapBlockIndexWithBoidsIndex.data();
        _boids.ParallelForChunks(FishBatchSize, [=](const ChunkView& chunk) {
            const auto transforms = chunk.Read<LocalToWorld>();
            const auto groups = chunk.Read<BoidGroup>();
            const int first = chunk.FirstIndex();
            const int count = chunk.Count();
            int row = 0;
            // Four keys at a time with the same single-precision steps as CellKey, so a fish's key does
            // not depend on where its run starts.
            for (; row + HashLanes <= count; row += HashLanes) {
                F4 px, pz, type;
                for (int l = 0; l < HashLanes; ++l) {
                    const LocalToWorld& t = transforms[static_cast<std::size_t>(row + l)];
                    const int i = first + row + l;
                    const glm::vec3 p = t.Position();
                    headings[i] = t.Forward();
                    positions[i] = p;
                    counts[i] = 1;
                    px[l] = p.x, pz[l] = p.z;
                    type[l] = static_cast<float>(groups[static_cast<std::size_t>(row + l)].type);
                }
                const I4 keys = CellKey4(px, pz, type, offset, cellRadius);
                for (int l = 0; l < HashLanes; ++l) {
                    const auto key = static_cast<std::uint32_t>(keys[l]) ^ 0x80000000u;
                    const int i = first + row + l;
                    pairs[i] = (static_cast<std::uint64_t>(key) << 32) | static_cast<std::uint32_t>(i);
                }
            }
            for (; row < count; ++row) {
                const LocalToWorld& t = transforms[static_cast<std::size_t>(row)];
                const int i = first + row;
                const glm::vec3 p = t.Position();
                headings[i] = t.Forward();
                positions[i] = p;
                counts[i] = 1;
                // Flipping the sign bit keeps the order of signed keys in unsigned form.
                const auto key = static_cast<std::uint32_t>(CellKey(
                                     p, groups[static_cast<std::size_t>(row)].type, offset, cellRadius)) ^
                                 0x80000000u;
                pairs[i] = (static_cast<std::uint64_t>(key) << 32) | static_cast<std::uint32_t>(i);
            }
        });
    }

    GroupByKey(cells, n);
    MergeCells(cells, n);

    MoveBoidsJob move(commands.AsParallelWriter(), _diedPositions.AsWriter(), _maxBoids.AsWriter());
    move.cellIndices = cells.indicesOfCells.data();
    move.cells = cells.cellRecords.data();
    move.params = &frame;
    _boids.ParallelForChunks(FishBatchSize, [&move](const ChunkView& chunk) { move.Execute(chunk); });
}

void BoidSystem::ReserveRecords(std::size_t fishCount) {
    // A frame records at most one kill and one crowd report per fish; with that much room on the main
    // thread and a fixed floor per worker stream, fish dying in a warm game do not touch the heap.
    const std::size_t perStream = std::min<std::size_t>(fishCount, PerStreamRecords);
    _diedPositions.Reserve(perStream, fishCount);
    _maxBoids.Reserve(perStream, fishCount);
    _killed.reserve(fishCount);
    _crowds.reserve(fishCount);
}

void BoidSystem::GroupByKey(CellsData& cells, int n) {
    std::uint64_t* src = cells.hashMapBlockIndexWithBoidsIndex.data();
    std::uint64_t* dst = cells.sortScratch.data();
    const int SortBlock = std::max(MinSortBlock, (n + MaxSortBlocks - 1) / MaxSortBlocks);
    const int blocks = (n + SortBlock - 1) / SortBlock;

    // Key range: only the bits that differ need sorting.
    _blockMin.resize(static_cast<std::size_t>(blocks));
    _blockMax.resize(static_cast<std::size_t>(blocks));
    Jobs::ParallelFor(blocks, 1, [&](int begin, int end) {
        for (int b = begin; b < end; ++b) {
            const int first = b * SortBlock;
            const int last = std::min(n, first + SortBlock);
            std::uint32_t lo = UINT32_MAX;
            std::uint32_t hi = 0;
            for (int s = first; s < last; ++s) {
                const std::uint32_t key = KeyBits(src[s]);
                lo = std::min(lo, key);
                hi = std::max(hi, key);
            }
            _blockMin[static_cast<std::size_t>(b)] = lo;
            _blockMax[static_cast<std::size_t>(b)] = hi;
        }
    });
    const std::uint32_t lo = *std::min_element(_blockMin.begin(), _blockMin.end());
    const std::uint32_t hi = *std::max_element(_blockMax.begin(), _blockMax.end());
    const std::uint32_t range = hi - lo;
    int bits = 0;
    while (bits < 32 && (range >> bits) != 0) ++bits;
    if (bits == 0) return;  // one key: already grouped, indices ascending
    const int passes = (bits + MaxDigitBits - 1) / MaxDigitBits;
    const int digitBits = (bits + passes - 1) / passes;
    const int buckets = 1 << digitBits;
    const std::uint32_t mask = static_cast<std::uint32_t>(buckets - 1);
    _histograms.resize(static_cast<std::size_t>(blocks) * static_cast<std::size_t>(buckets));
    _bucketTotals.resize(static_cast<std::size_t>(buckets));

    // Stable least-significant-digit radix sort: within a key the fish indices stay ascending, which
    // makes the lowest index of each cell its representative.
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = pass * digitBits;
        std::uint32_t* hist = _histograms.data();
        Jobs::ParallelFor(blocks, 1, [&](int begin, int end) {
            for (int b = begin; b < end; ++b) {
                std::uint32_t* h = hist + static_cast<std::size_t>(b) * buckets;
                std::fill(h, h + buckets, 0u);
                const int first = b * SortBlock;
                const int last = std::min(n, first + SortBlock);
                for (int s = first; s < last; ++s) ++h[((KeyBits(src[s]) - lo) >> shift) & mask];
            }
        });
        // Exclusive offsets, bucket-major then block, so each block scatters into its own ranges. Each
        // worker takes a range of buckets and walks the blocks' rows in order, so memory is read in runs.
        std::uint32_t* totals = _bucketTotals.data();
        Jobs::ParallelFor(buckets, BucketBatch, [&](int lo, int hi) {
            std::fill(totals + lo, totals + hi, 0u);
            for (int b = 0; b < blocks; ++b) {
                const std::uint32_t* h = hist + static_cast<std::size_t>(b) * buckets;
                for (int bucket = lo; bucket < hi; ++bucket) totals[bucket] += h[bucket];
            }
        });
        std::uint32_t running = 0;
        for (int bucket = 0; bucket < buckets; ++bucket) {
            const std::uint32_t count = totals[bucket];
            totals[bucket] = running;
            running += count;
        }
        Jobs::ParallelFor(buckets, BucketBatch, [&](int lo, int hi) {
            for (int b = 0; b < blocks; ++b) {
                std::uint32_t* h = hist + static_cast<std::size_t>(b) * buckets;
                for (int bucket = lo; bucket < hi; ++bucket) {
                    const std::uint32_t count = h[bucket];
                    h[bucket] = totals[bucket];
                    totals[bucket] += count;
                }
            }
        });
        Jobs::ParallelFor(blocks, 1, [&](int begin, int end) {
            for (int b = begin; b < end; ++b) {
                std::uint32_t* h = hist + static_cast<std::size_t>(b) * buckets;
                const int first = b * SortBlock;
                const int last = std::min(n, first + SortBlock);
                for (int s = first; s < last; ++s) {
                    const std::uint64_t v = src[s];
                    dst[h[((KeyBits(v) - lo) >> shift) & mask]++] = v;
                }
            }
        });
        std::swap(src, dst);
    }
    if (src != cells.hashMapBlockIndexWithBoidsIndex.data()) {
        cells.hashMapBlockIndexWithBoidsIndex.swap(cells.sortScratch);
    }
}

void BoidSystem::MergeCells(CellsData& cells, int n) {
    const std::uint64_t* sorted = cells.hashMapBlockIndexWithBoidsIndex.data();
    int* indicesOfCells = cells.indicesOfCells.data();
    glm::vec3* cellAlignment = cells.sumOfDirectionsOnCells.data();
    glm::vec3* cellPositions = cells.sumOfPositionsOnCells.data();
    int* cellCount = cells.nrOfBoidsOnCells.data();
    const std::span<const glm::vec3> targets(cells.targetsPositions);
    const std::span<const glm::vec3> obstacles(cells.obstaclesPositions);
    int* closestTargetIndexToCells = cells.closestTargetIndices.data();
    int* closestObstacleIndexToCells = cells.closestObstacleIndices.data();
    float* closestObstacleSqDistanceToCells = cells.closestObstacleSqDistances.data();
    CellRecord* records = cells.cellRecords.data();

    // A range handles every cell whose first entry lies inside it, running past its end if need be, so
    // each cell is merged by exactly one worker, in index order.
    // The sorted entries jump between schools from cell to cell; fetching the sums of the entries a
    // little ahead hides most of those misses.
    constexpr int MergeAhead = 32;
    Jobs::ParallelFor(n, MergeBatchSize * 16, [=](int begin, int end) {
        const auto PrefetchFish = [=](int ahead) {
            if (ahead < n) {
                const int j = IndexBits(sorted[ahead]);
                __builtin_prefetch(cellAlignment + j);
                __builtin_prefetch(cellPositions + j);
                __builtin_prefetch(indicesOfCells + j, 1);
            }
        };
        int s = begin;
        while (s > 0 && s < end && KeyBits(sorted[s]) == KeyBits(sorted[s - 1])) ++s;
        while (s < end) {
            const std::uint32_t key = KeyBits(sorted[s]);
            const int i = IndexBits(sorted[s]);
            PrefetchFish(s + MergeAhead);
            __builtin_prefetch(records + i, 1);
            indicesOfCells[i] = i;
            const glm::vec3 q = cellPositions[i] / static_cast<float>(cellCount[i]);
            const ClosestPosition target = CalculateIndexOfClosestPosition(targets, q);
            closestTargetIndexToCells[i] =
                target.nearestPositionIndex >= 0 && target.sqDistanceToNearest < TargetRangeSq
                    ? target.nearestPositionIndex
                    : -1;
            const ClosestPosition obstacle = CalculateIndexOfClosestPosition(obstacles, q);
            closestObstacleIndexToCells[i] = obstacle.nearestPositionIndex;
            closestObstacleSqDistanceToCells[i] = obstacle.sqDistanceToNearest;

            int count = cellCount[i];
            glm::vec3 alignment = cellAlignment[i];
            glm::vec3 position = cellPositions[i];
            ++s;
            for (; s < n && KeyBits(sorted[s]) == key; ++s) {
                const int j = IndexBits(sorted[s]);
                PrefetchFish(s + MergeAhead);
                count += 1;
                alignment += cellAlignment[j];
                position += cellPositions[j];
                indicesOfCells[j] = i;
            }
            cellCount[i] = count;
            cellAlignment[i] = alignment;
            cellPositions[i] = position;
            const int targetIndex = closestTargetIndexToCells[i];
            records[i] = CellRecord{
                alignment,
                static_cast<float>(count),
                position,
                obstacle.sqDistanceToNearest,
                targetIndex >= 0 ? targets[static_cast<std::size_t>(targetIndex)] : glm::vec3(0.0f),
                targetIndex,
                obstacle.nearestPositionIndex >= 0
                    ? obstacles[static_cast<std::size_t>(obstacle.nearestPositionIndex)]
                    : glm::vec3(0.0f),
                obstacle.nearestPositionIndex,
            };
        }
    });
}

void BoidSystem::ReportCrowds(float startAvoidingObstacleAtDistance) {
    _maxBoids.Drain(_crowds);
    if (_crowds.empty()) return;
    const MaxBoids* best = nullptr;
    float bestD = startAvoidingObstacleAtDistance * startAvoidingObstacleAtDistance;
    for (const MaxBoids& record : _crowds) {
        const glm::vec3 d = record.pos - record.opos;
        const float sq = glm::dot(d, d);
        if (sq < bestD) {
            best = &record;
            bestD = sq;
        }
    }
    if (best && best->num > 0 && !MaxBoidsForPosition.Empty()) {
        const MaxBoids raised = *best;
        MaxBoidsForPosition.Raise(raised.num, raised.pos, raised.opos);
    }
}

void BoidSystem::FreeCells() {
    for (CellsData& cells : _CellsData) cells.Free();
    _CellsData.clear();
}

void BoidSystem::OnDestroy() {
    FreeCells();
    _ownCommands.Clear();
    _diedPositions.Clear();
    _maxBoids.Clear();
}

std::size_t BoidSystem::RetainedBytes() const {
    std::size_t bytes = 0;
    for (const CellsData& cells : _CellsData) bytes += cells.Bytes();
    bytes += _histograms.capacity() * sizeof(std::uint32_t);
    bytes += _killed.capacity() * sizeof(BoidKilled) + _crowds.capacity() * sizeof(MaxBoids);
    bytes += (_blockMin.capacity() + _blockMax.capacity() + _bucketTotals.capacity()) * sizeof(std::uint32_t);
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
