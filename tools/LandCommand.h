#pragma once
// `shark-tools land LAT,LON ...`: whether the game counts each point as land (inside a coastline or
// within 0.01 degrees of one), with the shipped coastlines. Longitudes may lie any number of turns away.

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace shark {

class GlobeLand;

// Registers "land".
void AddLandCommand(CLI::App& tools, int& exitCode);
// Registers "land-pack JSON BIN": packs a coastline file into the binary one the game reads first
// (GlobeLand::ToBinary); the build runs it, and a test compares the result with resources/geo/land.bin.
void AddLandPackCommand(CLI::App& tools, int& exitCode);

// One line "true" or "false" per point. A malformed point ("LAT,LON" with two numbers) is named on
// `err` and gives 2 before anything is printed.
int RunLandCommand(const GlobeLand& land, const std::vector<std::string>& points, std::ostream& out,
                   std::ostream& err);

}  // namespace shark
