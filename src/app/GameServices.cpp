/*
 * Runs the installers of the game's services in one fixed sequence, with the component types first
 * and the fish world ahead of the systems that join it. InstallTriggers stands apart:
 * InstallGameServices does not call it, so the caller must.
 */
#include "app/GameServices.h"

#include "app/AtlasSprites.h"
#include "app/FishColors.h"
#include "app/GameComponents.h"
#include "app/MainCameraAdapter.h"
#include "app/SeaAreas.h"
#include "core/AdsAdapter.h"
#include "core/AnalyticsAdapter.h"
#include "missions/GameMissionsLink.h"
#include "platform/trigger/TriggerSystem.h"
#include "render/SpriteSheetRendererGroup.h"
#include "schools/FishLifecycleSetup.h"
#include "schools/FishWorld.h"

namespace shark {

void InstallTriggers() {
    TriggerSystem::Install();
}

void InstallGameServices() {
    RegisterGameComponents();
    AnalyticsAdapter::Install();
    AdsAdapter::Install();
    GameMissionsLink::Install();
    FishWorld::Install();
    InstallFishLifecycleSystems();
    FishColors::Install();
    AtlasSprites::Install();
    // Joins the fish world's own systems, hence its place after FishWorld::Install.
    FishWorld::FishSystems().AddSystem<SpriteSheetRendererGroup>();
    MainCameraAdapter::Install();
    SeaAreas::Install();
}

}  // namespace shark
