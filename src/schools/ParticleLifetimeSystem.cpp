/*
 * Counts ParticleLifetime values down in parallel batches, recording expired entities between the
 * buffer's Begin and End.
 */
#include "schools/ParticleLifetimeSystem.h"

#include "platform/Time.h"
#include "platform/ecs/World.h"

namespace shark {

void ParticleLifetimeSystem::OnCreate() {
    _query = GetWorld().Query().Write<ParticleLifetime>().Build();
}

void ParticleLifetimeSystem::OnUpdate() {
    // With 0.25 s frames, a Value of 0.5 survives the second frame at 0 and is destroyed on the
    // third.
    const LifetimeJob job{Time::DeltaTime(), _buffer.Begin(*this)};
    _query.ParallelFor<ParticleLifetime>(BatchSize,
                                         [&job](int index, Entity entity, ParticleLifetime& lifetime) {
                                             job.Execute(index, entity, lifetime);
                                         });
    _buffer.End(GetWorld());
}

}  // namespace shark
