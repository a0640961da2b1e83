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
    indicesOfCells.resize(n);
    sumOfDirectionsOnCells.resize(n);
    sumOfPositionsOnCells.resize(n);
    nrOfBoidsOnCells.resize(n);
    targetsPositions.resize(static_cast<std::size_t>(targetCount));
    closestTargetIndices.resize(n);
    obstaclesPositions.resize(static_cast<std::size_t>(obstacleCount));
    closestObstacleIndices.resize(n);
    closestObstacleSqDistances.resize(n);
    cellRecords.resize(n);
    const std::size_t blocks = (n + GroupBlock - 1) / GroupBlock;
    blockCellsUsed.resize(blocks);
    // Block b's cells start where its fish do, and a block has at most as many cells as fish.
    const std::size_t slots = n;
    blockCellKeys.resize(slots);
    blockCellFirst.resize(slots);
    blockCellCount.resize(slots);
    blockCellHeadings.resize(slots);
    blockCellPositions.resize(slots);
    blockCellOrigins.resize(slots);
    blockCellHome.resize(slots);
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
    Release(blockCellCount);
    Release(blockCellHeadings);
    Release(blockCellPositions);
    Release(blockCellOrigins);
    Release(blockCellHome);
    Release(joinTable);
}

std::size_t CellsData::Bytes() const {
    return CapacityBytes(indicesOfCells) + CapacityBytes(sumOfDirectionsOnCells) +
           CapacityBytes(sumOfPositionsOnCells) + CapacityBytes(nrOfBoidsOnCells) +
           CapacityBytes(targetsPositions) + CapacityBytes(closestTargetIndices) +
           CapacityBytes(obstaclesPositions) + CapacityBytes(closestObstacleIndices) +
           CapacityBytes(closestObstacleSqDistances) + CapacityBytes(cellRecords) +
           CapacityBytes(blockCellsUsed) + CapacityBytes(blockCellKeys) + CapacityBytes(blockCellFirst) +
           CapacityBytes(blockCellCount) + CapacityBytes(blockCellHeadings) +
           CapacityBytes(blockCellPositions) + CapacityBytes(blockCellOrigins) +
           CapacityBytes(blockCellHome) + CapacityBytes(joinTable);
}

}  // namespace shark
