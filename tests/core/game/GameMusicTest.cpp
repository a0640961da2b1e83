/*
 * Runs the music player through whole scene frames on a silent audio backend and checks which song
 * plays and when it starts, pauses or stays quiet. SetUp installs the backend and loads three
 * clips, MakeMusic builds a player, and the first Frame lets it start. After that the static
 * GameMusic calls, the sound option and the publisher kit act on that player. The backend's count
 * of starts tells a resumed song from a newly started one.
 */
#include "core/GameMusic.h"

#include <gtest/gtest.h>

#include <set>

#include "core/GameOptions.h"
#include "platform/Audio.h"
#include "platform/PublisherKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

using namespace shark;

namespace {

class GameMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Audio owns the backend; the fixture only keeps its address to count starts and end
        // voices.
        _silent = &Audio::UseSilent();
        for (const char* path : {"Music/a", "Music/b", "Music/c"}) _songs.push_back(Audio::LoadClip(path));
    }

    // The list is filled after AddComponent, so this relies on the player choosing its first song
    // in a later Frame, not on creation. The scene object owns the returned component.
    GameMusic* MakeMusic(std::vector<AudioClipPtr> songs) {
        auto* music = GameObject::Create("Music")->AddComponent<GameMusic>();
        music->PlayList = std::move(songs);
        return music;
    }

    static void Frame() {
        SceneRuntime::RunScene();
        SceneRuntime::RunLateUpdate();
        SceneRuntime::RunEndOfFrame();
    }

    SilentAudioBackend* _silent = nullptr;
    std::vector<AudioClipPtr> _songs;
};

TEST_F(GameMusicTest, SongsFollowOneAnotherAtRandom) {
    GameMusic* music = MakeMusic(_songs);
    Frame();
    ASSERT_TRUE(music->Source().IsPlaying());

    // While a song plays, nothing changes.
    const AudioClipPtr first = music->Source().Clip();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(music->Source().Clip(), first);
    EXPECT_EQ(_silent->Starts(), 1u);

    std::set<std::string> heard;
    bool repeated = false;
    AudioClipPtr previous = first;
    // Each round ends the playing voice and lets one frame find the next song. With an even pick
    // among three songs, the chance that 60 rounds never reach one of them, or never repeat one
    // back to back, is under one in a billion.
    for (int i = 0; i < 60; ++i) {
        _silent->EndClip(music->Source().Voice());
        Frame();
        ASSERT_TRUE(music->Source().IsPlaying());
        const AudioClipPtr now = music->Source().Clip();
        EXPECT_EQ(now, music->PlayList[static_cast<std::size_t>(music->Song())]);
        heard.insert(now->Path());
        repeated = repeated || now == previous;
        previous = now;
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Music/a", "Music/b", "Music/c"}));
    EXPECT_TRUE(repeated);
}

TEST_F(GameMusicTest, SoundOffKeepsQuiet) {
    // Sound goes off before the player exists, so the start count must stay 0: no song is begun,
    // not even a paused one.
    GameOptions::SetSound(false);
    GameMusic* music = MakeMusic(_songs);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(music->Source().IsPlaying());
    EXPECT_EQ(_silent->Starts(), 0u);
}

TEST_F(GameMusicTest, PlayPauseFollowsTheSoundOptionAndResumesTheSong) {
    GameMusic* music = MakeMusic(_songs);
    Frame();
    const AudioClipPtr song = music->Source().Clip();

    GameOptions::SetSound(false);
    GameMusic::PlayPause();
    Frame();
    EXPECT_TRUE(music->Paused());
    EXPECT_FALSE(music->Source().IsPlaying());

    GameOptions::SetSound(true);
    GameMusic::PlayPause();
    Frame();
    EXPECT_TRUE(music->Source().IsPlaying());
    EXPECT_EQ(music->Source().Clip(), song);
    // Still one start: the second PlayPause picks up the paused clip instead of choosing another.
    EXPECT_EQ(_silent->Starts(), 1u);
}

// A paused source is not playing, just like one whose song has ended. The frame must tell the two
// apart, or it would begin a new song and the count would reach 2.
TEST_F(GameMusicTest, PausedMusicIsNotRestartedByTheFrame) {
    GameMusic* music = MakeMusic(_songs);
    Frame();
    GameMusic::Pause();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(music->Source().IsPlaying());
    EXPECT_EQ(_silent->Starts(), 1u);
}

TEST_F(GameMusicTest, PublisherKitPausesAndResumesTheMusic) {
    PublisherKit::Start();
    GameMusic* music = MakeMusic(_songs);
    Frame();

    PublisherKit::RequestPauseMusic(true);
    Frame();
    EXPECT_FALSE(music->Source().IsPlaying());
    PublisherKit::RequestPauseMusic(false);
    // Checked without a Frame in between: the resume takes effect inside the request itself.
    EXPECT_TRUE(music->Source().IsPlaying());

    // With sound off the player chose silence; the kit's requests change nothing.
    GameOptions::SetSound(false);
    GameMusic::PlayPause();
    PublisherKit::RequestPauseMusic(false);
    EXPECT_TRUE(music->Paused());
    EXPECT_FALSE(music->Source().IsPlaying());
}

TEST_F(GameMusicTest, WithoutTheKitsManagerPauseRequestsAreNotHeard) {
    GameMusic* music = MakeMusic(_songs);
    Frame();
    PublisherKit::Start();  // too late: the music player looked when it started
    PublisherKit::RequestPauseMusic(true);
    EXPECT_TRUE(music->Source().IsPlaying());
}

TEST_F(GameMusicTest, FirstPlayerIsTheOneAndSurvivesSceneLoads) {
    GameMusic* first = MakeMusic(_songs);
    GameMusic* second = MakeMusic(_songs);
    EXPECT_EQ(GameMusic::Instance(), first);
    EXPECT_TRUE(first->GetGameObject().KeptAcrossLoads());
    (void)second;

    Object::Destroy(first->GetGameObject());
    Frame();
    // The second player does not step in: once the first is gone, Instance is null and the static
    // calls below have no target.
    EXPECT_EQ(GameMusic::Instance(), nullptr);
    GameMusic::Play();  // nobody to talk to: nothing happens
    GameMusic::PlayPause();
}

// There is no index to pick from an empty list, so neither the frame nor an explicit Play may try
// to start a clip.
TEST_F(GameMusicTest, EmptyPlayListIsSilence) {
    GameMusic* music = MakeMusic({});
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(music->Source().IsPlaying());
    GameMusic::Play();
    EXPECT_FALSE(music->Source().IsPlaying());
}

TEST_F(GameMusicTest, DestroyedPlayerStopsListeningToTheKit) {
    PublisherKit::Start();
    GameMusic* music = MakeMusic(_songs);
    Frame();
    EXPECT_EQ(PublisherKit::OnPauseMusic().Count(), 1u);
    Object::Destroy(music->GetGameObject());
    Frame();
    EXPECT_EQ(PublisherKit::OnPauseMusic().Count(), 0u);
    // Raised after the player is gone: a listener left behind would be called on a destroyed
    // component.
    PublisherKit::RequestPauseMusic(true);
}

}  // namespace
