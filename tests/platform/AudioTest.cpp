/*
 * Checks how an AudioSource keeps its play state over an exchangeable back-end, and how clips are
 * found by resource path. Most tests use the silent back-end, which plays nothing but counts
 * starts, records one-shots and lets the test decide when a clip ends. The mixer tests run the
 * same source calls through SDL2_mixer, choosing the SDL driver by an environment variable that
 * must be set before UseMixer. The active back-end is global, so replacing it affects sources that
 * already exist.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/Resources.h"

using namespace shark;

namespace {

// The clip has a resource path but no file, which is enough for the silent back-end to treat it as
// playing.
AudioClipPtr Clip(const char* path) {
    return std::make_shared<const AudioClip>(path, std::filesystem::path{});
}

// --- silent back-end ---

class SilentAudioTest : public ::testing::Test {
protected:
    // The back-end belongs to Audio; this pointer only lets the test end clips and read the
    // counters.
    void SetUp() override { _silent = &Audio::UseSilent(); }
    SilentAudioBackend* _silent = nullptr;
};

TEST_F(SilentAudioTest, SourceTracksPlayPauseResumeAndEnd) {
    AudioSource source;
    source.Play();  // no clip yet
    EXPECT_FALSE(source.IsPlaying());

    source.SetClip(Clip("Music/a"));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    _silent->EndAll();  // a paused clip is not moving, so it cannot reach its end
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(_silent->Starts(), 1u) << "Play after Pause continues the clip";

    // Voice names this source to the back-end, so one clip can be ended without touching the
    // others.
    _silent->EndClip(source.Voice());
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(_silent->Starts(), 2u) << "Play after the end starts again";

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentAudioTest, ANewClipStopsTheOldOne) {
    AudioSource source;
    const AudioClipPtr a = Clip("Music/a");
    source.SetClip(a);
    source.Play();
    // Setting a clip stops playback only when the clip differs, so a repeated call with the same
    // pointer must not interrupt the music.
    source.SetClip(a);  // the same clip: nothing changes
    EXPECT_TRUE(source.IsPlaying());

    // Pausing first matters: if the paused state survived the change, Play would resume instead of
    // start, and Starts would stay at 1.
    source.Pause();
    source.SetClip(Clip("Music/b"));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip()->Path(), "Music/b");
    EXPECT_EQ(_silent->Starts(), 2u) << "a paused old clip must not be resumed as the new one";
}

TEST_F(SilentAudioTest, EndingOneSourceLeavesTheOthersPlaying) {
    AudioSource a, b;
    a.SetClip(Clip("Music/a"));
    b.SetClip(Clip("Music/b"));
    a.Play();
    b.Play();
    _silent->EndClip(a.Voice());
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
}

TEST_F(SilentAudioTest, OneShotsAreRecordedAndLeaveTheSourceIdle) {
    AudioSource source;
    source.PlayOneShot(Clip("Sounds/tap"));
    // A null clip is ignored and leaves no entry in the record.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(_silent->OneShots(), std::vector<std::string>{"Sounds/tap"});
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentAudioTest, SourcesFollowANewBackendAndStop) {
    AudioSource source;
    source.SetClip(Clip("Music/a"));
    source.Play();
    // The source was playing on the earlier back-end. It must read as stopped now but keep its
    // clip, so that Play works without another SetClip. The new back-end counts from zero.
    SilentAudioBackend& fresh = Audio::UseSilent();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(fresh.Starts(), 1u);
    EXPECT_EQ(Audio::Silent(), &fresh);
}

TEST_F(SilentAudioTest, SourceOutlivingResetIsHarmless) {
    // Held by pointer so that it can be destroyed after Reset, when the back-end it was playing on
    // has been replaced.
    auto source = std::make_unique<AudioSource>();
    source->SetClip(Clip("Music/a"));
    source->Play();
    Audio::Reset();
    EXPECT_FALSE(source->IsPlaying());
    source.reset();
}

// --- clips by resource path ---

TEST(AudioClips, LoadedByPathCachedAndMissingOnesLoggedOnce) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sounds");
    std::ofstream(dir.Path() / "Sounds" / "tap.wav") << "not really a sound";
    Resources::SetRoot(dir.Path());
    LogCapture log;

    // The resource path has no extension; the lookup finds tap.wav. A second load returns the same
    // pointer.
    const AudioClipPtr tap = Audio::LoadClip("Sounds/tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->Path(), "Sounds/tap");
    EXPECT_EQ(tap->File(), dir.Path() / "Sounds" / "tap.wav");
    EXPECT_EQ(Audio::LoadClip("Sounds/tap"), tap);

    // A missing sound still gives a clip, one with an empty file, and asking again does not log
    // again.
    const AudioClipPtr missing = Audio::LoadClip("Sounds/none");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->File().empty());
    Audio::LoadClip("Sounds/none");
    EXPECT_EQ(log.Count("Sounds/none"), 1);

    // Unlike a missing sound, an empty path, one that climbs out of the root and an absolute one
    // give no clip at all.
    EXPECT_EQ(Audio::LoadClip(""), nullptr);
    EXPECT_EQ(Audio::LoadClip("../outside"), nullptr);
    EXPECT_EQ(Audio::LoadClip("/etc/passwd"), nullptr);
}

// --- SDL2_mixer back-end ---

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // empty _old means the variable was not set, which differs from set to an empty string.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Not copied, so the text must outlive the object; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine. The rate
// 8000 is 0x1F40 and comes out as 40 1F 00 00.
void Put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

// Ten seconds of 8 kHz mono 8-bit silence: long enough never to end while a test looks at it.
void WriteWav(const std::filesystem::path& file) {
    const std::uint32_t rate = 8000, samples = rate * 10;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The size counts what follows this field: 36 bytes of header and 80000 samples of one byte
    // each, 80036 in all.
    Put32(out, 36 + samples);
    out << "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    // The second value is bytes per second, equal to the sample rate because a mono 8-bit sample
    // takes one byte.
    Put32(out, rate);
    Put16(out, 1);
    Put16(out, 8);
    out << "data";
    Put32(out, samples);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80 and not zero.
    for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(0x80));
}

TEST(MixerAudio, NoAudioDeviceKeepsTheSilentBackend) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    EXPECT_FALSE(Audio::UseMixer());
    EXPECT_TRUE(log.Contains("[platform] audio:"));
    // A failed UseMixer must leave a working back-end behind, so sources keep their play state
    // without sound.
    ASSERT_NE(Audio::Silent(), nullptr);

    AudioSource source;
    source.SetClip(Clip("Music/a"));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST(MixerAudio, PlaysPausesAndResumesOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempDir dir;
    WriteWav(dir.Path() / "song.wav");
    Resources::SetRoot(dir.Path());
    if (!Audio::UseMixer()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    EXPECT_EQ(Audio::Backend().Name(), "SDL2_mixer");
    // Silent returns null while another back-end is active, which is how a caller can tell them
    // apart.
    EXPECT_EQ(Audio::Silent(), nullptr);

    AudioSource music, idle;
    music.SetClip(Audio::LoadClip("song"));
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_TRUE(music.IsPlaying());

    // One-shots have channels of their own.
    EXPECT_FALSE(idle.IsPlaying());
    idle.PlayOneShot(Audio::LoadClip("song"));
    EXPECT_FALSE(idle.IsPlaying());

    music.Stop();
    EXPECT_FALSE(music.IsPlaying());

    // A sound that is not there, or not a sound, plays nothing and breaks nothing.
    std::ofstream(dir.Path() / "broken.wav") << "garbage";
    // The first path has no file, while the second has one that cannot be decoded. Both must end
    // with the source idle.
    for (const char* path : {"missing", "broken"}) {
        music.SetClip(Audio::LoadClip(path));
        music.Play();
        EXPECT_FALSE(music.IsPlaying()) << path;
    }
    // Puts the silent back-end back, so the mixer does not stay active after this test.
    Audio::Reset();
    EXPECT_NE(Audio::Silent(), nullptr);
}

}  // namespace
