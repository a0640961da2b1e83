#pragma once
// The per-frame containers of one steering partition (n fish, T targets, O obstacles).
//
// The multi-hash map from cell key to fish is built in fixed blocks of fish: each block groups its fish
// by key in a small table of its own, in index order (its "block cells": key, first fish and sums),
// then the blocks' cells with one key are joined in block order into the block cell that came first,
// the cell's home. The lowest index of each cell is its representative, and every sum is added in the
// same order (index order within a block, then block order) whatever the number of workers. The join
// runs in independent parts by key hash.
//
// The move step reads a fish's cell from its home's record. The per-fish and per-representative
// containers (indicesOfCells and the merged sums, counts and nearest positions) are sized and written
// from the records when they are asked for (FillMergedContainers), not in the frame: nothing in the frame
// reads them, writing them is as much memory traffic as a pass over the fish, and holding them would
// cost 52 bytes a fish.
//
// Fish gather in far fewer cells than there are fish, so the block cells are stored per cell, not per
// fish: a block groups into its worker's own table, then takes the room for its cells from one shared
// pool (blockCellBase) and copies them there. Where a block's cells land depends on the workers' timing,
// but nothing reads that order: the join goes by block and key, so every sum is the same. A fish keeps
// only its cell's index within its block, two bytes. The pool grows to what a frame needs (a frame that
// finds it too small groups once more after it grew) and gives room back after a long stretch far below
// it (ReleaseSpare), never while the size merely wobbles.
//
// A slot is refilled every frame; its arrays keep their capacity, so a warmed-up steering frame
// touches no heap. Free() releases everything.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/ecs/Jobs.h"

namespace shark {

// A block cell: one aligned line, read by the move step as four 16-byte rows. The grouping fills the
// sums and the nearest target and obstacle of the block cell's first fish; the join adds a key's later
// block cells into its home, whose first fish is the cell's representative.
struct alignas(64) CellRecord {
    glm::vec3 alignment;       // sum of the cell's headings
    float obstacleSqDistance;  // from the representative to the nearest obstacle
    glm::vec3 position;        // sum of the cell's positions
    float count;               // fish in the cell, summed as one per fish (exact far below 2^24)
    glm::vec3 target;          // the nearest target in range, zero without one
    int targetIndex;           // -1: none in range
    glm::vec3 obstacle;        // the nearest obstacle, zero without one
    int obstacleIndex;         // -1: none
};
static_assert(sizeof(CellRecord) == 64);

struct CellsData {
    // Fish per block of the grouping: a power of two from MinGroupBlock up to GroupBlock, so that a
    // partition has enough blocks to share among the workers (BlockSizeFor). It depends only on the
    // fish count, so the sums' order does not depend on the worker count.
    static constexpr int GroupBlock = 2048;
    static constexpr int MinGroupBlock = 256;
    static constexpr int BlocksWanted = 48;
    static int BlockSizeFor(int fishCount) {
        int size = MinGroupBlock;
        while (size < GroupBlock && size * BlocksWanted < fishCount) size *= 2;
        return size;
    }
    int blockSize = GroupBlock;  // this frame's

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

    // Block b's cells at blockCellBase[b] onwards in the pool, blockCellsUsed[b] of them.
    std::vector<int> blockCellsUsed;
    std::vector<int> blockCellBase;
    int cellsUsed = 0;  // in the pool this frame
    // The pool, cellCapacity block cells (its arrays are sized together).
    int cellCapacity = 0;
    std::vector<CellRecord> cellRecords;  // per block cell; complete at each home
    std::vector<std::uint32_t> blockCellKeys;
    std::vector<int> blockCellFirst;  // lowest fish index
    std::vector<int> blockCellHome;   // the block cell the cell's sums are joined into
    // Per fish: its block cell's index within its block (a block holds at most GroupBlock fish).
    std::vector<std::uint16_t> fishCells;
    int BlockCellOf(int fish) const {
        return blockCellBase[static_cast<std::size_t>(fish / blockSize)] +
               fishCells[static_cast<std::size_t>(fish)];
    }

    // Keys are joined in JoinParts independent parts by key hash. Each block lists its cells part by
    // part in the pool's order array: part p of block b is
    // blockCellOrder[blockPartStart[b × (JoinParts + 1) + p] .. p + 1).
    static constexpr int JoinPartBits = 5;
    static constexpr int JoinParts = 1 << JoinPartBits;
    std::vector<int> blockCellOrder;
    std::vector<int> blockPartStart;
    // Per part: its open-addressing table from key to home block cell (home + 1, zero when free) at
    // joinTable[joinPartOffset[p]], 2^joinPartBits[p] slots.
    std::vector<std::uint32_t> joinTable;
    std::vector<std::size_t> joinPartOffset;
    std::vector<int> joinPartBits;

    // The grouping and the move walk the same blocks of fish, frame after frame: each block tends to
    // stay with the worker whose cache holds it.
    Jobs::Affinity blockWorkers;

    void Resize(int fishCount, int targetCount, int obstacleCount);
    // Room for cells block cells in the pool (kept when there is room already). Outside jobs.
    void ReserveCells(int cells);
    // Once a frame, outside jobs: a pool or per-fish array that stayed above four times what the frames
    // used for `patience` calls in a row shrinks to twice that; true when something was given back.
    bool ReleaseSpare(int patience);
    // indicesOfCells for every fish and, at each representative, its cell's merged sums, count and
    // nearest target and obstacle, from the records. Once per frame, on first use.
    void FillMergedContainers();
    bool mergedContainersFilled = false;
    int sparseCalls = 0;   // calls of ReleaseSpare in a row that found the pool or fish arrays sparse
    int stretchCells = 0;  // the most cells and fish in those calls
    std::size_t stretchFish = 0;
    int idleCalls = 0;  // frames in a row without this partition (kept by the steering)

    void Free();
    // Heap bytes held (capacities, not lengths).
    std::size_t Bytes() const;
};

}  // namespace shark
