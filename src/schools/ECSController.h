#pragma once
// The scene's fish controller: publishes the flock settings and makes the steering's grid breathe and
// slide every frame. The cell size swings between CellSizeMin and CellSizeMax and the grid is shifted by
// up to half a cell, so fish keep changing cells and schools split and merge without any school logic.
//
// Main thread only: the steering reads CellSizeVaried, PositionNeighbourCubeOffset and TerrainY when it
// schedules its jobs and hands copies to them.

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "schools/ECSFlockSettings.h"

namespace shark {

class ECSController : public Component {
public:
    float CellSizeVaried = 0.0f;
    glm::vec3 PositionNeighbourCubeOffset{0.0f};
    Ref<ECSFlockSettings> flockSettings;
    float varySpeedOffset1 = 0.0f;
    float varySpeedOffset2 = 0.0f;
    float varySpeedOffset3 = 0.0f;

    // The cached controller; when none is cached, the first live one in the scene. Null without one.
    static ECSController* Instance();
    // Instance's settings; null without a controller or settings.
    static ECSFlockSettings* FlockParams();

    static float TerrainY() { return _terrainY; }
    static void SetTerrainY(float y) { _terrainY = y; }

    static float FromMinusOneOneToZeroOne(float f) { return f * 0.5f + 0.5f; }

    // One step of the breathing and sliding for game time t (seconds); Update calls it with the
    // engine's game time.
    void Advance(double t);

    static void Describe(ComponentFields<ECSController>& f);
    static void Reset();

protected:
    void Start() override;
    void Update() override;

private:
    static inline Ref<ECSController> instance;
    static inline float _terrainY = 0.0f;
};

}  // namespace shark
