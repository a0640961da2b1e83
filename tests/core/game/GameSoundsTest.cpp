/*
 * Plays effects and a song through the silent audio backend and compares what it recorded with
 * what the sound option allows. SetUp installs the backend before each test, so its counts are
 * read through the pointer the fixture keeps.
 */
#include "core/GameSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameMusic.h"
#include "core/GameOptions.h"
#include "platform/Audio.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

using namespace shark;

namespace {

class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override { _silent = &Audio::UseSilent(); }
    // Borrowed from Audio: the fixture never deletes it.
    SilentAudioBackend* _silent = nullptr;
};

TEST_F(GameSoundsTest, EffectsPlayByTheirClipOnlyWithSoundOn) {
    GameSounds::Play(GameSound::BossArrives);
    GameSounds::Play(GameSound::Combo);
    GameOptions::SetSound(false);
    GameSounds::Play(GameSound::LevelWon);
    // The third effect came after the switch went off, so it leaves no entry.
    EXPECT_EQ(_silent->OneShots(), (std::vector<std::string>{"Sounds/boss", "Sounds/combo"}));
}

TEST_F(GameSoundsTest, BitesTakeTheFivePitchesWithoutNeighboursInARow) {
    std::vector<std::string> paths;
    // The clip index moves by two modulo five: 2, 4, 1, 3, 0, then 2 again. Each pitch comes once
    // before one repeats.
    for (int i = 0; i < 6; ++i) paths.push_back(GameSounds::NextClip(GameSound::Eat)->Path());
    EXPECT_EQ(paths, (std::vector<std::string>{"Sounds/eat_2", "Sounds/eat_4", "Sounds/eat_1", "Sounds/eat_3",
                                               "Sounds/eat_0", "Sounds/eat_2"}));
}

TEST_F(GameSoundsTest, SwitchingSoundOffSilencesEffectsAndMusicAtOnce) {
    auto* music = GameObject::Create("Music")->AddComponent<GameMusic>();
    music->PlayList = {Audio::LoadClip("Music/a")};
    SceneRuntime::RunScene();
    SceneRuntime::RunLateUpdate();
    ASSERT_TRUE(music->Source().IsPlaying());

    GameOptions::SetSound(false);
    // One stop call covers both effects played so far and the switch itself.
    EXPECT_EQ(_silent->OneShotStops(), 1u);
    EXPECT_FALSE(music->Source().IsPlaying());
    // Setting the same value again is no change.
    GameOptions::SetSound(false);
    EXPECT_EQ(_silent->OneShotStops(), 1u);

    GameOptions::SetSound(true);
    EXPECT_TRUE(music->Source().IsPlaying());
    EXPECT_EQ(_silent->Starts(), 1u);  // the song went on, not over
}

}  // namespace
