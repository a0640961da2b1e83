#pragma once
// SharkSkins: what each skin of the player's shark changes in how it swims, read from the skin table
// resources/Settings/shark_skins.json. The table has a "default" row (a skin without a row of its own,
// and every value a row leaves out) and one row per skin under "skins":
//   Speed, HealthSpend (the drain factor while steered), BoostSpeedMax, AngleMove (how fast it turns),
//   AvoidDistanceObstacles and ObstacleKillRadius (the fish world's flock settings; left out: the flock's
//   own defaults).
//
// The table is read once, at the first look-up. The same file is also built into the program, so a
// resource folder without it (a test's fixture folder) or with a damaged one (logged once, naming the
// file and what is wrong) still swims with the shipped values.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace shark {

struct SkinValues {
    float Speed = 25.0f;
    float HealthSpend = 1.2f;
    float BoostSpeedMax = 2.0f;
    float AngleMove = 8.0f;
    std::optional<float> AvoidDistanceObstacles;
    std::optional<float> ObstacleKillRadius;
};

class SkinTable {
public:
    // The table in `j`; nothing when it is not one (`why` then says what is wrong).
    static std::optional<SkinTable> Parse(const nlohmann::json& j, std::string& why);

    // The skin's row, or the default row.
    const SkinValues& Of(std::string_view skin) const;

private:
    SkinValues _default;
    std::unordered_map<std::string, SkinValues> _skins;
};

class SharkSkins {
public:
    static constexpr const char* TablePath = "Settings/shark_skins";

    // The values of `skin` in the game's table.
    static const SkinValues& Of(std::string_view skin);
    static void Reset();

    // The copy of the table the build put into the program.
    static const char* const BuiltInTable;

private:
    static const SkinTable& Table();
    static inline std::optional<SkinTable> _table;
};

}  // namespace shark
