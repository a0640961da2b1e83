/*
 * Turns fish type numbers into schools of entities in the fish world, and asks the world's systems
 * to take them out again. A fixed table describes each type; CreateFish reads a row, registers its
 * animation with the atlas, creates the entities in one go and then writes every fish's own data.
 * SpawnSchool, CreateRandomFish and Spawn only decide types, counts and places, and all of them go
 * through CreateFish. The atlas must hold the artwork before a batch is asked for, since a batch
 * without its sprite is dropped.
 */
#include "fishes/GameFishes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "core/FishTypes.h"
#include "core/GameColors.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/Rounding.h"
#include "fishes/FishRows.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/World.h"
#include "render/Atlas.h"
#include "render/SpriteSheetAnimation_Data.h"
#include "render/Sprite_Data.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/BoidSystem.h"
#include "schools/FishWorld.h"
#include "schools/OnRequestSystem.h"
#include "schools/RemoveAllBoidsSystem.h"
#include "schools/RemoveGroupSystem.h"

namespace shark {

namespace {

// Both ends are included: ("simple", 0, 7) gives the eight names simple_0 to simple_7. Reversing
// changes only the playing order.
std::vector<std::string> Frames(const char* prefix, int first, int last, bool reverse = false) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(Str(prefix, "_", i));
    if (reverse) std::reverse(names.begin(), names.end());
    return names;
}

using FishKind = GameFishes::FishKind;

// Built on the first call and kept for the whole run, so references to its rows stay valid. The
// index is the type number, which makes the order of the rows part of the game's rules.
const std::array<FishKind, 12>& Catalogue() {
    static const std::array<FishKind, 12> table = [] {
        // Types 0, 1 and 5 share this row; type 5 differs only in the colours and start places
        // that CreateFish gives it.
        const FishKind plain{"fish", Frames("simple", 0, 7), 5.0f, 1.0f, 0.42f, std::nullopt, false};
        std::array<FishKind, 12> t;
        t[0] = plain;
        t[1] = plain;
        // Drawn so that playing them from the last to the first swims forward.
        t[2] = {"marlin", Frames("marlin", 0, 7, true), 8.0f, 1.6f, 0.75f, std::nullopt, false};
        // A fixed colour keeps this type recognisable under every theme; rows without one take the
        // theme's colour.
        t[3] = {"fish", Frames("simple", 0, 7),
                6.0f,   1.3f,
                0.3f,   glm::vec4(0.98039216f, 0.654902f, 0.10196078f, 1.0f),
                false};
        t[4] = {"fish", Frames("simple", 0, 7),
                6.0f,   1.4f,
                0.3f,   glm::vec4(0.49411765f, 0.7019608f, 0.8509804f, 1.0f),
                false};
        t[5] = plain;
        t[6] = {"bob", Frames("bob", 0, 9), 8.0f, 2.0f, 0.4f, std::nullopt, false};
        t[7] = {"m", Frames("m", 0, 18), 7.0f, 1.6f, 0.42f, std::nullopt, false};
        t[8] = {"eel", Frames("eel", 0, 13), 13.0f, 0.8f, 0.5f, std::nullopt, false};
        t[9] = {"round", {"r_0"}, 5.0f, 0.3f, 0.5f, std::nullopt, true};
        // The stroke ends on the middle frame again, the way the artwork was timed.
        std::vector<std::string> crescent = Frames("c", 0, 6);
        // Eight frames now share the 0.4 second cycle, so each one shows for 0.05 seconds.
        crescent.push_back("c_3");
        t[10] = {"cert", crescent, 4.0f, 0.8f, 0.4f, std::nullopt, false};
        t[11] = {"flounder", Frames("flo", 0, 7), 6.0f, 1.3f, 0.4f, std::nullopt, false};
        return t;
    }();
    return table;
}

// Uniform in [lo, hi): the catalogue's ranges exclude their upper ends, the engine's float range does not.
using FishRows::Uniform;

// The added one makes the upper end reachable: RandomCount(0, 29) asks for the range 0 to 30 and
// can give 30 different values.
int RandomCount(int lo, int hiInclusive) {
    return Random::Range(lo, hiInclusive + 1);
}

}  // namespace

