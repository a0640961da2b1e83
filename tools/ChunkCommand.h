#pragma once
// `shark-tools chunk --lat LAT --lon LON --mission M --budget B [--boss] [--seed S] [--no-video]`: the
// chunk the game generates at that geographic cell, as JSON for designers. The seeded layout (theme,
// rocks, reefs with their spawn sizes, decor, creatures) is what every player sees there; hunters, the
// silver shark and the booster carrier are chances of the shared random source, listed apart and drawn
// here from --seed.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <ostream>

#include "world/ChunkPlan.h"

namespace shark {

class GlobeLand;

struct ChunkCommandOptions {
    int Latitude = 0;
    int Longitude = 0;
    int Mission = 0;
    float Budget = 0.0f;
    bool Boss = false;
    std::uint64_t Seed = 1;
    bool Video = true;  // a rewarded video is ready (booster carriers may appear)
};

// Registers "chunk".
void AddChunkCommand(CLI::App& tools, int& exitCode);

// The plan as the game would build it away from the level's start chunk; `land` decides IsLand (null:
// sea everywhere).
ChunkPlan PlanChunk(const ChunkCommandOptions& options, const GlobeLand* land);
nlohmann::ordered_json ChunkPlanToJson(const ChunkCommandOptions& options, const ChunkPlan& plan);

// Prints the JSON; 0, or 2 with a message on `err` for a negative budget or mission.
int RunChunkCommand(const ChunkCommandOptions& options, const GlobeLand* land, std::ostream& out,
                    std::ostream& err);

}  // namespace shark
