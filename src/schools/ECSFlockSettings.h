#pragma once
// The tuning of the fish steering, authored once in the scene as its own object and referenced by the
// controller. It lives as long as the game runs; the player shark rewrites avoidDistanceObstacles and
// obstacleKillRadius on every skin load, everything else stays as authored. The steering copies what it
// needs into its job data each frame, so no job ever reads this object.

#include "platform/scene/Component.h"

namespace shark {

template <typename T>
class ComponentFields;

class ECSFlockSettings : public Component {
public:
    float MoveSpeed = 90.0f;  // units/s, times the fish's own speed factor
    float CellSizeMin = 8.0f;
    float CellSizeMax = 24.0f;
    float varySizeSpeed = 3.0f;  // rad/s of the cell-size breathing
    // Angular speeds of the grid-offset wobble on x, y, z, then of its modulation.
    float movementSpeedRandom1 = 0.0f;
    float movementSpeedRandom2 = 0.0f;
    float movementSpeedRandom3 = 0.0f;
    float movementSpeedRandom4 = 0.0f;
    float movementSpeedRandom5 = 0.0f;
    float movementSpeedRandom6 = 0.0f;
    float SeparationWeight = 1.0f;
    float AlignmentWeight = 1.0f;
    float CohesionWeight = 1.0f;
    float maintainYWeight = 1.0f;
    float yLength = 5.0f;
    float perlinNoiseScale = 0.01f;
    float SphereBoundarySize = 50.0f;  // home radius per unit of centerArea
    float BoundaryWeight = 1.0f;
    float goToTargetsWeight = 1.0f;
    float avoidDistanceObstacles = 100.0f;  // flight range, and the range of crowd reports
    float avoidObstaclesWeight = 1.0f;
    float avoidXZwhileHeightBiggerThan = 100.0f;
    float avoidXZwhileHeightBiggerFade = 20.0f;
    float obstacleKillRadius = 1.0f;
    float distanceToAvoidTerrain = 20.0f;
    float avoidTerrainWeight = 10.0f;

    static void Describe(ComponentFields<ECSFlockSettings>& f);
};

}  // namespace shark
