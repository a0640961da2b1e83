#pragma once
// Easing curves: each maps the linear progress t of a tween (0 at its start, 1 at its end) to the eased
// progress. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in
// between. The names are the ones designers write in scene data.

#include <optional>
#include <string_view>

namespace shark {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far the Back curves overshoot by default (about 10 %).
inline constexpr float DefaultBackOvershoot = 1.70158f;

// Eased progress for linear progress t. `overshoot` only shapes the Back curves.
float EaseValue(Ease ease, float t, float overshoot = DefaultBackOvershoot);

// "OutQuad" for Ease::OutQuad, and back; unknown names give nothing.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace shark
