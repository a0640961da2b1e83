#pragma once
// The catalogue and judge of mission goals.
//
// Holds the catalogue chosen at start-up, hands out the record of the current mission (generated
// without end past the catalogue's last element), keeps the per-level counters gameplay raises, copies
// them and the live game values into the variables of the one expression parser, and answers whether
// the current goal is met.
//
// Variables are copied in a fixed order, counters first, so a live value (for example "sharks", the
// sharks eaten this level) always wins over a counter of the same name. A variable that nothing sets
// any more keeps its last value: a creature met in an earlier level reads its old count until the
// counter table holds it again.

#include <cstdint>
#include <map>
#include <string>

#include "core/MissionsLink.h"
#include "missions/MissionCatalogueSource.h"
#include "missions/MissionsJson.h"
#include "missions/SharkPosition.h"
#include "missions/expr/Parser.h"

namespace shark {

class GameMissions : public FishCounterKeys {
public:
    static constexpr const char* KeyCoins = "coins";
    static constexpr const char* KeyCombo = "combo";
    static constexpr const char* KeyLevelCoins = "levelcoins";
    static constexpr const char* KeySharks = "sharks";
    static constexpr const char* KeyDistance = "distance";

    // Chooses the catalogue and prepares the record for generated missions. Run once at start-up, after
    // the tuning values are ready.
    static void Init();

    // The built-in catalogue, unless the tuning table holds a readable one with a higher version.
    static MissionsJson GetLatestVersion();
    // Reads a catalogue text. A text that cannot be read is logged and gives an empty catalogue (every
    // mission is then generated); ReadMissionsJson tells the reason to callers that care.
    // `name`: the file `data` came from, named in the log when it cannot be read.
    static MissionsJson GetMission(const std::string& data, const std::string& name = {});

    // The record of the current mission index. Past the catalogue the same generated record is
    // returned each time, refilled for the index at hand, so a holder sees it change with the index.
    static const MissionJson& Mission();
    // The record for any index, by the same rule.
    static const MissionJson& MissionAt(int index);

    static bool Check();
    // A text the language rejects is logged (once per text) and counts as not met, so a bad catalogue
    // entry stalls its level instead of ending the game.
    static bool Check(const std::string& mission);

    static void UpdateValues();
    // The variable's value after UpdateValues, rounded half to even; unknown names read 0.
    static int GetParserValue(const std::string& expValue);

    static void StartLevel();
    static void ResetAllValues();
    static void SetValue(const std::string& key, int value);
    static void IncValue(const std::string& key, int value);
    static int GetValue(const std::string& key);

    // The one expression parser of the game; its variables live for the whole run.
    static Parser& parser();
    static const MissionsJson& Data() { return _data; }
    static const std::map<std::string, int>& Values() { return _values; }

    // Null restores the game's own sources (the tuning table; a shark at the origin). Not owned.
    static void UseCatalogueSource(const IMissionCatalogueSource* source) { _catalogueSource = source; }
    static void UseSharkPosition(const ISharkPosition* shark) { _sharkPosition = shark; }
    static const ISharkPosition* SharkPositionSource() { return _sharkPosition; }

    static void Reset();

private:
    static const IMissionCatalogueSource& CatalogueSource();

    // Ordered, so variables are always written in the same order.
    static inline std::map<std::string, int> _values;
    static inline MissionsJson _data;
    static inline MissionJson _baseMission;
    static inline std::string _lastRejected;
    static inline const IMissionCatalogueSource* _catalogueSource = nullptr;
    static inline const ISharkPosition* _sharkPosition = nullptr;
};

}  // namespace shark
