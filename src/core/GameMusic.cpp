#include "core/GameMusic.h"

#include "core/GameOptions.h"
#include "platform/PublisherKit.h"
#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar reg("GameMusic", &GameMusic::Reset);
}  // namespace

SHARK_REGISTER_COMPONENT(GameMusic, "GameMusic")

void GameMusic::Describe(ComponentFields<GameMusic>& f) {
    f.Add("PlayList", &GameMusic::PlayList).Add("Volume", &GameMusic::Volume);
}

void GameMusic::Awake() {
    if (!_instance) _instance = Ref<GameMusic>(this);
    Object::DontDestroyOnLoad(this);
}

void GameMusic::Start() {
    _song = RandomSong();
    _audio.SetVolume(Volume);
    if (PublisherKit::ManagerExists()) {
        // Through a weak reference: after a silent teardown of the scene the handler must do nothing.
        _pauseHandler = PublisherKit::OnPauseMusic().Add([self = Ref<GameMusic>(this)](bool pause) {
            if (GameMusic* music = self.Get()) music->OnPauseMusic(pause);
        });
    }
}

void GameMusic::LateUpdate() {
    if (!GameOptions::Sound() || _paused || _audio.IsPlaying()) return;
    // An empty list is a scene without music, not an error.
    if (PlayList.empty()) return;
    // The list is known to hold a song here; an index drawn for an empty one would point at
    // nothing.
    _song = RandomSong();
    _audio.SetClip(PlayList[static_cast<std::size_t>(_song)]);
    _audio.Play();
}

void GameMusic::OnDestroy() {
    // Zero means that Start added no handler, as happens without a publisher kit.
    if (_pauseHandler != 0) PublisherKit::OnPauseMusic().Remove(_pauseHandler);
    _pauseHandler = 0;
}

void GameMusic::OnPauseMusic(bool pause) {
    if (!GameOptions::Sound()) return;
    if (pause) {
        DoPause();
    } else {
        DoPlay();
    }
}

int GameMusic::RandomSong() const {
    return _shuffle.Range(0, static_cast<int>(PlayList.size()));
}

void GameMusic::DoPause() {
    _paused = true;
    _audio.Pause();
}

void GameMusic::DoPlay() {
    _paused = false;
    // Asked twice (the sound option tells the music, and so may the screen that flipped it), the song
    // goes on rather than starting over.
    if (!_audio.IsPlaying()) _audio.Play();
}

void GameMusic::Pause() {
    if (GameMusic* music = _instance.Get()) music->DoPause();
}

void GameMusic::Play() {
    if (GameMusic* music = _instance.Get()) music->DoPlay();
}

void GameMusic::PlayPause() {
    if (GameOptions::Sound()) {
        Play();
    } else {
        Pause();
    }
}

void GameMusic::Reset() {
    _instance.Reset();
}

}  // namespace shark
