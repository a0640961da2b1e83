// The browser build's SDL2_mixer (include/SDL_mixer.h) over Web Audio: clips are decoded by the browser
// (Ogg Vorbis and WAV both), each channel is a gain node that plays one buffer source at a time, and the
// music is one more such channel. Browsers start the audio context only after the player's first touch
// or key; until then sounds are started silently and their channels still report playing for the clip's
// length, so the game's voice bookkeeping is the same either way. A clip still being decoded when it is
// asked to play is skipped (and plays from its next request on).

#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Keeps sound data on the browser's side and hands the game small handles. The loaders read a
// whole file into memory, pass the bytes to the page's audio object and wrap the integer id they
// get back in a heap-allocated struct. Play calls pair such an id with a channel number; the
// page's object holds the decoded buffers and the channels' gain nodes, while the C++ tables hold
// volumes and the last clip per channel. Mix_OpenAudio has to succeed first, since loading and
// playing fail without it.
struct Mix_Chunk {
    int Id = 0;
};
struct _Mix_Music {
    int Id = 0;
};

std::FILE* SharkWebFileOf(SDL_RWops* ops);

namespace {
// clang-format off
EM_JS(int, WebAudioOpen, (), {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    var a = Module["sharkAudio"] = { ctx: new Ctx(), buffers: {}, channels: {}, next: 1 };
    var wake = function () { if (a.ctx.state !== "running") a.ctx.resume(); };
    ["touchend", "mousedown", "keydown"].forEach(function (t) { document.addEventListener(t, wake, { capture: true }); });
    return 1;
});
// Clearing the object makes the other helpers return early until audio is opened again.
EM_JS(void, WebAudioClose, (), {
    var a = Module["sharkAudio"];
    if (a) { a.ctx.close(); Module["sharkAudio"] = null; }
});
// The bytes are copied out of the WebAssembly heap because decodeAudioData detaches the buffer it
// is given, and the caller's vector is gone before decoding ends. The id comes back at once; its
// buffer stays undefined while decoding and becomes null on failure, and WebAudioPlay refuses
// both. Ids start at 1, so 0 can mean failure.
EM_JS(int, WebAudioLoad, (const unsigned char* bytes, int size), {
    var a = Module["sharkAudio"];
    if (!a) return 0;
    var id = a.next++;
    var copy = HEAPU8.slice(bytes, bytes + size).buffer;
    a.ctx.decodeAudioData(copy, function (b) { a.buffers[id] = b; }, function () { a.buffers[id] = null; });
    return id;
});
EM_JS(void, WebAudioFree, (int id), {
    var a = Module["sharkAudio"];
    if (a) delete a.buffers[id];
});
// Fails before touching the channel, so a refused clip leaves the current sound alone. The end is
// kept as a wall-clock deadline: a 1.5 s clip ends 1500 ms from now, a looping one at Infinity.
EM_JS(int, WebAudioPlay, (int channel, int id, double volume, int loop), {
    var a = Module["sharkAudio"];
    if (!a || !a.buffers[id]) return 0;
    var c = a.channels[channel] || (a.channels[channel] = { gain: a.ctx.createGain(), source: null });
    c.gain.connect(a.ctx.destination);
    if (c.source) { c.source.onended = null; try { c.source.stop(); } catch (e) {} }
    var s = a.ctx.createBufferSource();
    s.buffer = a.buffers[id];
    s.loop = !!loop;
    s.connect(c.gain);
    c.gain.gain.value = volume;
    c.source = s; c.id = id; c.started = a.ctx.currentTime; c.offset = 0; c.paused = false;
    c.ends = loop ? Infinity : performance.now() + 1000 * s.buffer.duration;
    s.onended = function () { if (c.source === s && !c.paused) c.source = null; };
    s.start();
    return 1;
});
EM_JS(void, WebAudioStop, (int channel), {
    var a = Module["sharkAudio"];
    var c = a && a.channels[channel];
    if (!c || !c.source) return;
    c.source.onended = null;
    try { c.source.stop(); } catch (e) {}
    c.source = null; c.paused = false;
});
EM_JS(void, WebAudioPause, (int channel, int pause), {
    var a = Module["sharkAudio"];
    var c = a && a.channels[channel];
    if (!c || !c.source || c.paused == !!pause) return;
    if (pause) {
        // Adds just the stretch since the last start, as resuming resets `started`. The early
        // return above keeps a repeated pause from counting it twice.
        c.offset += a.ctx.currentTime - c.started;
        c.left = c.ends - performance.now();
        c.source.onended = null;
        try { c.source.stop(); } catch (e) {}
        // The stopped source stays in place: resuming reads its buffer and loop flag, and
        // WebAudioState needs it to report a pause rather than silence.
        c.paused = true;
    } else {
        // A buffer source can be started only once, so resuming builds a new one.
        var s = a.ctx.createBufferSource();
        s.buffer = c.source.buffer; s.loop = c.source.loop; s.connect(c.gain);
        c.source = s; c.started = a.ctx.currentTime; c.paused = false;
        c.ends = s.loop ? Infinity : performance.now() + c.left;
        // The identity check keeps a late end event of a replaced source from silencing its
        // successor.
        s.onended = function () { if (c.source === s && !c.paused) c.source = null; };
        // A loop may have run past its length: a 10 s loop paused after 13 s of play resumes at 3
        // s.
        s.start(0, s.buffer.duration > 0 ? c.offset % s.buffer.duration : 0);
    }
});
// Asking also frees the channel once its deadline has passed. Pause is tested first, because the
// deadline is out of date while paused.
EM_JS(int, WebAudioState, (int channel), {
    // 0 silent, 1 playing, 2 paused. A context not yet allowed to run still counts the clip's time.
    var a = Module["sharkAudio"];
    var c = a && a.channels[channel];
    if (!c || !c.source) return 0;
    if (c.paused) return 2;
    if (performance.now() >= c.ends) { c.source = null; return 0; }
    return 1;
});
EM_JS(void, WebAudioVolume, (int channel, double volume), {
    var a = Module["sharkAudio"];
    var c = a && a.channels[channel];
    if (c) c.gain.gain.value = volume;
});
// clang-format on

constexpr int MusicChannel = -100;
bool opened = false;
// Must equal the size of both vectors below, which are indexed after a check against it.
int channelCount = 8;
int reservedCount = 0;
// Not cleared when a clip ends, so an entry names the last clip started there.
std::vector<Mix_Chunk*> onChannel(8, nullptr);
std::vector<int> volumes(8, MIX_MAX_VOLUME);
int musicVolume = MIX_MAX_VOLUME;
std::string lastError;

double Gain(int volume) {
    return static_cast<double>(std::clamp(volume, 0, MIX_MAX_VOLUME)) / MIX_MAX_VOLUME;
}

// Reads from the current position to the end in 64 KiB pieces and leaves closing to the caller. An
// empty file gives 0, like a failed load.
int LoadBytes(std::FILE* f) {
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    return bytes.empty() ? 0 : WebAudioLoad(bytes.data(), static_cast<int>(bytes.size()));
}
}  // namespace

