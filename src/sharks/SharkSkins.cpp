/*
 * Turns skin rows of JSON into values and answers look-ups by skin name from one shared, cached
 * table. Parsing lays every row over defaults and refuses the whole table at the first bad entry,
 * passing the reason up through `why`. The first look-up fills the cache from the resource file
 * or, failing that, from the built-in text, and Reset empties it again.
 */
#include "sharks/SharkSkins.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Statics.h"

namespace shark {

namespace {

const Statics::Registrar reg("SharkSkins", &SharkSkins::Reset);

// One row over `base`: every key a number, none unknown (a misspelt key would silently keep the default).
bool ReadRow(const nlohmann::json& row, const std::string& where, SkinValues& out, std::string& why) {
    // On failure `out` may already hold some of the row's values; Parse then returns nothing, so a
    // half-read row never reaches a table.
    if (!row.is_object()) {
        why = where + " is not an object";
        return false;
    }
    for (const auto& [key, value] : row.items()) {
        if (!value.is_number()) {
            why = where + "/" + key + " is not a number";
            return false;
        }
        const float v = value.get<float>();
        if (key == "Speed") {
            out.Speed = v;
        } else if (key == "HealthSpend") {
            out.HealthSpend = v;
        } else if (key == "BoostSpeedMax") {
            out.BoostSpeedMax = v;
        } else if (key == "AngleMove") {
            out.AngleMove = v;
        } else if (key == "AvoidDistanceObstacles") {
            out.AvoidDistanceObstacles = v;
        } else if (key == "ObstacleKillRadius") {
            out.ObstacleKillRadius = v;
        } else {
            why = where + "/" + key + " is not a skin value";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<SkinTable> SkinTable::Parse(const nlohmann::json& j, std::string& why) {
    if (!j.is_object()) {
        why = "the table is not an object";
        return std::nullopt;
    }
    SkinTable table;
    // The default row is optional but must be read before the skins, because each of them starts
    // as a copy of it. With no default row and a skin holding only Speed 30, that skin keeps
    // HealthSpend 1.2 from SkinValues.
    if (auto it = j.find("default"); it != j.end())
        if (!ReadRow(*it, "default", table._default, why)) return std::nullopt;
    const auto skins = j.find("skins");
    if (skins == j.end() || !skins->is_object()) {
        why = "\"skins\" is missing or not an object";
        return std::nullopt;
    }
    for (const auto& [name, row] : skins->items()) {
        SkinValues values = table._default;
        if (!ReadRow(row, "skins/" + name, values, why)) return std::nullopt;
        table._skins.emplace(name, values);
    }
    return table;
}

const SkinValues& SkinTable::Of(std::string_view skin) const {
    const auto it = _skins.find(std::string(skin));
    return it != _skins.end() ? it->second : _default;
}

const SkinValues& SharkSkins::Of(std::string_view skin) {
    return Table().Of(skin);
}

void SharkSkins::Reset() {
    // References handed out by Of point into this table and end here.
    _table.reset();
}

const SkinTable& SharkSkins::Table() {
    if (_table) return *_table;
    // Looking for the file first keeps a missing one silent; only a file that is there but
    // unreadable is logged.
    if (Resources::Find(TablePath, {".json"})) {
        std::string why;
        if (auto j = Resources::LoadJson(TablePath, why)) {
            _table = SkinTable::Parse(*j, why);
            if (!_table) why = Resources::Root().string() + "/" + TablePath + ".json: " + why;
        }
        if (!_table)
            Log::Warning(Str("[player] skin table not readable (", why, "), using the built-in one"));
    }
    if (!_table) {
        std::string why;
        // With exceptions off, bad text parses to a discarded value, which Parse refuses as not an
        // object.
        _table = SkinTable::Parse(nlohmann::json::parse(BuiltInTable, nullptr, false), why);
        // The build copied the shipped file, which the tests read too; an empty table is the last guard.
        if (!_table) _table = SkinTable{};
    }
    return *_table;
}

}  // namespace shark
