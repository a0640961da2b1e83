/*
 * Makes the globe, map, chunk and sea components known to the component registry, so that
 * templates and scenes in JSON can create them by name. The specialisations declared here are
 * defined in the components' own source files, and RegisterWorldComponents calls each once. A
 * component therefore needs its header, its declaration and its call here; a declaration whose
 * registration macro is absent fails at link time.
 */
#include "world/WorldComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "world/GameMap.h"
#include "world/GameSea.h"
#include "world/GlobeControl.h"
#include "world/GlobeMarker.h"
#include "world/GlobeTrail.h"
#include "world/GlobeView.h"
#include "world/MapChunk.h"
#include "world/MapChunkSpawn.h"
#include "world/WorldTemplates.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<GameMap>();
template <>
void RegisterComponent<GameSea>();
template <>
void RegisterComponent<GlobeControl>();
template <>
void RegisterComponent<GlobeMarker>();
template <>
void RegisterComponent<GlobeTrail>();
template <>
void RegisterComponent<GlobeView>();
template <>
void RegisterComponent<MapChunk>();
template <>
void RegisterComponent<MapChunkSpawn>();
template <>
void RegisterComponent<WorldTemplates>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterWorldComponents() {
    RegisterComponent<GameMap>();
    RegisterComponent<GameSea>();
    RegisterComponent<GlobeControl>();
    RegisterComponent<GlobeMarker>();
    RegisterComponent<GlobeTrail>();
    RegisterComponent<GlobeView>();
    RegisterComponent<MapChunk>();
    RegisterComponent<MapChunkSpawn>();
    RegisterComponent<WorldTemplates>();
}

}  // namespace shark
