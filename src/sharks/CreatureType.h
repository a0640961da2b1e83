#pragma once
// The kinds of sea creature that count towards missions. The mission counter of a kind is its name in
// lower case.

#include <string>

namespace shark {

enum class CreatureType { Buterfly = 0, Manta = 1, Orca = 2, Stingray = 3, Turtle = 4, Whale = 5, Jelly = 6 };

// "buterfly", "manta", "orca", "stingray", "turtle", "whale", "jelly"; "" for a value outside the list.
const char* CreatureCounterName(CreatureType type);

}  // namespace shark
