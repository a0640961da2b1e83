#pragma once
// Inside of the tween service: a shake of a vec3 value around the value it had when the shake started.
//
// The shake is a zig-zag through `vibrato` × duration points (at least two), one straight stretch of
// equal time to each. Each point lies roughly opposite the one before: its direction turns by 180°
// plus up to ±randomness degrees in the plane of X and Y, and tilts by up to ±randomness degrees about
// the Y axis; its length is the largest strength component, shrinking linearly to nothing over the
// shake when fading out, and each axis is then held within its own strength (a strength of (1, 15, 1)
// shakes mostly up and down; a zero axis never moves). The last point is the start value itself. The
// points are drawn from the shared Random when the shake is made, so a seeded run shakes the same way.

#include <glm/vec3.hpp>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace shark::detail {

class ShakeTween : public TweenCore {
public:
    ShakeTween(TweenFunction<glm::vec3()> get, TweenFunction<void(glm::vec3)> set, float duration,
               glm::vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut);

    const std::vector<glm::vec3>& Points() const { return _points; }

protected:
    void Capture() override;
    void Render(float eased, float linear) override;

private:
    TweenFunction<glm::vec3()> _get;
    TweenFunction<void(glm::vec3)> _set;
    std::vector<glm::vec3> _points;  // offsets from the start value
    glm::vec3 _start{0.0f};
    bool _snapping;
};

// A jump: the value moves from its start to the end value while its Y rises and falls `jumps` times
// by `power` (a parabola per jump, evenly spaced in time whatever the easing of the travel).
class JumpTween : public TweenCore {
public:
    JumpTween(TweenFunction<glm::vec3()> get, TweenFunction<void(glm::vec3)> set, glm::vec3 end, float power,
              int jumps);

protected:
    void Capture() override;
    void Render(float eased, float linear) override;

private:
    TweenFunction<glm::vec3()> _get;
    TweenFunction<void(glm::vec3)> _set;
    glm::vec3 _start{0.0f};
    glm::vec3 _end;
    float _power;
    int _jumps;
};

}  // namespace shark::detail
