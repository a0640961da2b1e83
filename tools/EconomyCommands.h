#pragma once
// Designers' balancing commands: the upgrade curves, coin texts and fish targets exactly as the game
// computes them with its built-in tuning values.

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

namespace shark {

// Registers "curves", "coins" and "level-target".
void AddEconomyCommands(CLI::App& tools);

// Loads the built-in tuning values from the game's resources, as the game does at start-up.
void PrepareEconomy();

// Header, one tab-separated line per upgrade level 0 … 49, then the Common skin price for 0 … 9 skins owned.
void PrintCurves(std::ostream& out);

// The same curves as an SVG document.
std::string CurvesSvg();

}  // namespace shark
