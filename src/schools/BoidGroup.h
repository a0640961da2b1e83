#pragma once
// Per-fish flocking data: which spawn group and fish type it belongs to, how fast it swims and where
// its home area is. The home radius is SphereBoundarySize × centerArea.

namespace shark {

struct BoidGroup {
    int group = 0;
    int type = 0;
    float speed = 0.0f;  // times the settings' MoveSpeed
    float centerX = 0.0f;
    float centerZ = 0.0f;
    float centerArea = 0.0f;
};

}  // namespace shark
