#include "MissionsCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "missions/CatalogueCheck.h"

namespace shark {

int RunMissionsCheck(const std::string& file, std::ostream& out) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        out << file << ": is a folder, not a catalogue file\n";
        return 1;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out << file << ": cannot be read (" << std::strerror(errno) << ")\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    const CatalogueCheck check = CheckCatalogue(text.str());
    // A text that is no catalogue at all is one problem of the file; the others are problems in it.
    if (!check.Readable) {
        out << file << ": " << check.Problems.front() << '\n';
        return 1;
    }
    for (const std::string& line : check.Problems) out << line << '\n';
    return check.Problems.empty() ? 0 : 1;
}

}  // namespace shark
