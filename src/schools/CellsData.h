#pragma once
// The per-frame containers of one steering partition (n fish, T targets, O obstacles).
//
// The multi-hash map from cell key to fish is built in fixed blocks of fish: each block groups its fish
// by key in a small table of its own, in index order (its "block cells": first fish, count and sums),
// then the blocks' cells with one key are joined in block order into the block cell that came first.
// The lowest index of each cell is its representative, and every sum is added in the same order (index
// order within a block, then block order) whatever the number of workers. The other containers are the
// plain per-fish arrays the steering's jobs read and write.
//
// A slot is refilled every frame; its arrays keep their capacity, so a warmed-up steering frame
// touches no heap. Free() releases everything.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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
    static constexpr int GroupBlock = 2048;  // fish per block of the grouping

    std::vector<int> indicesOfCells;  // per fish: its cell's representative
    // At each cell's representative the cell's sums (x, y and z; w is 0).
    std::vector<glm::vec4> sumOfDirectionsOnCells;
    std::vector<glm::vec4> sumOfPositionsOnCells;
    std::vector<int> nrOfBoidsOnCells;  // valid at each cell's representative
    std::vector<glm::vec3> targetsPositions;
    std::vector<int> closestTargetIndices;
    std::vector<glm::vec3> obstaclesPositions;
    std::vector<int> closestObstacleIndices;
    std::vector<float> closestObstacleSqDistances;
    std::vector<CellRecord> cellRecords;  // valid at each cell's representative

    // Block b's cells at b × GroupBlock onwards, blockCellsUsed[b] of them. Sums are four floats a row,
    // so adding a fish's matrix column is one SIMD operation; only x, y and z count.
    std::vector<int> blockCellsUsed;
    std::vector<std::uint32_t> blockCellKeys;
    std::vector<int> blockCellFirst;  // lowest fish index
    std::vector<int> blockCellCount;
    std::vector<glm::vec4> blockCellHeadings;
    std::vector<glm::vec4> blockCellPositions;
    std::vector<glm::vec4> blockCellOrigins;  // the first fish's position
    std::vector<int> blockCellHome;           // the block cell the cell's sums are joined into
    // Open addressing from key to home block cell: key << 32 | (home + 1), zero when free.
    std::vector<std::uint64_t> joinTable;

    void Resize(int fishCount, int targetCount, int obstacleCount);
    void Free();
    // Heap bytes held (capacities, not lengths).
    std::size_t Bytes() const;
};

}  // namespace shark
