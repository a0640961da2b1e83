// The two countdowns: Lifetime goes at <= 0, ParticleLifetime only below 0.

#include <gtest/gtest.h>

#include <ostream>

#include "FishLifecycleFixture.h"
#include "render/ParticleLifetime.h"
#include "schools/Lifetime.h"
#include "schools/LifetimeSystem.h"

namespace shark::test {
namespace {

// A power of two is exact in float, so 64 steps taken from 1.0 land on exactly 0. The frame counts
// in the table depend on that to tell <= 0 from < 0.
constexpr float Dt = 1.0f / 64.0f;

struct CountdownCase {
    const char* Name;
    bool Particle;
    float Start;
    int LastFrameAlive;  // frames after which the entity still exists; 0: gone after the first
};

// GoogleTest finds this by argument lookup and prints the case name in messages instead of the raw
// bytes.
void PrintTo(const CountdownCase& c, std::ostream* os) {
    *os << c.Name;
}

class FishCountdown : public FishLifecycleFixture, public ::testing::WithParamInterface<CountdownCase> {
protected:
    void SetUp() override {
        FishLifecycleFixture::SetUp();
        // Both systems run in every case, so an entity holding one countdown must also be left
        // alone by the other's system.
        Systems<LifetimeSystem, ParticleLifetimeSystem>();
    }
};

TEST_P(FishCountdown, EntityGoesInTheFrameItsTimeRunsOut) {
    const CountdownCase& c = GetParam();
    const Entity e = Fishes.CreateEntity();
    if (c.Particle) {
        Fishes.AddComponent(e, ParticleLifetime{c.Start});
    } else {
        Fishes.AddComponent(e, Lifetime{c.Start});
    }
    // With 0 this runs no frame, and the next check only confirms that the entity was created.
    Frames(c.LastFrameAlive);
    EXPECT_TRUE(Fishes.Exists(e)) << "after " << c.LastFrameAlive << " frames";
    Frames(1);
    EXPECT_FALSE(Fishes.Exists(e)) << "after " << c.LastFrameAlive + 1 << " frames";
}

// Time is taken off before the test. Lifetime 1.0 has 1/64 left after 63 frames and goes at 0 in
// the 64th; the particle survives that 0 and goes in the 65th. A start of 2.5 steps leaves half a
// step after two frames and ends in the third.
INSTANTIATE_TEST_SUITE_P(Values, FishCountdown,
                         ::testing::Values(CountdownCase{"LifetimeOneFrame", false, Dt, 0},
                                           CountdownCase{"LifetimeZero", false, 0.0f, 0},
                                           CountdownCase{"LifetimeNegative", false, -3.0f, 0},
                                           CountdownCase{"LifetimeJustOverTwoFrames", false, 2.5f * Dt, 2},
                                           CountdownCase{"LifetimeOneSecond", false, 1.0f, 63},
                                           CountdownCase{"ParticleOneFrameSurvivesAtZero", true, Dt, 1},
                                           CountdownCase{"ParticleZero", true, 0.0f, 0},
                                           CountdownCase{"ParticleNegative", true, -1.0f, 0},
                                           CountdownCase{"ParticleOneSecond", true, 1.0f, 64}),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) {
                             // The name becomes part of the test name, so it must be unique and
                             // free of spaces.
                             return std::string(info.param.Name);
                         });

TEST_F(FishLifecycleFixture, CountdownsIgnoreEntitiesWithoutTheirComponent) {
    // This test uses the base fixture, whose SetUp does not go through FishCountdown, so it sets
    // up the systems itself.
    Systems<LifetimeSystem, ParticleLifetimeSystem>();
    const Entity fish = AddFish(1);
    Frames(10);
    EXPECT_TRUE(Fishes.Exists(fish));
}

}  // namespace
}  // namespace shark::test