const GameFishes::FishKind& GameFishes::Kind(int type) {
    const auto& table = Catalogue();
    if (type < 0 || type >= static_cast<int>(table.size())) return table[1];
    return table[static_cast<std::size_t>(type)];
}

void GameFishes::CreateFish(int Type, int Count, int group, float centerX, float centerZ, float centerArea,
                            float areaSize) {
    // Callers rely on this: random batches may come out as 0, and Spawn passes a negative count
    // when the tank is already over its size.
    if (Count <= 0) return;
    if (Count > MaxFishesPerCall) {
        Log::Warning(Str("[fishes] too much fishes:", Type, "/", Count));
        return;
    }
    // One draw from the shared generator seeds the batch; everything after it comes from this
    // local generator, so the order of the draws below decides how a given seed looks.
    Rng rng(static_cast<std::uint64_t>(Random::Range(0, 2147483647)));

    const FishKind& kind = Kind(Type);
    // With the switch on, a type 3 fish swims at 1.3 x 0.7 = 0.91.
    const float speed = kind.Speed * (GameConfig::ABSpeedReduce() ? SpeedReduceFactor : 1.0f);

    Atlas& atlas = Atlas::Instance();
    // Registration comes first because the lookups below go by the animation's name. The atlas
    // wants seconds per frame: 0.42 for eight frames is 0.0525.
    atlas.AddAnimation(kind.Animation, kind.Frames, kind.Cycle / static_cast<float>(kind.Frames.size()));
    const SpriteSheetAnimation_Data record = atlas.GetSpriteSheetAnimationData(kind.Animation, 0);
    const std::optional<Atlas::SpriteData> sprite = atlas.GetSpriteData(kind.Frames.front());
    const AnimationData* animation = atlas.GetAnimation(kind.Animation);
    // Leaving here, before any entity exists, avoids fish that have no sprite or animation to
    // show.
    if (!sprite || !animation) return;

    const glm::vec4 color = kind.FixedColor ? *kind.FixedColor : GameColors::GetFishColor(Type);
    // One pulse per batch, so a puffer school breathes together.
    float scaleAnim = 0.0f, scaleBase = 0.0f, scaleSpeed = 0.0f;
    if (kind.Pulses) {
        scaleAnim = 1.0f;
        // The same span as a size 5 sprite times the per-fish factor: 5 x 0.75 = 3.75 up to 5 x
        // 1.5 = 7.5.
        scaleBase = Uniform(rng, 3.75f, 7.5f);
        scaleSpeed = Uniform(rng, 0.8f, 1.4f);
    }

    World& world = FishWorld::Get();
    if (!world.CheckStructuralChange()) return;

    // Speed and home belong to the batch, not to the single fish: every entity made from the
    // prototype below carries this same group value.
    const BoidGroup school{group, Type, speed, centerX, centerZ, centerArea};
    const EntityPrototype prototype = FishRows::Prototype(FishRows::FrameTableOf(*animation), &school);
    std::vector<Entity> entities;
    entities.reserve(static_cast<std::size_t>(Count));
    world.CreateEntities(prototype, Count, &entities);

    // Drawn for every type but used only by the random colour type, whose whole batch starts from
    // this one point.
    const glm::vec2 batchOffset{Uniform(rng, -areaSize, areaSize), Uniform(rng, -areaSize, areaSize)};
    for (const Entity entity : entities) {
        glm::vec2 offset = batchOffset;
        glm::vec4 fishColor = color;
        // Each fish gets its own colour here and keeps the shared offset; the other types share
        // the colour and get their own offset.
        if (Type == FishType::RandomColor) {
            fishColor = {Uniform(rng, 0.0f, 1.0f), Uniform(rng, 0.0f, 1.0f), Uniform(rng, 0.0f, 1.0f), 0.9f};
        } else {
            offset = {Uniform(rng, -areaSize, areaSize), Uniform(rng, -areaSize, areaSize)};
        }

        Sprite_Data data;
        data.uv = sprite->Uv;
        data.offsetX = -9.0f;
        data.offsetY = 14.0f;
        data.offsetZ = 0.0f;
        data.material = sprite->Material;
        data.color = fishColor;
        data.scale = glm::vec3(kind.Size * Uniform(rng, 0.75f, 1.5f));
        data.scaleAnim = scaleAnim;
        data.scaleBase = scaleBase;
        data.scaleSpeed = scaleSpeed;

        // Fish start in the y = 0 plane, so the y of the two-part offset runs along world z.
        const glm::vec3 position{centerX + offset.x, 0.0f, centerZ + offset.y};
        const glm::quat rotation = rng.Rotation();
        const glm::vec3 axisScale{Uniform(rng, 0.0f, 10.0f), Uniform(rng, 0.0f, 10.0f),
                                  Uniform(rng, 0.0f, 10.0f)};
        const glm::mat4 matrix = FishRows::SpawnMatrix(position, rotation, axisScale);

        // A copy per fish, so that each can start on its own random frame and the school does not
        // beat in step.
        SpriteSheetAnimation_Data anim = record;
        anim.currentFrame = rng.Range(0, 5);
        FishRows::Write(world, entity, data, matrix, anim);
    }
}

