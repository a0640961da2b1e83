// Recolouring from the theme and the level, the whole way the game joins them: the core's colours for
// the level (GameColors::FishSettings) run through the set-up's adapter on the fish world. Which base
// colour each fish type takes, the tint around it, and the alpha the base colour brings.

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>
#include <vector>

#include "app/FishColors.h"
#include "core/FishColorsLink.h"
#include "core/GameColors.h"
#include "core/GameOptions.h"
#include "platform/Random.h"
#include "platform/RemoteSwitches.h"
#include "platform/ecs/Jobs.h"
#include "schools/BoidLifetime.h"
#include "schools/FishLifecycleFixture.h"
#include "schools/FishLifecycleSetup.h"
#include "schools/FishWorld.h"
#include "schools/UpdateBoidsColorSystem.h"

namespace shark::test {
namespace {

// Each test sets process-wide state first (theme, level options, the remote switch), then puts
// fish in a world, recolours once and reads the sprite colours back. The order matters, because
// FishSettings takes its colours from that state at the moment of the call. The parameterised
// cases cover the choice of base colour, the later tests the alpha, the tint's repeatability and
// the link from a finished theme request to the game's own fish world. Untouched is the starting
// colour that shows a fish was left alone.
const glm::vec4 Untouched{0.1f, 0.2f, 0.3f, 0.9f};

// What the game does one second after a theme change, on a test's fish world.
void RecolorFromTheLevel(SystemGroup& root) {
    FishColors::Recolor(root, GameColors::FishSettings());
}

// The value is delivered for false as well as true, so a case does not depend on what an earlier
// one left in the static switches.
void ImprovedColors(bool on) {
    RemoteSwitches::StartWaiting();
    RemoteSwitches::Deliver({{"impove_color", on ? "true" : "false"}});
}

// Every colour channel is the base channel times a factor in [0.95, 1.05); the alpha is the base's.
void ExpectTinted(const glm::vec4& color, const glm::vec4& base, const std::string& what) {
    // A base channel of 0.5 accepts 0.475 up to, but not including, 0.525. A base of 0 stays 0
    // under any factor, and 0 < 0 would fail, so the upper bound is lifted by 1e-9 there.
    for (int c = 0; c < 3; ++c) {
        EXPECT_GE(color[c], base[c] * 0.95f) << what << " channel " << c;
        EXPECT_LT(color[c], base[c] * 1.05f + (base[c] == 0.0f ? 1e-9f : 0.0f)) << what << " channel " << c;
    }
    EXPECT_EQ(color.a, base.a) << what;
}

struct RecolorCase {
    // Also becomes the last part of the gtest name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* Name;
    bool Improved;
    int TargetGroup;
    bool GoldLevel;
    bool AllGold;
    // Expected base per fish type: 'N' normal, 'G' gold, 'P' power, 'Y' yellow, 'K' kept.
    std::map<int, char> Expect;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecolorCase; without it a failing case is printed as raw bytes.
void PrintTo(const RecolorCase& c, std::ostream* os) {
    *os << c.Name;
}

class FishRecolor : public FishLifecycleFixture, public ::testing::WithParamInterface<RecolorCase> {
protected:
    void SetUp() override {
        FishLifecycleFixture::SetUp();
        GameColors::Init();
        GameColors::SetTheme(3);
        Systems<>();
    }

