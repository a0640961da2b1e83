#pragma once
// Inside of the tween service: a tween of one value read and written through two functions.
//
// Kinds: float, int, glm::vec2, glm::vec3, glm::vec4 (colours) and glm::quat. Numbers and vectors move
// in a straight line; integers are rounded to the nearest whole number, halves to the even neighbour;
// rotations take the shortest arc (slerp). A relative end value is added to the start value (for a
// rotation: applied after it).

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

#include "platform/tween/TweenCore.h"

namespace shark::detail {

template <typename T>
struct TweenValue {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Offset(const T& start, const T& by) { return start + by; }
};

template <>
struct TweenValue<int> {
    static int Lerp(int a, int b, float t) {
        const double v = std::nearbyint(a + (static_cast<double>(b) - a) * t);
        if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    static int Offset(int start, int by) { return start + by; }
};

template <>
struct TweenValue<glm::quat> {
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
    static glm::quat Offset(const glm::quat& start, const glm::quat& by) { return start * by; }
};

template <typename T>
class ValueTween : public TweenCore {
public:
    ValueTween(TweenFunction<T()> get, TweenFunction<void(T)> set, T end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}

    // The value jumps to `from` (relative: the current value plus `from`) and runs to the current value.
    void SetFrom(T from) {
        if (_captured || !_get) return;
        _captured = true;
        const T now = _get();
        _start = Relative ? TweenValue<T>::Offset(now, from) : from;
        _end = now;
        if (_set) _set(_start);
    }

protected:
    void Capture() override {
        _start = _get ? _get() : T{};
        if (Relative) _end = TweenValue<T>::Offset(_start, _end);
    }
    void Render(float eased, float) override {
        if (_set) _set(TweenValue<T>::Lerp(_start, _end, eased));
    }

private:
    TweenFunction<T()> _get;
    TweenFunction<void(T)> _set;
    T _start{};
    T _end;
};

}  // namespace shark::detail
