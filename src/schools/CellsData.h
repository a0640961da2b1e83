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

// Everything the move step needs of a fish's cell, written by the merge at the cell's representative:
// one aligned line per cell, read as four 16-byte rows, instead of a load from six arrays per fish.
struct alignas(64) CellRecord {
    glm::vec3 alignment;  // sum of the cell's headings
    float count;          // fish in the cell (exact: far below 2^24)
    glm::vec3 position;   // sum of the cell's positions
    float obstacleSqDistance;
    glm::vec3 target;    // the nearest target in range, zero without one
    int targetIndex;     // -1: none in range
    glm::vec3 obstacle;  // the nearest obstacle, zero without one
    int obstacleIndex;   // -1: none
};
static_assert(sizeof(CellRecord) == 64);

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
    std::vector<CellRecord> cellRecords;  // valid at each cell's representative

    void Resize(int fishCount, int targetCount, int obstacleCount);
    void Free();
    // Heap bytes held (capacities, not lengths).
    std::size_t Bytes() const;
};

}  // namespace shark
