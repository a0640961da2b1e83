/*
 * Hands out GameSea's static area name and event by reference, through one file-local object
 * registered with SeaAreasLink.
 */
#include "app/SeaAreas.h"

#include "world/GameSea.h"

namespace shark {

namespace {
SeaAreas instance;
}

const std::string& SeaAreas::CurrentArea() const {
    return GameSea::AreaName;
}

Notification<>& SeaAreas::OnNewArea() {
    return GameSea::OnNewArea;
}

void SeaAreas::Install() {
    SeaAreasLink::Use(&instance);
}

}  // namespace shark
