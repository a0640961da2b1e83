/*
 * Checks the palette behind each theme number, the reading of hex colours, the colour given to a
 * fish type, and the delayed hand-over of the colours to the fish world. The code under test is
 * reached through static calls, so each test sets the theme, switches and level options it depends
 * on, while the AllFakes member installs the links for the length of one test. Immediate effects
 * are read from the getters and from the fakes' fields. Recolouring shows only after Frames has
 * carried the clock past its one-second delay.
 */
#include "core/GameColors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "FakeLinks.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RemoteSwitches.h"
#include "platform/Time.h"

using namespace shark;
using namespace shark::fakes;

namespace {

// Turns byte channels into the range 0 to 1: an alpha of 0x80 becomes 128 / 255, about 0.502.
// Without the fourth argument the colour is opaque.
glm::vec4 Rgba(int r, int g, int b, int a = 255) {
    return glm::vec4(r, g, b, a) / 255.0f;
}

// Compares with a small tolerance, because the same byte can reach the two sides through different
// float arithmetic. The channel index in the message is 0 for red up to 3 for alpha.
void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << what << " channel " << i;
    }
}

// A new wait is started before each delivery, in the same order as the flow fixture's Remote.
// Tests call this repeatedly to turn the switch within one run.
void TurnImprovedColors(bool on) {
    RemoteSwitches::StartWaiting();
    RemoteSwitches::Deliver({{"impove_color", on ? "true" : "false"}});
}

// One frame of the tween phase, at the fixed 60 Hz step.
void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves first, so whatever runs in the phase sees this frame's time. Only this
        // phase is raised, not a whole frame.
        Time::BeginFrame();
        App::Phase(FramePhase::Tweens).Raise();
    }
}

class GameColorsTest : public ::testing::Test {
protected:
    // Built anew with the fixture for each test, so the counters start at zero and the links point
    // at fresh fakes.
    AllFakes fakes;
};

// --- palettes ---

struct PaletteCase {
    int Theme;
    glm::vec4 Background;  // alpha is always the sea tint's
    glm::vec4 Normal;
    glm::vec4 Power;
};

// GameColorsTest already derives from the Test class, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ThemePalettes : public GameColorsTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(ThemePalettes, SetThemeAppliesItsRow) {
    const PaletteCase& c = GetParam();
    GameColors::SetTheme(c.Theme);
    const std::string what = "theme " + std::to_string(c.Theme);
    // The rows are written with opaque colours, so the expected alpha is put in here: 180 / 255,
    // about 0.706. The white of the shark and the gold below are the same for each row.
    ExpectColor(GameColors::Background(), glm::vec4(glm::vec3(c.Background), 180.0f / 255.0f), what);
    ExpectColor(GameColors::Normal(), c.Normal, what);
    ExpectColor(GameColors::Power(), c.Power, what);
    ExpectColor(GameColors::Shark(), glm::vec4(1.0f), what);
    ExpectColor(GameColors::Gold(), Rgba(0xFF, 0xA1, 0x00), what);
}

// The colours of theme 1. The table expects them for 0, 7 and -2 as well, since those numbers have
// no palette of their own.
const glm::vec4 Sea1 = Rgba(0x44, 0xAF, 0xF2);
const glm::vec4 Deep1 = Rgba(0x00, 0x2A, 0x46);
const glm::vec4 Pale = Rgba(0xCE, 0xEB, 0xFF);

INSTANTIATE_TEST_SUITE_P(
    Themes, ThemePalettes,
    ::testing::Values(PaletteCase{1, Sea1, Deep1, Pale}, PaletteCase{0, Sea1, Deep1, Pale},
                      PaletteCase{7, Sea1, Deep1, Pale}, PaletteCase{-2, Sea1, Deep1, Pale},
                      PaletteCase{2, Rgba(0x44, 0x9e, 0xf3), Deep1, Pale},
                      PaletteCase{3, Rgba(0x79, 0xCC, 0xFF), Rgba(0x06, 0x30, 0x3A), Pale},
                      PaletteCase{4, Rgba(0x3d, 0x72, 0xce), Rgba(0x06, 0x1B, 0x45), Pale},
                      PaletteCase{5, Rgba(0x8A, 0x7E, 0xF2), Rgba(0x0F, 0x09, 0x4B), Rgba(0xBD, 0xEA, 0xFF)},
                      PaletteCase{6, Rgba(0x2A, 0xA7, 0x82), Rgba(0x0C, 0x30, 0x26), Pale}));

