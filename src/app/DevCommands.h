#pragma once
// The developer console's game commands: what a developer wants to look at or change while playing
// ("stats", "level", "energy") and the profile's test switches ("money", "mission", "distance",
// "sharks", "reset", "nobanner", "mediation"). Each answers in the log, tagged "[console]".
//
// Every one of them stays locked until the unlock word is typed as a command of its own: a player who
// finds the console (the back-quote key, the settings screen's debug button) can look but change
// nothing. A locked command says so in one line. The unlock lasts until the game closes.
//
// The unlock word is a setting of the build, nine lower-case letters chosen when CMake configures
// (the cache option SHARK_DEV_UNLOCK_WORD), so it is never written in the sources; help does not list it.
//
// Numbers are whole decimal numbers in the range each command names; a missing, extra, non-numeric or
// out-of-range argument is answered with a line that says which, and changes nothing.

#include <string_view>

namespace shark {

class DevCommands {
public:
    static constexpr int MaxCoins = 10'000'000;
    static constexpr int MaxMission = 1'000'000;
    static constexpr int MaxDistance = 1'000'000'000;
    static constexpr int MaxSharks = 1'000'000;

    static void Install();

    // The word this build unlocks with.
    static std::string_view UnlockWord();
    // Nine letters a … z: what the build accepts as an unlock word.
    static constexpr bool IsValidUnlockWord(std::string_view word) {
        if (word.size() != 9) return false;
        for (char c : word)
            if (c < 'a' || c > 'z') return false;
        return true;
    }

    static bool Unlocked() { return _unlocked; }

    static void Reset();

private:
    static inline bool _unlocked = false;
};

}  // namespace shark
