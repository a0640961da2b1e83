/*
 * Lays out one map chunk as a list of placements, drawing from a generator seeded by the cell and
 * from a shared one. Land and landmark cells return early; other cells get floor pieces, centre
 * decor, hunters and creatures, then the rare sharks. Both generators are consumed in statement
 * order, so moving, adding or dropping a draw changes what comes after it.
 */
#include "world/ChunkPlan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Random.h"
#include "world/ChunkRandom.h"

namespace shark {

namespace {

struct Band {
    int From;
    int To;  // excluded
};

bool InAny(int value, const Band* bands, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (value >= bands[i].From && value < bands[i].To) return true;
    return false;
}

// Hunter positions get a stream of their own (see the header); any fixed odd constant will do.
constexpr std::uint32_t HunterStreamSalt = 0x9E3779B9u;

// A row is placed when a roll of 0 to 99 reaches PlacedAtRoll, so 51 means 49 chances in 100 and
// 81 means 19.
struct CreatureRow {
    const char* Template;
    int FromMission;
    int PlacedAtRoll;
    bool DrawsScale;  // else one variant draw, and the template's scale stays
};

// Row order is draw order, and PlaceCreatures also matches some templates by name, so renaming or
// moving a row changes the layout or the budget.
constexpr std::array<CreatureRow, 7> Creatures{{
    {"Prefab/Stingray", 6, 51, true},
    {"Prefab/Turtle", 16, 51, false},
    {"Prefab/Squid", 26, 51, false},
    {"Prefab/Orca", 36, 71, true},
    {"Prefab/Whale", 46, 81, true},
    {"Prefab/Buterfly", 56, 81, true},
    {"Prefab/Jelly", 0, 61, true},
}};

// Takes three draws, scale, dx and dz, after those the caller made for the position and the piece.
void PlaceFloorPiece(ChunkPlan& plan, ChunkRandom& rand, ChunkPlacementKind kind, std::string path, float x,
                     float z) {
    ChunkPlacement p;
    p.Kind = kind;
    p.Template = std::move(path);
    p.Position = {x, ChunkFloorY, z};
    p.Static = true;
    p.MultipliesScale = true;
    p.ScaleFactor = rand.NextFloat(0.8f, 1.0f);
    p.Turns = true;
    const float dx = rand.NextFloat(-2.0f, 2.0f);
    const float dz = rand.NextFloat(-2.0f, 2.0f);
    p.Turn = {dx, dz};
    plan.Objects.push_back(std::move(p));
}

void PlaceCreatures(ChunkPlan& plan, ChunkRandom& rand, const ChunkPlanInput& in) {
    // Limits how many kinds share a chunk. Stingray, Turtle, Squid and Orca bring it from 5 to 1,
    // a Whale then makes it 0 and the loop ends before Buterfly and Jelly are rolled.
    int budget = 5;
    for (std::size_t row = 0; row < Creatures.size(); ++row) {
        const CreatureRow& c = Creatures[row];
        // A row the mission has not reached draws nothing, so the same cell can get other
        // creatures as the mission rises.
        if (in.Mission < c.FromMission) continue;
        if (rand.NextInt(0, 100) < c.PlacedAtRoll) continue;
        ChunkPlacement p;
        p.Kind = ChunkPlacementKind::Creature;
        p.Position = GetRandomInCircle(rand, in.GenSize);
        if (c.DrawsScale) {
            p.Template = c.Template;
            p.SetsScale = true;
            p.ScaleFactor = rand.NextFloat(0.9f, 2.0f);
            p.Wanders = true;
        } else {
            // The variant draw has a single possible value; it is kept for the sake of the draw order.
            p.Template = std::string(c.Template) + std::to_string(rand.NextInt(0, 1));
        }
        plan.Objects.push_back(std::move(p));
        const std::string_view name = c.Template;
        if (name == "Prefab/Stingray") {
            budget = 4;
        } else if (name == "Prefab/Buterfly") {
            // Only Jelly follows, so the budget is tested but not lowered: at 1 this piece takes
            // the last place and Jelly is skipped.
            if (budget - 1 < 1) break;
        } else if (name != "Prefab/Jelly") {
            budget -= 1;
            if (name == "Prefab/Whale" && budget < 1) break;
        }
    }
}

ChunkPlacement SmallShark(ChunkPlacementKind kind, glm::vec3 position, std::string skin) {
    ChunkPlacement p;
    p.Kind = kind;
    p.Template = "Prefab/Hunter";
    p.Position = position;
    p.HunterType = 0;
    p.Skin = std::move(skin);
    return p;
}

}  // namespace

const char* ToString(ChunkPlacementKind kind) {
    switch (kind) {
        case ChunkPlacementKind::Landmark:
            return "landmark";
        case ChunkPlacementKind::FloorE:
            return "floorE";
        case ChunkPlacementKind::FloorG:
            return "floorG";
        case ChunkPlacementKind::Decor:
            return "decor";
        case ChunkPlacementKind::Creature:
            return "creature";
        case ChunkPlacementKind::Hunter:
            return "hunter";
        case ChunkPlacementKind::SilverShark:
            return "silver";
        case ChunkPlacementKind::BoosterCarrier:
            return "booster";
    }
    // Reached only by a value outside the enum; without a default case the compiler can warn when
    // a new kind is not named above.
    return "?";
}

bool IsOpenOcean(int latitude, int longitude) {
    // {331, 340} repeats {-29, -20} and {421, 470} repeats {61, 110}, each shifted by 360, so
    // longitudes -25 and 335 both match.
    static constexpr Band Tropics[] = {{-179, -110}, {-29, -20}, {181, 270}, {331, 340}};
    static constexpr Band South[] = {{61, 110}, {421, 470}};
    if (latitude >= -34 && latitude < 34 && InAny(longitude, Tropics, std::size(Tropics))) return true;
    if (latitude >= -49 && latitude < -1 && InAny(longitude, South, std::size(South))) return true;
    return false;
}

glm::vec3 GetRandomInCircle(ChunkRandom& rand, float genSize) {
    const float d = rand.NextFloat(genSize / 2.0f, genSize);
    // Seven radians is more than a full turn (about 6.28), so the whole ring is reached and
    // roughly the first 0.72 radians come up twice as often.
    const float a = rand.NextFloat(0.0f, 7.0f);
    return {std::sin(a) * d, 0.0f, std::cos(a) * d};
}

ChunkPlan MakeChunkPlan(const ChunkPlanInput& in, Rng& shared) {
    ChunkPlan plan;
    plan.IsLand = in.IsLand;
    ChunkRandom rand(in.Hash);
    // Land takes no draw from either source. Its theme 0 is its own, since sea cells draw 1 to 6.
    if (in.IsLand) {
        plan.Theme = 0;
        return plan;
    }
    plan.Theme = rand.NextInt(1, 7);
    const bool open = IsOpenOcean(in.Latitude, in.Longitude);
    plan.OpenOcean = open;
    const float g = in.GenSize;

    std::vector<int> pieces;
    pieces.reserve(22);
    for (int i = 3; i <= 21; ++i) pieces.push_back(i);
    // The extra pieces go at the end, so indices 0 to 18 still mean E3 to E21; the index draw
    // below then covers 22 entries instead of 19.
    if (in.Latitude >= 21 && in.Latitude <= 39 && in.Longitude >= 1 && in.Longitude <= 49)
        pieces.insert(pieces.end(), {0, 1, 2});

    if (in.Latitude >= 21 && in.Latitude <= 39) {
        // A landmark returns before any shared draw, so it holds no sharks and leaves the shared
        // source untouched.
        if (const Landmark* landmark = LandmarkAt(in.Latitude, in.Longitude, in.LandAt)) {
            ChunkPlacement p;
            p.Kind = ChunkPlacementKind::Landmark;
            p.Template = landmark->Template;
            plan.Objects.push_back(std::move(p));
            return plan;
        }
    }

    const int eCount = open ? rand.NextInt(0, 10) : rand.NextInt(10, 30);
    for (int n = 0; n < eCount; ++n) {
        // Coordinates are drawn into locals because C++ leaves the evaluation order of function
        // arguments open, and the layout depends on x coming before z.
        const float x = rand.NextFloat(-g, g);
        const float z = rand.NextFloat(-g, g);
        const int i = rand.NextInt(0, static_cast<int>(pieces.size()));
        PlaceFloorPiece(plan, rand, ChunkPlacementKind::FloorE, "Prefab/Env/E" + std::to_string(pieces[i]), x,
                        z);
    }

    int gCount = rand.NextInt(0, 6);
    // Gives 6 to 11 reefs instead of 0 to 5.
    if (!open || in.BossLevel) gCount += 6;
    float budget = in.MaxFishes;
    for (int n = 0; n < gCount; ++n) {
        rand.NextUInt();  // drawn and dropped: part of the layout every player has seen
        const float x = rand.NextFloat(-0.8f * g, 0.8f * g);
        const float z = rand.NextFloat(-0.8f * g, 0.8f * g);
        const int k = rand.NextInt(0, 5);
        PlaceFloorPiece(plan, rand, ChunkPlacementKind::FloorG, "Prefab/Env/G" + std::to_string(k), x, z);
        // Once the budget is spent, the fish draw is skipped too, so MaxFishes also shifts later
        // pieces.
        if (budget > 0.0f) {
            ChunkPlacement& piece = plan.Objects.back();
            // With a budget of 1000 the draw is 0 to 499, and 400 fish leave 800. Below 600 the
            // limit stays at 300, so a budget of 100 can go negative, which ends the spawn points.
            const int most = std::max(static_cast<int>(std::ceil(budget * 0.5f)), 300);
            const int fish = rand.NextInt(0, most);
            piece.HasSpawn = true;
            piece.SpawnFish = fish;
            budget -= static_cast<float>(fish) * 0.5f;
        }
    }

    ChunkPlacement centre;
    centre.Kind = ChunkPlacementKind::Decor;
    centre.Template = "Prefab/Env/P0";
    plan.Objects.push_back(centre);
    centre.Template = rand.NextInt(0, 100) >= 51 ? "Prefab/Env/P1" : "Prefab/Env/P2";
    plan.Objects.push_back(centre);

    if (!in.BossLevel) {
        const int count = open ? shared.Range(0, 2) : shared.Range(0, in.Hunters);
        // The open-ocean count ignores Hunters, so this test keeps hunters out when the input
        // allows none.
        if (in.Hunters >= 1) {
            // Drawn once, so all hunters of a chunk share a type.
            const int type = shared.Range(0, 6);
            ChunkRandom hunterRand(in.Hash ^ HunterStreamSalt);
            for (int n = 0; n < count; ++n) {
                ChunkPlacement p;
                p.Kind = ChunkPlacementKind::Hunter;
                p.Template = "Prefab/Hunter";
                p.Position = GetRandomInCircle(hunterRand, g);
                p.HunterType = type;
                plan.Sharks.push_back(std::move(p));
            }
        }
        PlaceCreatures(plan, rand, in);
    }

    // The roll comes before the mission test, so the shared source advances here even in early
    // missions. The position uses the seeded source only after Objects is complete, so this chance
    // cannot move them.
    if (shared.Range(0, 100) >= 96 && in.Mission >= 11)
        plan.Sharks.push_back(
            SmallShark(ChunkPlacementKind::SilverShark, GetRandomInCircle(rand, g), "silver"));

    // Here the roll comes last, so it is taken only when the other conditions hold; 61 to 99
    // passes, 39 in 100.
    if (!in.BossLevel && in.Mission >= 3 && in.RewardedAdReady && shared.Range(0, 100) >= 61) {
        ChunkPlacement p = SmallShark(ChunkPlacementKind::BoosterCarrier, GetRandomInCircle(rand, g), "");
        const int k = shared.Range(0, 100);
        // Of 100 values, 0 to 32 give Coins, 67 to 99 Fat and the 34 between them Stop.
        if (k <= 32) {
            p.Booster = GameBoosterType::Coins;
            p.Skin = "bonus_coins";
        } else if (k >= 67) {
            p.Booster = GameBoosterType::Fat;
            p.Skin = "bonus_fat";
        } else {
            p.Booster = GameBoosterType::Stop;
            p.Skin = "bonus_stop";
        }
        plan.Sharks.push_back(std::move(p));
    }
    return plan;
}

}  // namespace shark
