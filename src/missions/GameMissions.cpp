#include "missions/GameMissions.h"

#include <glm/geometric.hpp>
#include <limits>

#include "core/GameColors.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/Rounding.h"
#include "missions/CatalogueCheck.h"
#include "platform/Log.h"
#include "platform/Statics.h"

namespace shark {

namespace {

const Statics::Registrar registrar("GameMissions", &GameMissions::Reset);

// The game's own texts: the shipped catalogue and the tuning table's value.
class TuningTableCatalogue : public IMissionCatalogueSource {
public:
    std::string BuiltInText() const override { return GameConfig::c_missions_def(); }
    std::string BuiltInName() const override {
        const std::string& name = GameConfig::MissionsDefName();
        return name.empty() ? std::string() : name + ".json";
    }
    std::optional<std::string> TableText() const override {
        if (!GameConfig::HasKey(GameConfig::c_missions)) return std::nullopt;
        return GameConfig::StringValue(GameConfig::c_missions, GameConfig::c_missions_def());
    }
};

const TuningTableCatalogue tuningTableCatalogue;

// The checker's findings for one log line: the first few in full, then how many more.
std::string ProblemList(const CatalogueCheck& check) {
    constexpr std::size_t Shown = 3;
    std::string text;
    for (std::size_t i = 0; i < check.Problems.size() && i < Shown; ++i)
        text += (i ? "; " : "") + check.Problems[i];
    if (check.Problems.size() > Shown) text += Str("; and ", check.Problems.size() - Shown, " more");
    return text;
}

}  // namespace

Parser& GameMissions::parser() {
    // Built on first use. Reset assigns a fresh Parser into this same object, so references handed
    // out earlier stay valid.
    static Parser instance;
    return instance;
}

const IMissionCatalogueSource& GameMissions::CatalogueSource() {
    return _catalogueSource ? *_catalogueSource : tuningTableCatalogue;
}

void GameMissions::Init() {
    _data = GetLatestVersion();
    _baseMission = MissionJson{};
    _baseMission.id = "base";
    _baseMission.title = "Catch 300 fish";
    _baseMission.expr = "fish >= 300";
    Log::Info("[mission] Init: " + _data.version);
}

MissionsJson GameMissions::GetLatestVersion() {
    const IMissionCatalogueSource& source = CatalogueSource();
    MissionsJson builtIn = GetMission(source.BuiltInText(), source.BuiltInName());

    // A table text that cannot be read or carries no version is simply not a newer catalogue.
    const std::optional<std::string> tableText = source.TableText();
    if (!tableText) return builtIn;
    MissionsJsonResult table = ReadMissionsJson(*tableText);
    if (!table) return builtIn;
    const std::optional<std::int32_t> tableVersion = table.Value->ParsedVersion();
    if (!tableVersion || builtIn.Version() >= *tableVersion) return builtIn;
    // One bad goal would make its level impossible to win for good: a newer catalogue is taken whole or
    // not at all.
    if (const CatalogueCheck check = CheckCatalogue(*tableText); !check.Passed()) {
        Log::Error(Str("[mission] catalogue version ", *tableVersion, " refused (", ProblemList(check),
                       "); using the built-in catalogue, version ", builtIn.version));
        return builtIn;
    }
    return std::move(*table.Value);
}

MissionsJson GameMissions::GetMission(const std::string& data, const std::string& name) {
    MissionsJsonResult result = ReadMissionsJson(data);
    if (!result) {
        // Shipped data is broken; the levels still play as generated fish missions. The line names the
        // file, since which one is read depends on the remote switches.
        Log::Error("[mission] catalogue not readable: " + (name.empty() ? std::string() : name + ": ") +
                   result.Error);
        return {};
    }
    // A shipped goal that cannot be judged would stall its level for good; generated missions can all be
    // won. Lesser slips (an icon the atlas lacks, a progress target that disagrees) are said and kept, as
    // nothing better stands behind the built-in catalogue.
    const CatalogueCheck check = CheckCatalogue(data);
    if (check.UnjudgeableGoals) {
        Log::Error(Str("[mission] built-in catalogue version ", result.Value->version, " refused (",
                       ProblemList(check), "); every level plays a generated mission"));
        return {};
    }
    if (!check.Problems.empty())
        Log::Warning(
            Str("[mission] built-in catalogue version ", result.Value->version, ": ", ProblemList(check)));
    return std::move(*result.Value);
}

const MissionJson& GameMissions::Mission() {
    return MissionAt(GameOptions::Mission());
}

const MissionJson& GameMissions::MissionAt(int index) {
    // A negative index also falls through to the generated missions. There the remainder is
    // between -9 and 0, so it gives a fish mission and not a boss.
    if (index >= 0 && static_cast<std::size_t>(index) < _data.missions.size()) return _data.missions[index];

    const int n = GameOptions::GetLevelNeedValue(index);
    // Generated bosses fall on indices 9, 19, 29 and so on. With 25 missions in the catalogue, the
    // first generated boss is index 29.
    if (index % 10 == 9) {
        _baseMission.id = "base_boss_" + std::to_string(index);
        _baseMission.title = "Grow up and eat the Boss";
        _baseMission.expr = "fish >= 20 and sharks > 0";
    } else {
        _baseMission.id = "base" + std::to_string(index);
        _baseMission.title = "Catch " + std::to_string(n) + " fish";
        _baseMission.expr = "fish >= " + std::to_string(n);
        // Name and target repeat what the expression tests, so the progress bar fills at the same
        // count that meets the goal.
        _baseMission.ename = KeyFish;
        _baseMission.evalue = n;
    }
    return _baseMission;
}

bool GameMissions::Check() {
    // Copied: the check may refill the generated record when it runs.
    const std::string expr = Mission().expr;
    return Check(expr);
}

bool GameMissions::Check(const std::string& mission) {
    // The refresh must come before the evaluation, or the goal would be judged on the values of
    // the previous refresh.
    UpdateValues();
    try {
        // Parsing and evaluating both sit inside the try, so a ParseException from either step
        // counts as not met.
        return parser().Parse(mission).GetResult();
    } catch (const ParseException& e) {
        // Checked every second: one line per bad text is enough to find it.
        if (_lastRejected != mission) {
            _lastRejected = mission;
            Log::Error("[mission] goal \"" + mission + "\" not readable: " + e.Message());
        }
        return false;
    }
}

void GameMissions::UpdateValues() {
    const std::shared_ptr<ExpressionContext>& context = parser().ExpressionContext();
    for (const auto& [name, count] : _values) context->Item(name)->Set(count);

    const glm::vec3 position = _sharkPosition ? _sharkPosition->SharkPosition() : glm::vec3(0.0f);
    const double levelCoins = static_cast<double>(GameOptions::LevelCoins);

    context->Item(KeyDistance)->Set(GameOptions::LevelDistance());
    context->Item(KeyLevelCoins)->Set(levelCoins);
    // The coins of this level count on top of the stored ones: 40 in the level and 100 stored read
    // as 140.
    context->Item(KeyCoins)->Set(levelCoins + static_cast<double>(GameOptions::Coins()));
    context->Item(KeyCombo)->Set(GameOptions::LevelComboFishes);
    context->Item(KeySharks)->Set(GameOptions::LevelSharks);
    // The straight-line distance from the world origin: a shark at (3, 4, 0) gives 5.
    context->Item("radius")->Set(static_cast<double>(glm::length(position)));
    context->Item("notshark")->Set(GameOptions::FishSkin() != "shark");
    context->Item("theme")->Set(GameColors::Theme);
    context->Item("themedark")->Set(GameColors::Dark);
    context->Item("time")->Set(GameOptions::LevelPlaySeconds());
    context->Item("ufish")->Set(GameOptions::UFishLevel());
    context->Item("upower")->Set(GameOptions::UPowerLevel());
    context->Item("ubonus")->Set(GameOptions::UBonusLevel());
}

int GameMissions::GetParserValue(const std::string& expValue) {
    UpdateValues();
    // The variable is read after the live values were written, so a name used by both sources
    // gives the live one. A value of 2.5 returns 2, 3.5 returns 4 and NaN returns 0.
    return RoundToInt(parser().ExpressionContext()->Item(expValue)->GetNumber());
}

void GameMissions::StartLevel() {
    ResetAllValues();
}

void GameMissions::ResetAllValues() {
    // Clearing alone would not zero the parser's variables, since UpdateValues writes only the
    // names present in the table. Putting these keys back at 0 is what wipes their counts from the
    // previous level.
    _values.clear();
    for (const char* key :
         {KeyFish, KeyPower, KeyGold, KeyPuffer, KeyCresc, KeyEel, KeySharks, KeyFlounder}) {
        _values[key] = 0;
    }
}

void GameMissions::SetValue(const std::string& key, int value) {
    _values[key] = value;
}

void GameMissions::IncValue(const std::string& key, int value) {
    // An unknown key is created at 0 here, so a first call with 3 leaves 3.
    int& counter = _values[key];
    // A counter that cannot grow further stays at its end rather than wrapping to a negative count.
    if (__builtin_add_overflow(counter, value, &counter)) {
        // The builtin stores the wrapped sum even when it reports an overflow, so the counter has
        // to be overwritten. Adding 0 cannot overflow, so the sign of value tells which end was
        // passed.
        counter = value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
}

// Reads the raw counter and leaves the parser alone, so "sharks" here can differ from
// GetParserValue("sharks"). Using find keeps a mere query from adding a key that UpdateValues
// would then write as 0.
int GameMissions::GetValue(const std::string& key) {
    const auto it = _values.find(key);
    return it == _values.end() ? 0 : it->second;
}

// Afterwards the catalogue is empty and MissionAt generates every mission until Init runs again. A
// replacement source must be installed after this call and before Init, because the pointer is
// dropped here.
void GameMissions::Reset() {
    _values.clear();
    _data = MissionsJson{};
    _baseMission = MissionJson{};
    _lastRejected.clear();
    _catalogueSource = nullptr;
    _sharkPosition = nullptr;
    parser() = Parser();
}

}  // namespace shark