TEST_F(GameColorsTest, SetThemeLogsAndTintsTheSeaButKeepsTheLevelsTheme) {
    // The level's theme differs from the one applied below. SetTheme(3) must leave this field at
    // 5, and Refresh then brings the background of theme 5 back.
    GameColors::Theme = 5;
    GameColors::Dark = true;
    LogCapture log;
    GameColors::SetTheme(3);
    EXPECT_EQ(log.Count("[color] New Theme: 3 Dark:False"), 1);
    EXPECT_FALSE(GameColors::Dark);
    EXPECT_EQ(GameColors::Theme, 5);
    ExpectColor(fakes.Camera.Background, glm::vec4(1.0f), "camera");
    ExpectColor(fakes.Shark.Mask, GameColors::Background(), "mask");
    // The mask is tweened over two seconds, while the fake stores its end colour at once. That is
    // why the colour can be compared without running frames.
    EXPECT_FLOAT_EQ(fakes.Shark.MaskSeconds, 2.0f);

    GameColors::Refresh();
    ExpectColor(GameColors::Background(), glm::vec4(glm::vec3(Rgba(0x8A, 0x7E, 0xF2)), 180.0f / 255.0f),
                "refresh");
}

TEST_F(GameColorsTest, SetCameraBgTintsTheMaskAtOnce) {
    GameColors::SetTheme(4);
    GameColors::SetCameraBg();
    // SetTheme has just left 2 seconds in this field, so the zero shows that SetCameraBg set the
    // mask directly. The alpha is its own too: 240 / 255 in place of the background's 180 / 255.
    EXPECT_FLOAT_EQ(fakes.Shark.MaskSeconds, 0.0f);
    ExpectColor(fakes.Shark.Mask, glm::vec4(glm::vec3(GameColors::Background()), 240.0f / 255.0f), "mask");
}

TEST_F(GameColorsTest, ThemesWorkWithoutSharkOrCamera) {
    // The fixture has installed the fakes, so the two links are emptied again here. The fake's
    // mask keeps its starting value, which shows that neither call reached it.
    PlayerSharkLink::Reset();
    MainCameraLink::Reset();
    GameColors::SetTheme(2);
    GameColors::SetCameraBg();
    ExpectColor(fakes.Shark.Mask, glm::vec4(-1.0f), "untouched mask");
}

