/*
 * Counts Lifetime values down in parallel batches; expired entities are recorded in a command
 * buffer opened before the batches and closed after them.
 */
#include "schools/LifetimeSystem.h"

#include "platform/Time.h"
#include "platform/ecs/World.h"

namespace shark {

void LifetimeSystem::OnCreate() {
    _query = GetWorld().Query().Write<Lifetime>().Build();
}

void LifetimeSystem::OnUpdate() {
    const LifeTimeJob job{Time::DeltaTime(), barrier.Begin(*this)};
    _query.ParallelFor<Lifetime>(BatchSize, [&job](int index, Entity entity, Lifetime& lifetime) {
        job.Execute(index, entity, lifetime);
    });
    barrier.End(GetWorld());
}

}  // namespace shark
