#pragma once
// Where GameMissions gets its two catalogue texts: the built-in one that ships with the game and the one
// the tuning table holds under "missions" (which a newer catalogue may replace). The game reads both from
// GameConfig; tests and tools hand in texts of their own without touching the tuning table.

#include <optional>
#include <string>

namespace shark {

class IMissionCatalogueSource {
public:
    virtual ~IMissionCatalogueSource() = default;
    virtual std::string BuiltInText() const = 0;
    // The file the built-in text came from, for the log; empty when it came from no file.
    virtual std::string BuiltInName() const { return {}; }
    // None when the table has no value.
    virtual std::optional<std::string> TableText() const = 0;
};

}  // namespace shark
