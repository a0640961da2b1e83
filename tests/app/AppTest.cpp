/*
 * Checks how the command line becomes a configuration and how the App runs from one. The parsing
 * cases read the fields, the exit code and the text on stdout or stderr; the App cases fill an
 * AppConfig by hand, or take a parsed line through InstallScenes into a real run, then look at the
 * clock, the log and the scene. Phases, time, random numbers and scene objects are static state
 * shared by the process, so some tests that run several Apps in one body reset it themselves.
 * Profiles and resources live in temporary folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "TempDir.h"

using namespace shark;

namespace {
// Puts a program name in front, because real arguments start at index 1. Unlike the argv of main,
// the array has no null pointer after its last entry, so the parser has to go by the count alone.
// The strings are not copied here and must outlive the call.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "shark");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}
}  // namespace

TEST(CommandLine, ParsesEveryFlag) {
    TempDir res;
    std::filesystem::create_directories(res.Path() / "Scenes");
    // The folder needs at least one scene file: --resources refuses a folder without any, as a
    // later test shows.
    std::ofstream(res.Path() / "Scenes" / "Start.json") << "{}";
    auto cmd = Parse({"--headless", "--frames", "30", "--seed", "42", "--profile", "/tmp/p", "--resources",
                      res.Path().c_str()});
    // A refused line carries exit code 2, and its other fields are then not worth reading, so the
    // test stops here instead of reporting each of them.
    ASSERT_FALSE(cmd.ExitCode);
    EXPECT_TRUE(cmd.Config.Headless);
    EXPECT_EQ(cmd.Config.Frames, 30);
    EXPECT_EQ(cmd.Config.Seed, 42u);
    EXPECT_EQ(cmd.Config.ProfileFolder, "/tmp/p");
    EXPECT_EQ(cmd.Config.ResourcesFolder, res.Path());
}

TEST(CommandLine, WorkersAndAStateDumpAreTakenAndAWorkerCountOutOfRangeIsRefused) {
    auto cmd = Parse({"--workers", "4", "--dump-state", "/tmp/state.json"});
    ASSERT_FALSE(cmd.ExitCode);
    EXPECT_EQ(cmd.Workers, 4);
    EXPECT_EQ(cmd.DumpState, "/tmp/state.json");
    // Without the flag: the machine's threads, but no more than 8.
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // hardware_concurrency may return 0 when the count is unknown, which the max above turns into
    // 1. So 0 gives 1 worker, 4 gives 4 and 16 gives 8.
    EXPECT_EQ(Parse({}).Workers, threads < 8 ? threads : 8);
    for (const char* bad : {"0", "-1", "1025", "four"}) {
        // Captured for each value in turn, so that a message left by an earlier one cannot satisfy
        // the check for a later one.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Parse({"--workers", bad}).ExitCode, 2) << bad;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("--workers"), std::string::npos) << bad;
    }
}

TEST(CommandLine, DefaultsLeaveChoicesToTheApp) {
    auto cmd = Parse({});
    ASSERT_FALSE(cmd.ExitCode);
    EXPECT_FALSE(cmd.Config.Headless);
    EXPECT_FALSE(cmd.Config.Frames);
    // With no seed given the choice falls to the App; on the fixed clock it takes
    // App::DefaultHeadlessSeed, as a test below checks.
    EXPECT_FALSE(cmd.Config.Seed);
}

TEST(CommandLine, BadFlagsExitWithCode2AndHelpWith0) {
    // One line for each kind of refusal: an unknown flag, a value left out, a negative count, text
    // where a number belongs, a folder that does not exist, and a word that belongs to no flag.
    const std::vector<std::vector<const char*>> bad = {
        {"--no-such-flag"}, {"--frames"}, {"--frames", "-5"}, {"--frames", "ten"},
        {"--seed", "x"},    {"--resources", "/no/such/folder/anywhere"}, {"stray"}};
    for (const auto& args : bad) {
        testing::internal::CaptureStderr();
        auto cmd = Parse(args);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(cmd.ExitCode, 2) << args[0];
        EXPECT_NE(err.find("Usage"), std::string::npos) << args[0];
    }
    // Help that was asked for is a result and not an error, so it goes to stdout with code 0,
    // while the refusals above print the usage to stderr.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--help"}).ExitCode, 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--headless"), std::string::npos);
}

TEST(CommandLine, AFrameCountOrADataFolderThatCannotBeMeantIsRefusedByName) {
    TempDir noData;  // a real folder, but no scene in it
    std::filesystem::create_directories(noData.Path() / "Scenes");
    // With the Scenes folder there and not empty, only a check for actual scene files can refuse
    // it.
    std::ofstream(noData.Path() / "Scenes" / "notes.txt") << "not a scene";
    struct Case {
        std::vector<const char*> Args;
        std::string Message;
    };
    // The first count is too large even for 64 bits, so it must be refused without wrapping round;
    // the second is one above the limit. A parser that stopped at the first non-digit would read
    // 1e3 as 1.
    const Case cases[] = {
        {{"--frames", "99999999999999999999"},
         "--frames: expected a whole number of frames from 0 to 1000000000, got 99999999999999999999"},
        {{"--frames", "1000000001"},
         "--frames: expected a whole number of frames from 0 to 1000000000, got 1000000001"},
        {{"--frames", "1e3"}, "got 1e3"},
        {{"--resources", noData.Path().c_str()},
         "--resources: " + noData.Path().string() + " holds no game data (no scene in " +
             (noData.Path() / "Scenes").string() + ")"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        auto cmd = Parse(c.Args);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(cmd.ExitCode, 2) << c.Message;
        EXPECT_NE(err.find(c.Message), std::string::npos) << err;
    }
    // The largest count is taken as it is.
    EXPECT_EQ(Parse({"--frames", "1000000000"}).Config.Frames, 1000000000);
    EXPECT_EQ(Parse({"--frames", "0"}).Config.Frames, 0);
}

TEST(CommandLine, AStartSceneThatIsNotThereIsNamedWithTheScenesThatAre) {
    TempDir res;
    std::filesystem::create_directories(res.Path() / "Scenes");
    for (const char* name : {"game", "Start"})
        std::ofstream(res.Path() / "Scenes" / (std::string(name) + ".json")) << "{}";
    auto cmd = Parse({"--resources", res.Path().c_str(), "--scene", "gmae"});
    ASSERT_FALSE(cmd.ExitCode);
    // The misspelt name gets through parsing and is caught only here, against the files on disk.
    // Start is listed before game although it was written second: directory order is unspecified,
    // so the message needs an order of its own.
    EXPECT_EQ(CheckGameData(cmd), "--scene gmae: no such scene in " + (res.Path() / "Scenes").string() +
                                      " (there are: Start, game)");
    EXPECT_FALSE(CheckGameData(Parse({"--resources", res.Path().c_str(), "--scene", "game"})));
    EXPECT_FALSE(CheckGameData(Parse({"--resources", res.Path().c_str()})));
}

TEST(App, RunsThePhasesInFrameOrderAndStopsAfterTheFrameBudget) {
    TempDir profile;
    AppConfig config;
    config.Headless = true;
    config.Frames = 3;
    config.ProfileFolder = profile.Path();
    App app(config);

    std::vector<int> order;
    // Each phase records its own number. p is captured by value, since the loop variable is gone
    // by the time the callbacks run.
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p)
        App::Phase(static_cast<FramePhase>(p)).Add([&order, p] { order.push_back(p); });

    EXPECT_EQ(app.Run(), 0);
    // Draw is skipped headless; every other phase once per frame, in order.
    const std::vector<int> frame = {0, 1, 2, 3, 4, 5, 6};
    std::vector<int> expected;
    // Three frames of seven phases make 21 entries, so a phase that is skipped, repeated or out of
    // turn shows up in the comparison.
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Time::FrameCount(), 3);
    // The headless clock steps by a fixed sixtieth of a second, however long the frame really
    // took.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
    EXPECT_TRUE(std::filesystem::exists(profile.Path() / "profile.db"));
}

// The App starts the shared random source from the configured seed: the same seed, the same draws, and
// another seed, others. (That the whole game then replays itself on any worker count is checked on the
// real program in tests/whole/DeterminismTest.cpp.)
TEST(App, TheSeedStartsTheSharedRandomSourceAtTheSameDraws) {
    // Runs ten frames with the given seed and returns the one number drawn in each. Every draw is
    // also stored as a preference, so the runs include writes to the store.
    auto run = [](std::uint64_t seed) {
        TempDir profile;
        AppConfig config;
        config.Headless = true;
        config.Frames = 10;
        config.Seed = seed;
        config.ProfileFolder = profile.Path();
        App app(config);
        std::vector<int> draws;
        App::Phase(FramePhase::Scene).Add([&] {
            draws.push_back(Random::Range(0, 1000000));
            Preferences::Store().SetInt("k" + std::to_string(draws.size()), draws.back());
        });
        app.Run();
        // The callback holds a reference to the local draws, so it must not stay in the static
        // phase list after this function returns, nor run again in the next App.
        App::Reset();
        return draws;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(App, LogsEngineAndSeedAtStart) {
    TempDir profile;
    // Capturing has to begin before the App exists, or the line with the seed could be missed.
    // With a budget of zero frames, the start and the stop are still logged.
    LogCapture log;
    AppConfig config;
    config.Headless = true;
    config.Frames = 0;
    config.Seed = 99;
    config.ProfileFolder = profile.Path();
    App(config).Run();
    EXPECT_TRUE(log.Contains("headless, seed 99"));
    EXPECT_TRUE(log.Contains("[platform] stopped after 0 frames"));
}

TEST(CommandLine, SceneFlagPicksTheFirstScene) {
    // A resources folder with two scenes; the game starts with "Start" unless --scene names another.
    TempDir res;
    std::filesystem::create_directories(res.Path() / "Scenes");
    for (const char* name : {"Start", "Other"}) {
        // Each scene holds a single object named after it, InStart or InOther, so the object found
        // after the run tells which scene was loaded.
        std::ofstream(res.Path() / "Scenes" / (std::string(name) + ".json"))
            << R"({"objects": [{"name": "In)" << name << R"("}]})";
    }
    struct Case {
        std::vector<const char*> Args;
        const char* Expected;
    };
    for (const Case& c : {Case{{}, "InStart"}, Case{{"--scene", "Other"}, "InOther"}}) {
        // The same two steps the test listener takes before each test, repeated because each case
        // here runs a whole App and must not find the objects of the previous one.
        Statics::ResetAll();
        Log::SetStderr(false);
        TempDir profile;
        auto args = c.Args;
        for (const char* a : {"--headless", "--frames", "1", "--profile", profile.Path().c_str(),
                              "--resources", res.Path().c_str()}) {
            args.push_back(a);
        }
        auto cmd = Parse(args);
        ASSERT_FALSE(cmd.ExitCode);
        // The App is given only cmd.Config, and StartScene lies outside it, so this call is what
        // carries the chosen scene over. It comes before the App is made.
        InstallScenes(cmd);
        App app(cmd.Config);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_NE(GameObject::Find(c.Expected), nullptr) << c.Expected;
        // A count of one shows that the other scene was not loaded as well.
        EXPECT_EQ(SceneRuntime::ObjectCount(), 1u) << c.Expected;
    }
    EXPECT_EQ(Parse({"--scene", "game"}).StartScene, "game");
    EXPECT_EQ(Parse({}).StartScene, "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse({"--scene"}).ExitCode, 2);
    testing::internal::GetCapturedStderr();
}

TEST(CommandLine, WindowScreenshotAndSandboxFlags) {
    auto cmd = Parse({"--window", "320x480", "--screenshot", "/tmp/frame.png", "--frames", "5", "--sandbox"});
    ASSERT_FALSE(cmd.ExitCode);
    EXPECT_EQ(cmd.WindowSize, glm::ivec2(320, 480));
    EXPECT_EQ(cmd.Screenshot, "/tmp/frame.png");
    EXPECT_EQ(cmd.Config.Frames, 5);
    EXPECT_TRUE(cmd.Sandbox);
    // A screenshot is of the same frame every run: fixed clock, drawing on.
    EXPECT_TRUE(cmd.Config.FixedTimestep);
    EXPECT_FALSE(cmd.Config.Headless);

    auto plain = Parse({});
    EXPECT_EQ(plain.WindowSize, glm::ivec2(540, 960));
    EXPECT_FALSE(plain.Config.FixedTimestep);
    EXPECT_FALSE(plain.Sandbox);
}

TEST(CommandLine, RefusesBadWindowSizesAndScreenshotsThatCannotBeTaken) {
    // The sizes lack a side, have a zero or negative side, exceed the limit or contain a space. A
    // screenshot needs a frame count of at least 1 and drawing switched on, so it cannot go with
    // --headless.
    const std::vector<std::vector<const char*>> bad = {
        {"--window", "540"},      {"--window", "x960"},   {"--window", "540x"},
        {"--window", "0x960"},    {"--window", "-5x960"}, {"--window", "540x99999"},
        {"--window", "5 40x960"}, {"--screenshot", "a.png"},  // no frame to take
        {"--screenshot", "a.png", "--frames", "0"},  {"--screenshot", "a.png", "--frames", "5", "--headless"}};
    for (const auto& args : bad) {
        testing::internal::CaptureStderr();
        auto cmd = Parse(args);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(cmd.ExitCode, 2) << args[0] << " " << args[1];
    }
    // Both ends of the allowed range in one size: 16384 is the largest width taken and 1 the
    // smallest height, while 16385 is refused.
    EXPECT_EQ(ParseWindowSize("16384x1"), glm::ivec2(16384, 1));
    EXPECT_FALSE(ParseWindowSize("16385x1"));
}

TEST(App, AFixedTimestepRunDrawsOnTheHeadlessClockAndSeed) {
    TempDir profile;
    AppConfig config;
    config.FixedTimestep = true;
    config.Frames = 2;
    config.ProfileFolder = profile.Path();
    App app(config);
    int draws = 0;
    App::Phase(FramePhase::Draw).Add([&] { ++draws; });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(app.Seed(), App::DefaultHeadlessSeed);
    // Two frames of 1/60 s give about 0.033 s, whatever the real duration. The run draws, yet
    // shares this clock and the default seed with headless runs.
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 2.0 / 60.0);
}

TEST(CommandLine, WallClockIsRealOrASecondCount) {
    EXPECT_TRUE(Parse({"--wall-clock", "real"}).Config.RealWallClock);
    EXPECT_EQ(Parse({"--wall-clock", "1700000000"}).Config.WallClockStart, 1700000000);
    EXPECT_FALSE(Parse({}).Config.WallClockStart);
    // A number followed by other text, such as 12x, must be refused whole and not read as 12.
    for (const char* bad : {"yesterday", "12x", ""}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Parse({"--wall-clock", bad}).ExitCode, 2) << bad;
        testing::internal::GetCapturedStderr();
    }
}

TEST(App, TheFixedClockRunsACalendarThatMovesWithTheFrames) {
    TempDir profile;
    AppConfig config;
    config.Headless = true;
    config.Frames = 60;
    config.ProfileFolder = profile.Path();
    App(config).Run();
    using namespace std::chrono;
    // 60 frames of 1/60 s move the calendar by one second. The cast drops fractions, so a clock
    // that added up to slightly less than a second would fail here.
    EXPECT_EQ(duration_cast<seconds>(Device::UtcNow().time_since_epoch()).count(), App::DefaultFixedDate + 1);

    // 86400 seconds after the Unix epoch is the start of 2 January 1970 in UTC, hence day 2 below.
    config.WallClockStart = 86400;
    App(config).Run();
    EXPECT_EQ(Device::LocalNow().Day, 2);
}

TEST(CommandLine, AScriptRunsOnTheFixedClockAndMustExist) {
    TempDir dir;
    const auto file = dir.Path() / "s.txt";
    std::ofstream(file) << "quit\n";
    auto cmd = Parse({"--script", file.c_str()});
    ASSERT_FALSE(cmd.ExitCode);
    EXPECT_EQ(cmd.Script, file.string());
    // A script brings in the fixed clock by itself, as a screenshot does, but leaves drawing on.
    EXPECT_TRUE(cmd.Config.FixedTimestep);
    EXPECT_FALSE(cmd.Config.Headless);
    EXPECT_FALSE(Parse({}).Config.FixedTimestep);

    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse({"--script", (dir.Path() / "none.txt").c_str()}).ExitCode, 2);
    testing::internal::GetCapturedStderr();
}

TEST(App, AStartSceneThatCannotBeLoadedEndsTheRunWithItsOwnCode) {
    // Cut off, or a list where an object belongs: either way nothing to show, so no endless empty run.
    for (const char* text : {R"({"objects": [{"name": "A"}, {"na)", R"({"objects": [[1, 2]]})"}) {
        SCOPED_TRACE(text);
        Statics::ResetAll();
        Log::SetStderr(false);
        TempDir res;
        TempDir profile;
        std::filesystem::create_directories(res.Path() / "Scenes");
        std::ofstream(res.Path() / "Scenes" / "Start.json") << text;
        // The budget of 600 frames is far more than the run should use: stopping after 1 shows
        // that the failed load ended it, and not the budget.
        auto cmd = Parse({"--headless", "--frames", "600", "--profile", profile.Path().c_str(), "--resources",
                          res.Path().c_str()});
        ASSERT_FALSE(cmd.ExitCode);
        // Set up after the reset and before the scenes are installed, so that it is listening when
        // the load fails.
        LogCapture log;
        InstallScenes(cmd);
        App app(cmd.Config);
        EXPECT_EQ(app.Run(), App::ExitSceneUnloadable);
        EXPECT_TRUE(log.Contains("Scenes/Start.json"));
        EXPECT_TRUE(log.Contains("[platform] scene: the start scene \"Start\" cannot be loaded; stopping"));
        EXPECT_TRUE(log.Contains("[platform] stopped after 1 frames"));
    }
}
