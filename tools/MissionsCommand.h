#pragma once
// `shark-tools missions check FILE`: catches mistakes in a mission catalogue before a player meets them.

#include <ostream>
#include <string>

namespace shark {

// Reads the catalogue at `file` and prints one line per problem CheckCatalogue finds (missions/
// CatalogueCheck.h); a file that cannot be opened, a folder, or a text that is no catalogue at all is one
// line naming the file and what is wrong. Gives 0 when nothing was found, 1 otherwise.
int RunMissionsCheck(const std::string& file, std::ostream& out);

}  // namespace shark