// For callers that need the count but not whether the school was a rare one.
int GameFishes::SpawnAt(float centerX, float centerZ, float area, int group, int maxFishes, bool& hasTarget) {
    return SpawnSchool(centerX, centerZ, area, group, maxFishes, hasTarget).Fishes;
}

GameFishes::School GameFishes::SpawnSchool(float centerX, float centerZ, float area, int group, int maxFishes,
                                           bool& hasTarget) {
    // No plain fish asked for means no school here: the extras and the rare schools ride on a real
    // school and would otherwise go free to whoever passes, in a group no spawn point counts.
    if (maxFishes <= 0) return {};
    const int m = GameOptions::Mission();
    const int target = GameOptions::LevelTargetGroup;
    // Of 30 equally likely rolls, 29 gives type 3, 27 and 28 give type 4, 26 gives type 6 and the
    // other 26 give the usual mix. The first mission is fixed at 0 and so never meets a rare
    // school.
    const int roll = GameOptions::FirstMission() ? 0 : RandomCount(0, 29);

    if (roll == 29) {
        Log::Warning(Str("[fishes] !!!!! Gold Spawn:", centerX, "x", centerZ));
        const int n = RandomCount(10, 29);
        CreateFish(3, n, group, centerX, centerZ, area, DefaultAreaSize);
        if (target == 3) hasTarget = true;
        return {n, true};
    }
    if (roll >= 27) {
        Log::Warning(Str("[fishes] !!!!! Siler Spawn:", centerX, "x", centerZ));
        const int n = RandomCount(50, 99);
        CreateFish(4, n, group, centerX, centerZ, area, DefaultAreaSize);
        if (target == 4) hasTarget = true;
        return {n, true};
    }
    if (roll == 26) {
        Log::Warning(Str("[fishes] Massive Spawn:", centerX, "x", centerZ));
        const int n = RandomCount(200, 399);
        CreateFish(6, n, group, centerX, centerZ, area, DefaultAreaSize);
        if (target == 6) hasTarget = true;
        return {n, true};
    }

    // The plain fish use a home area factor of 1, while the extras and rare schools use the
    // caller's area.
    CreateFish(1, maxFishes, group, centerX, centerZ, 1.0f, DefaultAreaSize);
    // The first mission index gets plain fish only, and hasTarget stays as the caller passed it.
    if (m == 0) return {maxFishes, false};

    int total = maxFishes;
    // Adds one kind of extra fish and keeps the total and hasTarget in step with it. An earlier
    // true survives a batch of 0.
    const auto batch = [&](int type, int n) {
        CreateFish(type, n, group, centerX, centerZ, area, DefaultAreaSize);
        hasTarget = hasTarget || n > 0;
        total += n;
    };

    // Mission index 1 gets exactly four, so the kind is sure to appear when it is introduced;
    // later the number varies from 0 to 4. Type 4 does the same with three at index 3.
    batch(3, m == 1 ? 4 : RandomCount(0, 4));
    if (m >= 2) {
        // Four rolls in a hundred (96 to 99) add 20 random colour fish around the origin. They go
        // into group 1 and not into the total, as they belong to no spawn point.
        if (RandomCount(0, 99) >= 96) CreateFish(5, 20, 1, 0.0f, 0.0f, 1.0f, DefaultAreaSize);
        batch(11, RandomCount(0, 7));
        if (target == 11) hasTarget = true;
    }
    if (m >= 3) {
        batch(4, m == 3 ? 3 : RandomCount(0, 3));
        if (target == 4) hasTarget = true;
    }
    if (m >= 4) {
        batch(9, RandomCount(0, 7));
        if (target == 9) hasTarget = true;
    }
    if (m >= 6) {
        batch(10, RandomCount(0, 7));
        if (target == 10) hasTarget = true;
    }
    if (m <= 6) return {total, false};
    // From mission index 7 on, every extra kind can appear: a request for 300 plain fish then
    // returns between 300 and 349.
    for (int type : {6, 7, 8}) batch(type, RandomCount(0, 7));
    return {total, false};
}

