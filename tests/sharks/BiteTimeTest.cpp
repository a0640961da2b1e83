// Bites by the clock: a hunter's or the boss's bite lands on every frame of contact, and takes its
// BitePower for each sixtieth of a second the frame lasts, so a touch drains the player's energy equally
// fast at any frame rate. A 60 Hz frame loses the full BitePower (10), a 120 Hz frame half of it.
//
// The touch cases measure how long the player's shark lasts in contact: a full tank of 120 (the energy
// upgrade at level 0) against 10 per sixtieth of a second, 600 a second, is 0.2 s, rounded up to whole
// bites of the frame rate. Each case prints what it measured.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "PlayerFixture.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/Boss.h"
#include "sharks/Hunter.h"
#include "sharks/SharkEncounter.h"
#include "sharks/SharkHead.h"

using namespace shark;
using shark::sharkstest::PlayerFixture;

namespace {

struct RateCase {
    int Hz;
    float PerFrame;  // energy one frame of contact takes: 10 × 60 / Hz
    int Bites;       // frames of contact until a tank of 120 is gone: ceil(120 / PerFrame)
};

constexpr float FullTank = 120.0f;

class BiteTime : public PlayerFixture, public ::testing::WithParamInterface<RateCase> {
protected:
    static void UseRate(int hz) { Time::UseClock(std::make_unique<FixedClock>(1.0 / hz)); }

    // A hunter of the given size right next to the player's shark, wearing another skin (no truce).
    Hunter* MakeHunter(const glm::vec3& at, float size) {
        GameObject* o = GameObject::Create("Hunter");
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereTrigger>();
        auto* h = o->AddComponent<Hunter>();
        h->SetType(3);
        h->FishEated = 600;  // wakes at the largest size
        h->Size = size;
        return h;
    }

    Boss* SpawnBoss() {
        GameOptions::SetMission(9);
        PlayerTargetBehaviour::SpawnBoss();
        GameObject* o = PlayerTargetBehaviour::BossObject();
        if (!o) return nullptr;
        auto* boss = o->GetComponent<Boss>();
        boss->MoveSpeed = 0.0f;
        return boss;
    }

    // Frames of contact from the first bite until the energy is gone (at most two seconds' worth).
    int BiteFramesUntilEmpty(int hz) {
        int first = 0;
        for (int frame = 1; frame <= 2 * hz; ++frame) {
            Frames(1);
            if (first == 0 && Player->Health < Player->HealthMax - 1.0f) first = frame;
            if (Player->Health <= 0.0f) return first == 0 ? 0 : frame - first + 1;
        }
        return -1;
    }
};

TEST_P(BiteTime, HunterBiteTakesItsPowerPerSixtiethOfASecond) {
    const RateCase& c = GetParam();
    UseRate(c.Hz);
    Frames(1);
    Player->Health = Player->HealthMax = 1000.0f;
    Hunter* h = MakeHunter(Player->GetTransform().Position() + glm::vec3(2.0f, 0.0f, 0.0f), 4.0f);

    ASSERT_EQ(SharkEncounter::Meet(*h, *Player).Outcome, EncounterOutcome::Bite);
    if (c.Hz == 60) {
        EXPECT_EQ(Player->Health, 1000.0f - 10.0f) << "a 60 Hz frame loses exactly what it always did";
    }
    EXPECT_NEAR(1000.0f - Player->Health, c.PerFrame, 1e-4f);
    for (int i = 1; i < c.Hz; ++i) SharkEncounter::Meet(*h, *Player);
    EXPECT_NEAR(1000.0f - Player->Health, 600.0f, 0.01f) << "one second of contact at any rate";
}

TEST_P(BiteTime, BossBiteTakesItsPowerPerSixtiethOfASecond) {
    const RateCase& c = GetParam();
    Boss* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    UseRate(c.Hz);
    GameBase::Pause = true;  // the player's shark holds still
    Player->Health = Player->HealthMax = 1000.0f;
    Player->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(boss->TargetShark(), Player);
    if (c.Hz == 60) {
        EXPECT_EQ(Player->Health, 1000.0f - 10.0f) << "a 60 Hz frame loses exactly what it always did";
    }
    EXPECT_NEAR(1000.0f - Player->Health, c.PerFrame, 1e-4f);
    Frames(c.Hz - 1);
    EXPECT_NEAR(1000.0f - Player->Health, 600.0f, 0.01f) << "one second of contact at any rate";
}

TEST_P(BiteTime, TouchWithABiggerHunterLastsAFifthOfASecondAtAnyRate) {
    const RateCase& c = GetParam();
    UseRate(c.Hz);
    ASSERT_EQ(Player->HealthMax, FullTank);
    // Ahead of the shark, which swims on unsteered while the hunter chases it.
    MakeHunter(Player->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 3.0f), 4.9f);

    const int bites = BiteFramesUntilEmpty(c.Hz);
    const double seconds = static_cast<double>(bites) / c.Hz;
    std::cout << "[bite] hunter size 4.9, " << c.Hz << " Hz: energy " << FullTank << " gone after " << bites
              << " frames of contact = " << seconds << " s\n";
    EXPECT_EQ(bites, c.Bites);
    EXPECT_NEAR(seconds, FullTank / 600.0f, 1.0 / c.Hz);
    Frames(1);
    EXPECT_GE(Ends, 1) << "the shark's own update ends the level";
}

TEST_P(BiteTime, TouchWithTheBossLastsAFifthOfASecondAtAnyRate) {
    const RateCase& c = GetParam();
    ASSERT_EQ(Player->HealthMax, FullTank);
    Boss* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    UseRate(c.Hz);
    GameBase::Pause = true;  // held in the boss's jaws: the shark does not swim off
    Player->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});

    const int bites = BiteFramesUntilEmpty(c.Hz);
    const double seconds = static_cast<double>(bites) / c.Hz;
    std::cout << "[bite] boss size 3, " << c.Hz << " Hz: energy " << FullTank << " gone after " << bites
              << " frames of contact = " << seconds << " s\n";
    EXPECT_EQ(bites, c.Bites);
    EXPECT_NEAR(seconds, FullTank / 600.0f, 1.0 / c.Hz);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BiteTime,
                         ::testing::Values(RateCase{30, 20.0f, 6}, RateCase{60, 10.0f, 12},
                                           RateCase{120, 5.0f, 24}, RateCase{144, 4.1666667f, 29},
                                           RateCase{240, 2.5f, 48}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                             return std::to_string(info.param.Hz) + "Hz";
                         });

}  // namespace
