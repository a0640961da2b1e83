#pragma once
// Random numbers. Rng is a small seedable generator (PCG32) whose output is the same on every platform,
// because seeded runs must replay exactly. Random is the engine's one shared source.
//
// Ranges: integers include the lower bound and exclude the upper (max <= min gives min); floats
// include both bounds.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace shark {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();

    // Uniform integer in [min, max); max <= min gives min.
    int Range(int min, int max);
    // Uniform float in [min, max], both included (either order of the bounds).
    float Range(float min, float max);
    // Uniform float in [0, 1], both included.
    float Value();
    // Uniformly distributed unit quaternion.
    glm::quat Rotation();
    // Uniform point inside the unit sphere / on it / inside the unit circle.
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();
    glm::vec2 InsideUnitCircle();

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 0;
};

class Random {
public:
    static void InitState(std::uint64_t seed) { _rng.Seed(seed); }
    static int Range(int min, int max) { return _rng.Range(min, max); }
    static float Range(float min, float max) { return _rng.Range(min, max); }
    static float Value() { return _rng.Value(); }
    static glm::quat Rotation() { return _rng.Rotation(); }
    static glm::vec3 InsideUnitSphere() { return _rng.InsideUnitSphere(); }
    static glm::vec3 OnUnitSphere() { return _rng.OnUnitSphere(); }
    static glm::vec2 InsideUnitCircle() { return _rng.InsideUnitCircle(); }
    static Rng& Source() { return _rng; }

    // Back to the default seed.
    static void Reset() { _rng = Rng(); }

private:
    static inline Rng _rng{};
};

}  // namespace shark
