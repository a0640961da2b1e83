#pragma once
// The mission catalogue checker: the mistakes a catalogue can hold that would spoil a level for good (a
// goal the expression language rejects, a progress variable the game never sets, a progress target that
// disagrees with the goal, an icon the mission atlas does not hold, missing or repeated ids and titles,
// fields nobody reads). `shark-tools missions check` prints its lines for designers. The game takes a
// newer catalogue only when it passes; its built-in one is refused when a goal cannot be judged.

#include <string>
#include <vector>

namespace shark {

struct CatalogueCheck {
    // False when the text is no catalogue at all (not JSON, wrong types); Problems then holds why.
    bool Readable = false;
    // One line per problem, e.g. "missions[2]: expr \"fish >= \" does not parse: ..."; empty when clean.
    std::vector<std::string> Problems;
    // Among the problems, a goal that is missing or does not parse: that level could never be won.
    bool UnjudgeableGoals = false;

    bool Passed() const { return Readable && Problems.empty(); }
};

CatalogueCheck CheckCatalogue(const std::string& text);

}  // namespace shark
