#pragma once
// Result of a nearest-position search: the index into the searched list and the squared distance to
// it; (-1, 0) when the list was empty.

namespace shark {

struct ClosestPosition {
    int nearestPositionIndex = -1;
    float sqDistanceToNearest = 0.0f;

    ClosestPosition() = default;
    ClosestPosition(int index, float dst) : nearestPositionIndex(index), sqDistanceToNearest(dst) {}
};

}  // namespace shark
