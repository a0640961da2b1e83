/*
 * Runs the component lists of the engine's folders, then those of the game's folders, so that
 * scenes loaded afterwards can find the types they name.
 */
#include "app/GameComponents.h"

#include "core/CoreComponents.h"
#include "fishes/FishesComponents.h"
#include "missions/MissionsComponents.h"
#include "platform/fx/FxComponents.h"
#include "platform/render/GraphicsComponents.h"
#include "platform/trigger/TriggerComponents.h"
#include "platform/ui/UiComponents.h"
#include "schools/SchoolsComponents.h"
#include "screens/ScreensComponents.h"
#include "sharks/SharksComponents.h"
#include "world/WorldComponents.h"

namespace shark {

// A new folder's list has to be added here too, or scenes cannot name its components.
void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterGraphicsComponents();
    RegisterFxComponents();
    RegisterTriggerComponents();
    RegisterCoreComponents();
    RegisterSchoolsComponents();
    RegisterFishesComponents();
    RegisterMissionsComponents();
    RegisterScreensComponents();
    RegisterSharksComponents();
    RegisterWorldComponents();
}

}  // namespace shark