TEST_F(GameColorsTest, NewKeepsTheFirstTenLevelsOnThemeZero) {
    for (int mission = 0; mission <= 9; ++mission) {
        GameOptions::SetMission(mission);
        // The choice is random from mission 10 on, so one call would prove little. Ten tries for
        // each early mission would very likely show a stray theme.
        for (int i = 0; i < 10; ++i) {
            GameColors::New();
            EXPECT_EQ(GameColors::Theme, 0);
        }
    }
    GameOptions::SetMission(10);
    std::set<int> seen;
    // Enough draws to meet all seven themes: if they are equally likely, the chance that one of
    // them is missing is about 7 × (6/7)^200, far below one in a billion. Theme 0 stays among
    // them.
    for (int i = 0; i < 200; ++i) {
        GameColors::New();
        seen.insert(GameColors::Theme);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(GameColorsTest, InitSetsTheFixedColours) {
    GameColors::Init();
    // In bytes these are 236, 70, 70 for the boss and 250, 238, 69 for the yellow, each divided by
    // 255.
    ExpectColor(GameColors::Boss(), glm::vec4(0.9254902f, 0.27450982f, 0.27450982f, 1.0f), "boss");
    ExpectColor(GameColors::Yellow(), glm::vec4(0.98039216f, 0.93333334f, 0.27058825f, 1.0f), "yellow");
}

// --- hex text ---

struct HexCase {
    const char* Text;
    glm::vec4 Color;
};

// Reading the text needs no link, so these cases run without the fakes.
class HexToColorCases : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexToColorCases, ParsesHtmlNotationOrGivesWhite) {
    const HexCase& c = GetParam();
    ExpectColor(GameColors::HexToColor(c.Text), c.Color, c.Text);
    ExpectColor(GameColors::HexToFloat4(c.Text), c.Color, c.Text);
    // The given alpha replaces the one in the text, so "#FF000080" comes out with 0.25 and not
    // with 128 / 255. The white for unreadable text takes it too.
    ExpectColor(GameColors::HexToColor(c.Text, 0.25f), glm::vec4(glm::vec3(c.Color), 0.25f), c.Text);
}

// What unreadable text gives: no leading #, five or seven digits, a letter beyond F, or a space
// anywhere. Three digits are readable, each standing for a doubled one, so F80 means FF8800.
const glm::vec4 White{1.0f};

INSTANTIATE_TEST_SUITE_P(
    Texts, HexToColorCases,
    ::testing::Values(HexCase{"#FF0000", Rgba(255, 0, 0)}, HexCase{"#44AFF2", Rgba(0x44, 0xAF, 0xF2)},
                      HexCase{"#3d72ce", Rgba(0x3d, 0x72, 0xce)}, HexCase{"#000000", Rgba(0, 0, 0)},
                      HexCase{"#F80", Rgba(0xFF, 0x88, 0x00)}, HexCase{"#FF000080", Rgba(255, 0, 0, 0x80)},
                      HexCase{"", White}, HexCase{"#", White}, HexCase{"FF0000", White},
                      HexCase{"#GG0000", White}, HexCase{"#12345", White}, HexCase{"#1234567", White},
                      HexCase{"#FF 000", White}, HexCase{"red", White}, HexCase{"#FF0000 ", White}));

// --- fish and hunter colours ---

TEST_F(GameColorsTest, FishColourByTypeAndTarget) {
    // Init and SetTheme have to run before the table below is built, because its rows copy the
    // current colours.
    GameColors::Init();
    GameColors::SetTheme(5);
    GameOptions::LevelTargetGroup = 8;

    struct Case {
        bool Improved;
        int Type;
        glm::vec4 Expected;
    };
    const Case cases[] = {
        {false, 0, GameColors::Normal()}, {false, 3, GameColors::Gold()},    {false, 4, GameColors::Power()},
        {false, 8, GameColors::Normal()}, {false, 11, GameColors::Normal()}, {true, 8, GameColors::Yellow()},
        {true, 3, GameColors::Gold()},    {true, 4, GameColors::Power()},    {true, 9, GameColors::Normal()},
    };
    for (const Case& c : cases) {
        // Type 8 is the level's target in each row. It keeps the normal colour with the switch off
        // and turns yellow with it on.
        TurnImprovedColors(c.Improved);
        ExpectColor(GameColors::GetFishColor(c.Type), c.Expected,
                    "type " + std::to_string(c.Type) + (c.Improved ? " improved" : ""));
    }

    // No target this level: nothing is yellow, not even type 0.
    TurnImprovedColors(true);
    // Zero means no target but is also a fish type, so a bare comparison of type and target would
    // wrongly paint type 0 yellow.
    GameOptions::LevelTargetGroup = 0;
    ExpectColor(GameColors::GetFishColor(0), GameColors::Normal(), "no target");
}

TEST_F(GameColorsTest, HuntersWearTheBossColourWithImprovedColours) {
    GameColors::Init();
    GameColors::SetTheme(1);
    TurnImprovedColors(false);
    EXPECT_EQ(GameColors::Hunter(), GameColors::Shark());
    // The hunter colour follows the switch with no new call to SetTheme. Exact equality is enough,
    // as both getters should return the same stored value.
    TurnImprovedColors(true);
    EXPECT_EQ(GameColors::Hunter(), GameColors::Boss());
}

// --- delayed recolouring ---

TEST_F(GameColorsTest, FishAreRecolouredOneSecondAfterAThemeChange) {
    GameColors::SetTheme(2);
    // 59 frames are about 0.983 s and 61 are about 1.017 s. Frame 60 is passed over, since there
    // the rounding of the summed steps could decide the result.
    Frames(59);
    EXPECT_EQ(fakes.FishColors.Runs, 0);
    Frames(2);
    EXPECT_EQ(fakes.FishColors.Runs, 1);
    // Two more seconds pass to show that one request runs once and does not repeat.
    Frames(120);
    EXPECT_EQ(fakes.FishColors.Runs, 1);
    EXPECT_EQ(GameColors::PendingFishRecolors(), 0u);
}

// The second request comes 30 frames after the first and does not push it back. The first is due
// by frame 61 and the second by frame 91, which is again 61 frames after it was made.
TEST_F(GameColorsTest, EveryRequestGetsItsOwnRecolouring) {
    GameColors::SetTheme(2);
    Frames(30);
    GameColors::UpdateFishColors();
    Frames(31);
    EXPECT_EQ(fakes.FishColors.Runs, 1);
    Frames(30);
    EXPECT_EQ(fakes.FishColors.Runs, 2);
}

// With no fish world linked, the request must still leave the queue when its time comes, or the
// pending count would never return to zero.
TEST_F(GameColorsTest, RecolouringWithoutFishWorldIsHarmless) {
    FishColorsLink::Reset();
    GameColors::UpdateFishColors();
    Frames(90);
    EXPECT_EQ(GameColors::PendingFishRecolors(), 0u);
}

// --- the colours handed to the fish world ---

struct FishSettingsCase {
    const char* Name;
    bool Improved;
    int TargetGroup;
    bool GoldLevel;
    bool AllGold;
    int Target;                // the type the fish world draws in yellow
    char Normal, Gold, Power;  // 'N' normal, 'G' gold, 'P' power, 'Y' the target yellow
};

// GoogleTest finds this by argument lookup and prints the case's name in messages. Without it, it
// would print the raw bytes of the struct.
void PrintTo(const FishSettingsCase& c, std::ostream* os) {
    *os << c.Name;
}

class FishSettingsFollowTheLevel : public GameColorsTest,
                                   public ::testing::WithParamInterface<FishSettingsCase> {
protected:
    // The rows are created while the tests are being registered, before a theme is set. They
    // therefore hold letters, and the real colour is looked up here while the test runs.
    static glm::vec4 Base(char kind) {
        switch (kind) {
            case 'G':
                return GameColors::Gold();
            case 'P':
                return GameColors::Power();
            case 'Y':
                return GameColors::Yellow();
            default:
                return GameColors::Normal();
        }
    }
};

TEST_P(FishSettingsFollowTheLevel, TheRecolouringGetsTheLevelsColours) {
    const FishSettingsCase& c = GetParam();
    GameColors::Init();
    // Starts the one-second delay. The switch and the level options are set only afterwards, so
    // the test also shows that the settings are worked out when the delay ends and not when the
    // request is made.
    GameColors::SetTheme(3);
    TurnImprovedColors(c.Improved);
    // All three options are written in each case, because they are static and would otherwise
    // carry over from the case before.
    GameOptions::LevelTargetGroup = c.TargetGroup;
    GameOptions::LevelIsGold = c.GoldLevel;
    GameOptions::LevelAllFishIsGold = c.AllGold;
    Frames(61);
    // Stops here if nothing ran, since Last would then hold no delivered settings to compare.
    ASSERT_EQ(fakes.FishColors.Runs, 1);
    const FishColorSettings& got = fakes.FishColors.Last;
    // With the switch off, or when every fish is gold, the target is expected to be 0 even though
    // the level may have a group, so the fish world draws no type in yellow.
    EXPECT_EQ(got.Target, c.Target);
    ExpectColor(got.Normal, Base(c.Normal), "normal");
    ExpectColor(got.Gold, Base(c.Gold), "gold");
    ExpectColor(got.Power, Base(c.Power), "power");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FishSettingsFollowTheLevel,
    ::testing::Values(FishSettingsCase{"Plain", false, 8, false, false, 0, 'N', 'G', 'P'},
                      FishSettingsCase{"TargetEels", true, 8, false, false, 8, 'N', 'G', 'P'},
                      // The target's own slot holds the yellow too, as its colour anywhere else would.
                      FishSettingsCase{"TargetGoldFish", true, 3, false, false, 3, 'N', 'Y', 'P'},
                      FishSettingsCase{"TargetPowerFish", true, 4, false, false, 4, 'N', 'G', 'Y'},
                      FishSettingsCase{"GoldLevel", true, 8, true, false, 0, 'G', 'G', 'G'},
                      FishSettingsCase{"EveryFishGold", false, 0, false, true, 0, 'G', 'G', 'G'}),
    [](const ::testing::TestParamInfo<FishSettingsCase>& info) { return std::string(info.param.Name); });

}  // namespace
