/*
 * Two vec3 tweens that read the start value in Capture and compute each written value from it, so
 * steps in any order do not add up to a drift. The shake draws its offsets once, in the
 * constructor, and Render only interpolates between them; the jump adds an arc over linear time to
 * an eased travel.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>

#include "platform/Random.h"

namespace shark::detail {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
}

ShakeTween::ShakeTween(TweenFunction<glm::vec3()> get, TweenFunction<void(glm::vec3)> set, float duration,
                       glm::vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
    : _get(std::move(get)), _set(std::move(set)), _snapping(snapping) {
    Duration = std::max(0.0f, duration);
    Easing = Ease::Linear;
    // The clamp below needs a lower bound that is not above the upper one.
    strength = glm::abs(strength);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    // A vibrato of 10 over 0.5 seconds gives 5 points: four random ones and the closing zero.
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * Duration));
    const float magnitude = std::max({strength.x, strength.y, strength.z});

    _points.reserve(static_cast<std::size_t>(count));
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) angle += -180.0f + Random::Range(-randomness, randomness);
        const float tilt = Random::Range(-randomness, randomness) * DegToRad;
        // With 5 points the fades are 1, 0.75, 0.5 and 0.25.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        const float a = angle * DegToRad;
        // (cos a, sin a, 0) turned about Y by the tilt.
        glm::vec3 p(std::cos(a) * std::cos(tilt), std::sin(a), -std::cos(a) * std::sin(tilt));
        p *= magnitude * fade;
        const glm::vec3 limit = strength * fade;
        _points.push_back(glm::clamp(p, -limit, limit));
    }
    _points.emplace_back(0.0f);
}

void ShakeTween::Capture() {
    _start = _get ? _get() : glm::vec3(0.0f);
}

void ShakeTween::Render(float eased, float) {
    if (!_set) return;
    const float n = static_cast<float>(_points.size());
    const float x = std::clamp(eased, 0.0f, 1.0f) * n;
    // With 4 points, 0.625 gives x = 2.5: half way from point 1 to point 2. At 1, x is 4, so the
    // index is held at 3 and f becomes 1, which lands on the closing zero.
    const auto i = std::min(static_cast<std::size_t>(x), _points.size() - 1);
    const float f = std::min(1.0f, x - static_cast<float>(i));
    const glm::vec3 before = i == 0 ? glm::vec3(0.0f) : _points[i - 1];
    glm::vec3 v = _start + before + (_points[i] - before) * f;
    if (_snapping) v = glm::vec3(std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z));
    _set(v);
}

JumpTween::JumpTween(TweenFunction<glm::vec3()> get, TweenFunction<void(glm::vec3)> set, glm::vec3 end,
                     float power, int jumps)
    : _get(std::move(get)), _set(std::move(set)), _end(end), _power(power), _jumps(std::max(1, jumps)) {}

void JumpTween::Capture() {
    _start = _get ? _get() : glm::vec3(0.0f);
    // StartOnce captures once, so playing again does not add the start a second time.
    if (Relative) _end += _start;
}

void JumpTween::Render(float eased, float linear) {
    if (!_set) return;
    glm::vec3 v = _start + (_end - _start) * eased;
    const float u = std::clamp(linear, 0.0f, 1.0f) * static_cast<float>(_jumps);
    const float f = u - std::floor(u);
    // 4f(1 - f) is 0 at both ends of a jump and 1 in its middle, so `power` is the height. With
    // two jumps the first peak comes at linear 0.25.
    v.y += _power * 4.0f * f * (1.0f - f);
    _set(v);
}

}  // namespace shark::detail
