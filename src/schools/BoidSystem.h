#pragma once
// The fish steering. Fish do not look at their neighbours one by one: every frame they are hashed into
// square columns of a grid over the sea plane, each cell's headings and positions are summed once, and
// every fish steers from its own cell's sums. On top of alignment, separation and cohesion come a pull
// back into the fish's home area, height keeping inside a noisy band, attraction to the cell's nearest
// target, flight from the cell's nearest obstacle and a push up from the terrain. The same pass decides
// which fish an obstacle (a shark) eats and which crowded cells sit next to an obstacle. The kills are
// data: each partition's are appended to the frame's list (FrameKills: eater, fish type, place), which
// stays readable until the next frame's steering begins. The listeners get each record as it is
// appended, right after its partition's jobs and before its crowd report, on the main thread.
//
// One independent simulation runs per distinct Boid value (0 is never steered), one after another. Per
// partition the jobs are: copy headings and positions and hash them (fish-parallel), group by key,
// merge each cell (cell-parallel), move (fish-parallel). All sums are added in fish-index order inside a
// cell and all records are drained in fish-index order, so a frame gives the same result on any number
// of workers.
//
// Kills are recorded in the end-of-simulation command buffer of the root group (the fish disappear when
// it plays back); a system running without one plays its own buffer back at the end of its update.

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Notification.h"
#include "platform/ecs/EntityCommandBuffer.h"
#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/ParallelQueue.h"
#include "platform/ecs/System.h"
#include "schools/Boid.h"
#include "schools/BoidKilled.h"
#include "schools/CellsData.h"
#include "schools/ClosestCrowd.h"
#include "schools/ClosestPosition.h"
#include "schools/MaxBoids.h"

namespace shark {

class ECSFlockSettings;
class EndSimulationEntityCommandBufferSystem;

// What MoveBoids needs from the settings and the controller, copied once per frame.
struct MoveBoidsParams {
    float separationWeight = 1.0f;
    float alignmentWeight = 1.0f;
    float cohesionWeight = 1.0f;
    float maintainYWeight = 1.0f;
    float moveSpeed = 90.0f;
    float yLength = 5.0f;
    float perlinNoiseScale = 0.01f;
    float sphereBoundarySize = 50.0f;
    float sphereBoundaryWeight = 1.0f;
    float goToTargetsWeight = 1.0f;
    float startAvoidingObstacleAtDistance = 100.0f;
    float avoidObstaclesWeight = 1.0f;
    float avoidXZwhileHeightBiggerThan = 100.0f;
    float avoidXZwhileHeightBiggerFade = 20.0f;
    float obstacleKillRadius = 1.0f;
    float distanceToAvoidTerrain = 20.0f;
    float avoidTerrainWeight = 10.0f;
    float cellSize = 8.0f;
    float dt = 0.0f;
    float terrainY = 0.0f;
    int obstacleCheck = 0;

    static MoveBoidsParams From(const ECSFlockSettings& settings);
};

class BoidSystem final : public SystemBase {
public:
    static constexpr float TargetRangeSq = 900.0f;  // 30 units
    // Kills (and their destroy commands) each worker's stream holds, and the frame's merge list, before
    // they grow: a bite takes a handful of fish a frame, and a frame that takes more grows them once;
    // after a long stretch of frames far below, the room goes back.
    static constexpr std::size_t PerStreamRecords = 256;
    static constexpr std::size_t MergedRecords = 4096;

    // Each kill of FrameKills as it is appended. The game's effects of a kill come at this point and in
    // this order, every listener on one kill before the next: the player's bite and the hunters' crowd
    // chase draw from one random stream, and a bite may pause the game or end a spawn point's school
    // for the kills after it.
    static inline Notification<const BoidKilled&> FishKilled;
    static inline Notification<int, glm::vec3, glm::vec3> MaxBoidsForPosition;
    static inline int NrOfBoidsAlive = 0;
    static inline int NrOfObstacles = 0;
    static inline float TimeScale = 1.0f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // The cell key of a fish at p of fish type k; single precision throughout, as the grid is defined.
    static int CellKey(const glm::vec3& p, int type, const glm::vec3& positionOffsetVary, float cellRadius);
    // Linear scan; a strictly smaller distance wins, so ties keep the lower index.
    static ClosestPosition CalculateIndexOfClosestPosition(std::span<const glm::vec3> positions,
                                                           const glm::vec3& position);
    // floor for every float (integral and non-finite values come back unchanged) without a library call.
    static float Floor(float x) {
        if (!(std::fabs(x) < 8388608.0f)) return x;
        const float t = static_cast<float>(static_cast<int>(x));
        return t > x ? t - 1.0f : t;
    }

    int ObstacleCheck() const { return _obstacleCheck; }
    // This frame's kills so far, partition by partition in fish-index order: what FishKilled handed out.
    std::span<const BoidKilled> FrameKills() const { return _frameKills; }
    // This frame's containers, the merged ones filled in on first use.
    const std::vector<CellsData>& Cells();
    // Heap bytes of the retained containers and scratch, for memory budgets.
    std::size_t RetainedBytes() const;

    static void Reset();

private:
    void EnsureQueries();
    void SteerPartition(int slot, const Boid& value, const MoveBoidsParams& frame, float cellRadius,
                        const glm::vec3& offset, EntityCommandBuffer& commands);
    void ReserveRecords(std::size_t fishCount);
    // Once a frame after the jobs: containers of partitions gone for a while are freed, and those far
    // above what the frames use shrink (CellsData::ReleaseSpare, the kill records).
    void ReleaseSpare(std::size_t partitions);
    // Grouping by cell key: each block of fish on its own, then the blocks' cells joined by key into
    // each cell's home record. False when the cells' pool was too small (cellsUsed says how many).
    bool GroupBlocks(CellsData& cells, const glm::vec3& offset, float cellRadius);
    void MergeCells(CellsData& cells);
    // A new block cell's nearest target (in range) and obstacle, from its first fish's position q.
    static void OpenCell(CellRecord& cell, const glm::vec3& q, std::span<const glm::vec3> targets,
                         std::span<const glm::vec3> obstacles);
    void ReportCrowds(float startAvoidingObstacleAtDistance);
    void FreeCells();

    EntityQuery _boids;
    EntityQuery _targets;
    EntityQuery _obstacles;
    std::vector<Boid> UniqueTypes;
    std::vector<CellsData> _CellsData;
    int _obstacleCheck = 0;

    EntityCommandBuffer _ownCommands;  // used only without an end-of-simulation buffer in the root group
    // Made anew when it shrinks (a drained queue holds nothing to keep).
    std::optional<ParallelQueue<BoidKilled>> _diedPositions{std::in_place};
    // The most kills one partition had in a frame since the queue was made, and in this frame; the
    // count of frames in a row with far fewer than that most.
    std::size_t _killsPeak = 0;
    std::size_t _killsThisFrame = 0;
    int _killSparseCalls = 0;
    ClosestCrowd _closestCrowd;
    std::vector<BoidKilled> _killed;  // one partition's, as drained
    // The frame's, eaters filled in. Not reserved: it grows with the kills a frame really has and keeps
    // that room (cleared, not freed, each frame; freed with the kill lists after a long quiet stretch).
    std::vector<BoidKilled> _frameKills;
    std::vector<Entity> _scratchObstacleEntities;
    std::vector<glm::vec3> _scratchTargets;
    std::vector<glm::vec3> _scratchObstacles;
    bool _warnedNoSettings = false;  // for the present stretch of fish without settings to steer them
};

}  // namespace shark
