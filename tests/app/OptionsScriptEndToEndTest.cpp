// The options screen through the real program and a script: the menu's options button, a switch on
// the settings screen and two of the controls panel, each with a finger's tap; the profile on disk
// holds the new values as soon as the taps are done.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/PreferenceStore.h"

using namespace shark;

// Drives the game in a child process with a script, then opens the profile's store itself once
// RunGame has returned, so the values checked are those that outlived the program. The script
// reads some labels before and after a tap, which shows that the tap changed them, and the store
// then confirms the keys behind them.
TEST(OptionsScriptEndToEnd, TapsOnTheOptionsScreenAreStoredInTheProfile) {
    TempDir profile;
    const auto file = profile.Path() / "script.txt";
    // The steps depend on each other: the panel's switches are tapped only after its button, and
    // Done comes before Close.
    std::ofstream(file) << "wait-screen Menu 30\n"
                           "wait 2\n"
                           "tap UI/MainContainer/Menu/OptionsButton\n"
                           "wait-screen Options\n"
                           "expect-text UI/MainContainer/Options/Quality/Label High Quality\n"
                           "tap UI/MainContainer/Options/Sound\n"
                           "tap UI/MainContainer/Options/Quality\n"
                           "expect-text UI/MainContainer/Options/Quality/Label Low Quality\n"
                           "tap UI/MainContainer/Options/ControlsButton\n"
                           "wait 0.5\n"
                           "expect-text UI/MainContainer/Options/Controls/Panel/StickSize/Value Normal\n"
                           "tap UI/MainContainer/Options/Controls/Panel/StickSize\n"
                           "expect-text UI/MainContainer/Options/Controls/Panel/StickSize/Value Large\n"
                           "tap UI/MainContainer/Options/Controls/Panel/ReduceMotion\n"
                           "tap UI/MainContainer/Options/Controls/Panel/Done\n"
                           "wait 0.5\n"
                           "tap UI/MainContainer/Options/Close\n"
                           "wait-screen Menu\n"
                           "quit\n";
    const apptest::RunResult run =
        apptest::RunGame(profile.Path(), "--frames 20000 --script \"" + file.string() + "\"", false);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("[settings] sound off"), std::string::npos);
    EXPECT_NE(run.Output.find("[settings] stick size Large"), std::string::npos);

    SqlitePreferenceStore store(profile.Path());
    ASSERT_TRUE(store.IsOpen());
    struct Case {
        const char* Key;
        int Stored;
    };
    // The first two keys are stored inverted: switching sound off writes 1 to SoundDisabled.
    // StickSize 1 is Large, one tap on from Normal.
    const Case cases[] = {
        {"SoundDisabled", 1},
        {"QualityHiDisabled", 1},
        {"StickSize", 1},
        {"ReduceMotion", 1},
    };
    // The fallback of -1 keeps a key that was never written apart from a stored 0.
    for (const Case& c : cases) EXPECT_EQ(store.GetInt(c.Key, -1), c.Stored) << c.Key;
    // HasKey is asked rather than the value, so that even writing a default would fail.
    for (const char* untouched : {"VibrateDisabled", "StickFixed", "LargeHudText"})
        EXPECT_FALSE(store.HasKey(untouched)) << untouched << ": a switch nobody touched is not written";
}
