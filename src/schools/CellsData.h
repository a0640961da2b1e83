#pragma once
// The per-frame containers of one steering partition (n fish, T targets, O obstacles).
//
// The multi-hash map from cell key to fish index is kept as (key, index) pairs sorted by key: equal keys
// sit next to each other with their indices ascending, so each cell is one contiguous run whose first
// entry is the representative, and the sums are always added in the same order whatever the number of
// workers. The other containers are the plain per-fish arrays the steering's jobs read and write.
//
// A slot is refilled every frame; its arrays keep their capacity, so a warmed-up steering frame
// touches no heap. Free() releases everything.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace shark {

struct CellsData {
    std::vector<std::uint64_t> hashMapBlockIndexWithBoidsIndex;  // (key - minimum key) << 32 | fish index
    std::vector<std::uint64_t> sortScratch;
    std::vector<int> indicesOfCells;
    std::vector<glm::vec3> sumOfDirectionsOnCells;
    std::vector<glm::vec3> sumOfPositionsOnCells;
    std::vector<int> nrOfBoidsOnCells;
    std::vector<glm::vec3> targetsPositions;
    std::vector<int> closestTargetIndices;
    std::vector<glm::vec3> obstaclesPositions;
    std::vector<int> closestObstacleIndices;
    std::vector<float> closestObstacleSqDistances;

    void Resize(int fishCount, int targetCount, int obstacleCount);
    void Free();
    // Heap bytes held (capacities, not lengths).
    std::size_t Bytes() const;
};

}  // namespace shark
