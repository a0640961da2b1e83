/*
 * Binds the tuning fields of the flock settings to text names and registers the component type; it
 * neither checks ranges nor computes anything.
 */
#include "schools/ECSFlockSettings.h"

#include "platform/scene/ComponentRegistry.h"

namespace shark {

// The chain covers every data member the class declares, so a field added to the header needs an
// entry here too before it can be reached by name.
void ECSFlockSettings::Describe(ComponentFields<ECSFlockSettings>& f) {
    using S = ECSFlockSettings;
    // The string and the member pointer are independent: renaming a field in C++ leaves its text
    // name alone, while a changed string still compiles and silently gives the field another name.
    f.Add("MoveSpeed", &S::MoveSpeed)
        .Add("CellSizeMin", &S::CellSizeMin)
        .Add("CellSizeMax", &S::CellSizeMax)
        .Add("varySizeSpeed", &S::varySizeSpeed)
        .Add("movementSpeedRandom1", &S::movementSpeedRandom1)
        .Add("movementSpeedRandom2", &S::movementSpeedRandom2)
        .Add("movementSpeedRandom3", &S::movementSpeedRandom3)
        .Add("movementSpeedRandom4", &S::movementSpeedRandom4)
        .Add("movementSpeedRandom5", &S::movementSpeedRandom5)
        .Add("movementSpeedRandom6", &S::movementSpeedRandom6)
        .Add("SeparationWeight", &S::SeparationWeight)
        .Add("AlignmentWeight", &S::AlignmentWeight)
        .Add("CohesionWeight", &S::CohesionWeight)
        .Add("maintainYWeight", &S::maintainYWeight)
        .Add("yLength", &S::yLength)
        .Add("perlinNoiseScale", &S::perlinNoiseScale)
        .Add("SphereBoundarySize", &S::SphereBoundarySize)
        .Add("BoundaryWeight", &S::BoundaryWeight)
        .Add("goToTargetsWeight", &S::goToTargetsWeight)
        .Add("avoidDistanceObstacles", &S::avoidDistanceObstacles)
        .Add("avoidObstaclesWeight", &S::avoidObstaclesWeight)
        .Add("avoidXZwhileHeightBiggerThan", &S::avoidXZwhileHeightBiggerThan)
        .Add("avoidXZwhileHeightBiggerFade", &S::avoidXZwhileHeightBiggerFade)
        .Add("obstacleKillRadius", &S::obstacleKillRadius)
        .Add("distanceToAvoidTerrain", &S::distanceToAvoidTerrain)
        .Add("avoidTerrainWeight", &S::avoidTerrainWeight);
}

SHARK_REGISTER_COMPONENT(ECSFlockSettings, "ECSFlockSettings")

}  // namespace shark
