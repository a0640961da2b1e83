#pragma once
// Background music: songs from PlayList one after another, in random order (a song may repeat), for as
// long as the Sound option is on. One GameMusic lives for the whole run; it survives scene loads, and a
// second one in a later scene is left alone but never becomes the player everyone talks to.
//
// The publisher kit may ask for silence (a full-screen ad): the music pauses and resumes on its word,
// unless the player has switched sound off anyway.
//
// Scene data: {"type": "GameMusic", "PlayList": ["Music/deep", ...], "Volume": 0.8}; the start-up scene
// holds the one the whole run uses.

#include <random>
#include <vector>

#include "platform/Audio.h"
#include "platform/Notification.h"
#include "platform/Random.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class GameMusic : public Component {
public:
    // The songs, filled in the scene.
    std::vector<AudioClipPtr> PlayList;
    // Level of the music under the effects, 0 … 1.
    float Volume = 1.0f;

    static void Describe(ComponentFields<GameMusic>& f);

    // Act on the registered music player; nothing when there is none.
    static void Pause();
    static void Play();
    // Follows the Sound option: playing when it is on, paused when it is off.
    static void PlayPause();

    // The registered music player, or null.
    static GameMusic* Instance() { return _instance.Get(); }

    const AudioSource& Source() const { return _audio; }
    int Song() const { return _song; }
    bool Paused() const { return _paused; }

    static void Reset();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void DoPause();
    void DoPlay();
    void OnPauseMusic(bool pause);
    int RandomSong() const;

    static inline Ref<GameMusic> _instance;
    // The songs' order has a generator of its own: music must never shift the shared random source that
    // seeded runs replay.
    static inline Rng _shuffle{std::random_device{}()};

    int _song = 0;
    AudioSource _audio;
    bool _paused = false;
    HandlerId _pauseHandler = 0;
};

}  // namespace shark
