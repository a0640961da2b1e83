#include "schools/FishLifecycleSetup.h"

#include "schools/FishWorld.h"
#include "schools/LifetimeSystem.h"
#include "schools/OnRequestSystem.h"
#include "schools/ProjectileSystem.h"
#include "schools/RemoveAllBoidsSystem.h"
#include "schools/RemoveGroupSystem.h"
#include "schools/SpawnRandomInSphereSystem.h"
#include "schools/UpdateBoidsColorSystem.h"

namespace shark {

void InstallFishLifecycleSystems() {
    SystemGroup& root = FishWorld::Simulation();
    if (!root.GetSystem<RemoveGroupSystem>()) {
        SystemGroup& fish = FishWorld::FishSystems();
        fish.AddSystem<RemoveGroupSystem>();
        fish.AddSystem<LifeTimeBoidsSystem>();
        fish.AddSystem<LifetimeSystem>();
        fish.AddSystem<ParticleLifetimeSystem>();
        fish.AddSystem<ProjectileSystem>();
        FishWorld::AfterTransform().AddSystem<SpawnRandomInSphereSystem>();
        // Made now rather than on their first request: a request can come from a kill handler inside
        // the simulation phase, when no system may be added to the running root group.
        OnRequestSystem<RemoveAllBoidsSystem>(root);
        OnRequestSystem<UpdateBoidsColorSystem>(root);
    }
}

}  // namespace shark
