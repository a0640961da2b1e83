/*
 * Keeps the comfort switches in static fields for cheap reads and mirrors each change into the
 * preference store. Init fills the fields from the store, so it must run before the getters
 * reflect saved choices.
 */
#include "core/GameAccessibility.h"

#include <algorithm>

#include "core/GameOptions.h"
#include "platform/Preferences.h"
#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar reg("GameAccessibility", &GameAccessibility::Reset);

void Write(const char* key, int value) {
    Preferences::Store().SetInt(key, value);
}
}  // namespace

void GameAccessibility::Init() {
    _stickSize = GameOptions::GetInt(KeyStickSize, StickSizes - 1);
    _stickFixed = GameOptions::GetInt(KeyStickFixed, 1) > 0;
    _reduceMotion = GameOptions::GetInt(KeyReduceMotion, 1) > 0;
    _largeHudText = GameOptions::GetInt(KeyLargeHudText, 1) > 0;
}

// Clamps before storing because StickScale uses the field as an unchecked array index: 5 becomes
// 2, -1 becomes 0.
void GameAccessibility::SetStickSize(int size) {
    _stickSize = std::clamp(size, 0, StickSizes - 1);
    Write(KeyStickSize, _stickSize);
}

void GameAccessibility::SetStickFixed(bool fixed) {
    _stickFixed = fixed;
    Write(KeyStickFixed, fixed ? 1 : 0);
}

void GameAccessibility::SetReduceMotion(bool reduce) {
    _reduceMotion = reduce;
    Write(KeyReduceMotion, reduce ? 1 : 0);
}

void GameAccessibility::SetLargeHudText(bool large) {
    _largeHudText = large;
    Write(KeyLargeHudText, large ? 1 : 0);
}

// Clears only the fields; the stored preferences stay, so a later Init brings the player's choices
// back.
void GameAccessibility::Reset() {
    _stickSize = 0;
    _stickFixed = false;
    _reduceMotion = false;
    _largeHudText = false;
}

}  // namespace shark
