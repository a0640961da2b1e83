/*
 * Checks the random source through locally seeded Rng objects and through the static Random
 * functions. Bounds are tested over many draws, distributions by averages with a tolerance, and
 * repeatability by exact values. Most tests fix their seed, so a failure comes back on the next
 * run. The last two tests work on the state that Random's static functions share, so the order of
 * their draws and resets matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/Random.h"

using namespace shark;

TEST(Random, IntegerRangesIncludeTheLowerAndExcludeTheUpperBound) {
    struct Case {
        int Min, Max;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    // That case spans 4294967295 values, more than an int can count.
    const Case cases[] = {{0, 1}, {0, 2}, {-3, 4}, {0, 5}, {10, 11}, {-2147483647 - 1, 2147483647}, {0, 1000}};
    Rng rng(5);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int v = rng.Range(c.Min, c.Max);
            EXPECT_TRUE(v >= c.Min && v < c.Max) << v;
            seen.insert(v);
        }
        // Widened before the subtraction, which would overflow for the full int range. Only small
        // spans must show every value: {-3, 4} has 7 of them, -3 to 3, and 20000 draws make a
        // missing one practically impossible.
        const long long span = static_cast<long long>(c.Max) - c.Min;
        if (span <= 8) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << c.Min << ".." << c.Max;
        }
    }
}

TEST(Random, EmptyOrInvertedIntegerRangeGivesTheMinimum) {
    Rng rng(1);
    // The result is the first argument, not the smaller one: {5, 2} gives 5.
    for (auto [min, max] : std::vector<std::pair<int, int>>{{3, 3}, {5, 2}, {0, -10}, {-1, -1}}) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(rng.Range(min, max), min);
        }
    }
}

TEST(Random, FloatRangesIncludeBothBounds) {
    Rng rng(2);
    for (int i = 0; i < 100000; ++i) {
        const float v = rng.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        const float u = rng.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const float r = rng.Range(1.0f, -1.0f);  // bounds given the other way round
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 1.0f);
    }
    EXPECT_EQ(rng.Range(4.0f, 4.0f), 4.0f);
    // Both ends are reachable: a generator whose next word is all ones or all zeros hits them exactly.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 2000000; ++i) {
        const float u = rng.Value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    // With uniform draws about 20 of the 2000000 fall below 1e-5, so missing that zone by chance
    // is negligible.
    EXPECT_LT(lo, 1e-5f);
    EXPECT_GT(hi, 1.0f - 1e-5f);
}

TEST(Random, RotationsAreUnitAndUniform) {
    Rng rng(3);
    // For a uniform rotation the rotated X axis is uniform on the sphere: mean ~0, each component's
    // square averages 1/3.
    glm::vec3 sum(0), sq(0);
    constexpr int N = 50000;
    for (int i = 0; i < N; ++i) {
        const glm::quat q = rng.Rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        const glm::vec3 x = q * glm::vec3(1, 0, 0);
        sum += x;
        sq += x * x;
    }
    for (int k = 0; k < 3; ++k) {
        // The mean of 50000 uniform components strays by about 0.0026, so 0.02 leaves ample room
        // for chance but still catches a real bias.
        EXPECT_NEAR(sum[k] / N, 0.0f, 0.02f);
        EXPECT_NEAR(sq[k] / N, 1.0f / 3.0f, 0.02f);
    }
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LE(glm::length(rng.InsideUnitSphere()), 1.0f + 1e-6f);
        EXPECT_NEAR(glm::length(rng.OnUnitSphere()), 1.0f, 1e-5f);
        EXPECT_LE(glm::length(rng.InsideUnitCircle()), 1.0f + 1e-6f);
    }
}

TEST(Random, SeededSequencesRepeatAndTheSharedSourceIsSeedable) {
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> v;
        for (int i = 0; i < 100; ++i) v.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Value());
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    // Pinned output: a seeded run must replay on every platform and build, not only within one process.
    Rng rng(42);
    EXPECT_EQ((std::vector<std::uint32_t>{rng.NextUInt(), rng.NextUInt(), rng.NextUInt()}),
              (std::vector<std::uint32_t>{3128155502u, 2719952108u, 2842418078u}));
    // A fresh Rng with the same seed starts from the same words, so the results can be checked by
    // hand: 3128155502 / 2^32 is about 0.728, giving 728 of 1000, and 2719952108 / 2^32 is about
    // 0.633, giving -5 + 6 = 1.
    Rng ranges(42);
    EXPECT_EQ(ranges.Range(0, 1000), 728);
    EXPECT_EQ(ranges.Range(-5, 5), 1);
    EXPECT_FLOAT_EQ(ranges.Range(0.0f, 1.0f), 0.66180205f);
}

TEST(Random, ResetRestoresTheStartSequence) {
    // This draw has to be the first since the shared source was last at its start state, or the
    // draw after Reset could not match it.
    const int a = Random::Range(0, 1 << 30);
    Random::Range(0, 10);
    Random::Reset();
    EXPECT_EQ(Random::Range(0, 1 << 30), a);
}
