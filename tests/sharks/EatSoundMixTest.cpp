// A feeding frenzy on a real audio device: the player's shark eats 30 fish a second for two seconds over
// the loudest of the songs, with the game's clips, on SDL's file-writing audio driver; the written mix
// never reaches full scale, and the bites are in it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "DiskAudio.h"
#include "PlayerFixture.h"
#include "TempDir.h"
#include "core/GameMusic.h"
#include "platform/Audio.h"

using namespace shark;
using namespace shark::sharkstest;

namespace {

class EatSoundMixTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", File().c_str(), 1);
    }
    void TearDown() override {
        Audio::UseSilent();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    std::filesystem::path File() const { return _dir.Path() / "mix.raw"; }

    // Frames at the wall clock's pace: the disk driver writes as much sound as real time passes.
    testaudio::DiskAudio Frenzy(int eatEveryNthFrame) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 120; ++frame) {
            if (frame % eatEveryNthFrame == 0) Kill(0, Position());
            Frames(1);
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667 * (frame + 1)));
        }
        // Closing the device flushes the file.
        Audio::UseSilent();
        return testaudio::ReadDiskAudio(File());
    }

    TempDir _dir;
};

TEST_F(EatSoundMixTest, ThirtyEatsASecondOverTheMusicNeverClip) {
    Resources::SetRoot(SHARK_CREATURE_RESOURCES);
    if (!Audio::UseMixer()) GTEST_SKIP() << "this SDL has no disk audio driver";
    auto* music = GameObject::Create("Music")->AddComponent<GameMusic>();
    // The loudest song at its level in the splash scene, where the music player lives.
    music->PlayList = {Audio::LoadClip("Music/reef")};
    music->Volume = 0.8f;

    const testaudio::DiskAudio mix = Frenzy(2);
    EXPECT_GE(Player->FishEated, 60);
    ASSERT_GT(mix.Seconds(), 1.0);
    EXPECT_GT(mix.Peak, 3000);
    EXPECT_EQ(mix.FullScale, 0u) << "peak " << mix.Peak;
}

TEST_F(EatSoundMixTest, WithSoundOffTheFrenzyIsSilent) {
    Resources::SetRoot(SHARK_CREATURE_RESOURCES);
    GameOptions::SetSound(false);
    if (!Audio::UseMixer()) GTEST_SKIP() << "this SDL has no disk audio driver";
    const testaudio::DiskAudio mix = Frenzy(2);
    EXPECT_GE(Player->FishEated, 60);
    ASSERT_GT(mix.Seconds(), 1.0);
    EXPECT_EQ(mix.Peak, 0);
}

}  // namespace
