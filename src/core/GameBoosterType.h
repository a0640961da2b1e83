#pragma once
// The timed power-ups a booster-carrying hunter grants when the player swallows it and watches the
// video. The numbers are stored in scene data and chunk records, so they never change.

#include <string_view>

namespace shark {

enum class GameBoosterType { None = 0, Fat = 1, Stop = 2, Coins = 3 };

// "none", "fat", "stop", "coins": the lower-case name the ad placements and analytics use.
constexpr std::string_view BoosterName(GameBoosterType type) {
    switch (type) {
        case GameBoosterType::Fat:
            return "fat";
        case GameBoosterType::Stop:
            return "stop";
        case GameBoosterType::Coins:
            return "coins";
        case GameBoosterType::None:
            break;
    }
    return "none";
}

}  // namespace shark