    // Reads the theme's colours when called, so the theme must be set before. Any letter outside
    // N, G, P and Y falls through to Untouched.
    glm::vec4 Base(char kind) const {
        switch (kind) {
            case 'N':
                return GameColors::Normal();
            case 'G':
                return GameColors::Gold();
            case 'P':
                return GameColors::Power();
            case 'Y':
                return UpdateBoidsColorSystem::TargetYellow;
            default:
                return Untouched;
        }
    }
};

TEST_P(FishRecolor, EachTypeTakesItsBaseColour) {
    const RecolorCase& c = GetParam();
    ImprovedColors(c.Improved);
    // All three options are written for every case, since they are static and would otherwise
    // carry over from the case before.
    GameOptions::LevelTargetGroup = c.TargetGroup;
    GameOptions::LevelIsGold = c.GoldLevel;
    GameOptions::LevelAllFishIsGold = c.AllGold;

    std::map<int, Entity> fish;
    for (const auto& [type, kind] : c.Expect) fish[type] = AddFish(2, type, Untouched);
    RecolorFromTheLevel(Root);

    for (const auto& [type, kind] : c.Expect) {
        const glm::vec4 color = ColorOf(fish[type]);
        const std::string what = std::string(c.Name) + " type " + std::to_string(type);
        // A kept fish is compared exactly, because even a tint within five percent would mean it
        // had been recoloured.
        if (kind == 'K') {
            EXPECT_EQ(color, Untouched) << what;
        } else {
            ExpectTinted(color, Base(kind), what);
        }
    }
}

// Plain and TargetEelsYellow share target 8 and differ in the switch: type 8 goes from normal to
// yellow. Type 5 keeps its colour, even on gold levels, unless it is the target with the switch
// on. A gold level beats the yellow target, so type 8 there is gold.
INSTANTIATE_TEST_SUITE_P(
    Levels, FishRecolor,
    ::testing::Values(
        RecolorCase{
            "Plain", false, 8, false, false, {{0, 'N'}, {1, 'N'}, {3, 'G'}, {4, 'P'}, {5, 'K'}, {8, 'N'}}},
        RecolorCase{
            "TargetEelsYellow", true, 8, false, false, {{1, 'N'}, {3, 'G'}, {4, 'P'}, {5, 'K'}, {8, 'Y'}}},
        RecolorCase{"TargetRandomColourStillYellow", true, 5, false, false, {{5, 'Y'}, {1, 'N'}}},
        RecolorCase{"TargetGoldFish", true, 3, false, false, {{3, 'Y'}, {4, 'P'}, {1, 'N'}}},
        RecolorCase{"GoldLevel", true, 8, true, false, {{1, 'G'}, {3, 'G'}, {4, 'G'}, {8, 'G'}, {5, 'K'}}},
        RecolorCase{"GoldLevelWithGoldTarget", true, 3, true, false, {{1, 'G'}, {3, 'G'}, {4, 'G'}}},
        RecolorCase{"EveryFishGold", false, 0, false, true, {{0, 'G'}, {4, 'G'}, {11, 'G'}, {5, 'K'}}}),
    [](const ::testing::TestParamInfo<RecolorCase>& info) { return std::string(info.param.Name); });

TEST_F(FishLifecycleFixture, RecolourMakesAFadingFishOpaqueUntilTheNextFade) {
    GameColors::Init();
    GameColors::SetTheme(1);
    Systems<>();
    const Entity fish = AddFish(2, 1, {0.5f, 0.5f, 0.5f, 0.25f});
    Fishes.AddComponent(fish, BoidLifetime{0.25f});
    // The root is not updated between adding the lifetime and the checks, so a changed life could
    // only come from the recolouring itself.
    RecolorFromTheLevel(Root);
    EXPECT_EQ(ColorOf(fish).a, GameColors::Normal().a);
    EXPECT_EQ(Fishes.GetComponent<BoidLifetime>(fish).life, 0.25f) << "the fade itself goes on";
}

TEST(FishRecolorTints, SameSeedGivesTheSameColoursOnAnyWorkerCount) {
    GameColors::Init();
    GameColors::SetTheme(2);
    auto colours = [](int workers) {
        Jobs::ScopedWorkerCount scoped(workers);
        // Seeding inside the lambda gives both runs the same random start, which leaves the worker
        // count as the only difference between them.
        Random::InitState(1234);
        World world;
        SystemGroup root(world);
        std::vector<Entity> fish;
        for (int i = 0; i < 5000; ++i) {
            const Entity e = world.CreateEntity();
            world.AddComponent(e, BoidGroup{2, i % 5, 1.0f, 0.0f, 0.0f, 1.0f});
            world.AddComponent(e, Sprite_Data{});
            // Colours are read back in creation order through this list, so the comparison does
            // not depend on the order a query visits the fish.
            fish.push_back(e);
        }
        RecolorFromTheLevel(root);
        std::vector<glm::vec4> out;
        for (Entity e : fish) out.push_back(world.GetComponent<Sprite_Data>(e).color);
        return out;
    };
    const std::vector<glm::vec4> one = colours(1);
    EXPECT_EQ(one, colours(4));
    // The tint really varies from fish to fish.
    EXPECT_NE(one[0], one[5]);
}

TEST(FishColorsLinkTest, ThemeRequestRecoloursTheGamesFishWorld) {
    GameColors::Init();
    GameColors::SetTheme(1);
    FishColors::Install();
    ASSERT_NE(FishColorsLink::Get(), nullptr);
    // This half needs a process without a fish world, so it has to come before the installation
    // and FishWorld::Get below.
    GameColors::OnComplete();
    EXPECT_FALSE(FishWorld::Exists()) << "no fish world, nothing to recolour and none made";

    InstallFishLifecycleSystems();
    World& world = FishWorld::Get();
    const Entity fish = world.CreateEntity();
    world.AddComponent(fish, BoidGroup{2, 4, 1.0f, 0.0f, 0.0f, 1.0f});
    world.AddComponent(fish, Sprite_Data{});
    GameColors::OnComplete();
    ExpectTinted(world.GetComponent<Sprite_Data>(fish).color, GameColors::Power(), "power fish");
}

}  // namespace
}  // namespace shark::test
