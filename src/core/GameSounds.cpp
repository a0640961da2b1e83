#include "core/GameSounds.h"

#include <array>
#include <string>

#include "core/GameMusic.h"
#include "core/GameOptions.h"
#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar reg("GameSounds", &GameSounds::Reset);

struct Effect {
    const char* Path;  // resource path; with Variants > 1, "_0", "_1", … follow it
    int Variants;
    float Volume;
    int MaxVoices;
};

// Indexed by GameSound. Frequent small sounds get few voices and a low level; rare big moments (the
// boss, the end of a level) are louder and alone. The clips' own peaks are set by tools/audio.
constexpr std::array<Effect, 8> Effects{{
    {"Sounds/eat", 5, 0.7f, 2},
    {"Sounds/hunter_bite", 1, 0.8f, 1},
    {"Sounds/hunter_swallow", 1, 0.9f, 1},
    {"Sounds/boss", 1, 1.0f, 1},
    {"Sounds/level_won", 1, 0.9f, 1},
    {"Sounds/level_lost", 1, 0.9f, 1},
    {"Sounds/booster", 1, 0.8f, 1},
    {"Sounds/combo", 1, 0.8f, 1},
}};

// Visits the five eat pitches as 2, 4, 1, 3, 0: never two neighbours in a row, no rising run.
constexpr std::array<int, 5> VariantOrder{2, 4, 1, 3, 0};

const Effect& Of(GameSound sound) {
    return Effects[static_cast<std::size_t>(sound)];
}
}  // namespace

AudioClipPtr GameSounds::NextClip(GameSound sound) {
    const Effect& e = Of(sound);
    if (e.Variants <= 1) return Audio::LoadClip(e.Path);
    unsigned& turn = _turn[static_cast<std::size_t>(sound)];
    const int variant = VariantOrder[turn % VariantOrder.size()] % e.Variants;
    ++turn;
    return Audio::LoadClip(std::string(e.Path) + "_" + std::to_string(variant));
}

float GameSounds::Volume(GameSound sound) {
    return Of(sound).Volume;
}

int GameSounds::MaxVoices(GameSound sound) {
    return Of(sound).MaxVoices;
}

void GameSounds::Play(GameSound sound) {
    if (!GameOptions::Sound()) return;
    if (AudioClipPtr clip = NextClip(sound))
        Audio::Backend().PlayOneShot(*clip, Volume(sound), MaxVoices(sound));
}

void GameSounds::OnSoundOption(bool on) {
    if (!on) Audio::Backend().StopOneShots();
    GameMusic::PlayPause();
}

void GameSounds::Reset() {
    for (unsigned& t : _turn) t = 0;
}

}  // namespace shark
