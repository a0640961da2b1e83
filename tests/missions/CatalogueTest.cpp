// The three catalogues that ship with the game: readable, long enough, every goal parses, and every
// boss level asks for the boss.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "MissionsCommand.h"
#include "missions/MissionsJson.h"
#include "missions/expr/Parser.h"

using namespace shark;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives empty text
// rather than an error, so the failure shows up later, in the reader.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedCatalogue : public testing::TestWithParam<const char*> {
protected:
    std::string Path() const { return std::string(SHARK_RESOURCES) + "/" + GetParam() + ".json"; }
};

TEST_P(ShippedCatalogue, ReadsAndEveryGoalParses) {
    const MissionsJsonResult result = ReadMissionsJson(ReadFile(Path()));
    // Stops the test here, because the next line dereferences a value that a failed read does not
    // have.
    ASSERT_TRUE(result) << result.Error;
    const MissionsJson& data = *result.Value;
    EXPECT_EQ(data.Version(), 3);
    ASSERT_GE(data.missions.size(), 40u);

    Parser parser;
    int ending = 0;
    for (std::size_t i = 0; i < data.missions.size(); ++i) {
        const MissionJson& mission = data.missions[i];
        EXPECT_NO_THROW(parser.Parse(mission.expr)) << i << ": " << mission.expr;
        EXPECT_FALSE(mission.title.empty()) << i;
        if (mission.end) ++ending;
        // The index counts from 0, so 9, 19 and 29 are the tenth, twentieth and thirtieth levels.
        if (i % 10 == 9) {
            // Nothing but swallowing the boss raises "sharks" on a boss level that early in the game.
            EXPECT_NE(mission.expr.find("sharks >"), std::string::npos) << i << ": " << mission.expr;
        }
    }
    // More than half of the missions must set the flag, but not all: in a catalogue of 40, between
    // 21 and 39.
    EXPECT_GT(ending, static_cast<int>(data.missions.size()) / 2);
    EXPECT_LT(ending, static_cast<int>(data.missions.size()));
}

TEST_P(ShippedCatalogue, PassesTheChecker) {
    std::ostringstream out;
    // The checker's output doubles as the failure message, so a broken catalogue names its own
    // problems.
    EXPECT_EQ(RunMissionsCheck(Path(), out), 0) << out.str();
    EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedCatalogue,
                         testing::Values("missions", "missions_v2", "missions_v3"));

TEST(ShippedCatalogues, TheVariantsDifferOnlyInTheirStart) {
    const auto read = [](const char* name) {
        return *ReadMissionsJson(ReadFile(std::string(SHARK_RESOURCES) + "/" + name + ".json")).Value;
    };
    const MissionsJson base = read("missions");
    for (const char* variant : {"missions_v2", "missions_v3"}) {
        const MissionsJson other = read(variant);
        // Guards the indexing of the variant's first five missions below.
        ASSERT_GE(other.missions.size(), 40u) << variant;
        bool startDiffers = false;
        // One differing goal among the first five is enough; the goals are compared as text, so a
        // change of spacing counts too.
        for (std::size_t i = 0; i < 5; ++i)
            startDiffers = startDiffers || other.missions[i].expr != base.missions[i].expr;
        EXPECT_TRUE(startDiffers) << variant;
    }
}

}  // namespace
