/*
 * Turns the options of one command-line call into a chunk plan and writes that plan as indented
 * JSON. AddChunkCommand binds the options; once they are parsed, its callback loads the coastlines
 * and hands over to RunChunkCommand, which checks the values, plans the chunk with PlanChunk and
 * prints what ChunkPlanToJson makes of it. The result leaves through the caller's exit code: 1
 * when the coastlines cannot be read, 2 for a rejected value, 0 after printing.
 */
#include "ChunkCommand.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/Random.h"
#include "world/GameMap.h"
#include "world/GlobeLand.h"

namespace shark {

namespace {

// The optional keys appear only when the placement's flag is set, so a missing "fish" or "turn"
// means it does not apply, not zero.
nlohmann::ordered_json PlacementJson(const ChunkPlacement& p) {
    nlohmann::ordered_json j = {
        {"kind", ToString(p.Kind)}, {"template", p.Template}, {"x", p.Position.x},
        {"z", p.Position.z},        {"scale", p.ScaleFactor},
    };
    if (p.Turns) j["turn"] = {p.Turn.x, p.Turn.y};
    if (p.HasSpawn) j["fish"] = p.SpawnFish;
    if (p.Wanders) j["wanders"] = true;
    switch (p.Kind) {
        case ChunkPlacementKind::Hunter:
            j["type"] = p.HunterType;
            break;
        // Both kinds carry their type in HunterType, the same field the hunters use.
        case ChunkPlacementKind::SilverShark:
        case ChunkPlacementKind::BoosterCarrier:
            j["type"] = p.HunterType;
            j["skin"] = p.Skin;
            if (p.Booster != GameBoosterType::None) j["booster"] = std::string(BoosterName(p.Booster));
            break;
        default:
            break;
    }
    return j;
}

}  // namespace

ChunkPlan PlanChunk(const ChunkCommandOptions& o, const GlobeLand* land) {
    ChunkPlanInput in;
    in.Latitude = o.Latitude;
    in.Longitude = o.Longitude;
    in.IsLand = land && land->InsideLand(static_cast<float>(o.Latitude), static_cast<float>(o.Longitude));
    // Without land the function stays unset. The lambda holds the bare pointer, so the land must
    // outlive the planning.
    if (land)
        in.LandAt = [land](int lat, int lon) {
            return land->InsideLand(static_cast<float>(lat), static_cast<float>(lon));
        };
    in.Hash = GameMap::ChunkHash(o.Latitude, o.Longitude);
    in.Hunters = GameMap::HunterLimit(o.Mission, false);
    in.MaxFishes = o.Budget;
    in.GenSize = GameMap::ChunkSize / 3.0f;
    in.Mission = o.Mission;
    in.BossLevel = o.Boss;
    in.RewardedAdReady = o.Video;
    // Seeded afresh on each call, so the same seed starts the same sequence of draws.
    Rng shared(o.Seed);
    return MakeChunkPlan(in, shared);
}

// The hash is worked out again from the options, so pass the ones the plan was made with.
nlohmann::ordered_json ChunkPlanToJson(const ChunkCommandOptions& o, const ChunkPlan& plan) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const ChunkPlacement& p : plan.Objects) objects.push_back(PlacementJson(p));
    nlohmann::ordered_json sharks = nlohmann::ordered_json::array();
    for (const ChunkPlacement& p : plan.Sharks) sharks.push_back(PlacementJson(p));
    return {
        {"latitude", o.Latitude},
        {"longitude", o.Longitude},
        {"hash", GameMap::ChunkHash(o.Latitude, o.Longitude)},
        {"mission", o.Mission},
        {"budget", o.Budget},
        {"boss", o.Boss},
        {"theme", plan.Theme},
        {"isLand", plan.IsLand},
        {"openOcean", plan.OpenOcean},
        {"objects", objects},
        {"sharks", sharks},
    };
}

int RunChunkCommand(const ChunkCommandOptions& o, const GlobeLand* land, std::ostream& out,
                    std::ostream& err) {
    // Checked before anything is printed, so a rejected call leaves `out` empty. Zero passes for
    // both.
    if (o.Mission < 0 || o.Budget < 0.0f) {
        err << "chunk: --mission and --budget must not be negative\n";
        return 2;
    }
    // Longitudes wrap (any number of turns is the same meridian); a latitude past a pole is no cell.
    if (o.Latitude < -90 || o.Latitude > 90) {
        err << "chunk: --lat " << o.Latitude << " is not a latitude (-90 to 90 degrees)\n";
        return 2;
    }
    out << ChunkPlanToJson(o, PlanChunk(o, land)).dump(2) << "\n";
    return 0;
}

void AddChunkCommand(CLI::App& tools, int& exitCode) {
    auto* cmd =
        tools.add_subcommand("chunk", "Print the map chunk the game generates at a geographic cell, as JSON");
    // Parsing fills these fields after this function has returned; the callback's copy of the
    // pointer keeps them alive until then.
    auto o = std::make_shared<ChunkCommandOptions>();
    cmd->add_option("--lat", o->Latitude, "Latitude of the cell, whole degrees")->required();
    cmd->add_option("--lon", o->Longitude, "Longitude of the cell, whole degrees (any number of turns)")
        ->required();
    cmd->add_option("--mission", o->Mission, "Mission number, 0-based")->required();
    cmd->add_option("--budget", o->Budget, "Fish budget of the chunk")->required();
    cmd->add_flag("--boss", o->Boss, "A boss level");
    cmd->add_option("--seed", o->Seed, "Seed of the shared source for hunters and rare sharks")
        ->capture_default_str();
    auto noVideo = std::make_shared<bool>(false);
    cmd->add_flag("--no-video", *noVideo, "No rewarded video is ready (no booster carrier)");
    cmd->callback([o, noVideo, &exitCode] {
        // The flag is the negative of the option, and its value is known only after parsing.
        o->Video = !*noVideo;
        const auto land = GlobeLand::Load("geo/land");
        if (!land) {
            std::cerr << "chunk: the coastlines (resources/geo/land.json) could not be read\n";
            exitCode = 1;
            return;
        }
        exitCode = RunChunkCommand(*o, land.get(), std::cout, std::cerr);
    });
}

}  // namespace shark
