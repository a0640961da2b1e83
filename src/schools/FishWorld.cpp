/*
 * Builds the world and its systems together when one of the reference-returning accessors is first
 * called, and tears them down together, so the static pointers are set or null as a group. The
 * frame subscription is separate: after a Shutdown, a rebuilt world is not updated until Install
 * runs again.
 */
#include "schools/FishWorld.h"

#include "platform/Statics.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/TransformSystem.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/BoidSystem.h"
#include "schools/EntityBridge.h"

namespace shark {

namespace {
const Statics::Registrar registrar("FishWorld", &FishWorld::Reset);
}

void FishWorld::Build() {
    if (_world) return;
    _world = new World();
    // Shutdown leaves this counter alone, so an epoch remembered from an earlier world cannot
    // match a later one.
    ++_epoch;
    _root = new SystemGroup(*_world);
    _root->AddSystem<EntityBridgeSyncSystem>();
    _steering = &_root->AddSystem<BoidSystem>();
    _fishSystems = &_root->AddSystem<SystemGroup>();
    auto& transforms = _root->AddSystem<TransformSystem>();
    // The steering alone writes a fish's matrix.
    transforms.AddWriteGroupMember<Boid>();
    transforms.AddWriteGroupMember<BoidGroup>();
    _afterTransform = &_root->AddSystem<SystemGroup>();
    _root->AddSystem<EndSimulationEntityCommandBufferSystem>();
}

World& FishWorld::Get() {
    Build();
    return *_world;
}

SystemGroup& FishWorld::Simulation() {
    Build();
    return *_root;
}

SystemGroup& FishWorld::FishSystems() {
    Build();
    return *_fishSystems;
}

SystemGroup& FishWorld::AfterTransform() {
    Build();
    return *_afterTransform;
}

BoidSystem& FishWorld::Steering() {
    Build();
    return *_steering;
}

void FishWorld::Install() {
    _frame = Simulation().UpdateEachFrame(FramePhase::Simulation);
}

void FishWorld::Shutdown() {
    // Dropped first so that no frame update can reach the group deleted below; the group in turn
    // goes before the world it was built on.
    _frame.Reset();
    if (_root) {
        _root->DestroyAll();
        delete _root;
    }
    delete _world;
    _root = nullptr;
    _fishSystems = nullptr;
    _afterTransform = nullptr;
    _steering = nullptr;
    _world = nullptr;
}

void FishWorld::Reset() {
    Shutdown();
}

}  // namespace shark
