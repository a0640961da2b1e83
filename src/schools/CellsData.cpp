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
    hashMapBlockIndexWithBoidsIndex.resize(n);
    sortScratch.resize(n);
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
}

void CellsData::Free() {
    Release(hashMapBlockIndexWithBoidsIndex);
    Release(sortScratch);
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
}

std::size_t CellsData::Bytes() const {
    return CapacityBytes(hashMapBlockIndexWithBoidsIndex) + CapacityBytes(sortScratch) +
           CapacityBytes(indicesOfCells) + CapacityBytes(sumOfDirectionsOnCells) +
           CapacityBytes(sumOfPositionsOnCells) + CapacityBytes(nrOfBoidsOnCells) +
           CapacityBytes(targetsPositions) + CapacityBytes(closestTargetIndices) +
           CapacityBytes(obstaclesPositions) + CapacityBytes(closestObstacleIndices) +
           CapacityBytes(closestObstacleSqDistances) + CapacityBytes(cellRecords);
}

}  // namespace shark
