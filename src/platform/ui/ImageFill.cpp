/*
 * Cuts a rectangle down to its filled part. Shapes are worked out in a unit square with y up, and
 * only UnitQuad maps them onto the real rectangle, so the fill rules do not depend on its size or
 * proportions.
 */
#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace shark {

namespace {
constexpr float Pi = 3.14159265358979f;

// A point given in the rectangle's unit square (0 … 1 on both axes).
glm::vec2 At(const UiRect& rect, glm::vec2 unit) {
    return rect.Min + unit * rect.Size;
}

UiQuad UnitQuad(const UiRect& rect, const glm::vec2 (&unit)[4], glm::vec4 color) {
    UiQuad q;
    for (int i = 0; i < 4; ++i) {
        // Position and texture coordinate come from the same unit point, which keeps the sprite in
        // place while it is cut.
        q.Pos[i] = At(rect, unit[i]);
        q.Uv[i] = unit[i];
    }
    q.Color = color;
    return q;
}

UiQuad Box(const UiRect& rect, glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
    // Corners run lower left, upper left, upper right, lower right.
    const glm::vec2 unit[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    return UnitQuad(rect, unit, color);
}

// Where a hand at `degrees` clockwise from straight up meets the edge of the unit square.
glm::vec2 EdgePoint(float degrees) {
    const float a = degrees * Pi / 180.0f;
    glm::vec2 d(std::sin(a), std::cos(a));
    // Dividing by the larger component pushes the point from the circle out to the square's edge:
    // 45 degrees gives (1, 1), the corner, and 90 degrees gives (1, 0.5), the middle of the right
    // edge. That component is never below about 0.7, so the division is sound.
    d /= std::max(std::abs(d.x), std::abs(d.y));
    return (d + 1.0f) * 0.5f;
}
}  // namespace

UiQuad RectQuad(const UiRect& rect, glm::vec4 color) {
    return Box(rect, glm::vec2(0.0f), glm::vec2(1.0f), color);
}

std::vector<UiQuad> FillQuads(const UiRect& rect, FillMethod method, int origin, float amount, bool clockwise,
                              glm::vec4 color) {
    std::vector<UiQuad> out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    // The negated test also stops a NaN amount, which a plain comparison with zero would let
    // through.
    if (!(amount > 0.0f)) return out;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1) {
                // From the right, an amount of 0.25 covers x from 0.75 to 1. Any origin other than
                // 1 fills from the left.
                out.push_back(Box(rect, {1.0f - amount, 0.0f}, {1.0f, 1.0f}, color));
            } else {
                out.push_back(Box(rect, {0.0f, 0.0f}, {amount, 1.0f}, color));
            }
            return out;
        case FillMethod::Vertical:
            if (origin == 1) {
                out.push_back(Box(rect, {0.0f, 1.0f - amount}, {1.0f, 1.0f}, color));
            } else {
                out.push_back(Box(rect, {0.0f, 0.0f}, {1.0f, amount}, color));
            }
            return out;
        case FillMethod::Radial360: {
            // Start angles (clockwise from up) of the origins bottom, right, top, left.
            static constexpr float Starts[4] = {180.0f, 90.0f, 0.0f, 270.0f};
            const float start = Starts[std::clamp(origin, 0, 3)];
            const float sign = clockwise ? 1.0f : -1.0f;
            const float sweep = amount * 360.0f;
            const glm::vec2 centre(0.5f);
            // Quarters are counted from the start angle, not from a fixed corner. An amount of 0.3
            // sweeps 108 degrees: the first pass covers 0 to 90 as a full quad, the second 90 to
            // 108 as a triangle, and the third stops because it would begin at 180.
            for (int q = 0; q < 4; ++q) {
                const float a0 = q * 90.0f;
                if (sweep <= a0) break;
                const float a1 = std::min(sweep, a0 + 90.0f);
                const glm::vec2 p0 = EdgePoint(start + sign * a0);
                const glm::vec2 p1 = EdgePoint(start + sign * a1);
                // Origins are edge middles, so each quarter has its corner 45 degrees in. Once the
                // hand reaches it, the corner must be a vertex, or the straight line from p0 to p1
                // would slice it off.
                if (a1 >= a0 + 45.0f) {
                    const glm::vec2 corner = EdgePoint(start + sign * (a0 + 45.0f));
                    const glm::vec2 unit[4] = {centre, p0, corner, p1};
                    out.push_back(UnitQuad(rect, unit, color));
                } else {
                    const glm::vec2 unit[4] = {centre, p0, p1, p1};
                    out.push_back(UnitQuad(rect, unit, color));
                }
            }
            return out;
        }
    }
    return out;
}

}  // namespace shark
