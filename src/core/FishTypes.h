#pragma once
// Fish type numbers: one table for spawning, eating, missions and colours.

namespace shark::FishType {
constexpr int Plain = 1;
constexpr int Marlin = 2;
constexpr int Gold = 3;
constexpr int Power = 4;
constexpr int RandomColor = 5;
constexpr int MassiveSchool = 6;
constexpr int SecondSchool = 7;
constexpr int Eel = 8;
constexpr int Puffer = 9;
constexpr int Crescent = 10;
constexpr int Flounder = 11;
}  // namespace shark::FishType
