#pragma once
// Sound: clips loaded by resource path, audio sources that play them, and the back-end that makes the
// noise.
//
// Two back-ends:
//  - silent (the default; headless runs and tests): no device, but every source's play state is tracked
//    exactly as a device would, and a test says when a clip has ended (EndClip / EndAll);
//  - SDL2_mixer (the window build asks for it with Audio::UseMixer): one mixer channel per source, plus
//    a few spare channels for one-shot sounds. No audio device means UseMixer fails, logs why, and the
//    silent back-end stays in place. Clips under "Music/" are streamed from their file (SDL2_mixer's
//    single music stream: one song at a time, and no decoding of a whole song into memory at its start);
//    every other clip is decoded once, at its first play, and kept.
//
// Sources follow the back-end: when it is replaced, every source quietly moves to the new one and stops.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace shark {

// A sound by resource path ("Sounds/tap"), with the file it resolved to. The file may be empty when the
// resource is missing; such a clip can still be handed around and "played" silently.
class AudioClip {
public:
    AudioClip(std::string path, std::filesystem::path file)
        : _path(std::move(path)), _file(std::move(file)) {}
    const std::string& Path() const { return _path; }
    const std::filesystem::path& File() const { return _file; }
    // Played from its file as it goes rather than decoded up front: the songs.
    bool Streamed() const { return _path.rfind("Music/", 0) == 0; }

private:
    std::string _path;
    std::filesystem::path _file;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// One playing voice per source; the back-end hands out the ids.
using VoiceId = std::uint32_t;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string_view Name() const = 0;

    virtual VoiceId OpenVoice() = 0;
    virtual void CloseVoice(VoiceId voice) = 0;
    // From the start of the clip, replacing whatever the voice played.
    virtual void Play(VoiceId voice, const AudioClip& clip) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Sounding now: false while paused, stopped or after the clip ended.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Paused part-way through (Resume continues).
    virtual bool IsPaused(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Fire and forget, on a voice of its own; dropped while `maxVoices` copies of the clip already sound
    // (0: no limit), so a burst of one effect cannot pile up past full scale.
    virtual void PlayOneShot(const AudioClip& clip, float volume, int maxVoices) = 0;
    // Silences every one-shot at once (the player switched sound off).
    virtual void StopOneShots() = 0;
};

class SilentAudioBackend final : public IAudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    VoiceId OpenVoice() override;
    void CloseVoice(VoiceId voice) override;
    void Play(VoiceId voice, const AudioClip& clip) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float) override { (void)voice; }
    void PlayOneShot(const AudioClip& clip, float volume, int maxVoices) override;
    void StopOneShots() override { ++_oneShotStops; }

    // The clip of this voice plays to its end now (a paused clip does not: it is not moving).
    void EndClip(VoiceId voice);
    void EndAll();
    // Paths of the one-shots played so far, oldest first.
    const std::vector<std::string>& OneShots() const { return _oneShots; }
    // Times Play started a clip from its beginning, over all voices.
    std::size_t Starts() const { return _starts; }
    // Times StopOneShots was asked.
    std::size_t OneShotStops() const { return _oneShotStops; }

private:
    enum class State { Stopped, Playing, Paused };
    std::map<VoiceId, State> _voices;
    VoiceId _next = 0;
    std::vector<std::string> _oneShots;
    std::size_t _starts = 0;
    std::size_t _oneShotStops = 0;
};

// Plays one clip at a time, like a speaker placed in the scene.
class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClipPtr& Clip() const { return _clip; }
    // A different clip stops what is playing; the new one starts with the next Play.
    void SetClip(AudioClipPtr clip);

    // Carries on where Pause left the clip; otherwise starts the clip from its beginning. No clip: nothing.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return _volume; }
    void SetVolume(float volume);

    void PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f, int maxVoices = 0);

    // The voice on the current back-end (tests end clips through it).
    VoiceId Voice() const;

private:
    IAudioBackend& Backend() const;

    AudioClipPtr _clip;
    float _volume = 1.0f;
    mutable VoiceId _voice = 0;
    mutable std::uint64_t _generation = 0;  // back-end the voice belongs to; 0: none yet
};

class Audio {
public:
    static IAudioBackend& Backend();
    // Changes every time the back-end is replaced (sources reopen their voice when it moved on).
    static std::uint64_t Generation() { return _generation; }

    // Opens the default audio device through SDL2_mixer. False (logged once per attempt, silent back-end
    // kept) when there is no device or the mixer cannot start.
    static bool UseMixer();
    // A fresh silent back-end.
    static SilentAudioBackend& UseSilent();
    // The silent back-end when it is the current one, else null.
    static SilentAudioBackend* Silent();

    // The clip at a resource path ("Sounds/tap" finds Sounds/tap.ogg, .wav or .mp3), cached by path. A
    // missing file is logged once and still gives a clip, so the game runs the same without its sounds;
    // only an empty or unsafe path gives null.
    static AudioClipPtr LoadClip(std::string_view path);

    // Back to a fresh silent back-end and an empty clip cache.
    static void Reset();

private:
    static void Install(std::unique_ptr<IAudioBackend> backend);

    static inline std::uint64_t _generation = 1;
};

}  // namespace shark
