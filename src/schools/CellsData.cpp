#include "schools/CellsData.h"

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
}  // namespace

void CellsData::Resize(int fishCount, int targetCount, int obstacleCount) {
    const auto n = static_cast<std::size_t>(fishCount);
    // The merged per-fish containers are sized when they are asked for: a frame never reads them, and
    // sized here they would hold 52 bytes a fish for nothing.
    targetsPositions.resize(static_cast<std::size_t>(targetCount));
    obstaclesPositions.resize(static_cast<std::size_t>(obstacleCount));
    cellRecords.resize(n);
    blockSize = BlockSizeFor(fishCount);
    const std::size_t blocks =
        (n + static_cast<std::size_t>(blockSize) - 1) / static_cast<std::size_t>(blockSize);
    blockCellsUsed.resize(blocks);
    // Block b's cells start where its fish do, and a block has at most as many cells as fish.
    const std::size_t slots = n;
    blockCellKeys.resize(slots);
    blockCellFirst.resize(slots);
    blockCellHome.resize(slots);
    fishCells.resize(n);
    blockCellOrder.resize(slots);
    blockPartStart.resize(blocks * (JoinParts + 1));
    // A part with c cells has a table of the least power of two of at least 2c slots (two at least),
    // under 4c + 2: room for the most the fish can need, so the tables never grow in play.
    joinTable.reserve(4 * n + 2 * JoinParts);
    joinPartOffset.resize(JoinParts);
    joinPartBits.resize(JoinParts);
    mergedContainersFilled = false;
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
        const auto home = static_cast<std::size_t>(blockCellHome[static_cast<std::size_t>(fishCells[i])]);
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
    Release(blockCellKeys);
    Release(blockCellFirst);
    Release(blockCellHome);
    Release(fishCells);
    Release(blockCellOrder);
    Release(blockPartStart);
    Release(joinTable);
    Release(joinPartOffset);
    Release(joinPartBits);
}

std::size_t CellsData::Bytes() const {
    return CapacityBytes(indicesOfCells) + CapacityBytes(sumOfDirectionsOnCells) +
           CapacityBytes(sumOfPositionsOnCells) + CapacityBytes(nrOfBoidsOnCells) +
           CapacityBytes(targetsPositions) + CapacityBytes(closestTargetIndices) +
           CapacityBytes(obstaclesPositions) + CapacityBytes(closestObstacleIndices) +
           CapacityBytes(closestObstacleSqDistances) + CapacityBytes(cellRecords) +
           CapacityBytes(blockCellsUsed) + CapacityBytes(blockCellKeys) + CapacityBytes(blockCellFirst) +

           CapacityBytes(blockCellHome) + CapacityBytes(fishCells) + CapacityBytes(blockCellOrder) +
           CapacityBytes(blockPartStart) + CapacityBytes(joinTable) + CapacityBytes(joinPartOffset) +
           CapacityBytes(joinPartBits);
}

}  // namespace shark
