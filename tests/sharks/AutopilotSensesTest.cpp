#include <gtest/gtest.h>

#include <vector>

#include "PlayerFixture.h"
#include "core/GlobeLink.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/input/Autopilot.h"
#include "platform/trigger/SphereTrigger.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "sharks/AutopilotSenses.h"
#include "sharks/Hunter.h"

using namespace shark;
using shark::sharkstest::PlayerFixture;

namespace {

// Land north of a latitude; remembers the points it was asked about.
class NorthIsLand : public IGlobe {
public:
    float Coast = 0.0f;
    mutable std::vector<glm::vec2> Asked;  // (latitude, longitude)
    void ResetTravel() override {}
    void UpdatePlayerPosition(const glm::vec3&, LandPull&) override {}
    bool InsideLand(float latitude, float longitude) const override {
        Asked.push_back({latitude, longitude});
        return latitude > Coast;
    }
    void SavePosition() override {}
};

class AutopilotSensesTest : public PlayerFixture {
protected:
    // A school of `count` fish in a 6 × 6 square around `centre`, homed there.
    static void School(glm::vec3 centre, int count) {
        World& world = FishWorld::Get();
        for (int i = 0; i < count; ++i) {
            const glm::vec3 p = centre + glm::vec3(static_cast<float>(i % 4) * 2.0f - 3.0f, 0.0f,
                                                   static_cast<float>(i / 4 % 4) * 2.0f - 3.0f);
            const Entity e = world.CreateEntity();
            world.AddComponent(e, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, p));
            world.SetSharedComponent(e, Boid{42});
            world.AddComponent(e, BoidGroup{2, 0, 1.0f, centre.x, centre.z, 0.2f});
        }
    }
    static Hunter* MakeHunter(glm::vec3 at, float size) {
        GameObject* o = GameObject::Create("Hunter");
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereTrigger>();
        auto* h = o->AddComponent<Hunter>();
        h->Size = size;
        return h;
    }
};

}  // namespace

TEST_F(AutopilotSensesTest, TellsTheSharkTheSchoolsTheHuntersAndTheLand) {
    Player->GetTransform().SetPosition({100.0f, 0.0f, 50.0f});
    School({146.0f, 0.0f, 56.0f}, 12);   // one cell
    School({100.0f, 0.0f, -200.0f}, 5);  // another, 250 units south
    School({-350.0f, 0.0f, 50.0f}, 9);   // out of range
    MakeHunter({120.0f, 0.0f, 60.0f}, 3.0f);
    NorthIsLand globe;
    globe.Coast = -15.0f;
    GlobeLink::Use(&globe);
    GameOptions::SetLatitude(-20.0f);
    GameOptions::SetLongitude(10.0f);

    AutopilotSenses provider;
    Autopilot::Senses s;
    ASSERT_TRUE(provider.Sense(s));
    EXPECT_EQ(s.SharkPosition, glm::vec3(100.0f, 0.0f, 50.0f));
    EXPECT_EQ(s.SharkHeading, glm::vec3(0.0f, 0.0f, 1.0f)) << "at rest: where it is about to go";
    EXPECT_FLOAT_EQ(s.SharkSize, Player->Size);

    ASSERT_EQ(s.Fish.size(), 2u);
    // Cells in key order: the southern school's cell comes first.
    EXPECT_EQ(s.Fish[0].Count, 5);
    EXPECT_EQ(s.Fish[1].Count, 12);
    EXPECT_NEAR(s.Fish[1].Position.x, 146.0f, 1.0f);
    EXPECT_NEAR(s.Fish[1].Position.z, 56.0f, 1.0f);

    ASSERT_EQ(s.Hunters.size(), 1u);
    EXPECT_EQ(s.Hunters[0].Position, glm::vec3(120.0f, 0.0f, 60.0f));
    EXPECT_FLOAT_EQ(s.Hunters[0].Size, 3.0f);

    // z / 100 + the saved latitude, x / 100 + the saved longitude.
    ASSERT_TRUE(s.IsLand);
    EXPECT_FALSE(s.IsLand({200.0f, 0.0f, 300.0f}));
    EXPECT_TRUE(s.IsLand({0.0f, 0.0f, 600.0f}));
    ASSERT_EQ(globe.Asked.size(), 2u);
    EXPECT_FLOAT_EQ(globe.Asked[0].x, -17.0f);
    EXPECT_FLOAT_EQ(globe.Asked[0].y, 12.0f);

    GlobeLink::Reset();
    Autopilot::Senses again;
    ASSERT_TRUE(provider.Sense(again));
    EXPECT_FALSE(again.IsLand) << "no globe: all sea";
    EXPECT_EQ(again.Fish.size(), 2u) << "kept between samples";
}

TEST_F(AutopilotSensesTest, TheAutopilotTakesTheSharkToASchoolBehindIt) {
    School({0.0f, 0.0f, -120.0f}, 30);
    GameInput::Install();
    AutopilotSenses::Install();
    float closest = glm::distance(Position(), glm::vec3(0.0f, 0.0f, -120.0f));
    for (int frame = 0; frame < 60 * 5 && closest > 10.0f; ++frame) {
        Frames(1);
        closest = std::min(closest, glm::distance(Position(), glm::vec3(0.0f, 0.0f, -120.0f)));
    }
    EXPECT_LE(closest, 10.0f) << "within eating distance of the school";
}
