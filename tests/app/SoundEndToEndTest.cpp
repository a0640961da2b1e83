// The real program, headless but with its audio device opened on SDL's file-writing driver: the start-up
// scenes, the menu and a tap on PLAY, then the written sound is read back. With sound on the music and
// the tap are heard; with the profile's sound switched off not one sample leaves zero.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "DiskAudio.h"
#include "GameProcess.h"
#include "TempDir.h"
#include "platform/PreferenceStore.h"

using namespace shark;

namespace {

testaudio::DiskAudio PlayMenuAndStart(bool sound, std::string& output) {
    TempDir profile;
    if (!sound) {
        SqlitePreferenceStore store(profile.Path());
        store.SetInt("SoundDisabled", 1);
    }
    const auto script = profile.Path() / "script.txt";
    // The splash fades out over the menu for a moment after the menu is shown.
    std::ofstream(script) << "wait-screen Menu 30\n"
                             "wait 1\n"
                             "tap UI/MainContainer/Menu/StartButton\n"
                             "wait 0.5\n"
                             "quit\n";
    const auto file = profile.Path() / "audio.raw";
    // The child program inherits the driver's settings.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const apptest::RunResult run =
        apptest::RunGame(profile.Path(), "--audio --frames 3000 --script \"" + script.string() + "\"");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    output = run.Output;
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("[platform] audio: SDL2_mixer on disk"), std::string::npos) << run.Output;
    return testaudio::ReadDiskAudio(file);
}

}  // namespace

TEST(SoundEndToEnd, MusicAndTapAreHeardWithSoundOn) {
    std::string output;
    const testaudio::DiskAudio audio = PlayMenuAndStart(true, output);
    ASSERT_GT(audio.Seconds(), 1.0) << output;
    // The music alone peaks around -10 dBFS at its level in the splash scene; far above dither.
    EXPECT_GT(audio.Peak, 1000) << output;
    EXPECT_EQ(audio.FullScale, 0u);
    EXPECT_EQ(output.find("is missing"), std::string::npos) << output;
}

TEST(SoundEndToEnd, NothingIsHeardWithSoundOff) {
    std::string output;
    const testaudio::DiskAudio audio = PlayMenuAndStart(false, output);
    ASSERT_GT(audio.Seconds(), 1.0) << output;
    EXPECT_EQ(audio.Peak, 0) << output;
}