int GameFishes::CreateRandomFish(bool& hasTarget, int Type, int From, int To, int group, float centerX,
                                 float centerZ, float centerArea) {
    // To itself is never drawn, unlike the upper end of RandomCount.
    const int n = Random::Range(From, To);
    CreateFish(Type, n, group, centerX, centerZ, centerArea, DefaultAreaSize);
    hasTarget = hasTarget || n > 0;
    return n;
}

void GameFishes::Spawn() {
    const int tank = GameOptions::UFishInTank(GameOptions::UFishLevel());
    const int alive = BoidSystem::NrOfBoidsAlive;
    // A tank of 1000 gives k = 10, so g and p each fall between 0 and 9; for larger tanks both are
    // capped at 10.
    const int k = RoundToInt(static_cast<double>(tank) / 100.0);
    const int g = std::min(Random::Range(0, k), 10);
    const int p = std::min(Random::Range(0, k), 10);
    // The special fish take places from the plain ones: a tank of 1000 with 400 alive, g = 6 and p
    // = 3 leaves 591 plain fish to add.
    const int plain = tank - alive - g - p;
    Log::Info(Str("[fishes] Fishes:", plain, "/", tank, " current: ", alive));

    const auto tankBatch = [](int type, int n) { CreateFish(type, n, 1, 0.0f, 0.0f, 1.0f, DefaultAreaSize); };
    tankBatch(1, plain);
    tankBatch(3, g);
    tankBatch(4, p);
    const int m = GameOptions::Mission();
    // These come on top of the tank size, as plain was worked out without them: 22 more above
    // index 8, 10 more at 7 and 8.
    if (m > 8) {
        tankBatch(6, 10);
        tankBatch(7, 10);
        tankBatch(8, 2);
    } else if (m == 7 || m == 8) {
        tankBatch(7, 10);
    }
}

void GameFishes::RemoveAll() {
    RunOnRequest<RemoveAllBoidsSystem>(FishWorld::Simulation());
}

void GameFishes::RemoveByGroup(int group) {
    OnRequestSystem<RemoveGroupSystem>(FishWorld::Simulation()).RemoveGroup(group);
}

void GameFishes::RemoveByGroups(std::span<const int> groups) {
    // With no groups named, no request reaches the removal system.
    if (groups.empty()) return;
    OnRequestSystem<RemoveGroupSystem>(FishWorld::Simulation()).RemoveGroups(groups);
}

}  // namespace shark
