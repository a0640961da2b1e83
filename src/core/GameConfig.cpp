/*
 * Holds the game's tuning values in a table of named numbers and texts, and answers the on/off and
 * number switches that select game variants. Init fills the table, including the mission catalogue
 * that the switches choose. The typed getters look a name up and convert whatever kind is stored,
 * falling back to the caller's default when the name is absent or its text can't be read. The
 * switches do not use the table: each call asks RemoteSwitches, with a fixed fallback.
 */
#include "core/GameConfig.h"

#include "core/CResources.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/Rounding.h"
#include "platform/Log.h"
#include "platform/RemoteSwitches.h"
#include "platform/Resources.h"
#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar reg("GameConfig", &GameConfig::Reset);

// Returns a view into the caller's text, so the result lives only as long as that text. The casts
// keep isspace defined for bytes above 127.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Decimal text in the "C" notation whatever the user's locale: the table's texts are data, not UI.
std::optional<double> ParseNumber(std::string_view text) {
    std::string_view t = Trim(text);
    // from_chars does not accept a leading plus, so "+5" would fail without this.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    double v = 0.0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text has to be one finite number: "12px", "1e999" and "inf" all count as
    // unreadable.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Accepts the two words in any case, or a number: " TRUE " and "2" are true, "0.0" is false, and
// "yes" is unreadable, which leaves the choice to the caller's default.
std::optional<bool> ParseBool(std::string_view text) {
    std::string t(Trim(text));
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true") return true;
    if (t == "false") return false;
    if (auto n = ParseNumber(t)) return *n != 0.0;
    return std::nullopt;
}

std::string ShortestText(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

// The table's transparent comparison finds a string_view without building a string. The pointer is
// good only until the table is cleared, so the getters use it at once and don't keep it.
const GameConfig::Value* Find(const std::map<std::string, GameConfig::Value, std::less<>>& table,
                              std::string_view name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}
}  // namespace

void GameConfig::Init() {
    Log::Info("[settings] init");
    InitDefaults();
}

// An empty result means the resource is absent; a resource with empty text still counts as found.
std::optional<std::string> GameConfig::LoadCatalogueText(const std::string& name) {
    auto text = CResources::Load<TextAsset>(name);
    if (!text) return std::nullopt;
    return text->Text;
}

// Can run again: the table is emptied and the catalogue chosen anew, so no entry from an earlier
// call survives.
void GameConfig::InitDefaults() {
    _defaults.clear();

    // The third version is asked first and wins when both switches are on.
    const char* catalogue = ABMissionV3() ? "missions_v3" : ABMissionV2() ? "missions_v2" : "missions";
    _missionsDefName = catalogue;
    if (auto text = LoadCatalogueText(catalogue)) {
        _missionsDef = std::move(*text);
    } else {
        // A shipped file is missing: the build is broken. Say so loudly and carry on with an empty
        // catalogue; missions are then generated from the fish-target curve.
        Log::Error(Str("[settings] mission catalogue resource \"", catalogue, "\" is missing from ",
                       Resources::Root().string()));
        _missionsDef = "{}";
    }

    // The literal decides the stored kind: 400 is kept as an int and 2.35 as a double. The getters
    // accept either, so a caller need not know which was written.
    _defaults[c_idle_coins_hour] = 400;
    _defaults[c_power_price_b] = 2.35;
    _defaults[c_power_price_c] = 6.57;
    _defaults[c_power_value_a] = 120;
    _defaults[c_power_value_b] = 1.21;
    _defaults[c_power_value_c] = 1.42;
    _defaults[c_fish_price_a] = 0.0;
    _defaults[c_fish_price_b] = 2.4;
    _defaults[c_fish_price_c] = 5.9;
    _defaults[c_fish_tank_a] = 1000.0;
    _defaults[c_fish_tank_b] = 1.9;
    _defaults[c_fish_tank_c] = 3.14;
    _defaults[c_bonus_price_a] = 0.0;
    _defaults[c_bonus_price_b] = 2.3;
    _defaults[c_bonus_price_c] = 5.15;
    _defaults[c_bonus_value_a] = 100;
    _defaults[c_bonus_value_b] = 1.23;
    _defaults[c_bonus_value_c] = 3.14;
    _defaults[c_skin_price_a] = 1500;
    _defaults[c_skin_price_b] = 2.0;
    _defaults[c_skin_price_c] = 1500;
    // Stores a copy of the text, so it has to come after the catalogue is loaded or replaced by
    // the empty one.
    _defaults[c_missions] = _missionsDef;
    _defaults[c_ads_for_life] = 0;
    _defaults[c_levels_fish_a] = 600;
    _defaults[c_levels_fish_b] = 0.62;
    _defaults[c_levels_fish_c] = 7;
    _defaults[c_map_area] = 500;
    _defaults[c_health_drain] = 0.25;
}

// Any number but zero is true, so an entry of 0 reads as false even when the caller's default is
// true.
bool GameConfig::BoolValue(std::string_view name, bool defaultValue) {
    const Value* v = Find(_defaults, name);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int>(v)) return *i != 0;
    if (auto* d = std::get_if<double>(v)) return *d != 0.0;
    return ParseBool(std::get<std::string>(*v)).value_or(defaultValue);
}

