/*
 * Produces each random value from one 64-bit state that NextUInt advances. The other methods shape
 * its 32-bit outputs into ranges, rotations and points, so adding, removing or reordering draws
 * changes what a seeded run yields afterwards.
 */
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar reg("Random", &Random::Reset);

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
}  // namespace

void Rng::Seed(std::uint64_t seed) {
    // PCG32 seeding: the stream is derived from the seed too, so nearby seeds give unrelated sequences.
    _state = 0;
    // The increment must be odd for the state to run through all 2^64 values before repeating.
    _inc = (seed << 1u) | 1u;
    NextUInt();
    _state += seed ^ 0xda3e39cb94b95bdbULL;
    NextUInt();
}

std::uint32_t Rng::NextUInt() {
    const std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot. The mask turns the left shift into 0 when rot is 0, as shifting by 32
    // would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracted in 64 bits, because the distance between two ints can exceed the int range.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased for every span.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for span 10 it is 6, so low words 0 to 5 are redrawn.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32u));
}

// Keeps 24 bits, which a float holds exactly; the largest, 16777215, gives exactly 1.
float Rng::Value() { return static_cast<float>(NextUInt() >> 8u) / 16777215.0f; }

float Rng::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding could carry the result just past a bound.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

glm::quat Rng::Rotation() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = Value(), u2 = Value(), u3 = Value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(b * std::cos(TwoPi * u3), a * std::sin(TwoPi * u2), a * std::cos(TwoPi * u2),
                                    b * std::sin(TwoPi * u3)));
}

glm::vec3 Rng::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float t = TwoPi * Value();
    // Rounding must not put a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(t), r * std::sin(t), z};
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly.
glm::vec3 Rng::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

glm::vec2 Rng::InsideUnitCircle() {
    const float t = TwoPi * Value();
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    const float r = std::sqrt(Value());
    return {r * std::cos(t), r * std::sin(t)};
}

}  // namespace shark
