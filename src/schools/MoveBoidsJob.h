#pragma once
// The steering's move step as a job record: every input the step reads, then Execute over a run of
// fish. Fish are handled four at a time in SIMD lanes, or eight on processors with AVX2 (a short run is
// padded), with exactly the single-precision operations of the per-fish rule in each lane, so the result
// of a fish does not depend on which lane, width or run it lands in, and therefore not on the worker
// count or the processor.

#include <glm/vec3.hpp>

#include "platform/ecs/EntityCommandBuffer.h"
#include "platform/ecs/ParallelQueue.h"
#include "schools/BoidKilled.h"
#include "schools/CellsData.h"
#include "schools/ClosestCrowd.h"

namespace shark {

class ChunkView;
struct MoveBoidsParams;

struct MoveBoidsJob {
    MoveBoidsJob(EntityCommandBuffer::ParallelWriter commands, ParallelQueue<BoidKilled>::Writer died,
                 ClosestCrowd::Writer crowds)
        : commandBuffer(commands), diedPositions(died), maxBoids(crowds) {}

    const CellsData* cells = nullptr;  // the partition's joined cells: each fish reads its home's record
    const MoveBoidsParams* params = nullptr;
    mutable EntityCommandBuffer::ParallelWriter commandBuffer;
    ParallelQueue<BoidKilled>::Writer diedPositions;
    ClosestCrowd::Writer maxBoids;

    void Execute(const ChunkView& chunk) const;

    // Eight lanes where the processor has them (the default); false keeps every run at four lanes, so
    // tests can hold the two widths against each other.
    static bool WideLanes;
};

}  // namespace shark
