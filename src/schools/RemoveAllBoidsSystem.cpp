/*
 * Queues the destruction of each entity that has a BoidGroup, recording from parallel batches
 * through a writer obtained before the loop starts.
 */
#include "schools/RemoveAllBoidsSystem.h"

#include "platform/ecs/World.h"
#include "schools/BoidGroup.h"

namespace shark {

void RemoveAllBoidsSystem::OnCreate() {
    _fish = GetWorld().Query().With<BoidGroup>().Build();
}

void RemoveAllBoidsSystem::OnUpdate() {
    const RemoveJob job{barrier.Begin(*this)};
    _fish.ParallelFor<>(BatchSize, [&job](int index, Entity entity) { job.Execute(index, entity); });
    barrier.End(GetWorld());
}

}  // namespace shark
