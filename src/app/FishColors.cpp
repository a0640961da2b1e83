/*
 * Copies the four colours of a request into the settings of UpdateBoidsColorSystem and requests a
 * recolouring; RunOnce supplies the game's own root, while Recolor works on whichever root it is
 * given.
 */
#include "app/FishColors.h"

#include "schools/FishWorld.h"
#include "schools/OnRequestSystem.h"
#include "schools/UpdateBoidsColorSystem.h"

namespace shark {

namespace {
FishColors instance;
}

void FishColors::RunOnce(const FishColorSettings& colors) {
    // Tested before Simulation(), which needs a world.
    if (!FishWorld::Exists()) return;
    Recolor(FishWorld::Simulation(), colors);
}

void FishColors::Recolor(SystemGroup& root, const FishColorSettings& colors) {
    UpdateBoidsColorSystem::Settings settings;
    settings.Target = colors.Target;
    settings.Normal = colors.Normal;
    settings.Gold = colors.Gold;
    settings.Power = colors.Power;
    OnRequestSystem<UpdateBoidsColorSystem>(root).Recolor(settings);
}

void FishColors::Install() {
    FishColorsLink::Use(&instance);
}

}  // namespace shark
