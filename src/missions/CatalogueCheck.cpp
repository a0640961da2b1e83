/*
 * Reads a mission catalogue from text and lists what is wrong with it, one line per finding.
 * CheckCatalogue first reads the text into typed records and stops if that fails; otherwise it
 * parses the text again as plain JSON, because unknown fields show only there. CheckMission then
 * takes each record together with its raw entry, while the set of ids passed along finds repeats
 * across missions. Findings go through Report into the result, which also marks goals that cannot
 * be judged. A finding in one mission does not stop the checks of the next.
 */
#include "missions/CatalogueCheck.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "missions/MissionsJson.h"
#include "missions/expr/Parser.h"

namespace shark {

namespace {

// Every variable the game writes before a goal is checked: the per-level counters, the creatures met
// (by their type name in lower case) and the live values.
const std::set<std::string>& GameVariables() {
    // Names are matched exactly, including case and spelling, so an ename of "Fish" is reported.
    static const std::set<std::string> names = {
        "fish",  "gold",   "power",    "puffer", "cresc",     "eel",   "flounder", "sharks", "buterfly",
        "manta", "orca",   "stingray", "turtle", "whale",     "jelly", "distance", "coins",  "levelcoins",
        "combo", "radius", "notshark", "theme",  "themedark", "time",  "ufish",    "upower", "ubonus",
    };
    return names;
}

// The sprites of the mission icon atlas.
const std::set<std::string>& AtlasIcons() {
    static const std::set<std::string> names = {
        "fish", "distance", "puffer",   "shark",  "eel",   "cresc", "flounder",
        "gold", "blue",     "stingray", "turtle", "whale", "orca",  "manta",
    };
    return names;
}

// Every key a mission may carry. A field added to the mission record has to be listed here too, or
// each catalogue using it gets a problem line.
const std::set<std::string>& KnownFields() {
    static const std::set<std::string> names = {"id", "icon", "title", "expr", "ename", "evalue", "end"};
    return names;
}

// The cast is needed because isalnum is undefined for negative values, which bytes outside ASCII
// can have where char is signed.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number (optionally negative) at `at`, ended by something that is not part of a number.
std::optional<long long> NumberAfter(const std::string& text, std::size_t at) {
    std::size_t i = at;
    if (i < text.size() && text[i] == '-') ++i;
    // Marks the first place after the sign, so a lone '-' counts as no number and the sign does
    // not use up the digit limit.
    const std::size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // Twelve digits always fit a long long, so stoll below cannot throw for size.
    if (i == digits || i - digits > 12) return std::nullopt;
    // Without this '40.5' would be read as 40, and '40x' as a number at all.
    if (i < text.size() && (text[i] == '.' || IsNameChar(text[i]))) return std::nullopt;
    return std::stoll(text.substr(at, i - at));
}

// A whole number that ends just before `end`, started by something that is not part of a number.
std::optional<long long> NumberBefore(const std::string& text, std::size_t end) {
    std::size_t i = end;
    while (i > 0 && IsDigit(text[i - 1])) --i;
    if (i == end || end - i > 12) return std::nullopt;
    // The sign is taken in before the character ahead of it is tested, so '1.40' and 'x-40' both
    // give nothing.
    if (i > 0 && text[i - 1] == '-') --i;
    if (i > 0 && (text[i - 1] == '.' || IsNameChar(text[i - 1]))) return std::nullopt;
    return std::stoll(text.substr(i, end - i));
}

// The smallest values of `name` that the goal asks for, read from comparisons such as 'fish >= 40',
// 'fish > 39' or '40 <= fish'. Empty when the goal never compares the variable with a whole number.
std::vector<long long> Thresholds(const std::string& expr, const std::string& name) {
    std::vector<long long> found;
    // Goes through every occurrence, as a goal may compare the same variable more than once.
    for (std::size_t at = expr.find(name); at != std::string::npos; at = expr.find(name, at + 1)) {
        const std::size_t after = at + name.size();
        // Only whole names count: the 'fish' inside 'ufish' and the 'coins' inside 'levelcoins'
        // are passed over.
        if ((at > 0 && IsNameChar(expr[at - 1])) || (after < expr.size() && IsNameChar(expr[after])))
            continue;

        std::size_t i = after;
        while (i < expr.size() && expr[i] == ' ') ++i;
        // Reads to the right of the name. For 'fish > 39' the number is 39 and the smallest whole
        // value that passes is 40, so 40 is stored. Equality and upper limits add nothing.
        if (i < expr.size() && expr[i] == '>') {
            const bool orEqual = i + 1 < expr.size() && expr[i + 1] == '=';
            i += orEqual ? 2 : 1;
            while (i < expr.size() && expr[i] == ' ') ++i;
            if (const auto n = NumberAfter(expr, i)) found.push_back(orEqual ? *n : *n + 1);
        }

        // The mirrored form, read backwards from the name: in '40 <= fish' it steps over the
        // space, the '=' and the '<', then takes 40; '39 < fish' also gives 40. It runs even when
        // the right side matched.
        std::size_t j = at;
        while (j > 0 && expr[j - 1] == ' ') --j;
        if (j > 0 && (expr[j - 1] == '<' || (expr[j - 1] == '=' && j > 1 && expr[j - 2] == '<'))) {
            const bool orEqual = expr[j - 1] == '=';
            j -= orEqual ? 2 : 1;
            while (j > 0 && expr[j - 1] == ' ') --j;
            if (const auto n = NumberBefore(expr, j)) found.push_back(orEqual ? *n : *n + 1);
        }
    }
    return found;
}

// Writes straight into the CatalogueCheck it was given, which must outlive it.
class Report {
public:
    explicit Report(CatalogueCheck& check) : _check(check) {}
    void Problem(const std::string& line) { _check.Problems.push_back(line); }
    // A goal the game cannot judge: its level could never be won.
    void GoalProblem(const std::string& line) {
        Problem(line);
        _check.UnjudgeableGoals = true;
    }

private:
    CatalogueCheck& _check;
};

// Checks one mission against its record and its raw entry. The first tests are independent and can
// each add a line; the progress tests at the end build on one another, so the first that fails
// ends them.
void CheckMission(const MissionJson& mission, const nlohmann::json& raw, std::size_t index,
                  std::set<std::string>& ids, Report& report) {
    const std::string where = "missions[" + std::to_string(index) + "]";
    for (const auto& item : raw.items()) {
        if (!KnownFields().count(item.key()))
            report.Problem(where + ": unknown field \"" + item.key() + "\"");
    }

    // An empty id is reported but not remembered, so two missions without ids are not also called
    // repeats. Of two equal ids, the later one gets the line.
    if (mission.id.empty()) {
        report.Problem(where + ": no id");
    } else if (!ids.insert(mission.id).second) {
        report.Problem(where + ": id \"" + mission.id + "\" is used before");
    }
    if (mission.title.empty()) report.Problem(where + ": no title");
    // An icon may be left out; only a name that is given has to be in the atlas.
    if (!mission.icon.empty() && !AtlasIcons().count(mission.icon)) {
        report.Problem(where + ": icon \"" + mission.icon + "\" is not in the mission icon atlas");
    }

    if (mission.expr.empty()) {
        report.GoalProblem(where + ": no expr");
    } else {
        // Parsing is the whole test: the goal is not evaluated, since no level values exist here.
        // Each goal gets a fresh parser, so nothing carries over from the one before.
        try {
            Parser parser;
            parser.Parse(mission.expr);
        } catch (const ParseException& e) {
            report.GoalProblem(where + ": expr \"" + mission.expr + "\" does not parse: " + e.Message());
        }
    }

    // Without a progress variable there is no target to compare, so only a leftover evalue is
    // worth a line.
    if (mission.ename.empty()) {
        if (mission.evalue != 0) report.Problem(where + ": evalue without ename");
        return;
    }
    if (!GameVariables().count(mission.ename)) {
        report.Problem(where + ": ename \"" + mission.ename + "\" is not a variable the game sets");
        return;
    }
    if (mission.evalue <= 0) {
        report.Problem(where + ": evalue " + std::to_string(mission.evalue) +
                       " leaves the progress bar full");
        return;
    }
    const std::vector<long long> thresholds = Thresholds(mission.expr, mission.ename);
    if (thresholds.empty()) {
        report.Problem(where + ": the goal sets no target for ename \"" + mission.ename + "\"");
        return;
    }
    // One matching threshold is enough. 'fish >= 20 and fish >= 40' gives 20 and 40, so an evalue
    // of 40 passes, while 30 is reported with the first one found, 20.
    bool agrees = false;
    for (long long t : thresholds) agrees = agrees || t == mission.evalue;
    if (!agrees) {
        report.Problem(where + ": evalue " + std::to_string(mission.evalue) +
                       " does not match the goal for \"" + mission.ename + "\" (needs " +
                       std::to_string(thresholds.front()) + ")");
    }
}

}  // namespace

CatalogueCheck CheckCatalogue(const std::string& text) {
    CatalogueCheck check;
    const MissionsJsonResult result = ReadMissionsJson(text);
    // Nothing below can run without records, so the reader's error is the only line and Readable
    // stays false.
    if (!result) {
        check.Problems.push_back(result.Error);
        return check;
    }
    check.Readable = true;
    Report report(check);
    const MissionsJson& data = *result.Value;
    // Neither a bad version nor an empty list ends the check, so one run shows as many problems as
    // it can.
    if (!data.ParsedVersion()) report.Problem("version: \"" + data.version + "\" is not a whole number");
    if (data.missions.empty()) report.Problem("missions: the catalogue holds no mission");

    // The records do not keep unknown fields; the raw document does.
    const nlohmann::json raw = nlohmann::json::parse(text, nullptr, false);
    for (const auto& item : raw.items()) {
        if (item.key() != "version" && item.key() != "missions") {
            report.Problem("unknown field \"" + item.key() + "\"");
        }
    }
    // Lives across the whole loop, which is what lets a repeated id be found in a later mission.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < data.missions.size(); ++i) {
        // The record and the raw entry are paired by index, so the records must keep the order and
        // number of the JSON array. With no missions the loop never asks for the "missions" key.
        CheckMission(data.missions[i], raw.at("missions").at(i), i, ids, report);
    }
    return check;
}

}  // namespace shark
