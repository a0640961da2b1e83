/*
 * Runs the fade job over fish carrying a BoidLifetime in parallel batches, opening the command
 * buffer before them and closing it after.
 */
#include "schools/LifeTimeBoidsSystem.h"

#include "platform/Time.h"
#include "platform/ecs/World.h"
#include "schools/BoidGroup.h"

namespace shark {

void LifeTimeBoidsSystem::OnCreate() {
    _boidGroup = GetWorld().Query().Write<Sprite_Data>().Write<BoidLifetime>().Read<BoidGroup>().Build();
}

void LifeTimeBoidsSystem::OnUpdate() {
    // At 0.02 s a frame, life 1 loses 0.01 each time.
    const UpdateLifetime job{Time::DeltaTime() * 0.5f, _barrier.Begin(*this)};
    _boidGroup.ParallelFor<Sprite_Data, BoidLifetime>(
        BatchSize, [&job](int index, Entity entity, Sprite_Data& sprite, BoidLifetime& lifetime) {
            job.Execute(index, entity, sprite, lifetime);
        });
    _barrier.End(GetWorld());
}

}  // namespace shark
