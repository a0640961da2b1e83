/*
 * Checks shaking and jumping of a 3D position. The shake tests record every value written over a
 * one-second shake and examine that path for its bounds, fading, snapping and repeatability. The
 * jump tests step to chosen points of the hops, where the height is easy to work out, and then to
 * the landing. Both kinds must finish exactly on their final value, so the ends are compared
 * without tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec3.hpp>

#include "TweenFixture.h"
#include "platform/Random.h"

using namespace shark;
using shark::tweentest::TweenFixture;

namespace {
using Shake = TweenFixture;
using Jump = TweenFixture;

// Every value a shake of `position` writes, frame by frame.
std::vector<glm::vec3> RunShake(glm::vec3& position, glm::vec3 strength, int vibrato, float randomness,
                                bool snapping, bool fadeOut) {
    // The setter keeps references to path and position, so the shake must be over before this
    // returns. Forty steps of 1/40 s cover its full second.
    std::vector<glm::vec3> path;
    Tweens::Shake([&] { return position; },
                  [&](glm::vec3 p) {
                      position = p;
                      path.push_back(p);
                  },
                  1.0f, strength, vibrato, randomness, snapping, fadeOut);
    for (int i = 0; i < 40; ++i) Tweens::Step(1.0f / 40.0f);
    return path;
}
}  // namespace

TEST_F(Shake, StaysWithinItsStrengthPerAxisAndEndsWhereItStarted) {
    const glm::vec3 start(100.0f, 50.0f, 0.0f);
    glm::vec3 p = start;
    const auto path = RunShake(p, glm::vec3(1.0f, 15.0f, 0.0f), 5, 2.0f, false, true);
    // One write for each step, including the last, which puts the start value back.
    ASSERT_EQ(path.size(), 40u);
    float maxY = 0.0f;
    for (const glm::vec3& q : path) {
        EXPECT_LE(std::abs(q.x - start.x), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(q.y - start.y), 15.0f + 1e-4f);
        // A strength of zero must leave the axis exactly alone, so there is no tolerance here.
        EXPECT_EQ(q.z, start.z);
        maxY = std::max(maxY, std::abs(q.y - start.y));
    }
    EXPECT_GT(maxY, 5.0f);  // it does shake
    EXPECT_EQ(p, start);
}

TEST_F(Shake, FadesOutSnapsAndRepeatsForTheSameSeed) {
    glm::vec3 p(0.0f);
    // The shake draws on this random state, so setting it again repeats the path. p is back at
    // zero after each run, which leaves the seed as the one difference between runs.
    Random::InitState(7);
    const auto first = RunShake(p, glm::vec3(10.0f), 10, 90.0f, true, true);
    Random::InitState(7);
    const auto again = RunShake(p, glm::vec3(10.0f), 10, 90.0f, true, true);
    EXPECT_EQ(first, again);
    Random::InitState(8);
    EXPECT_NE(RunShake(p, glm::vec3(10.0f), 10, 90.0f, true, true), first);

    float early = 0.0f, late = 0.0f;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const glm::vec3& q = first[i];
        // Snapping writes whole numbers.
        EXPECT_EQ(q, glm::round(q));
        // Compares the largest offset in the first quarter with that in the last quarter; fading
        // out must make the later one smaller.
        if (i < 10) early = std::max(early, std::abs(q.x) + std::abs(q.y) + std::abs(q.z));
        if (i >= 30) late = std::max(late, std::abs(q.x) + std::abs(q.y) + std::abs(q.z));
    }
    EXPECT_LT(late, early);
}

TEST_F(Jump, HopsThePowerHighEachTimeAndLandsOnTheEnd) {
    glm::vec3 p(0.0f, 0.0f, 0.0f);
    Tweens::Jump([&] { return p; }, [&](glm::vec3 q) { p = q; }, glm::vec3(8.0f, 2.0f, 0.0f), 10.0f, 4, 1.0f)
        .SetEase(Ease::Linear);
    // Four hops in 1 s take 0.25 s each, so 0.125 s is the top of the first. The hop is added to
    // the straight line towards the end: x is 8 * 0.125 = 1, and y is 2 * 0.125 + 10.
    Tweens::Step(0.125f);  // top of the first hop
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.25f + 10.0f, 1e-4f);
    Tweens::Step(0.125f);  // landed between hops
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    Tweens::Step(0.5f);
    // At 0.75 s the third hop has just landed, leaving the straight line's 2 * 0.75 = 1.5.
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);
    Tweens::Step(0.25f);
    EXPECT_EQ(p, glm::vec3(8.0f, 2.0f, 0.0f));
}

TEST_F(Jump, InPlaceWithARelativeZeroEnd) {
    glm::vec3 p(3.0f, 0.0f, -2.0f);
    int starts = 0;
    Tweens::Jump([&] { return p; }, [&](glm::vec3 q) { p = q; }, glm::vec3(0.0f), 10.0f, 4, 1.0f)
        .SetRelative()
        .OnStart([&] { ++starts; });
    // One and a half hops in, at the top of the second. The relative zero end adds no height of
    // its own, so y is the power alone.
    Tweens::Step(0.375f);
    EXPECT_NEAR(p.y, 10.0f, 1e-4f);
    // Goes 0.375 s past the end and must still land exactly on the start. The four hops count as
    // one tween with one start.
    Tweens::Step(1.0f);
    EXPECT_EQ(p, glm::vec3(3.0f, 0.0f, -2.0f));
    EXPECT_EQ(starts, 1);
}
