#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "PlayerFixture.h"
#include "core/GlobeLink.h"
#include "missions/GameMissions.h"
#include "missions/MissionCatalogueSource.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/input/Autopilot.h"
#include "platform/trigger/SphereTrigger.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "sharks/AutopilotSenses.h"
#include "sharks/Boss.h"
#include "sharks/Creature.h"
#include "sharks/Hunter.h"

using namespace shark;
using shark::sharkstest::PlayerFixture;

namespace {

// Land north of a latitude; remembers the points it was asked about.
class NorthIsLand : public IGlobe {
public:
    float Coast = 0.0f;
    // Mutable because InsideLand is const but still has to record each question for the test to
    // read back.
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
    // A school of `count` fish in a 6 × 6 square around `centre` (its height too), homed there. Fish of
    // partition 0 are left alone by the steering: they stay where they are put.
    static void School(glm::vec3 centre, int count, int partition = 42) {
        World& world = FishWorld::Get();
        for (int i = 0; i < count; ++i) {
            const glm::vec3 p = centre + glm::vec3(static_cast<float>(i % 4) * 2.0f - 3.0f, 0.0f,
                                                   static_cast<float>(i / 4 % 4) * 2.0f - 3.0f);
            const Entity e = world.CreateEntity();
            world.AddComponent(e, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, p));
            world.SetSharedComponent(e, Boid{partition});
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
    // Measured from the shark at (100, 50): this school is about 46 units away, the next about 240
    // and the last 450.
    School({146.0f, 0.0f, 56.0f}, 12);   // one cell
    School({110.0f, 0.0f, -190.0f}, 5);  // another, 240 units south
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
    // The nearer school comes second, so the order of Fish says nothing about distance.
    EXPECT_EQ(s.Fish[1].Count, 12);
    EXPECT_NEAR(s.Fish[1].Position.x, 146.0f, 1.0f);
    EXPECT_NEAR(s.Fish[1].Position.z, 56.0f, 1.0f);

    ASSERT_EQ(s.Hunters.size(), 1u);
    EXPECT_EQ(s.Hunters[0].Position, glm::vec3(120.0f, 0.0f, 60.0f));
    EXPECT_FLOAT_EQ(s.Hunters[0].Size, 3.0f);
    {
        // A static flag that outlives the test, which is why it is put back right after the check.
        // While it is set, a hunter is reported smaller than the shark whatever its own size.
        Hunter::IgnorePlayerSize = true;  // the fat booster: every hunter is a meal
        Autopilot::Senses fat;
        ASSERT_TRUE(provider.Sense(fat));
        ASSERT_EQ(fat.Hunters.size(), 1u);
        EXPECT_LT(fat.Hunters[0].Size, fat.SharkSize);
        Hunter::IgnorePlayerSize = false;
    }

    // z / 100 + the saved latitude, x / 100 + the saved longitude.
    ASSERT_TRUE(s.IsLand);
    // z 300 gives 3 - 20 = -17, south of the coast at -15, so it is sea. z 600 gives 6 - 20 = -14,
    // which is land. The longitude of the first point is 2 + 10 = 12.
    EXPECT_FALSE(s.IsLand({200.0f, 0.0f, 300.0f}));
    EXPECT_TRUE(s.IsLand({0.0f, 0.0f, 600.0f}));
    ASSERT_EQ(globe.Asked.size(), 2u);
    EXPECT_FLOAT_EQ(globe.Asked[0].x, -17.0f);
    EXPECT_FLOAT_EQ(globe.Asked[0].y, 12.0f);

    // The globe is a local variable, so the link has to let go of it before the test returns.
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
    // At most five seconds of play. The smallest distance is kept, so a shark that swims through
    // the school and out again still passes.
    for (int frame = 0; frame < 60 * 5 && closest > 10.0f; ++frame) {
        Frames(1);
        closest = std::min(closest, glm::distance(Position(), glm::vec3(0.0f, 0.0f, -120.0f)));
    }
    EXPECT_LE(closest, 10.0f) << "within eating distance of the school";
}

TEST_F(AutopilotSensesTest, OnABossLevelTheBossAndTheArenaAreSensed) {
    GameOptions::SetMission(9);
    // The mission has to be set first, so that the boss is spawned into a boss level.
    PlayerTargetBehaviour::SpawnBoss();
    GameObject* bossObject = PlayerTargetBehaviour::BossObject();
    ASSERT_NE(bossObject, nullptr);
    bossObject->GetTransform().SetPosition({30.0f, 0.0f, -20.0f});
    const Boss* boss = bossObject->GetComponent<Boss>();
    MakeHunter({120.0f, 0.0f, 60.0f}, 1.0f);  // a silver shark: boss levels may have one

    AutopilotSenses provider;
    Autopilot::Senses s;
    ASSERT_TRUE(provider.Sense(s));
    ASSERT_EQ(s.Hunters.size(), 2u);
    // Ordinary hunters come first and the boss is added after them; the checks by index rely on
    // that order.
    EXPECT_FALSE(s.Hunters[0].Boss);
    EXPECT_EQ(s.Hunters[0].Reach, 0.0f) << "hunters keep the autopilot's own flight range";
    EXPECT_TRUE(s.Hunters[1].Boss);
    EXPECT_EQ(s.Hunters[1].Position, glm::vec3(30.0f, 0.0f, -20.0f));
    EXPECT_FLOAT_EQ(s.Hunters[1].Size, boss->Size);
    EXPECT_FLOAT_EQ(s.Hunters[1].Reach, AutopilotSenses::BossReachFactor * boss->TargetDistance);
    ASSERT_TRUE(s.InArena);
    // The arena is flat: the y of Bounds holds the world's z, and height is left out.
    EXPECT_EQ(s.Bounds.Min, glm::vec2(Player->posMin.x, Player->posMin.z));
    EXPECT_EQ(s.Bounds.Max, glm::vec2(Player->posMax.x, Player->posMax.z));

    // Swallowed, it hangs in the jaws and is nothing to flee or chase.
    Player->Size = 4.0f;
    // Five units from the boss and larger than it, which is close enough to swallow it. The loop
    // allows ten frames and stops as soon as the boss is eaten.
    Player->GetTransform().SetPosition({30.0f, 0.0f, -15.0f});
    GameBase::Pause = false;
    for (int i = 0; i < 10 && !GameOptions::LevelBossEaten; ++i) Frames(1);
    ASSERT_TRUE(GameOptions::LevelBossEaten);
    Autopilot::Senses after;
    ASSERT_TRUE(provider.Sense(after));
    EXPECT_EQ(after.Hunters.size(), 1u);

    // The game hands the same senses back every frame.
    GameOptions::SetMission(10);
    // The same record is passed in again on purpose: a fresh one would not show whether the
    // provider clears InArena itself.
    after.Hunters.clear();
    ASSERT_TRUE(provider.Sense(after));
    EXPECT_FALSE(after.InArena) << "only the boss fight holds the shark in a box";
}

TEST_F(AutopilotSensesTest, TheAutopilotFleesTheBossWhileSmallerAndSwallowsItOnceBigger) {
    GameOptions::SetMission(9);
    GameInput::Install();
    AutopilotSenses::Install();
    struct Case {
        const char* Name;
        float PlayerSize;
        bool Swallows;
    };
    // The two sizes lie on either side of the boss's own, so the same start must end in flight for
    // the first and in a meal for the second.
    for (const Case c : {Case{"smaller", 1.4f, false}, Case{"bigger", 3.2f, true}}) {
        PlayerTargetBehaviour::SpawnBoss();
        GameObject* boss = PlayerTargetBehaviour::BossObject();
        ASSERT_NE(boss, nullptr);
        boss->GetTransform().SetPosition(glm::vec3(0.0f));
        // The eaten flag and the count of level ends carry over from one case to the next, so both
        // are cleared before playing.
        GameOptions::LevelBossEaten = false;
        Ends = 0;
        Player->Size = c.PlayerSize;
        const float health = Player->Health = Player->HealthMax;
        // Straight ahead of the shark's heading (north), just outside the boss's notice.
        Player->GetTransform().SetPosition({0.0f, 0.0f, -25.0f});
        // Up to 20 seconds. The smaller shark has to last all 1200 frames, while the bigger one
        // leaves the loop once it has eaten.
        for (int frame = 0; frame < 60 * 20 && !GameOptions::LevelBossEaten; ++frame) Frames(1);
        EXPECT_EQ(GameOptions::LevelBossEaten, c.Swallows) << c.Name;
        EXPECT_EQ(Ends > 0, c.Swallows) << c.Name;
        if (!c.Swallows) {
            EXPECT_EQ(Player->Health, health) << c.Name << ": never bitten";
            EXPECT_GT(glm::distance(Position(), boss->GetTransform().Position()),
                      boss->GetComponent<Boss>()->TargetDistance)
                << c.Name;
        }
        // The old boss goes and a frame passes before the next case spawns its own, so two bosses
        // do not meet.
        PlayerTargetBehaviour::KillBoss();
        Frames(1);
    }
}

// The steering lifts a school that has swum a while 5 to 8 units over the sea plane, and the shark kills
// only within its kill radius (5 for the "shark" skin, 6 for the megalodon's): in the boss arena, where
// nothing refills the sea, the autopilot is told only of fish less than the kill radius plus 0.75 above
// or below it. Out at sea it is told of every fish, as before.
TEST_F(AutopilotSensesTest, InTheArenaOnlyFishWithinReachOfTheJawsAreSensed) {
    struct Case {
        const char* Name;
        int Mission;
        float KillRadius;
        float Height;  // of the school, the shark at 0
        bool Sensed;
    };
    const Case cases[] = {
        {"arena, in the shark's plane", 9, 5.0f, 0.0f, true},
        {"arena, just within the margin", 9, 5.0f, 5.7f, true},
        {"arena, just beyond it", 9, 5.0f, 5.8f, false},
        {"arena, as far below", 9, 5.0f, -5.8f, false},
        {"arena, a settled school", 9, 5.0f, 8.0f, false},
        {"arena, a longer reach", 9, 6.0f, 6.7f, true},
        {"arena, beyond the longer reach", 9, 6.0f, 6.8f, false},
        {"open sea, a settled school", 5, 5.0f, 8.0f, true},
        {"the next boss level", 19, 5.0f, 8.0f, false},
    };
    for (const Case& c : cases) {
        FishWorld::Get().DestroyAllEntities();
        GameOptions::SetMission(c.Mission);
        Flock->obstacleKillRadius = c.KillRadius;
        School({50.0f, c.Height, 10.0f}, 12, 0);
        AutopilotSenses provider;
        Autopilot::Senses s;
        ASSERT_TRUE(provider.Sense(s)) << c.Name;
        if (c.Sensed) {
            ASSERT_EQ(s.Fish.size(), 1u) << c.Name;
            EXPECT_EQ(s.Fish[0].Count, 12) << c.Name;
        } else {
            EXPECT_TRUE(s.Fish.empty()) << c.Name;
        }
    }
}

// A school over its head just ahead, one it can bite behind it: in the arena the autopilot turns round
// for the one it can bite; out at sea it still takes the nearer one (and leaves it when nothing is caught).
TEST_F(AutopilotSensesTest, InTheArenaTheAutopilotGoesForTheSchoolItCanBiteNotTheOneOverItsHead) {
    GameInput::Install();
    AutopilotSenses::Install();
    const glm::vec3 over{0.0f, 8.0f, 40.0f};      // ahead: the shark starts heading north
    const glm::vec3 within{0.0f, 0.0f, -120.0f};  // behind
    struct Case {
        const char* Name;
        int Mission;
        glm::vec3 Goal;
    };
    for (const Case c : {Case{"arena", 9, within}, Case{"open sea", 5, over}}) {
        FishWorld::Get().DestroyAllEntities();
        GameOptions::SetMission(c.Mission);
        Player->Reset();
        School(over, 30, 0);
        School(within, 30, 0);
        const glm::vec2 goal(c.Goal.x, c.Goal.z);
        float closest = std::numeric_limits<float>::max();
        for (int frame = 0; frame < FramesFor(4.0f); ++frame) {
            Frames(1);
            closest = std::min(closest, glm::distance(glm::vec2(Position().x, Position().z), goal));
        }
        EXPECT_LE(closest, 5.0f) << c.Name << ": under the school it went for";
    }
}

namespace {
class TextCatalogue : public IMissionCatalogueSource {
public:
    std::string BuiltInText() const override { return Text; }
    std::optional<std::string> TableText() const override { return std::nullopt; }
    std::string Text;
};
}  // namespace

TEST_F(AutopilotSensesTest, TheGoalIsTheMissionsWordAndACreatureGoalSensesThatCreature) {
    // Days 1 to 4: fish, combo, distance, the manta ray (counted as "stingray").
    TextCatalogue catalogue;
    catalogue.Text = R"({"version": "1", "missions": [
        {"title": "Catch 100 fish", "expr": "fish >= 100", "ename": "fish", "evalue": 100, "end": true},
        {"title": "Eat 15 fish in one combo", "expr": "combo >= 15", "ename": "combo", "evalue": 15, "end": true},
        {"title": "Travel 200km", "expr": "distance >= 200", "ename": "distance", "evalue": 200},
        {"title": "Find the Giant Manta ray", "expr": "stingray >= 1", "ename": "stingray", "evalue": 1, "end": true}]})";
    GameMissions::UseCatalogueSource(&catalogue);
    GameMissions::Init();
    using G = Autopilot::MissionGoal;
    Player->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    const auto creature = [](CreatureType type, glm::vec3 at) {
        GameObject* o = GameObject::Create("Creature");
        o->GetTransform().SetPosition(at);
        o->AddComponent<Creature>()->Type = type;
    };
    creature(CreatureType::Stingray, {-120.0f, 0.0f, 30.0f});
    creature(CreatureType::Turtle, {50.0f, 0.0f, 0.0f});
    creature(CreatureType::Stingray, {900.0f, 0.0f, 0.0f});  // out of sight

    struct Case {
        const char* Name;
        int Mission;
        int Met;  // the goal's counter this level
        G Goal;
        std::size_t Targets;
    };
    const Case cases[] = {
        {"fish: feeding", 0, 0, G::Feed, 0},
        {"combo", 1, 0, G::Combo, 0},
        {"distance: travel", 2, 0, G::Travel, 0},
        {"a creature: the ones of its kind in sight", 3, 0, G::Seek, 1},
        {"a creature already met: feeding", 3, 1, G::Feed, 0},
        {"the boss level: its own rules", 9, 0, G::Feed, 0},
    };
    for (const Case& c : cases) {
        GameOptions::SetMission(c.Mission);
        GameMissions::StartLevel();
        if (c.Met) GameMissions::SetValue("stingray", c.Met);
        AutopilotSenses provider;
        Autopilot::Senses s;
        ASSERT_TRUE(provider.Sense(s)) << c.Name;
        EXPECT_EQ(s.Goal, c.Goal) << c.Name;
        ASSERT_EQ(s.Targets.size(), c.Targets) << c.Name;
        if (c.Targets) {
            EXPECT_EQ(s.Targets[0], glm::vec3(-120.0f, 0.0f, 30.0f)) << c.Name;
        }
    }
    GameMissions::UseCatalogueSource(nullptr);
}

TEST_F(AutopilotSensesTest, MissionWordsAndTheGoalTheyAskFor) {
    using G = Autopilot::MissionGoal;
    const std::pair<const char*, G> cases[] = {
        {"combo", G::Combo}, {"distance", G::Travel}, {"stingray", G::Seek},   {"turtle", G::Seek},
        {"whale", G::Seek},  {"orca", G::Seek},       {"manta", G::Seek},      {"fish", G::Feed},
        {"gold", G::Feed},   {"sharks", G::Feed},     {"levelcoins", G::Feed}, {"", G::Feed},
    };
    for (const auto& [word, goal] : cases) EXPECT_EQ(AutopilotSenses::GoalOf(word), goal) << word;
}
