#pragma once
// One land area of the globe: a closed ring of geographic points, x = latitude and y = longitude in
// degrees. The last point connects back to the first; either winding.

#include <vector>

#include <glm/vec2.hpp>

namespace shark {

struct GlobePolygons {
    std::vector<glm::vec2> Points;
};

}  // namespace shark
