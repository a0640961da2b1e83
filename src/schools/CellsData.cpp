#include "schools/CellsData.h"

#include <algorithm>

namespace shark {

namespace {
template <typename T>
std::size_t CapacityBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}
template <typename T>
void Release(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

// Exactly `size` elements in room for `capacity`, contents not kept: growing does not copy the old
// elements, and shrinking gives the old block back.
template <typename T>
void Recapacity(std::vector<T>& v, std::size_t size, std::size_t capacity) {
    std::vector<T> fresh;
    fresh.reserve(capacity);
    fresh.resize(size);
    v.swap(fresh);
}
// Fish arrays are sized on each frame's count; the pool's smallest size.
constexpr std::size_t MinFishRoom = 1024;
constexpr int MinPoolCells = 256;
}  // namespace

void CellsData::Resize(int fishCount, int targetCount, int obstacleCount) {
    const auto n = static_cast<std::size_t>(fishCount);
    // The merged per-fish containers are sized when they are asked for: a frame never reads them, and
    // sized here they would hold 52 bytes a fish for nothing.
    targetsPositions.resize(static_cast<std::size_t>(targetCount));
    obstaclesPositions.resize(static_cast<std::size_t>(obstacleCount));
    blockSize = BlockSizeFor(fishCount);
    const std::size_t blocks =
        (n + static_cast<std::size_t>(blockSize) - 1) / static_cast<std::size_t>(blockSize);
    blockCellsUsed.resize(blocks);
    blockCellBase.resize(blocks);
    fishCells.resize(n);
    blockPartStart.resize(blocks * (JoinParts + 1));
    joinPartOffset.resize(JoinParts);
    joinPartBits.resize(JoinParts);
    cellsUsed = 0;
    mergedContainersFilled = false;
}

namespace {
// The pool's room for `cells` cells among `fish` fish: twice the cells, so a count that creeps up does
// not reallocate every few frames, and a quarter of the fish at least, which fish spreading out over
// their home areas rarely pass; never more than the fish, who fill at most one cell each.
int PoolRoom(int cells, int fish) {
    return std::max(cells, std::min(fish, std::max({2 * cells, fish / 4, MinPoolCells})));
}
}  // namespace

void CellsData::ReserveCells(int cells) {
    if (cells <= cellCapacity) return;
    const int room = PoolRoom(cells, static_cast<int>(fishCells.size()));
    const auto slots = static_cast<std::size_t>(room);
    Recapacity(cellRecords, slots, slots);
    Recapacity(blockCellKeys, slots, slots);
    Recapacity(blockCellFirst, slots, slots);
    Recapacity(blockCellHome, slots, slots);
    Recapacity(blockCellOrder, slots, slots);
    // A part with c cells has a table of the least power of two of at least 2c slots (two at least),
    // under 4c + 2: room for every cell the pool holds, so the tables never grow in play.
    std::vector<std::uint32_t>().swap(joinTable);
    joinTable.reserve(4 * slots + 2 * JoinParts);
    cellCapacity = room;
}

bool CellsData::ReleaseSpare(int patience) {
    const std::size_t n = fishCells.size();
    const auto sparsePool = [&](int cells) {
        return cellCapacity > PoolRoom(cells, static_cast<int>(n)) && cells < cellCapacity / 4;
    };
    const auto sparseFish = [&](std::size_t fish) {
        return fishCells.capacity() > MinFishRoom && fish < fishCells.capacity() / 4;
    };
    if (!sparsePool(cellsUsed) && !sparseFish(n)) {
        sparseCalls = 0;
        stretchCells = 0;
        stretchFish = 0;
        return false;
    }
    // What the stretch needed at most is kept, so its busiest frame would not have to grow again.
    stretchCells = std::max(stretchCells, cellsUsed);
    stretchFish = std::max(stretchFish, n);
    if (++sparseCalls < patience) return false;
    const int cells = stretchCells;
    const std::size_t fish = stretchFish;
    sparseCalls = 0;
    stretchCells = 0;
    stretchFish = 0;
    const bool pool = sparsePool(cells);
    const bool fishRoom = sparseFish(fish);
    if (!pool && !fishRoom) return false;
    if (pool) {
        // Emptied between frames: the next frame fills the pool from scratch.
        cellCapacity = 0;
        ReserveCells(std::max(cells, 1));
        cellsUsed = 0;
    }
    if (fishRoom) {
        Recapacity(fishCells, n, std::max(2 * fish, MinFishRoom));
        const std::size_t blocks = blockCellsUsed.size();
        Recapacity(blockCellsUsed, blocks, blocks);
        Recapacity(blockCellBase, blocks, blocks);
        Recapacity(blockPartStart, blockPartStart.size(), blockPartStart.size());
        mergedContainersFilled = false;
    }
    // The merged containers are only for inspection; they come back when asked for.
    Release(indicesOfCells);
    Release(sumOfDirectionsOnCells);
    Release(sumOfPositionsOnCells);
    Release(nrOfBoidsOnCells);
    Release(closestTargetIndices);
    Release(closestObstacleIndices);
    Release(closestObstacleSqDistances);
    return true;
}

void CellsData::FillMergedContainers() {
    if (mergedContainersFilled) return;
    mergedContainersFilled = true;
    const std::size_t n = fishCells.size();
    indicesOfCells.resize(n);
    sumOfDirectionsOnCells.resize(n);
    sumOfPositionsOnCells.resize(n);
    nrOfBoidsOnCells.resize(n);
    closestTargetIndices.resize(n);
    closestObstacleIndices.resize(n);
    closestObstacleSqDistances.resize(n);
    for (std::size_t i = 0; i < fishCells.size(); ++i) {
        const auto home = static_cast<std::size_t>(
            blockCellHome[static_cast<std::size_t>(BlockCellOf(static_cast<int>(i)))]);
        const int representative = blockCellFirst[home];
        indicesOfCells[i] = representative;
        if (static_cast<std::size_t>(representative) != i) continue;
        const CellRecord& cell = cellRecords[home];
        sumOfDirectionsOnCells[i] = glm::vec4(cell.alignment, 0.0f);
        sumOfPositionsOnCells[i] = glm::vec4(cell.position, 0.0f);
        nrOfBoidsOnCells[i] = static_cast<int>(cell.count);
        closestTargetIndices[i] = cell.targetIndex;
        closestObstacleIndices[i] = cell.obstacleIndex;
        closestObstacleSqDistances[i] = cell.obstacleSqDistance;
    }
}

void CellsData::Free() {
    Release(indicesOfCells);
    Release(sumOfDirectionsOnCells);
    Release(sumOfPositionsOnCells);
    Release(nrOfBoidsOnCells);
    Release(targetsPositions);
    Release(closestTargetIndices);
    Release(obstaclesPositions);
    Release(closestObstacleIndices);
    Release(closestObstacleSqDistances);
    Release(cellRecords);
    Release(blockCellsUsed);
    Release(blockCellBase);
    Release(blockCellKeys);
    Release(blockCellFirst);
    Release(blockCellHome);
    Release(fishCells);
    Release(blockCellOrder);
    Release(blockPartStart);
    Release(joinTable);
    Release(joinPartOffset);
    Release(joinPartBits);
    cellCapacity = 0;
    cellsUsed = 0;
    sparseCalls = 0;
    stretchCells = 0;
    stretchFish = 0;
    mergedContainersFilled = false;
}

std::size_t CellsData::Bytes() const {
    return CapacityBytes(indicesOfCells) + CapacityBytes(sumOfDirectionsOnCells) +
           CapacityBytes(sumOfPositionsOnCells) + CapacityBytes(nrOfBoidsOnCells) +
           CapacityBytes(targetsPositions) + CapacityBytes(closestTargetIndices) +
           CapacityBytes(obstaclesPositions) + CapacityBytes(closestObstacleIndices) +
           CapacityBytes(closestObstacleSqDistances) + CapacityBytes(cellRecords) +
           CapacityBytes(blockCellsUsed) + CapacityBytes(blockCellBase) + CapacityBytes(blockCellKeys) +
           CapacityBytes(blockCellFirst) + CapacityBytes(blockCellHome) + CapacityBytes(fishCells) +
           CapacityBytes(blockCellOrder) + CapacityBytes(blockPartStart) + CapacityBytes(joinTable) +
           CapacityBytes(joinPartOffset) + CapacityBytes(joinPartBits);
}

}  // namespace shark
