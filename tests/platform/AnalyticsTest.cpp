/*
 * Sends events through the public Analytics calls and reads them back from analytics.jsonl, as raw
 * text and as parsed JSON. The fixture points Preferences at a temporary folder, which decides
 * where the journal lies; some tests swap it for a plain file, a full device or an empty path to
 * reach the branches where nothing can be written. Event totals, the in-memory history and the
 * frame counter are static state, so the exact numbers asserted hold only when each test starts
 * from a fresh state. The last test leaves the fixture out and lets a whole App run produce the
 * journal.
 */
#include "platform/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

using namespace shark;

namespace {

// A last line without a newline is still returned, so a cut line counts as a line here. A file
// that cannot be opened gives an empty list, not an error.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    // _dir is a member, so it exists before SetUp runs, and googletest builds a new fixture object
    // for each test.
    void SetUp() override { Preferences::SetFolder(_dir.Path()); }
    TempDir _dir;
};

TEST_F(AnalyticsTest, EveryEventIsOneJsonLineInTheJournal) {
    // Two frames begin before the first event, which is why it must carry frame 2 and time 2/60.
    Time::BeginFrame();
    Time::BeginFrame();
    Analytics::MissionStarted(7, {{"missionType", std::string("main")}, {"online", 1}});
    Analytics::Custom("endgame_reward_coins", {{"value", 0.1f}});
    Analytics::Custom("optionalMissionStarted");
    Analytics::MissionFailed(7, {{"failType", std::string("enemy")}});

    // Read while the journal is still in use, with no flush or reset before it: each event must be
    // in the file when its call returns.
    const auto lines = ReadLines(_dir.Path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    std::vector<nlohmann::json> parsed;
    for (const std::string& line : lines) {
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        parsed.push_back(nlohmann::json::parse(line));
    }
    EXPECT_EQ(parsed[0]["kind"], "missionStarted");
    EXPECT_EQ(parsed[0]["mission"], 7);
    // Keys that do not apply are left out altogether; contains() would also be true for a key
    // holding null.
    EXPECT_FALSE(parsed[0].contains("name"));
    EXPECT_EQ(parsed[0]["params"]["online"], 1);
    EXPECT_EQ(parsed[0]["params"]["missionType"], "main");
    EXPECT_EQ(parsed[0]["frame"], 2);
    EXPECT_DOUBLE_EQ(parsed[0]["time"].get<double>(), 2.0 / 60.0);
    EXPECT_EQ(parsed[1]["kind"], "custom");
    EXPECT_EQ(parsed[1]["name"], "endgame_reward_coins");
    EXPECT_FALSE(parsed[1].contains("mission"));
    // Written as the float was meant, not as its widened double.
    EXPECT_NE(lines[1].find("\"value\":0.1}"), std::string::npos) << lines[1];
    // An event without parameters still writes an empty object, so a reader finds "params" on it
    // too.
    EXPECT_TRUE(parsed[2]["params"].is_object());
    EXPECT_TRUE(parsed[2]["params"].empty());
    EXPECT_EQ(parsed[3]["kind"], "missionFailed");
    EXPECT_EQ(Analytics::Count(), 4u);
}

TEST_F(AnalyticsTest, LinesAreTheSameForTheSameRun) {
    Analytics::Custom("ui_interaction", {{"lastMissionID", 3}, {"button_name", std::string("options")}});
    const std::string line = Analytics::ToJsonLine(*Analytics::Last());
    // The parameters come out sorted by key, button_name before lastMissionID, although they were
    // passed the other way round. Time and frame are zero because no frame has begun.
    EXPECT_EQ(line, R"({"time":0.0,"frame":0,"kind":"custom","name":"ui_interaction",)"
                    R"("params":{"button_name":"options","lastMissionID":3}})");
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8OrNumbersThatAreNotFiniteStillMakeAValidLine) {
    // The byte 0xFF never occurs in UTF-8, and JSON has no way to write infinity. Only the
    // validity of the line is checked, not what stands in for the two values.
    Analytics::Custom("skinUnlocked", {{"trigger", std::string("bad\xff")}, {"value", 1.0f / 0.0f}});
    const auto lines = ReadLines(_dir.Path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(nlohmann::json::accept(lines[0])) << lines[0];
}

TEST_F(AnalyticsTest, AFailingWriteIsLoggedOnceAndTheGameGoesOn) {
    // The folder is a file: the journal cannot be opened.
    const auto notAFolder = _dir.Path() / "file";
    // The temporary stream closes at the end of this statement, so the file exists before the
    // folder setting points at it.
    std::ofstream(notAFolder) << "x";
    Preferences::SetFolder(notAFolder);
    LogCapture log;
    Analytics::Custom("a");
    Analytics::Custom("b");
    Analytics::MissionStarted(1);
    EXPECT_EQ(log.Count("[ga] cannot write"), 1);
    // Events are counted whether or not they could be written.
    EXPECT_EQ(Analytics::Count(), 3u);

    // The folder comes back: later events reach the journal again.
    Preferences::SetFolder(_dir.Path());
    Analytics::Custom("c");
    // Only "c" is in the file: the three events that failed earlier are not written afterwards.
    EXPECT_EQ(ReadLines(_dir.Path() / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(log.Count("[ga] cannot write"), 1);
}

TEST_F(AnalyticsTest, ADiskThatIsFullIsLoggedOnce) {
    // Opening /dev/full succeeds and writing to it fails for lack of space, so this reaches a
    // failing write where the test before reached a failing open.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // A folder whose journal is the full device.
    const auto folder = _dir.Path() / "full";
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink("/dev/full", folder / "analytics.jsonl");
    Preferences::SetFolder(folder);
    LogCapture log;
    Analytics::Custom("a");
    Analytics::Custom("b");
    EXPECT_EQ(log.Count("[ga] cannot write"), 1);
    EXPECT_EQ(Analytics::Count(), 2u);
}

TEST_F(AnalyticsTest, AfterACutLastLineTheFirstEventStartsALineOfItsOwn) {
    struct Case {
        const char* Before;       // what an earlier run left in the journal
        std::size_t WholeBefore;  // whole JSON lines in it
        bool Warned;
    };
    // In the third row the journal holds one whole line and a cut piece. After two events it has
    // four lines, of which three parse, and "first" is the parsed line at index 1.
    const Case cases[] = {
        {"", 0, false},
        {"{\"kind\":\"custom\"}\n", 1, false},
        {"{\"kind\":\"custom\"}\n{\"kind\":\"cus", 1, true},
        {"{\"ti", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Before);
        // Each round stands for a new run: the state of the round before is dropped before the
        // file is replaced, so the end of the new content has to be examined again.
        Analytics::Reset();
        const auto path = _dir.Path() / "analytics.jsonl";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.Before;
        LogCapture log;
        Analytics::Custom("first");
        Analytics::Custom("second");
        Analytics::Reset();

        std::vector<nlohmann::json> whole;
        // Had "first" been appended to the cut piece, the joined line would not parse and the
        // count below would be one short.
        for (const std::string& line : ReadLines(path))
            if (nlohmann::json::accept(line)) whole.push_back(nlohmann::json::parse(line));
        ASSERT_EQ(whole.size(), c.WholeBefore + 2);
        EXPECT_EQ(whole[c.WholeBefore]["name"], "first");
        EXPECT_EQ(whole[c.WholeBefore + 1]["name"], "second");
        EXPECT_EQ(log.Count("ends in a cut line"), c.Warned ? 1 : 0);
    }
}

TEST_F(AnalyticsTest, WithoutAPreferenceFolderEventsStayInMemory) {
    // An empty path means there is no folder. That is a normal state, so nothing is logged.
    Preferences::SetFolder({});
    LogCapture log;
    Analytics::Custom("a");
    EXPECT_EQ(Analytics::Count(), 1u);
    EXPECT_TRUE(Analytics::FilePath().empty());
    EXPECT_FALSE(log.Contains("[ga]"));
}

TEST_F(AnalyticsTest, MemoryKeepsTheLatestEvents) {
    Preferences::SetFolder({});
    // Five events more than the history holds: e0 to e4 are dropped and e5 becomes the oldest,
    // while Count() still includes them.
    for (std::size_t i = 0; i < Analytics::HistoryLimit + 5; ++i) Analytics::Custom("e" + std::to_string(i));
    EXPECT_EQ(Analytics::Events().size(), Analytics::HistoryLimit);
    EXPECT_EQ(Analytics::Events().front().Name, "e5");
    EXPECT_EQ(Analytics::Count(), Analytics::HistoryLimit + 5);
}

TEST(AnalyticsHeadlessRunTest, ARunWritesAJournalThatParses) {
    TempDir dir;
    AppConfig config;
    config.Headless = true;
    config.Frames = 30;
    config.ProfileFolder = dir.Path();
    App app(config);
    App::Phase(FramePhase::Scene).Add([] {
        // Over 30 frames this fires at 10, 20 and 30. The first line must say frame 10, so the
        // phase never sees a count of 0.
        if (Time::FrameCount() % 10 == 0) {
            Analytics::Custom("rvImpression", {{"location", std::string("revive")}, {"adReady", 1}});
        }
    });
    EXPECT_EQ(app.Run(), 0);
    const auto lines = ReadLines(dir.Path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    std::int64_t frame = 0;
    for (const std::string& line : lines) {
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        const auto j = nlohmann::json::parse(line);
        frame += 10;
        EXPECT_EQ(j["frame"], frame);
        EXPECT_DOUBLE_EQ(j["time"].get<double>(), static_cast<double>(frame) / 60.0);
    }
}

}  // namespace
