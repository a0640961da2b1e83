/*
 * Computes eased progress from linear progress and translates between curves and their names.
 * EaseValue settles everything at or beyond the two ends itself and passes the rest to Evaluate,
 * which holds one formula per curve. The name lookups share a table indexed by the enum's numeric
 * value, so the table and the enum have to change together. Nothing here keeps state between
 * calls.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace shark {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

// Four pieces of the same parabola, each shifted sideways and raised so that they meet at height
// 1. Since n is d squared, the first piece reaches 1 exactly at t = 1/d. For t = 0.5 the second
// piece applies: t becomes about -0.045, and the result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The parameter s is read by the three Back curves alone.
float Evaluate(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half is the first one turned about the point (0.5, 0.5), a form the other
            // InOut power curves share. At t = 0.75 the base is 0.5, giving 1 - 0.25 / 2 = 0.875.
            // The factor of the first half makes both meet at 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0 rather than 0.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // The max keeps a slightly negative rounding result away from sqrt, which would return
            // NaN.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                       : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) + 1.0f) / 2.0f;
        case Ease::InBack:
            // The subtracted square wins for small t, so the curve first dips below 0: with s =
            // 1.70158 and t = 0.5 it gives about -0.088.
            return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would also halve the overshoot. The larger
            // factor makes up for it, leaving about 0.1 for the default s.
            const float s2 = s * 1.525f;
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((s2 + 1.0f) * 2.0f * t - s2)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((s2 + 1.0f) * (t * 2.0f - 2.0f) + s2) + 2.0f) /
                             2.0f;
        }
        case Ease::InElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // A sine with a period of 0.3 in t, under an exponential that grows towards the end.
            // That exponential is still 2^-10 at t = 0, hence the exact returns above.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * Pi / 3.0f));
        case Ease::OutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * Pi / 3.0f)) + 1.0f;
        case Ease::InOutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            const float c = 2.0f * Pi / 4.5f;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                       : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f +
                             1.0f;
        }
        case Ease::InBounce:
            // The bounce played backwards and upside down, so the small hops come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height. At t = 0.25 this is
            // (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

// Must follow the order of the enum. The assert below compares only the size, so two swapped names
// would still compile.
constexpr std::array<std::string_view, 31> Names = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
static_assert(static_cast<std::size_t>(Ease::InOutBounce) + 1 == Names.size());
}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    // The ends are pinned so that a finished tween lands exactly on its end value whatever the curve's
    // rounding (the polynomial forms of Back and Bounce miss 1 by an ulp or two).
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Evaluate(ease, t, overshoot);
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A negative enum value turns into a huge index in the cast and so gets the empty name as
    // well.
    return i < Names.size() ? Names[i] : std::string_view{};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        // The match is exact, including upper and lower case.
        if (Names[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace shark
