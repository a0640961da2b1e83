/*
 * Registers console commands that show or change the running game and the stored profile, and
 * answer through the log. Install wraps the handlers in a test of one shared flag, which the
 * hidden word command sets and Reset clears. A typed command passes that test, then its handler
 * checks the arguments it uses and only then calls a setter, so a refused number changes nothing.
 * The numeric commands other than level share NumberArg for this check, and the two rising totals
 * also share Record.
 */
#include "app/DevCommands.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameAds.h"
#include "core/GameOptions.h"
#include "core/GamePurchase.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/console/Console.h"
#include "platform/scene/SceneRuntime.h"
#include "schools/FishWorld.h"
#include "sharks/PlayerTargetBehaviour.h"

#ifndef SHARK_DEV_UNLOCK_WORD
#error "SHARK_DEV_UNLOCK_WORD comes from the build: the CMake cache option of that name"
#endif

namespace shark {

// IsValidUnlockWord is constexpr, so a word of eight letters or one with a capital stops the build
// here instead of giving a command nobody can type as expected.
static_assert(DevCommands::IsValidUnlockWord(SHARK_DEV_UNLOCK_WORD),
              "the unlock word must be nine lower-case letters");

namespace {

// Hands Reset to Statics, so a reset of the statics locks the commands again.
Statics::Registrar reg("DevCommands", &DevCommands::Reset);

using Args = std::vector<std::string>;

// One whole number in min … max, or a line saying what is wrong with the arguments.
std::optional<int> NumberArg(std::string_view command, const Args& args, int min, int max) {
    if (args.size() != 1) {
        Log::Info(Str("[console] ", command, ": ", args.empty() ? "needs" : "takes exactly",
                      " one number from ", min, " to ", max));
        return std::nullopt;
    }
    const std::string& a = args.front();
    // Wider than int, so 3000000000 still parses and is refused by the range test below; only a
    // number too big for 64 bits comes back as result_out_of_range.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(a.data(), a.data() + a.size(), value);
    if (error == std::errc::result_out_of_range) {
        Log::Info(Str("[console] ", command, ": ", a, " is out of range (", min, " to ", max, ")"));
        return std::nullopt;
    }
    // from_chars stops at the first character it cannot use and reports no error: "12x" gives 12
    // with end at the x. Comparing end with the end of the text refuses such input.
    if (error != std::errc() || end != a.data() + a.size()) {
        Log::Info(Str("[console] ", command, ": \"", a, "\" is not a number"));
        return std::nullopt;
    }
    if (value < min || value > max) {
        Log::Info(Str("[console] ", command, ": ", a, " is out of range (", min, " to ", max, ")"));
        return std::nullopt;
    }
    // The cast loses nothing, since value now lies between two ints.
    return static_cast<int>(value);
}

bool NoArgs(std::string_view command, const Args& args) {
    if (args.empty()) return true;
    Log::Info(Str("[console] ", command, ": takes no arguments"));
    return false;
}

void Stats(const Args&) {
    std::string line = Str("[console] frame ", Time::FrameCount(), ", fish ", FishWorld::Get().EntityCount(),
                           ", scene objects ", SceneRuntime::ObjectsInMemory());
    // Outside a game scene there may be no shark; the line then ends after the object count.
    if (const PlayerTargetBehaviour* shark = PlayerTargetBehaviour::Instance()) {
        line += Str(", shark size ", shark->Size, " energy ", shark->Health, "/", shark->HealthMax,
                    " fish eaten ", shark->FishEated);
    }
    Log::Info(line);
}

// Levels are counted from 1 here, as the player sees them; the profile keeps the 0-based mission.
void Level(const Args& args) {
    if (!args.empty()) {
        int level = 0;
        const std::string& a = args.front();
        const auto [end, error] = std::from_chars(a.data(), a.data() + a.size(), level);
        // The range is tested first so that a well-formed but too large number, such as 1000002,
        // gets the range message and not the one about a bad level number. The top level is
        // MaxMission + 1 because levels count from 1.
        if (error == std::errc::result_out_of_range ||
            (error == std::errc() && level > DevCommands::MaxMission + 1)) {
            Log::Info(
                Str("[console] level: ", a, " is out of range (1 to ", DevCommands::MaxMission + 1, ")"));
            return;
        }
        // 0 and -3 parse without error, so the level < 1 test is what refuses them; it also keeps
        // the stored mission from going below 0.
        if (error != std::errc() || end != a.data() + a.size() || level < 1) {
            Log::Info(Str("[console] level: \"", a, "\" is not a level number (1 or more)"));
            return;
        }
        // "level 5" stores mission 4.
        GameOptions::SetMission(level - 1);
        Log::Info(Str("[console] the next level is ", level));
        return;
    }
    Log::Info(
        Str("[console] level ", GameOptions::Mission() + 1, GameOptions::LevelIsBoss() ? " (boss)" : ""));
}

void Energy(const Args&) {
    PlayerTargetBehaviour* shark = PlayerTargetBehaviour::Instance();
    if (!shark) {
        Log::Info("[console] energy: no shark in this scene");
        return;
    }
    shark->RestoreFullHealth();
    // Health is read after the refill, so the log shows the result.
    Log::Info(Str("[console] energy ", shark->Health));
}

void Money(const Args& args) {
    const std::optional<int> coins = NumberArg("money", args, 0, DevCommands::MaxCoins);
    if (!coins) return;
    // Replaces the balance and does not add to it; 0 is allowed and empties it.
    GameOptions::SetCoins(*coins);
    Log::Info(Str("[console] coins ", GameOptions::Coins()));
}

// Takes the stored index itself: "mission 4" does the same as "level 5", and the log names both
// numbers.
void Mission(const Args& args) {
    const std::optional<int> mission = NumberArg("mission", args, 0, DevCommands::MaxMission);
    if (!mission) return;
    GameOptions::SetMission(*mission);
    Log::Info(Str("[console] mission ", GameOptions::Mission(), " (the next level is ",
                  GameOptions::Mission() + 1, ")"));
}

// The distance and shark totals are records that only rise (every level adds to them); a lower value
// is refused in words rather than ignored in silence.
void Record(std::string_view command, const char* what, const Args& args, int max, int (*get)(),
            void (*set)(int)) {
    const std::optional<int> value = NumberArg(command, args, 0, max);
    if (!value) return;
    // With a total of 500, 400 is refused here, while 500 passes and is simply set again.
    if (*value < get()) {
        Log::Info(Str("[console] ", command, ": ", *value, " is below the ", what, " of ", get(),
                      ", which only rises"));
        return;
    }
    set(*value);
    // Reads the total back through get, so the log shows what was really kept.
    Log::Info(Str("[console] ", what, " ", get()));
}

void Distance(const Args& args) {
    Record("distance", "travel distance", args, DevCommands::MaxDistance, &GameOptions::TravelDistance,
           &GameOptions::SetTravelDistance);
}

void Sharks(const Args& args) {
    Record("sharks", "sharks eaten", args, DevCommands::MaxSharks, &GameOptions::SharksKill,
           &GameOptions::SetSharksKill);
}

void ResetProfile(const Args& args) {
    // A stray argument stops the command before anything is deleted, so "reset money" does not
    // wipe the whole profile.
    if (!NoArgs("reset", args)) return;
    Preferences::Store().DeleteAll();
    Log::Info(
        "[console] reset: every stored preference is deleted; the next start begins with an empty profile");
}

void NoBanner(const Args& args) {
    if (!NoArgs("nobanner", args)) return;
    // No command here clears this flag again.
    GamePurchase::AdsDisabled = true;
    GameAds::HideBanner();
    Log::Info("[console] nobanner: no banner and no interstitials for this run");
}

void Mediation(const Args&) {
    Log::Info("[console] mediation: this build has no mediation test");
}

}  // namespace

std::string_view DevCommands::UnlockWord() {
    // The macro is a string literal, so the returned view stays valid for the whole run.
    return SHARK_DEV_UNLOCK_WORD;
}

void DevCommands::Install() {
    // Each command runs only after the unlock; before it, it does nothing and says nothing, so a player
    // who types one learns nothing of them (the console still echoes what was typed).
    auto locked = [](std::string name, std::string description, std::string arguments,
                     void (*handler)(const Args&)) {
        Console::Register(name, std::move(description), std::move(arguments),
                          [handler](const Args& args) {
                              // The flag is read at each call, not at registration, so one unlock
                              // opens commands that were registered long before. The handler
                              // pointer is captured by value because the lambda outlives this
                              // call.
                              if (_unlocked) handler(args);
                          });
    };
    locked("stats", "frame, fish and object counts, and the shark's size and energy", "", &Stats);
    locked("level", "shows the level, or sets the one the next start plays", "[level]", &Level);
    locked("energy", "fills the shark's energy", "", &Energy);
    locked("mediation", "Mediation Test", "", &Mediation);
    locked("reset", "Reset", "", &ResetProfile);
    locked("money", "Set Money", "<coins>", &Money);
    locked("mission", "Set Mission", "<index from 0>", &Mission);
    locked("distance", "Set Distance", "<distance>", &Distance);
    locked("sharks", "Set Sharks", "<count>", &Sharks);
    locked("nobanner", "Hide Banner", "", &NoBanner);
    // Registered without the locked wrapper; behind it, the word could never run and nothing would
    // unlock.
    Console::RegisterHidden(std::string(UnlockWord()), "Unlock", [](const Args&) {
        // The message is chosen before the flag is set, or the first unlock would report itself as
        // a repeat.
        Log::Info(_unlocked ? "[console] the developer commands are already unlocked"
                            : "[console] the developer commands are unlocked until the game closes");
        _unlocked = true;
    });
}

// Clears only the flag: the commands stay registered and fall silent until the word is typed
// again.
void DevCommands::Reset() {
    _unlocked = false;
}

}  // namespace shark
