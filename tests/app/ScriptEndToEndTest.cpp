// The real program with a script, headless: it reaches the menu of the game scene, buys an upgrade
// with a tap, and the profile on disk shows the purchase. A script that cannot be played stops the run
// with exit code 4 and names its line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/PreferenceStore.h"

using namespace shark;

namespace {

using apptest::RunResult;

// The game on `profile` with the script, at most 20000 frames.
RunResult RunGame(const TempDir& profile, const std::string& script, const std::string& extraArgs = {},
                  bool windowed = false) {
    // The script lies inside the profile directory under a fixed name, so a later call on the same
    // profile overwrites it, and failure messages quote "script.txt" with the line.
    const auto file = profile.Path() / "script.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(file) << script;
    return apptest::RunGame(profile.Path(), "--frames 20000 --script \"" + file.string() + "\" " + extraArgs,
                            windowed);
}

}  // namespace

TEST(ScriptEndToEnd, TheGameReachesTheMenuAndQuits) {
    TempDir profile;
    const RunResult run = RunGame(profile, "wait-screen Menu 30\nquit\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    // The log echoes each step with its line in the script, counted from 1.
    EXPECT_NE(run.Output.find("[script] 1: wait-screen Menu 30"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("[main] screen: Menu"), std::string::npos);
    EXPECT_NE(run.Output.find("[script] 2: quit"), std::string::npos);
}

TEST(ScriptEndToEnd, ATapOnTheEnergyUpgradeBuysItsFirstLevel) {
    TempDir profile;
    {
        // A player who has saved up 100 coins; every upgrade's first level is affordable.
        SqlitePreferenceStore store(profile.Path());
        // An ASSERT leaves the test here, since a game on an unseeded profile would only fail
        // later with a less telling message.
        ASSERT_TRUE(store.IsOpen());
        // The store is closed at the end of this block, before the game opens the same profile.
        store.SetInt("Coins", 100);
    }
    // The label names the level on offer, not the one owned: it reads LVL 1 while uPower is 0 and
    // LVL 2 once uPower is 1.
    const RunResult run = RunGame(profile,
                                  "wait-screen Menu 30\n"
                                  "# the splash fades away over the menu\n"
                                  "wait 2\n"
                                  "expect-text UI/MainContainer/Menu/Buttons/UpgradeEnergy/Descr LVL 1\n"
                                  "tap UI/MainContainer/Menu/Buttons/UpgradeEnergy\n"
                                  "# the purchase pulse takes 0.6 s\n"
                                  "wait 1\n"
                                  "expect-text UI/MainContainer/Menu/Buttons/UpgradeEnergy/Descr LVL 2\n"
                                  "quit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // Opened only after the process has ended, so the values come from disk and not from the
    // game's memory.
    SqlitePreferenceStore store(profile.Path());
    // The energy upgrade's level 1 costs 7 coins with the built-in tuning.
    EXPECT_EQ(store.GetInt("uPower"), 1);
    // 100 - 7 = 93, so the tap was charged exactly once.
    EXPECT_EQ(store.GetInt("Coins"), 93);
    // The neighbouring upgrades stay at 0: the tap reached no other button.
    EXPECT_EQ(store.GetInt("uFish"), 0);
    EXPECT_EQ(store.GetInt("uBonus"), 0);
}

TEST(ScriptEndToEnd, AStepThatCannotBeDoneEndsTheRunWithCode4) {
    TempDir profile;
    // Without coins or ads nothing can buy the upgrade: its button is not interactable.
    const RunResult run = RunGame(profile,
                                  "wait-screen Menu 30\n"
                                  "wait 2\n"
                                  "tap UI/MainContainer/Menu/Buttons/UpgradeEnergy\n"
                                  "quit\n",
                                  "--ads none");
    EXPECT_EQ(run.ExitCode, 4) << run.Output;
    // The tap is the third line of the script. Searching from "script.txt" on keeps the match
    // independent of the temporary directory.
    EXPECT_NE(
        run.Output.find("script.txt:3: tap: UI/MainContainer/Menu/Buttons/UpgradeEnergy is not interactable"),
        std::string::npos)
        << run.Output;
    SqlitePreferenceStore store(profile.Path());
    EXPECT_EQ(store.GetInt("uPower"), 0);

    const RunResult bad = RunGame(profile, "wait-screen Menu\nfly away\n");
    EXPECT_EQ(bad.ExitCode, 4) << bad.Output;
    EXPECT_NE(bad.Output.find("script.txt:2: unknown step \"fly\""), std::string::npos) << bad.Output;

    // Nothing in this script leaves the menu, so the wait runs out, and the message names both the
    // screen awaited and the one showing.
    const RunResult slow = RunGame(profile, "wait-screen End 5\n");
    EXPECT_EQ(slow.ExitCode, 4) << slow.Output;
    EXPECT_NE(slow.Output.find("script.txt:1: screen End not reached in 5 s (showing Menu)"),
              std::string::npos)
        << slow.Output;
}

TEST(ScriptEndToEnd, AScreenshotIsTheFrameDrawnThenAndNeedsAWindow) {
    TempDir profile;
    const auto png = profile.Path() / "menu.png";
    const std::string script = "wait-screen Menu 30\nscreenshot " + png.string() + "\nquit\n";
    // The headless run comes first, while no picture exists that could be mistaken for its own.
    const RunResult headless = RunGame(profile, script);
    // Code 3 stands for missing graphics, apart from the 4 of a step that failed.
    EXPECT_EQ(headless.ExitCode, 3) << headless.Output;
    EXPECT_NE(headless.Output.find("script.txt:2: screenshot needs OpenGL"), std::string::npos)
        << headless.Output;
    // This also gives the later check its meaning: a picture found then can only come from the
    // windowed run.
    EXPECT_FALSE(std::filesystem::exists(png));

    const RunResult windowed = RunGame(profile, script, "--window 270x480", true);
    // All three signs are needed to skip: code 3, a "[render]" line and no picture logged. Any
    // other failure still reaches the ASSERT below.
    if (windowed.ExitCode == 3 && windowed.Output.find("[render]") != std::string::npos &&
        windowed.Output.find("screenshot of frame") == std::string::npos)
        GTEST_SKIP() << "no off-screen OpenGL here";
    ASSERT_EQ(windowed.ExitCode, 0) << windowed.Output;
    EXPECT_NE(windowed.Output.find("(270x480)"), std::string::npos) << windowed.Output;
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST(ScriptEndToEnd, AMissingTemplateOrScreenIsLoggedByNameAndTheMenuStillComes) {
    TempDir profile;
    TempDir data;
    const char* bin = std::getenv("SHARK_BIN_DIR");
    // canonical() throws if the folder does not exist, so a wrong SHARK_BIN_DIR fails the test
    // here instead of in the game.
    const auto shipped = std::filesystem::canonical(std::filesystem::path(bin ? bin : ".") / "resources");
    const auto resources = data.Path() / "resources";
    // The damage is done to a copy, so the shipped resources stay whole for other tests.
    std::filesystem::copy(shipped, resources, std::filesystem::copy_options::recursive);
    // The main mission card's template is gone, and the shop screen's reference names no object.
    std::filesystem::remove(resources / "Prefab/UI/MissionBar.json");
    const auto scene = resources / "Scenes/game.json";
    std::string text;
    {
        // The inner block closes the file before it is written again below.
        std::ifstream in(scene);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string shopRef = "\"Shop\": \"UI/MainContainer/Shop\"";
    const auto at = text.find(shopRef);
    // The search needs the exact spelling and spacing of the scene file. If that changes, the test
    // stops here, as replace() would throw on npos.
    ASSERT_NE(at, std::string::npos);
    // The key stays and only its target changes, so the reference is present but leads nowhere.
    text.replace(at, shopRef.size(), "\"Shop\": \"UI/MainContainer/NoShop\"");
    std::ofstream(scene) << text;

    // The shop tap must leave the menu showing, which the one-second wait confirms; starting a
    // level afterwards shows that the game is still playable.
    const RunResult run = RunGame(profile,
                                  "wait-screen Menu 30\n"
                                  "wait 2\n"
                                  "tap UI/MainContainer/Menu/ShopButton\n"
                                  "wait 1\n"
                                  "wait-screen Menu 1\n"
                                  "tap UI/MainContainer/Menu/StartButton\n"
                                  "wait-screen InGame 5\n"
                                  "quit\n",
                                  "--resources \"" + resources.string() + "\"");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("Scenes/game.json"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("no object at reference path \"UI/MainContainer/NoShop\""), std::string::npos)
        << run.Output;
    // The template is logged by its resource path, without the .json ending of the file removed
    // above.
    EXPECT_NE(run.Output.find("Prefab/UI/MissionBar"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("[main] the game scene has no Shop screen: staying on Menu"), std::string::npos)
        << run.Output;
}
