#pragma once
// What the game core asks of the missions: start-up, the per-level counter table and the current goal.

#include <string>

#include "platform/Link.h"

namespace shark {

// Counter names of the fish kinds, as mission texts spell them; the core counts them, the missions
// read them.
struct FishCounterKeys {
    static constexpr const char* KeyFish = "fish";
    static constexpr const char* KeyGold = "gold";
    static constexpr const char* KeyPower = "power";
    static constexpr const char* KeyPuffer = "puffer";
    static constexpr const char* KeyCresc = "cresc";
    static constexpr const char* KeyEel = "eel";
    static constexpr const char* KeyFlounder = "flounder";
};

class IMissions : public FishCounterKeys {
public:
    virtual ~IMissions() = default;
    // Loads the catalogue; the tuning values are ready by then.
    virtual void Init() = 0;
    // Fresh counters for a new level.
    virtual void StartLevel() = 0;
    virtual void IncValue(const std::string& key, int value) = 0;
    // The variable whose progress the current mission shows ("" for none).
    virtual std::string CurrentEname() const = 0;
};

using MissionsLink = Link<IMissions>;

}  // namespace shark
