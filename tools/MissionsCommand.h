#pragma once
// `shark-tools missions check FILE`: catches mistakes in a mission catalogue before a player meets them.

#include <ostream>
#include <string>

namespace shark {

// Reads the catalogue at `file` and prints one line per problem: the shape of the document, a goal the
// expression language rejects, a progress variable the game never sets, a progress target that
// disagrees with the goal, an icon the mission atlas does not hold, missing or repeated ids and titles.
// Gives 0 when nothing was found, 1 otherwise.
int RunMissionsCheck(const std::string& file, std::ostream& out);

}  // namespace shark
