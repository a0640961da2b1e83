#include "world/Landmarks.h"

namespace shark {

std::optional<int> NearestSeaLongitude(int latitude, int longitude, const CellIsLand& isLand, int step) {
    if (!isLand || !isLand(latitude, longitude)) return longitude;
    if (step <= 0) return std::nullopt;
    // Half a turn each way covers the circle once; the cell half a turn away is tried from the west only.
    const int steps = (180 + step - 1) / step;
    for (int k = 1; k <= steps; ++k) {
        const int d = k * step;
        if (!isLand(latitude, longitude - d)) return longitude - d;
        if (2 * d < 360 && !isLand(latitude, longitude + d)) return longitude + d;
    }
    return std::nullopt;
}

const Landmark* LandmarkAt(int latitude, int longitude, const CellIsLand& isLand,
                           std::span<const Landmark> landmarks) {
    for (const Landmark& l : landmarks) {
        if (l.Latitude != latitude) continue;
        if (NearestSeaLongitude(l.Latitude, l.Longitude, isLand) == longitude) return &l;
    }
    return nullptr;
}

}  // namespace shark
