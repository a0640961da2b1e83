#pragma once
// The game's one fish world and the systems that run on it in the simulation phase.
//
// Root group order, fixed:
//   1. EntityBridgeSyncSystem  scene objects' world transforms copied to their bridge entities
//   2. BoidSystem              steering
//   3. FishSystems()           group fade, sprite animation and fade, renderer cull and sort, projectile
//                              bridge: systems of other modules append themselves here, in set-up order
//   4. TransformSystem         matrices from translation/rotation/scale, skipping fish (Boid, BoidGroup)
//   5. AfterTransform()        systems that need this frame's matrices of everything (spawners)
//   6. EndSimulationEntityCommandBufferSystem  kills, removals and tag adds take effect
//
// The world is made on first use and lives until Shutdown or a Statics reset. Epoch() changes whenever a
// new world is made, so holders of entity ids can tell that their ids belong to a world that is gone.

#include <cstdint>

#include "platform/Notification.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"

namespace shark {

class BoidSystem;

class FishWorld {
public:
    static World& Get();
    static bool Exists() { return _world != nullptr; }
    static std::uint64_t Epoch() { return _epoch; }

    static SystemGroup& Simulation();
    static SystemGroup& FishSystems();
    static SystemGroup& AfterTransform();
    static BoidSystem& Steering();

    // Updates the root group in the simulation phase of every frame until Shutdown or reset.
    static void Install();
    // Destroys the systems (last first) and then the world.
    static void Shutdown();
    static void Reset();

private:
    static void Build();

    static inline World* _world = nullptr;
    static inline SystemGroup* _root = nullptr;
    static inline SystemGroup* _fishSystems = nullptr;
    static inline SystemGroup* _afterTransform = nullptr;
    static inline BoidSystem* _steering = nullptr;
    static inline Subscription<> _frame;
    static inline std::uint64_t _epoch = 0;
};

}  // namespace shark
