#pragma once
// The game's balancing numbers by name, and the remote switches that turn features and variants on.
//
// Two layers that behave differently on purpose:
//  - the tuning table is filled once with built-in values (InitDefaults) and read through typed accessors
//    whose fallback only matters when a key is missing;
//  - every AB switch asks the remote-configuration service each time it is read, so a value the service
//    changes mid-run takes effect at the next read. Never cache one.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace shark {

class GameConfig {
public:
    using Value = std::variant<int, double, std::string>;

    static constexpr const char* c_idle_coins_hour = "idle_coins_hour";
    static constexpr const char* c_power_price_b = "power_price_b";
    static constexpr const char* c_power_price_c = "power_price_c";
    static constexpr const char* c_power_value_a = "power_value_a";
    static constexpr const char* c_power_value_b = "power_value_b";
    static constexpr const char* c_power_value_c = "power_value_c";
    static constexpr const char* c_fish_price_a = "fish_price_a";
    static constexpr const char* c_fish_price_b = "fish_price_b";
    static constexpr const char* c_fish_price_c = "fish_price_c";
    static constexpr const char* c_fish_tank_a = "fish_tank_a";
    static constexpr const char* c_fish_tank_b = "fish_tank_b";
    static constexpr const char* c_fish_tank_c = "fish_tank_c";
    static constexpr const char* c_bonus_price_a = "bonus_price_a";
    static constexpr const char* c_bonus_price_b = "bonus_price_b";
    static constexpr const char* c_bonus_price_c = "bonus_price_c";
    static constexpr const char* c_bonus_value_a = "bonus_value_a";
    static constexpr const char* c_bonus_value_b = "bonus_value_b";
    static constexpr const char* c_bonus_value_c = "bonus_value_c";
    static constexpr const char* c_skin_price_a = "skin_price_a";
    static constexpr const char* c_skin_price_b = "skin_price_b";
    static constexpr const char* c_skin_price_c = "skin_price_c";
    static constexpr const char* c_missions = "missions";
    static constexpr const char* c_ads_for_life = "ads_for_life";
    static constexpr const char* c_levels_fish_a = "levels_fish_a";
    static constexpr const char* c_levels_fish_b = "levels_fish_b";
    static constexpr const char* c_levels_fish_c = "levels_fish_c";
    static constexpr const char* c_map_area = "map_area";
    static constexpr const char* c_health_drain = "health_drain";

    // The new-skin progress widget shows only past this mission index. A fixed rule of the game, not a
    // remote value.
    static constexpr int ABNewUnlockLevel = 2;

    // Logs and fills the table. Run once at start-up, after the remote switches are ready, because the
    // choice of mission catalogue depends on them.
    static void Init();
    // Clears and rebuilds the table; safe to call again.
    static void InitDefaults();

    // The built-in mission catalogue text picked by InitDefaults; "{}" before it has run. Read-only so
    // nothing can swap the catalogue behind the table's back.
    static const std::string& c_missions_def() { return _missionsDef; }
    // The resource c_missions_def was read from ("missions_v3"), for log lines about it.
    static const std::string& MissionsDefName() { return _missionsDefName; }

    // Typed reads. A key that is present is converted to the asked type (numbers between kinds, numbers
    // to text, decimal text to numbers, non-zero to true); a missing key, or text that does not read as
    // the asked type, gives the fallback.
    static bool BoolValue(std::string_view name, bool defaultValue);
    static int IntValue(std::string_view name, int defaultValue);
    static std::string StringValue(std::string_view name, const std::string& defaultValue);
    static double DoubleValue(std::string_view name, double defaultValue);
    static float FloatValue(std::string_view name, float defaultValue);

    static bool HasKey(std::string_view name) { return _defaults.find(name) != _defaults.end(); }

    // Remote switches.
    static bool ABMissionV2();
    static bool ABMissionV3();
    static bool ABNoMapRevenue();
    static bool ABUpgradeSpawn() { return true; }
    static int ABBonusAfter();
    static bool ABEndV2();
    static bool ABNewUnlock();
    static int ABGoldLevelNum();
    static bool ABGoldLevel() { return ABGoldLevelNum() > 0; }
    static int ABTrySkinPercent();
    static bool ABTrySkin() { return ABTrySkinPercent() > 0; }
    static bool ABSpeedReduce();
    static bool ABSkipGiveUp();
    static bool ABImpoveColor();
    static bool ABIngameInter();

    // Where catalogue texts come from. The one place that touches the resource loader, so it can move to
    // the resource cache without changing anything else.
    static std::optional<std::string> LoadCatalogueText(const std::string& name);

    static void Reset();

private:
    static inline std::map<std::string, Value, std::less<>> _defaults;
    static inline std::string _missionsDef = "{}";
    static inline std::string _missionsDefName;
};

}  // namespace shark
