/*
 * Plays sounds through a replaceable back-end, either SDL2_mixer or a silent one that only tracks
 * states. An AudioSource opens its voice on first need and then passes each request on under that
 * voice's id, while one-shots go to the back-end without a voice. The shared generation number
 * ties the parts together: Install raises it with each replacement, and a source whose stored
 * number differs treats its voice as gone and opens another when next needed. Clips come from
 * LoadClip, which caches them by path, and the mixer loads their data only when they are first
 * played.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar reg("Audio", &Audio::Reset);

// Never destroyed: audio sources in other static state may still close their voice during exit.
IAudioBackend*& BackendSlot() {
    static IAudioBackend* backend = new SilentAudioBackend();
    return backend;
}

// Keyed by the path as requested, without the extension that was found. Clips whose file is
// missing are kept here too, which is why their warning appears once.
std::unordered_map<std::string, AudioClipPtr>& ClipCache() {
    static std::unordered_map<std::string, AudioClipPtr> clips;
    return clips;
}

// Judges the text of the path alone, without touching the disk: "Sounds/tap" passes, while
// "../tap" and even "Sounds/../tap" fail because one part is "..".
bool InsideResources(std::string_view path) {
    const std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// Maps 0 to 1 onto the mixer's integer scale, whose maximum is 128: 0.5 gives 64, and 1.7 is
// clamped to 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL2_mixer: channels [0, reserved) belong to audio sources, one each; the channels above them play
// one-shots, so a one-shot never lands on a source's idle channel and makes it look busy.
class MixerAudioBackend final : public IAudioBackend {
public:
    // Room for the effects of a busy moment (a bite, a coin shower, a combo) at once.
    static constexpr int OneShotChannels = 12;

    // Returns null on failure, with whatever had been started by then shut down again, so a later
    // attempt begins from the same state.
    static std::unique_ptr<MixerAudioBackend> Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(Str("[platform] audio: no audio device (", SDL_GetError(), "); sound stays silent"));
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning(Str("[platform] audio: the mixer cannot open the device (", Mix_GetError(),
                             "); sound stays silent"));
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
        backend->Allocate();
        const char* driver = SDL_GetCurrentAudioDriver();
        Log::Info(Str("[platform] audio: SDL2_mixer on ", driver ? driver : "unknown driver"));
        return backend;
    }

    // Playback halts before the sounds are freed, and they are freed while the mixer is still
    // open, since they must not outlive it. Null entries are remembered load failures with nothing
    // to free.
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [file, chunk] : _chunks)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [file, music] : _songs)
            if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return "SDL2_mixer"; }

    // The voice id is also the mixer channel number. The lowest closed slot is reused first: with
    // voices 0 and 2 open and 1 closed, this returns 1. With all three open it appends 3, and
    // Allocate then makes 4 + 12 = 16 channels. The iterator is taken again after push_back, which
    // may have moved the storage.
    VoiceId OpenVoice() override {
        auto it = std::find(_used.begin(), _used.end(), false);
        if (it == _used.end()) {
            _used.push_back(false);
            it = _used.end() - 1;
            Allocate();
        }
        *it = true;
        const auto channel = static_cast<VoiceId>(it - _used.begin());
        Mix_Volume(static_cast<int>(channel), MIX_MAX_VOLUME);
        return channel;
    }

    void CloseVoice(VoiceId voice) override {
        if (!Valid(voice)) return;
        // Must come before the slot is marked unused, because Stop ignores a voice that is not
        // open.
        Stop(voice);
        if (HasMusic(voice)) _musicVoice.reset();
        _used[voice] = false;
    }

    void Play(VoiceId voice, const AudioClip& clip) override {
        if (!Valid(voice)) return;
        // Silences both the voice's channel and any music it holds, so switching between a
        // streamed and a decoded clip never leaves the old one sounding underneath.
        Stop(voice);
        if (clip.Streamed()) {
            Mix_Music* music = Song(clip);
            // A song that cannot be opened leaves another voice's music playing, as the stream has
            // not been taken over yet.
            if (!music) return;
            // The one music stream moves to this voice; a voice that had it is silent from now on.
            Mix_HaltMusic();
            _musicVoice = voice;
            Mix_VolumeMusic(MixVolume(VoiceVolume(voice)));
            Mix_PlayMusic(music, 0);
            return;
        }
        // Gives up the claim on the music stream; otherwise Pause, Resume and IsPlaying would go
        // on asking the stream about a clip that plays on the channel.
        if (HasMusic(voice)) _musicVoice.reset();
        if (Mix_Chunk* chunk = Chunk(clip)) Mix_PlayChannel(static_cast<int>(voice), chunk, 0);
    }

    void Pause(VoiceId voice) override {
        if (!Valid(voice)) return;
        if (HasMusic(voice)) {
            Mix_PauseMusic();
        } else {
            Mix_Pause(static_cast<int>(voice));
        }
    }
    void Resume(VoiceId voice) override {
        if (!Valid(voice)) return;
        if (HasMusic(voice)) {
            Mix_ResumeMusic();
        } else {
            Mix_Resume(static_cast<int>(voice));
        }
    }
    // The music claim stays with the voice after a stop. That is harmless to the queries, which
    // also ask the mixer whether music is playing.
    void Stop(VoiceId voice) override {
        if (!Valid(voice)) return;
        if (HasMusic(voice)) Mix_HaltMusic();
        Mix_HaltChannel(static_cast<int>(voice));
    }
    // SDL2_mixer counts paused music (and a paused channel) as playing.
    bool IsPlaying(VoiceId voice) const override {
        if (!Valid(voice)) return false;
        if (HasMusic(voice)) return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
        return Mix_Playing(static_cast<int>(voice)) != 0 && Mix_Paused(static_cast<int>(voice)) == 0;
    }
    bool IsPaused(VoiceId voice) const override {
        if (!Valid(voice)) return false;
        if (HasMusic(voice)) return Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0;
        return Mix_Playing(static_cast<int>(voice)) != 0 && Mix_Paused(static_cast<int>(voice)) != 0;
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (!Valid(voice)) return;
        // Remembered as well as applied, because the music stream has one volume of its own that
        // Play must set when the stream moves to this voice.
        _volumes[voice] = volume;
        Mix_Volume(static_cast<int>(voice), MixVolume(volume));
        if (HasMusic(voice)) Mix_VolumeMusic(MixVolume(volume));
    }

    void PlayOneShot(const AudioClip& clip, float volume, int maxVoices) override {
        Mix_Chunk* chunk = Chunk(clip);
        if (!chunk) return;
        if (maxVoices > 0) {
            int sounding = 0;
            // An argument of -1 only asks for the channel count and changes nothing.
            const int channels = Mix_AllocateChannels(-1);
            // Starts above the reserved channels, so sources playing the same clip are not
            // counted. Chunk returns one pointer per file, which makes the pointer comparison
            // enough; Mix_Playing is needed too because a finished channel still reports its last
            // chunk. With maxVoices at 3, a fourth copy is dropped while three sound.
            for (int c = static_cast<int>(_used.size()); c < channels; ++c)
                if (Mix_Playing(c) != 0 && Mix_GetChunk(c) == chunk) ++sounding;
            if (sounding >= maxVoices) return;
        }
        // -1: the first free unreserved channel; when all are busy the sound is dropped, which for
        // taps and splashes is better than cutting one off.
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    }

    void StopOneShots() override {
        const int channels = Mix_AllocateChannels(-1);
        for (int c = static_cast<int>(_used.size()); c < channels; ++c) Mix_HaltChannel(c);
    }

private:
    MixerAudioBackend() = default;

    bool Valid(VoiceId voice) const { return voice < _used.size() && _used[voice]; }
    // An empty optional equals no voice, so this is false for all of them while nobody holds the
    // stream.
    bool HasMusic(VoiceId voice) const { return _musicVoice == voice; }
    float VoiceVolume(VoiceId voice) const {
        auto it = _volumes.find(voice);
        return it == _volumes.end() ? 1.0f : it->second;
    }

    // An empty key means a missing file, which LoadClip has already reported, so it gives null
    // without a second warning. Failures are cached like songs and not tried again.
    Mix_Music* Song(const AudioClip& clip) {
        const std::string key = clip.File().string();
        auto it = _songs.find(key);
        if (it != _songs.end()) return it->second;
        Mix_Music* music = key.empty() ? nullptr : Mix_LoadMUS(key.c_str());
        if (!key.empty() && !music)
            Log::Warning(Str("[platform] audio: cannot open \"", clip.Path(), "\" (", Mix_GetError(), ")"));
        _songs.emplace(key, music);
        return music;
    }

    // Has to run again whenever _used grows: the reservation is what keeps channel -1 in
    // PlayOneShot from picking a source's channel.
    void Allocate() {
        const int reserved = static_cast<int>(_used.size());
        Mix_AllocateChannels(reserved + OneShotChannels);
        Mix_ReserveChannels(reserved);
    }

    Mix_Chunk* Chunk(const AudioClip& clip) {
        const std::string key = clip.File().string();
        auto it = _chunks.find(key);
        if (it != _chunks.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        if (!key.empty()) {
            // The file is closed here rather than by the mixer: its failure path for an unknown format
            // leaks the file handle.
            if (SDL_RWops* file = SDL_RWFromFile(key.c_str(), "rb")) {
                chunk = Mix_LoadWAV_RW(file, 0);
                SDL_RWclose(file);
            }
            if (!chunk)
                Log::Warning(
                    Str("[platform] audio: cannot decode \"", clip.Path(), "\" (", Mix_GetError(), ")"));
        }
        // A failure is remembered too, so it is logged once and not retried every frame.
        _chunks.emplace(key, chunk);
        return chunk;
    }

    // Indexed by voice id; true while that voice is open. It never shrinks, so the reserved range
    // only grows.
    std::vector<bool> _used;
    std::unordered_map<VoiceId, float> _volumes;
    // The voice that last took the single music stream, even if the song has since ended or been
    // stopped.
    std::optional<VoiceId> _musicVoice;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<std::string, Mix_Music*> _songs;
};
}  // namespace

// --- silent back-end ---

VoiceId SilentAudioBackend::OpenVoice() {
    // Ids count up from 1 and a closed one is not handed out again, so a late call with an old id
    // finds no entry and does nothing.
    const VoiceId id = ++_next;
    _voices[id] = State::Stopped;
    return id;
}

void SilentAudioBackend::CloseVoice(VoiceId voice) {
    _voices.erase(voice);
}

void SilentAudioBackend::Play(VoiceId voice, const AudioClip&) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second = State::Playing;
    // Counted here and not in Resume, so carrying on a paused clip does not look like a fresh
    // start. An unknown voice is not counted.
    ++_starts;
}

void SilentAudioBackend::Pause(VoiceId voice) {
    auto it = _voices.find(voice);
    // Only a playing voice can pause; a stopped one stays stopped, so a later Resume cannot start
    // it.
    if (it != _voices.end() && it->second == State::Playing) it->second = State::Paused;
}

void SilentAudioBackend::Resume(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it != _voices.end() && it->second == State::Paused) it->second = State::Playing;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second = State::Stopped;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && it->second == State::Playing;
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && it->second == State::Paused;
}

// Records each request, ignoring the volume and the limit on copies, so a test sees what was asked
// for and not what a device would have let through.
void SilentAudioBackend::PlayOneShot(const AudioClip& clip, float, int) {
    _oneShots.push_back(clip.Path());
}

void SilentAudioBackend::EndClip(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it != _voices.end() && it->second == State::Playing) it->second = State::Stopped;
}

void SilentAudioBackend::EndAll() {
    for (auto& [voice, state] : _voices)
        if (state == State::Playing) state = State::Stopped;
}

// --- audio source ---

AudioSource::~AudioSource() {
    // A voice from an earlier generation went away with its back-end, and its id may now belong to
    // another source, so it must not be closed here.
    if (_generation == Audio::Generation()) Audio::Backend().CloseVoice(_voice);
}

// Moves the source to the current back-end if needed. _generation starts at 0 and the shared
// number at 1, so the first call opens a voice. The new voice has nothing playing; only a volume
// other than 1 is carried over.
IAudioBackend& AudioSource::Backend() const {
    IAudioBackend& backend = Audio::Backend();
    if (_generation != Audio::Generation()) {
        _voice = backend.OpenVoice();
        _generation = Audio::Generation();
        if (_volume != 1.0f) backend.SetVolume(_voice, _volume);
    }
    return backend;
}

VoiceId AudioSource::Voice() const {
    // Called for its effect: it makes sure _voice belongs to the current back-end before the id is
    // returned.
    Backend();
    return _voice;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Compares pointers, so setting the same cached clip again does not interrupt it. After
    // Audio::Reset the same path loads as a new object and counts as different.
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::Play() {
    if (!_clip) return;
    // Fetched before _voice is read, since this call may replace the id. A source that is already
    // playing restarts from the beginning.
    IAudioBackend& backend = Backend();
    if (backend.IsPaused(_voice)) {
        backend.Resume(_voice);
    } else {
        backend.Play(_voice, *_clip);
    }
}

void AudioSource::Pause() {
    Backend().Pause(_voice);
}

void AudioSource::Stop() {
    // A source that never made a sound has nothing to stop; no need to open a voice for it.
    if (_generation != Audio::Generation()) return;
    Backend().Stop(_voice);
}

bool AudioSource::IsPlaying() const {
    if (_generation != Audio::Generation()) return false;
    return Backend().IsPlaying(_voice);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // Without a current voice the value is only stored; Backend applies it when it opens one.
    if (_generation == Audio::Generation()) Backend().SetVolume(_voice, _volume);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volume, int maxVoices) {
    // Goes straight to the back-end, so no voice is opened for a source that plays only one-shots.
    // The volumes multiply: 0.5 on a source at 0.5 plays at 0.25.
    if (clip) Audio::Backend().PlayOneShot(*clip, volume * _volume, maxVoices);
}

// --- facade ---

IAudioBackend& Audio::Backend() {
    return *BackendSlot();
}

// Takes ownership of a back-end that must not be null. The old one is destroyed while the slot
// still points at it, so its destructor must not reach for Audio::Backend. Raising the generation
// is what makes sources drop their old voice ids.
void Audio::Install(std::unique_ptr<IAudioBackend> backend) {
    IAudioBackend*& slot = BackendSlot();
    delete slot;
    slot = backend.release();
    ++_generation;
}

// Sources lose their voices even when this fails, because the silent back-end installed first is
// already a replacement: the generation rises by one on failure and by two on success.
bool Audio::UseMixer() {
    // The old back-end goes first: a second mixer cannot open the device while the first holds it.
    Install(std::make_unique<SilentAudioBackend>());
    auto mixer = MixerAudioBackend::Open();
    if (!mixer) return false;
    Install(std::move(mixer));
    return true;
}

SilentAudioBackend& Audio::UseSilent() {
    auto silent = std::make_unique<SilentAudioBackend>();
    // Taken before the move gives up the pointer; it stays valid until the next Install deletes
    // the back-end.
    SilentAudioBackend& ref = *silent;
    Install(std::move(silent));
    return ref;
}

SilentAudioBackend* Audio::Silent() {
    return dynamic_cast<SilentAudioBackend*>(BackendSlot());
}

AudioClipPtr Audio::LoadClip(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& cache = ClipCache();
    const std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const auto file = Resources::Find(path, {".ogg", ".wav", ".mp3", ""});
    if (!file) {
        // The resource loader has already refused (and logged) a path that leaves the folder.
        if (!InsideResources(path)) return nullptr;
        Log::Warning(Str("[platform] audio: sound \"", path, "\" is missing; it plays silently"));
    }
    // A missing file becomes an empty path, for which the mixer finds no data and plays nothing.
    auto clip = std::make_shared<const AudioClip>(key, file.value_or(std::filesystem::path{}));
    cache.emplace(key, clip);
    return clip;
}

void Audio::Reset() {
    // Clips still held by sources live on through their shared pointers; only the lookup by path
    // forgets them.
    ClipCache().clear();
    Install(std::make_unique<SilentAudioBackend>());
}

}  // namespace shark
