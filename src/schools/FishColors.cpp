/*
 * Passes a recolour request on, testing for a world first because FishWorld::Simulation would
 * build one just to recolour nothing.
 */
#include "schools/FishColors.h"

#include "schools/FishWorld.h"
#include "schools/OnRequestSystem.h"
#include "schools/UpdateBoidsColorSystem.h"

namespace shark {

namespace {
FishColors instance;
}

void FishColors::RunOnce() {
    if (!FishWorld::Exists()) return;
    RunOnRequest<UpdateBoidsColorSystem>(FishWorld::Simulation());
}

void FishColors::Install() {
    FishColorsLink::Use(&instance);
}

}  // namespace shark
