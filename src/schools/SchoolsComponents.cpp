/*
 * Hands the component types of the fish schools to the component registry through one entry point,
 * RegisterSchoolsComponents. Each RegisterComponent specialisation is declared here and defined by
 * the SHARK_REGISTER_COMPONENT line in its component's own source, so this code needs the class
 * names but not how the classes register. Calling them by name also ties the link to those
 * definitions: a component without its macro line fails to link.
 */
#include "schools/SchoolsComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "schools/BoidObstacleProxy.h"
#include "schools/BoidProxy.h"
#include "schools/BoidTargetBehaviour.h"
#include "schools/BoidTargetProxy.h"
#include "schools/ECSController.h"
#include "schools/ECSFlockSettings.h"
#include "schools/EntityBridge.h"
#include "schools/LifetimeProxy.h"
#include "schools/ParticleUpdater.h"
#include "schools/Player.h"
#include "schools/ProjectileProxy.h"
#include "schools/SpawnRandomInSphereProxy.h"
#include "schools/SpriteDataProxy.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<BoidObstacleProxy>();
// An explicit specialisation has to be declared before the first call that would instantiate the
// template, so these declarations stay above the function that uses them.
template <>
void RegisterComponent<BoidProxy>();
template <>
void RegisterComponent<BoidTargetBehaviour>();
template <>
void RegisterComponent<BoidTargetProxy>();
template <>
void RegisterComponent<ECSController>();
template <>
void RegisterComponent<ECSFlockSettings>();
template <>
void RegisterComponent<EntityBridge>();
template <>
void RegisterComponent<LifetimeProxy>();
template <>
void RegisterComponent<ParticleUpdater>();
template <>
void RegisterComponent<Player>();
template <>
void RegisterComponent<ProjectileProxy>();
template <>
void RegisterComponent<SpawnRandomInSphereProxy>();
template <>
void RegisterComponent<SpriteDataProxy>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterSchoolsComponents() {
    // A new component needs both a declaration above and a call here; the declaration alone
    // registers nothing.
    RegisterComponent<BoidObstacleProxy>();
    RegisterComponent<BoidProxy>();
    RegisterComponent<BoidTargetBehaviour>();
    RegisterComponent<BoidTargetProxy>();
    RegisterComponent<ECSController>();
    RegisterComponent<ECSFlockSettings>();
    RegisterComponent<EntityBridge>();
    RegisterComponent<LifetimeProxy>();
    RegisterComponent<ParticleUpdater>();
    RegisterComponent<Player>();
    RegisterComponent<ProjectileProxy>();
    RegisterComponent<SpawnRandomInSphereProxy>();
    RegisterComponent<SpriteDataProxy>();
}

}  // namespace shark