extern "C" {

int Mix_Init(int flags) {
    return flags & (MIX_INIT_OGG | MIX_INIT_MP3);
}
void Mix_Quit(void) {}
int Mix_OpenAudio(int, Uint16, int, int) {
    if (opened) return 0;
    opened = WebAudioOpen() != 0;
    if (!opened) lastError = "the browser has no Web Audio";
    return opened ? 0 : -1;
}
void Mix_CloseAudio(void) {
    if (opened) WebAudioClose();
    opened = false;
}
const char* Mix_GetError(void) {
    return lastError.c_str();
}
// A negative count only asks. Surplus channels are stopped before the count shrinks, since later
// loops could not reach them: going from 8 to 4 stops 4 to 7. Volumes return to full.
int Mix_AllocateChannels(int numchans) {
    if (numchans < 0) return channelCount;
    for (int c = numchans; c < channelCount; ++c) WebAudioStop(c);
    channelCount = numchans;
    onChannel.assign(static_cast<std::size_t>(numchans), nullptr);
    volumes.assign(static_cast<std::size_t>(numchans), MIX_MAX_VOLUME);
    return channelCount;
}
int Mix_ReserveChannels(int num) {
    reservedCount = std::clamp(num, 0, channelCount);
    return reservedCount;
}
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int) {
    std::FILE* f = SharkWebFileOf(src);
    const int id = opened && f ? LoadBytes(f) : 0;
    if (!id) {
        lastError = "cannot read the clip";
        return nullptr;
    }
    return new Mix_Chunk{id};
}
// Channels are matched by the last clip started on them and halted before the buffer and handle
// go.
void Mix_FreeChunk(Mix_Chunk* chunk) {
    if (!chunk) return;
    for (int c = 0; c < channelCount; ++c)
        if (onChannel[static_cast<std::size_t>(c)] == chunk) Mix_HaltChannel(c);
    WebAudioFree(chunk->Id);
    delete chunk;
}
Mix_Music* Mix_LoadMUS(const char* file) {
    std::FILE* f = opened && file ? std::fopen(file, "rb") : nullptr;
    const int id = f ? LoadBytes(f) : 0;
    // Closed before the id is checked, so a failed load leaves no file open.
    if (f) std::fclose(f);
    if (!id) {
        lastError = "cannot read the song";
        return nullptr;
    }
    return new _Mix_Music{id};
}
void Mix_FreeMusic(Mix_Music* music) {
    if (!music) return;
    WebAudioStop(MusicChannel);
    WebAudioFree(music->Id);
    delete music;
}
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    if (!chunk || !opened) return -1;
    if (channel < 0) {
        // Picks the first silent channel past the reserved ones: with 2 reserved of 8, it tries 2
        // to 7. Paused channels count as busy. Reserved ones are reached by explicit number.
        for (int c = reservedCount; c < channelCount; ++c)
            if (WebAudioState(c) == 0) {
                channel = c;
                break;
            }
        if (channel < 0) return -1;
    }
    if (channel >= channelCount) return -1;
    if (!WebAudioPlay(channel, chunk->Id, Gain(volumes[static_cast<std::size_t>(channel)]),
                      loops != 0 ? 1 : 0)) {
        lastError = "the clip is still being decoded";
        return -1;
    }
    // Recorded only after a successful start, so the table keeps the earlier clip on failure.
    onChannel[static_cast<std::size_t>(channel)] = chunk;
    return channel;
}
// A negative channel means all clip channels; music, kept under a key outside their range, plays
// on.
int Mix_HaltChannel(int channel) {
    if (channel < 0) {
        for (int c = 0; c < channelCount; ++c) WebAudioStop(c);
    } else {
        WebAudioStop(channel);
    }
    return 0;
}
void Mix_Pause(int channel) {
    if (channel < 0) {
        for (int c = 0; c < channelCount; ++c) WebAudioPause(c, 1);
    } else {
        WebAudioPause(channel, 1);
    }
}
void Mix_Resume(int channel) {
    if (channel < 0) {
        for (int c = 0; c < channelCount; ++c) WebAudioPause(c, 0);
    } else {
        WebAudioPause(channel, 0);
    }
}
// Paused channels count as playing.
int Mix_Playing(int channel) {
    if (channel >= 0) return WebAudioState(channel) != 0 ? 1 : 0;
    int n = 0;
    for (int c = 0; c < channelCount; ++c) n += WebAudioState(c) != 0 ? 1 : 0;
    return n;
}
int Mix_Paused(int channel) {
    if (channel >= 0) return WebAudioState(channel) == 2 ? 1 : 0;
    int n = 0;
    for (int c = 0; c < channelCount; ++c) n += WebAudioState(c) == 2 ? 1 : 0;
    return n;
}
// A negative volume only reads the current one. A new value reaches a sounding clip at once and is
// applied again at each start.
int Mix_Volume(int channel, int volume) {
    if (channel < 0 || channel >= channelCount) return MIX_MAX_VOLUME;
    const int previous = volumes[static_cast<std::size_t>(channel)];
    if (volume >= 0) {
        volumes[static_cast<std::size_t>(channel)] = std::min(volume, MIX_MAX_VOLUME);
        WebAudioVolume(channel, Gain(volume));
    }
    return previous;
}
Mix_Chunk* Mix_GetChunk(int channel) {
    return channel >= 0 && channel < channelCount ? onChannel[static_cast<std::size_t>(channel)] : nullptr;
}
// All songs share one channel, so a new song replaces the current one.
int Mix_PlayMusic(Mix_Music* music, int loops) {
    if (!music || !opened) return -1;
    if (!WebAudioPlay(MusicChannel, music->Id, Gain(musicVolume), loops < 0 ? 1 : 0)) {
        lastError = "the song is still being decoded";
        return -1;
    }
    return 0;
}
int Mix_HaltMusic(void) {
    WebAudioStop(MusicChannel);
    return 0;
}
void Mix_PauseMusic(void) {
    WebAudioPause(MusicChannel, 1);
}
void Mix_ResumeMusic(void) {
    WebAudioPause(MusicChannel, 0);
}
int Mix_PlayingMusic(void) {
    return WebAudioState(MusicChannel) != 0 ? 1 : 0;
}
int Mix_PausedMusic(void) {
    return WebAudioState(MusicChannel) == 2 ? 1 : 0;
}
int Mix_VolumeMusic(int volume) {
    const int previous = musicVolume;
    if (volume >= 0) {
        // Stored even if no song has played yet; the next start uses it.
        musicVolume = std::min(volume, MIX_MAX_VOLUME);
        WebAudioVolume(MusicChannel, Gain(musicVolume));
    }
    return previous;
}

const char* SDL_GetCurrentAudioDriver(void) {
    return opened ? "webaudio" : nullptr;
}

}  // extern "C"
