#include "missions/MissionsComponents.h"

#include "missions/MissionGallery.h"
#include "missions/UILevel.h"
#include "missions/UILevels.h"
#include "missions/UILevelsBar.h"
#include "missions/UIMission.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<MissionGallery>();
template <>
void RegisterComponent<UILevel>();
template <>
void RegisterComponent<UILevels>();
template <>
void RegisterComponent<UILevelsBar>();
template <>
void RegisterComponent<UIMission>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterMissionsComponents() {
    RegisterComponent<MissionGallery>();
    RegisterComponent<UILevel>();
    RegisterComponent<UILevels>();
    RegisterComponent<UILevelsBar>();
    RegisterComponent<UIMission>();
}

}  // namespace shark
