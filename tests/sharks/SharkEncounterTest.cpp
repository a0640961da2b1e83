/*
 * Meets one player with one hunter through SharkEncounter::Meet and checks both the returned
 * outcome and the traces it leaves: energy, target, speeds, effects, the pop-up and the level
 * counters. Two tables cover who chases, bites, flees or swallows by size, and how skin, boss
 * fights and boosters change that; the single tests then follow a bite and a swallow in detail.
 * Where sharks are made in a loop, each pair is destroyed and a frame run before the next row, so
 * rows don't meet each other's leftovers. GameOptions, Hunter::IgnorePlayerSize and the number
 * format are static state that outlives a single pair of sharks.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HunterFixture.h"
#include "core/GameColors.h"
#include "core/GameOptions.h"
#include "core/NumberFormat.h"
#include "platform/Ads.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "screens/ScreensComponents.h"
#include "screens/UIBonus.h"
#include "sharks/SharkEncounter.h"

using namespace shark;
using shark::sharkstest::HunterFixture;
using shark::sharkstest::RecordingPlayer;

namespace {

class SharkEncounterRules : public HunterFixture {
protected:
    void SetUp() override {
        HunterFixture::SetUp();
        // The hunter's pop-up template carries the HUD's label.
        RegisterScreensComponents();
    }
};

// Where the hunter's target should be after the meeting: as it was before, on the player, or
// beyond the hunter on the side away from the player.
enum class Heading { Unchanged, Chase, Flee };

// Distance is measured along x from a player at the origin, so it is also the hunter's x. The rows
// sit just inside and just outside a radius: at sizes 3 and 2 the swallow radius is 9, so 8.9 is
// eaten and 9.1 is not.
struct SizeCase {
    const char* Name;
    float PlayerSize;
    float HunterSize;
    float Distance;
    EncounterOutcome Outcome;
    Heading Target;
};

// The swallow radius is BiteDistance (3) × the player's size, the bite radius 3 × the hunter's.
const SizeCase SizeCases[] = {
    {"EqualSizesCountForTheHunter", 2.0f, 2.0f, 5.9f, EncounterOutcome::Bite, Heading::Chase},
    {"EqualSizesOutOfBiteRangeChase", 2.0f, 2.0f, 6.1f, EncounterOutcome::None, Heading::Chase},
    {"BiggerPlayerSwallowsWithinItsRadius", 3.0f, 2.0f, 8.9f, EncounterOutcome::Eaten, Heading::Flee},
    {"BiggerPlayerFarAwayOnlyScaresTheHunter", 3.0f, 2.0f, 9.1f, EncounterOutcome::None, Heading::Flee},
    {"SwallowRadiusGrowsWithThePlayer", 4.0f, 1.0f, 11.9f, EncounterOutcome::Eaten, Heading::Flee},
    {"SwallowRadiusIsThePlayersNotTheHunters", 3.5f, 1.0f, 11.0f, EncounterOutcome::None, Heading::Flee},
    {"BiteRadiusGrowsWithTheHunter", 1.0f, 4.0f, 11.9f, EncounterOutcome::Bite, Heading::Chase},
    {"BiteRadiusIsTheHuntersNotThePlayers", 1.0f, 3.5f, 11.0f, EncounterOutcome::None, Heading::Chase},
};

TEST_F(SharkEncounterRules, SizeDecidesWhoChasesBitesFleesAndSwallows) {
    for (const SizeCase& c : SizeCases) {
        SCOPED_TRACE(c.Name);
        RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, c.PlayerSize);
        Hunter* h = MakeHunter({c.Distance, 0.0f, 0.0f}, c.HunterSize);
        // Neither the player's position nor a flee point, which has z 0 here, so a target left
        // untouched can't pass for a chase or a flight.
        const glm::vec3 before(123.0f, 0.0f, 45.0f);
        h->SetTarget(before);

        const EncounterResult r = SharkEncounter::Meet(*h, *p);
        EXPECT_EQ(r.Outcome, c.Outcome);
        EXPECT_EQ(p->Eats, c.Outcome == EncounterOutcome::Eaten ? 1 : 0);
        EXPECT_EQ(p->Bites, c.Outcome == EncounterOutcome::Bite ? 1 : 0);
        switch (c.Target) {
            case Heading::Chase:
                EXPECT_EQ(h->Target(), glm::vec3(0.0f));
                break;
            // Rows that end in a swallow expect this too, so with different skins and no booster a
            // hunter is turned away even in the meeting that eats it.
            case Heading::Flee:
                // A hunter at 8.9 is sent to 17.8. Doubling a float is exact, so the comparison
                // needs no tolerance.
                EXPECT_EQ(h->Target(), glm::vec3(2.0f * c.Distance, 0.0f, 0.0f)) << "away, twice as far";
                break;
            case Heading::Unchanged:
                EXPECT_EQ(h->Target(), before);
                break;
        }
        Object::Destroy(&p->GetGameObject());
        Object::Destroy(&h->GetGameObject());
        Frames(1);
    }
}

// The rows use mission 3 for an ordinary level and 9 and 19 for boss fights. TargetMoved only says
// whether the target changed; the direction is checked by the size table.
struct TruceCase {
    const char* Name;
    int Mission;
    bool SameSkin;
    bool PlayerBigger;
    GameBoosterType Booster;
    float Distance;
    EncounterOutcome Outcome;
    bool TargetMoved;
};

// The hunter's size is 2 and the player's 4 or 1.5, so the bite radius is 6 and the bigger
// player's swallow radius 12. Distance 2 is inside both and 20 outside both: the rows at 20 test
// the flight alone, the rows at 2 the contact. A truce or a booster stops the flight but never the
// swallow.
const TruceCase TruceCases[] = {
    {"SameSkinNeitherChasesNorBites", 3, true, false, GameBoosterType::None, 2.0f, EncounterOutcome::None,
     false},
    {"NoTruceInABossFight", 9, true, false, GameBoosterType::None, 2.0f, EncounterOutcome::Bite, true},
    {"OtherSkinBites", 3, false, false, GameBoosterType::None, 2.0f, EncounterOutcome::Bite, true},
    {"SameSkinDoesNotFlee", 3, true, true, GameBoosterType::None, 20.0f, EncounterOutcome::None, false},
    {"SameSkinIsStillSwallowed", 3, true, true, GameBoosterType::None, 2.0f, EncounterOutcome::Eaten, false},
    {"BoosterCarrierDoesNotFlee", 3, false, true, GameBoosterType::Fat, 20.0f, EncounterOutcome::None, false},
    {"BoosterCarrierIsSwallowed", 3, false, true, GameBoosterType::Stop, 2.0f, EncounterOutcome::Eaten,
     false},
    {"BossFightSameSkinFlees", 19, true, true, GameBoosterType::None, 20.0f, EncounterOutcome::None, true},
};

TEST_F(SharkEncounterRules, SameSkinTruceAndBoosterCarriers) {
    Ads::UseNone();
    for (const TruceCase& c : TruceCases) {
        SCOPED_TRACE(c.Name);
        GameOptions::SetMission(c.Mission);
        RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, c.PlayerBigger ? 4.0f : 1.5f);
        p->Wear(c.SameSkin ? "shark" : "hammerhead");
        Hunter* h = MakeHunter({c.Distance, 0.0f, 0.0f}, 2.0f, "shark");
        h->Booster = c.Booster;
        h->TargetDistance = 100.0f;  // no leash in the way
        // Off the line through both sharks, so either a chase or a flight would change it.
        const glm::vec3 before(-50.0f, 0.0f, 7.0f);
        h->SetTarget(before);

        EXPECT_EQ(SharkEncounter::Meet(*h, *p).Outcome, c.Outcome);
        EXPECT_EQ(h->Target() != before, c.TargetMoved);
        Object::Destroy(&p->GetGameObject());
        Object::Destroy(&h->GetGameObject());
        Frames(1);
    }
}

// By size alone this hunter would bite, since 3 is well inside its radius of 3 × 4.9 = 14.7. The
// distance is also inside the player's own 3 × 1.4 = 4.2, so the swallow doesn't need a larger
// radius, only the size comparison to be overruled.
TEST_F(SharkEncounterRules, FatBoosterMakesThePlayerBiggerThanAnyHunter) {
    RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, 1.4f);
    Hunter* h = MakeHunter({3.0f, 0.0f, 0.0f}, 4.9f);
    Hunter::IgnorePlayerSize = true;
    EXPECT_EQ(SharkEncounter::Meet(*h, *p).Outcome, EncounterOutcome::Eaten);
    EXPECT_EQ(p->Bites, 0);
}

// Both meetings use the same sharks at the same distance of 1, inside the bite radius of 9. Only
// the flag changes between them, so the later bite shows that protection alone held back the
// first.
TEST_F(SharkEncounterRules, ProtectionBlocksTheBiteButNotTheChase) {
    RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, 1.4f);
    p->Protected = true;
    Hunter* h = MakeHunter({1.0f, 0.0f, 0.0f}, 3.0f);
    const float health = p->Health;
    EXPECT_EQ(SharkEncounter::Meet(*h, *p).Outcome, EncounterOutcome::None);
    EXPECT_EQ(p->Health, health);
    EXPECT_EQ(h->Target(), glm::vec3(0.0f));

    p->Protected = false;
    EXPECT_EQ(SharkEncounter::Meet(*h, *p).Outcome, EncounterOutcome::Bite);
}

TEST_F(SharkEncounterRules, BiteTakesEnergyEveryFrameWithoutCooldown) {
    Frames(10);  // past the haptic throttle of a fresh clock
    RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, 1.4f);
    Hunter* h = MakeHunter({1.0f, 0.0f, 0.0f}, 3.0f);
    h->BitePower = 7.0f;
    h->MoveSpeedBase = 0.8f;
    // The count keeps running, so the check below compares with its value before the bites instead
    // of with zero.
    const std::size_t pulses = Haptics::Count(HapticPulseKind::SoftImpact);

    // Two meetings with no frame between them each take the full BitePower of 7, so 100 falls to
    // 86. A cooldown would leave 93.
    SharkEncounter::Meet(*h, *p);
    SharkEncounter::Meet(*h, *p);
    EXPECT_FLOAT_EQ(p->Health, 100.0f - 14.0f);
    EXPECT_EQ(p->Bites, 2);
    EXPECT_EQ(p->LastBiter, h);
    EXPECT_EQ(h->MoveSpeedBase, 0.0f) << "the hunter drops back after a bite";
    EXPECT_TRUE(h->SharkHead->Busy()) << "the hunter's jaw snaps";
    EXPECT_EQ(p->EatEffect->StartColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(p->EatEffect->ParticleCount(), 2 * SharkEncounter::BiteParticles);
    EXPECT_GE(Haptics::Count(HapticPulseKind::SoftImpact), pulses + 1) << "pulses are throttled, not skipped";
    EXPECT_FALSE(GameOptions::LevelKilledByHunter);
}

TEST_F(SharkEncounterRules, BiteBelowZeroMarksTheLevelAsLostToAHunter) {
    Frames(1);  // a bite takes energy by the frame's time, and before the first frame there is none
    RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, 1.4f);
    Hunter* h = MakeHunter({1.0f, 0.0f, 0.0f}, 3.0f);
    // The first bite takes exactly the 10 that are left and the second goes below. This pins the
    // comparison as strictly below zero: neither the lost-level flag nor the switched-off collider
    // may come with the first bite.
    p->Health = 10.0f;
    SharkEncounter::Meet(*h, *p);
    EXPECT_EQ(p->Health, 0.0f);
    EXPECT_FALSE(GameOptions::LevelKilledByHunter) << "exactly zero is not below zero";
    EXPECT_TRUE(h->Collider()->Enabled());

    SharkEncounter::Meet(*h, *p);
    EXPECT_LT(p->Health, 0.0f);
    EXPECT_TRUE(GameOptions::LevelKilledByHunter);
    EXPECT_FALSE(h->Collider()->Enabled()) << "a fresh hunter (under 1 s) keeps its sphere off";
}

TEST_F(SharkEncounterRules, EatenHunterHangsInThePlayersJawsAndPays) {
    GameOptions::LevelHunters = 5;
    RecordingPlayer* p = MakePlayer({10.0f, 0.0f, 20.0f}, 3.0f);
    Hunter* h = MakeHunter({12.0f, 0.0f, 20.0f}, 1.4f);
    h->FishEated = 321;
    h->MoveSpeedFactor = 1.5f;
    h->MoveSpeedBase = 0.5f;
    // Capturing has to start before the meeting, because the line looked for below is written
    // during it.
    LogCapture log;

    ASSERT_EQ(SharkEncounter::Meet(*h, *p).Outcome, EncounterOutcome::Eaten);
    EXPECT_EQ(p->Eats, 1);
    EXPECT_EQ(p->LastEaten, h);
    EXPECT_TRUE(h->Stopped());
    EXPECT_TRUE(h->Eaten());
    EXPECT_EQ(h->Timer(), 0.0f);
    EXPECT_EQ(h->MoveSpeedBase, 0.0f);
    EXPECT_EQ(h->MoveSpeedFactor, 0.0f);

    Transform& t = h->GetTransform();
    EXPECT_EQ(t.Parent(), &p->SharkHead->GetTransform());
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat expected = Transform::EulerToQuat({90.0f, 90.0f, -90.0f});
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(std::fabs(glm::dot(t.LocalRotation(), expected)), 1.0f, 1e-5f);
    EXPECT_TRUE(Tweens::IsTweening(&p->SharkHead->GetGameObject())) << "the player chews";

    EXPECT_EQ(p->EatEffect->ParticleCount(), SharkEncounter::EatenParticles);
    glm::vec4 power = GameColors::Power();
    power.a = 0.7f;
    EXPECT_EQ(p->EatEffect->StartColor(), power);
    glm::vec4 normal = GameColors::Normal();
    normal.a = 0.7f;
    // The two effects differ in colour: the player's takes the power colour, the eaten hunter's
    // own the normal one, both at 0.7 alpha.
    EXPECT_EQ(h->EatEffect->StartColor(), normal);

    EXPECT_EQ(GameOptions::LevelHunters, 4);
    // The total is logged after the counter went down, hence 4 and not 5; 321 is the hunter's
    // FishEated.
    EXPECT_GE(log.Find("[hunter] Eaten by other: 321 total:4"), 0);

    GameObject* fx = GameObject::Find("fx_fish_hunter");
    ASSERT_NE(fx, nullptr);
    // Compared with the hunter's position after it was hung on the player's head, so the pop-up
    // belongs at the jaws, not where the hunter swam.
    EXPECT_LT(glm::distance(fx->GetTransform().Position(), t.Position()), 1e-4f);
    ASSERT_NE(fx->GetComponentInChildren<UIBonus>(), nullptr);
    EXPECT_EQ(fx->GetComponentInChildren<UIBonus>()->Text, "+100");
}

// The head and the effects only serve what is seen. With them destroyed the swallow must still
// reach the player, take the counter from 1 to 0 and mark the hunter as eaten.
TEST_F(SharkEncounterRules, EatenWithoutJawsOrEffectsStillCounts) {
    GameOptions::LevelHunters = 1;
    RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, 3.0f);
    Object::Destroy(&p->SharkHead->GetGameObject());
    Object::Destroy(&p->EatEffect->GetGameObject());
    Hunter* h = MakeHunter({1.0f, 0.0f, 0.0f}, 1.4f);
    Object::Destroy(&h->EatEffect->GetGameObject());

    ASSERT_EQ(SharkEncounter::Meet(*h, *p).Outcome, EncounterOutcome::Eaten);
    EXPECT_EQ(p->Eats, 1);
    EXPECT_EQ(GameOptions::LevelHunters, 0);
    EXPECT_TRUE(h->Eaten());
}

// Needs no sharks, so it runs without the fixture. Whole prices drop the decimal point, 12.5 keeps
// its fraction, and thousands stay ungrouped.
TEST(SharkEncounterPrice, PriceReadsAsAPlainNumber) {
    EXPECT_EQ(SharkEncounter::PriceText(100.0f), "+100");
    EXPECT_EQ(SharkEncounter::PriceText(1000.0f), "+1000");
    EXPECT_EQ(SharkEncounter::PriceText(0.0f), "+0");
    EXPECT_EQ(SharkEncounter::PriceText(12.5f), "+12.5");
}

// What the player reads over a swallowed hunter: "+" and its price as a number prints by default, in
// the user's decimal separator, never grouped or shortened, with all the digits a single float holds.
TEST_F(SharkEncounterRules, PopUpOverASwallowedHunterShowsItsPrice) {
    NumberFormat grouped;  // a locale that groups thousands and writes a decimal comma
    grouped.DecimalSeparator = ",";
    grouped.GroupSeparator = ".";
    grouped.Grouping = "\3";
    struct Case {
        const char* What;
        float Price;
        bool Grouped;
        const char* Shown;
    };
    // The 1234.567 row tells seven digits from the six a default stream prints, which would give
    // 1234.57.
    const Case cases[] = {
        {"an ordinary hunter", 100.0f, false, "+100"},
        {"the silver shark, not +1,000 or +1K", 1000.0f, false, "+1000"},
        {"no grouping even where the locale groups", 1000.0f, true, "+1000"},
        {"a fraction in the user's separator", 12.5f, true, "+12,5"},
        {"seven significant digits, as a float has", 1234.567f, false, "+1234.567"},
        {"a price of nothing", 0.0f, false, "+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The format is global, so each row sets its own and a grouped row can't leak into the
        // next. The last row is a classic one, which leaves the classic format behind once the
        // loop has run through.
        NumberFormat::Use(c.Grouped ? grouped : NumberFormat::Classic());
        RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, 3.0f);
        Hunter* h = MakeHunter({1.0f, 0.0f, 0.0f}, 1.0f);
        h->Price = c.Price;
        ASSERT_EQ(SharkEncounter::Meet(*h, *p).Outcome, EncounterOutcome::Eaten);
        Frames(1);
        GameObject* fx = GameObject::Find("fx_fish_hunter");
        ASSERT_NE(fx, nullptr);
        UIBonus* bonus = fx->GetComponentInChildren<UIBonus>();
        ASSERT_NE(bonus, nullptr);
        ASSERT_NE(bonus->Label(), nullptr) << "the label is drawn on the pop-up canvas";
        EXPECT_EQ(bonus->Label()->Content, c.Shown);
        // The pop-up is a separate object found by name, so it has to go as well; otherwise the
        // next row's Find could return this one with the old price.
        Object::Destroy(fx);
        Object::Destroy(&p->GetGameObject());
        Object::Destroy(&h->GetGameObject());
        Frames(1);
    }
}

}  // namespace
