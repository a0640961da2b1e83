/*
 * Pins the upgrade, skin and level-target curves to known numbers, both with the built-in tuning
 * and with the fallbacks used before it is loaded. The fixture calls GameConfig::Init, after which
 * GameOptions computes prices and values from the table; tests that need the table empty, or that
 * load it another way, use plain TEST. The same numbers are then looked for in the output built on
 * the curves: a tab-separated listing, a command line tool and an SVG plot.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "EconomyCommands.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/Rounding.h"
#include "platform/Log.h"

using namespace shark;

namespace {
class EconomyCurves : public testing::Test {
protected:
    void SetUp() override { GameConfig::Init(); }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty entry, so the size equals the number of printed lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // 1e15 + 0.5 is still exact in a double, and its even neighbour is 1e15. A result of -0.0 for
    // -0.5 also passes, since it compares equal to 0.
    const std::pair<double, double> cases[] = {{0.5, 0},           {1.5, 2},   {2.5, 2},    {-0.5, 0},
                                               {-1.5, -2},         {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
                                               {1e15 + 0.5, 1e15}, {7.0, 7}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(RoundHalfEven(in), out) << in;
    }
    // Converting such doubles to int directly is undefined, so RoundToInt gives 0 for NaN and
    // stops at the int limits.
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    EXPECT_EQ(RoundToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-1e300), std::numeric_limits<int>::min());
}

TEST_F(EconomyCurves, ReferenceTableWithBuiltInTuning) {
    struct Row {
        int Level, PowerPrice, PowerValue, FishPrice, FishInTank, BonusPrice, BonusValue;
    };
    // The values follow a + c * level^b, rounded. With 120, 1.21 and 1.42 the power value at level
    // 10 is 120 + 1.42 * 16.22 = 143.03, hence 143.
    const Row rows[] = {
        {0, 0, 120, 0, 1000, 0, 100},           {1, 7, 121, 6, 1003, 5, 103},
        {2, 33, 123, 31, 1012, 25, 107},        {10, 1471, 143, 1482, 1249, 1028, 153},
        {20, 7499, 173, 7822, 1931, 5060, 225}, {49, 61592, 278, 67193, 6109, 39743, 477},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Level);
        EXPECT_EQ(GameOptions::UPowerPrice(r.Level), r.PowerPrice);
        EXPECT_EQ(GameOptions::UPowerValue(r.Level), r.PowerValue);
        EXPECT_EQ(GameOptions::UFishPrice(r.Level), r.FishPrice);
        EXPECT_EQ(GameOptions::UFishInTank(r.Level), r.FishInTank);
        EXPECT_EQ(GameOptions::UBonusPrice(r.Level), r.BonusPrice);
        EXPECT_EQ(GameOptions::UBonusValue(r.Level), r.BonusValue);
    }

    // Skin prices by Common skins owned out of five: the price depends only on how many are owned.
    const std::pair<int, int> skins[] = {{0, 3000}, {1, 1500}, {2, 3000}, {3, 7500}, {4, 15000}, {5, 25500}};
    // The first argument is the number still closed, the second the total. The price follows 1500
    // + 1500 * (owned - 1)^2, so none owned costs as much as two, and one owned is the cheapest.
    for (auto [owned, price] : skins) {
        EXPECT_EQ(GameOptions::FishSkinOpenPrice(5 - owned, 5), price) << owned << " owned";
        EXPECT_EQ(GameOptions::FishSkinOpenPrice(12 - owned, 12), price) << owned << " owned of 12";
    }
}

TEST_F(EconomyCurves, CurrentValuesFollowTheProfileLevels) {
    // The bonus value is a percentage turned into a factor: 100 at level 0 gives 1.0, and 225 at
    // level 20 gives 2.25.
    EXPECT_EQ(GameOptions::UBonusCurrent(), 1.0f);
    EXPECT_EQ(GameOptions::UPowerCurrent(), 120);
    GameOptions::SetUPowerLevel(10);
    GameOptions::SetUBonusLevel(20);
    EXPECT_EQ(GameOptions::UPowerCurrent(), 143);
    EXPECT_FLOAT_EQ(GameOptions::UBonusCurrent(), 2.25f);
}

TEST(EconomyCurvesFallbacks, CallSiteFallbacksApplyWithoutATable) {
    // Before the table is filled every curve runs on its call site's fallbacks, which differ from the
    // built-in values: a curve that ignored the table would match both.
    EXPECT_EQ(GameOptions::UPowerValue(0), 50);
    EXPECT_EQ(GameOptions::UFishInTank(0), 400);
    EXPECT_EQ(GameOptions::UPowerPrice(10), RoundToInt(std::pow(10.0, 1.61) * 6.28));
    // With two owned the growth is 1500 * 1^1.3 = 1500. It is brought to a multiple of 500 before
    // the base of 1000 is added, which gives 2500.
    EXPECT_EQ(GameOptions::FishSkinOpenPrice(3, 5), RoundToInt(1000 + 500 * RoundHalfEven(1500.0 / 500)));
    // A fractional exponent cannot price "none owned" ((-1)^1.3); it is priced like the first skin.
    EXPECT_EQ(GameOptions::FishSkinOpenPrice(5, 5), 1000);
    EXPECT_EQ(GameOptions::Area(), 500.0f);
}

TEST_F(EconomyCurves, FishTargetOfGeneratedLevels) {
    // The targets match 600 + 7 * level^0.62 brought to a multiple of five: level 1 gives 607,
    // hence 605, and level 100 gives 721.6, hence 720. A negative level counts as 0.
    const std::pair<int, int> cases[] = {{0, 600}, {1, 605}, {100, 720}, {200, 785}};
    for (auto [level, target] : cases) {
        EXPECT_EQ(GameOptions::GetLevelNeedValue(level), target) << level;
    }
    for (int level = 0; level < 300; ++level) {
        EXPECT_EQ(GameOptions::GetLevelNeedValue(level) % 5, 0) << level;
    }
    EXPECT_EQ(GameOptions::GetLevelNeedValue(-4), 600);
}

TEST_F(EconomyCurves, CurvesCommandPrintsHeaderLevelsAndSkinPrices) {
    std::ostringstream out;
    PrintCurves(out);
    const auto lines = Lines(out.str());
    // One header, levels 0 to 49, then ten skin rows that start at none owned, so lines[51 + n]
    // holds the price with n owned.
    ASSERT_EQ(lines.size(), 1u + 50u + 10u);
    EXPECT_EQ(lines[0],
              "level\tpower_price\tpower_value\tfish_price\tfish_in_world\tbonus_price\tbonus_value");
    EXPECT_EQ(lines[1], "0\t0\t120\t0\t1000\t0\t100");
    EXPECT_EQ(lines[50], "49\t61592\t278\t67193\t6109\t39743\t477");
    EXPECT_EQ(lines[51], "common_skin_price\t0\t3000");
    EXPECT_EQ(lines[55], "common_skin_price\t4\t15000");
}

TEST(EconomyCommands, RunWithBuiltInTuningAndKeepStdoutClean) {
    // The capture must exist before PrepareEconomy, which fills the table and logs doing so.
    LogCapture log;
    testing::internal::CaptureStdout();
    PrepareEconomy();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(log.Contains("[settings] init"));
    EXPECT_EQ(GameOptions::GetLevelNeedValue(100), 720);

    CLI::App tools{"t", "shark-tools"};
    AddEconomyCommands(tools);
    testing::internal::CaptureStdout();
    tools.parse(std::vector<std::string>{"200", "0", "level-target"});  // CLI11 takes the arguments reversed
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "600\n785\n");
}

TEST_F(EconomyCurves, SvgPlotHasItsPartsAndClosesTheDocument) {
    const std::string svg = CurvesSvg();
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    for (const char* text : {"power price", "fish in world", "bonus value", "log scale", "upgrade level",
                             "Common skins owned", ">25500<"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
    // Upgrade prices are 0 at level 0, where a logarithm is infinite; a coordinate that is not
    // finite would show up in the text as nan or inf.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}
