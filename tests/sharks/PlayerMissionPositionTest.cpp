// The player's shark is where the missions' "radius" is measured from: its straight-line distance from
// the world origin, read live at every check.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "missions/GameMissions.h"

using namespace shark;
using shark::sharkstest::PlayerFixture;

namespace {

struct RadiusCase {
    glm::vec3 Position;
    int Radius;  // worked out by hand: 3-4-5 triangles
    bool Outside;
    bool Within100;
};

class PlayerMissionRadius : public PlayerFixture, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(PlayerMissionRadius, IsTheSharksDistanceFromTheOrigin) {
    const RadiusCase& c = GetParam();
    Player->GetTransform().SetPosition(c.Position);
    EXPECT_EQ(GameMissions::GetParserValue("radius"), c.Radius);
    EXPECT_EQ(GameMissions::Check("radius > 0"), c.Outside);
    EXPECT_EQ(GameMissions::Check("radius < 100"), c.Within100);
}

INSTANTIATE_TEST_SUITE_P(Positions, PlayerMissionRadius,
                         ::testing::Values(RadiusCase{{0.0f, 0.0f, 0.0f}, 0, false, true},
                                           RadiusCase{{30.0f, 0.0f, -40.0f}, 50, true, true},
                                           RadiusCase{{-60.0f, 0.0f, 80.0f}, 100, true, false},
                                           RadiusCase{{-120.0f, 0.0f, -160.0f}, 200, true, false}));

TEST_F(PlayerFixture, MissionRadiusFollowsTheSharkAsItMoves) {
    Player->GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
    EXPECT_EQ(GameMissions::GetParserValue("radius"), 5);
    Player->GetTransform().SetPosition({90.0f, 0.0f, 120.0f});
    EXPECT_EQ(GameMissions::GetParserValue("radius"), 150);
}

TEST_F(PlayerFixture, AGoneSharkLeavesTheMissionsAtTheOrigin) {
    Player->GetTransform().SetPosition({30.0f, 0.0f, 40.0f});
    ASSERT_EQ(GameMissions::GetParserValue("radius"), 50);
    Object::Destroy(Player->GetGameObject());
    Player = nullptr;
    Frames(1);
    EXPECT_EQ(GameMissions::GetParserValue("radius"), 0);
}

TEST_F(PlayerFixture, TheSharkThatCameLastKeepsTheMissionsWhenAnEarlierOneGoes) {
    // The newest shark is the one played; an older one going away must not blank its position.
    PlayerTargetBehaviour* other = SpawnPlayer();
    ASSERT_NE(other, nullptr);
    other->GetTransform().SetPosition({300.0f, 0.0f, 400.0f});
    EXPECT_EQ(GameMissions::GetParserValue("radius"), 500);
    Object::Destroy(Player->GetGameObject());
    Player = nullptr;
    Frames(1);
    EXPECT_EQ(GameMissions::GetParserValue("radius"), 500);
}

}  // namespace