// Fractions are rounded, not cut off: 6.57 reads as 7. Text is parsed as a double first, so "6.57"
// gives 7 as well.
int GameConfig::IntValue(std::string_view name, int defaultValue) {
    const Value* v = Find(_defaults, name);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int>(v)) return *i;
    if (auto* d = std::get_if<double>(v)) return RoundToInt(*d);
    if (auto n = ParseNumber(std::get<std::string>(*v))) return RoundToInt(*n);
    return defaultValue;
}

// Numbers are turned into text, so the default is used only for an absent name: 400 reads as
// "400".
std::string GameConfig::StringValue(std::string_view name, const std::string& defaultValue) {
    const Value* v = Find(_defaults, name);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int>(v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(v)) return ShortestText(*d);
    return std::get<std::string>(*v);
}

// Text that is not a number gives the default, not zero.
double GameConfig::DoubleValue(std::string_view name, double defaultValue) {
    const Value* v = Find(_defaults, name);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int>(v)) return *i;
    if (auto* d = std::get_if<double>(v)) return *d;
    return ParseNumber(std::get<std::string>(*v)).value_or(defaultValue);
}

// Narrows the stored double to the nearest float; code that needs full precision should use
// DoubleValue.
float GameConfig::FloatValue(std::string_view name, float defaultValue) {
    const Value* v = Find(_defaults, name);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    if (auto* d = std::get_if<double>(v)) return static_cast<float>(*d);
    if (auto n = ParseNumber(std::get<std::string>(*v))) return static_cast<float>(*n);
    return defaultValue;
}

// The catalogue is chosen when InitDefaults runs, so a switch that changes later has no effect on
// it until the next InitDefaults.
bool GameConfig::ABMissionV2() {
    return RemoteSwitches::GetBool("gld", false);
}
bool GameConfig::ABMissionV3() {
    return RemoteSwitches::GetBool("gld2", false);
}
bool GameConfig::ABNoMapRevenue() {
    return RemoteSwitches::GetBool("no_map_rev", false);
}
int GameConfig::ABBonusAfter() {
    return RemoteSwitches::GetInt("bonus_after", 12);
}
bool GameConfig::ABEndV2() {
    return RemoteSwitches::GetBool("end_text", false);
}
bool GameConfig::ABNewUnlock() {
    return RemoteSwitches::GetBool("new_unlock", false);
}
int GameConfig::ABGoldLevelNum() {
    return RemoteSwitches::GetInt("gold_level", 0);
}
int GameConfig::ABTrySkinPercent() {
    return RemoteSwitches::GetInt("try_skin", 0);
}
bool GameConfig::ABSpeedReduce() {
    return RemoteSwitches::GetBool("speed_reduce", false);
}
bool GameConfig::ABSkipGiveUp() {
    return RemoteSwitches::GetBool("skip_giveup", false);
}
// The service's key really is spelled without the r.
bool GameConfig::ABImpoveColor() {
    // Decides both whether a level gets a target fish and whether GameColors uses it, along with
    // the hunters' tint.
    return RemoteSwitches::GetBool("impove_color", false);
}
bool GameConfig::ABIngameInter() {
    return RemoteSwitches::GetBool("ingame_inter", false);
}

// Until the next Init, the getters find no entry and return the caller's default. The catalogue
// goes back to the same empty text that stands in for an absent resource.
void GameConfig::Reset() {
    _defaults.clear();
    _missionsDef = "{}";
    _missionsDefName.clear();
}

}  // namespace shark
