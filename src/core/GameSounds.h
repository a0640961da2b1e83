#pragma once
// The game's sound effects by what happened, not by file: one place that knows each effect's clips,
// level and how many copies of it may sound at once, so the call sites stay one line and the mix is
// tuned here.
//
// Every effect is silent while the Sound option is off, and switching the option off silences the
// effects already sounding (OnSoundOption). Clips are loaded once, through Audio::LoadClip's cache; a
// missing clip is logged there once and plays as nothing.
//
// An effect with several clips (the eat bite at five pitches) takes them in a fixed shuffled order
// rather than from the shared random source, so sound never changes a seeded run.

#include "platform/Audio.h"

namespace shark {

// The tap and the coin clink are scene data instead (Main's TapSound, a SoundSource beside each coin
// shower).
enum class GameSound {
    Eat,
    HunterBite,
    HunterSwallow,
    BossArrives,
    LevelWon,
    LevelLost,
    BoosterStart,
    Combo,
};

class GameSounds {
public:
    // Fire and forget, unless Sound is off or the effect already sounds its most copies.
    static void Play(GameSound sound);
    // The clip the effect plays next (advancing its variants), for a caller with a source of its own
    // (the player's shark bites through its own voice).
    static AudioClipPtr NextClip(GameSound sound);
    // The level each effect is played at (0 … 1) and its most copies at once.
    static float Volume(GameSound sound);
    static int MaxVoices(GameSound sound);

    // GameOptions calls this when the Sound option changes: off silences every effect now and pauses
    // the music; on lets the music go on.
    static void OnSoundOption(bool on);

    static void Reset();

private:
    static inline unsigned _turn[16] = {};
};

}  // namespace shark
