/*
 * Turns game time into a cell size and a grid offset by feeding it through sines and cosines at
 * the speeds in the flock settings. The outputs depend only on the time passed in and the
 * settings, so nothing accumulates from frame to frame and a repeated time gives the same grid.
 * The controller is found once and cached in a static, which Reset clears together with the
 * terrain height.
 */
#include "schools/ECSController.h"

#include <cmath>

#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace shark {

namespace {
const Statics::Registrar registrar("ECSController", &ECSController::Reset);
}

ECSController* ECSController::Instance() {
    if (ECSController* cached = instance.Get()) return cached;
    instance = Ref<ECSController>(GameObject::FindObjectOfType<ECSController>(true));
    return instance.Get();
}

ECSFlockSettings* ECSController::FlockParams() {
    ECSController* c = Instance();
    return c ? c->flockSettings.Get() : nullptr;
}

void ECSController::Start() {
    _terrainY = 0.0f;
}

void ECSController::Update() {
    Advance(Time::GameTime());
}

void ECSController::Advance(double time) {
    const ECSFlockSettings* s = flockSettings.Get();
    if (!s) return;
    const float t = static_cast<float>(time);
    // With sizes 8 to 24, a sine of 0 maps to 0.5 and gives 8 + 0.5 * 16 = 16.
    CellSizeVaried = s->CellSizeMin + FromMinusOneOneToZeroOne(std::sin(t * s->varySizeSpeed)) *
                                          (s->CellSizeMax - s->CellSizeMin);
    // The added 0.1 keeps each factor between 0.1 and 1.1, so the phases below are not multiplied
    // by zero.
    varySpeedOffset1 = FromMinusOneOneToZeroOne(std::cos(t * s->movementSpeedRandom4)) + 0.1f;
    varySpeedOffset2 = FromMinusOneOneToZeroOne(std::sin(t * s->movementSpeedRandom5)) + 0.1f;
    varySpeedOffset3 = FromMinusOneOneToZeroOne(std::cos(t * s->movementSpeedRandom6)) + 0.1f;
    // Uses the cell size and factors computed just above, so it has to come last.
    PositionNeighbourCubeOffset = glm::vec3(std::sin(t * s->movementSpeedRandom1 * varySpeedOffset1),
                                            std::cos(t * s->movementSpeedRandom2 * varySpeedOffset2),
                                            std::sin(t * s->movementSpeedRandom3 * varySpeedOffset3)) *
                                  CellSizeVaried * 0.5f;
}

void ECSController::Describe(ComponentFields<ECSController>& f) {
    f.Add("flockSettings", &ECSController::flockSettings);
}

void ECSController::Reset() {
    instance = Ref<ECSController>();
    _terrainY = 0.0f;
}

SHARK_REGISTER_COMPONENT(ECSController, "ECSController")

}  // namespace shark
