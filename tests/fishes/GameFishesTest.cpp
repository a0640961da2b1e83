/*
 * Creates fish, spawn mixes and decor sprites, then reads the ECS world back to check what reached
 * it. AllFish copies each schooling entity into a plain Fish value, and CountByType and the spawn
 * helper reduce those values to counts per type. The world keeps whatever earlier calls made, so
 * tests that loop over cases reset it first. Amounts, sizes and places are random, so the checks
 * use ranges, exact sums, or enough repeated calls for a rare roll to come up. Removing all fish
 * is a deferred step that shows only after the end-of-simulation command buffer is played back.
 */
#include "fishes/GameFishes.h"

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "core/GameColors.h"
#include "core/GameOptions.h"
#include "fishes/BoidEntities.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RemoteSwitches.h"
#include "platform/Resources.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/NonUniformScale.h"
#include "platform/ecs/Rotation.h"
#include "platform/ecs/Translation.h"
#include "platform/ecs/World.h"
#include "render/Atlas.h"
#include "render/SpriteFrameTables.h"
#include "render/SpriteFrames.h"
#include "render/SpritePose.h"
#include "render/SpriteSheetAnimation_Data.h"
#include "render/Sprite_Data.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/BoidLifetime.h"
#include "schools/BoidSystem.h"
#include "schools/FishWorld.h"

namespace shark {
namespace {

// One fish as the tests read it back from the world.
struct Fish {
    Entity Id;
    BoidGroup Group;
    Sprite_Data Sprite;
    SpriteSheetAnimation_Data Anim;
    LocalToWorld Transform;
    SpritePose Pose;
    bool OtherTransforms;  // a translation, rotation or per-axis scale beside the matrix
    // Atlas rectangles in playing order, copied out of the shared table. Stays empty for an entity
    // without SpriteFrames.
    std::vector<glm::vec4> Frames;
    int BoidValue;
    // Stays -1 when the entity has no SpriteFrames, so such fish would show up as a table of their
    // own.
    std::int32_t Table = -1;
};

// Fish are made with the committed Units atlas, so these tests also prove the sheet holds every frame
// the catalogue names.
class GameFishesTest : public testing::Test {
protected:
    // Set again before each test because one test points the root at a sheet without fish frames.
    void SetUp() override { Resources::SetRoot(SHARK_RESOURCES); }

    static std::vector<Fish> AllFish() {
        World& world = FishWorld::Get();
        std::vector<Entity> ids;
        // Selecting on BoidGroup keeps decor sprites out of the result, since they carry no group.
        world.Query().Read<BoidGroup>().Build().ToEntityArray(ids);
        std::vector<Fish> out;
        for (Entity e : ids) {
            // The initialisers are positional, so they must follow the field order of Fish. Frames
            // starts empty and is filled below; Table keeps its default until a table is found.
            Fish f{e,
                   world.GetComponent<BoidGroup>(e),
                   world.GetComponent<Sprite_Data>(e),
                   world.GetComponent<SpriteSheetAnimation_Data>(e),
                   world.GetComponent<LocalToWorld>(e),
                   world.GetComponent<SpritePose>(e),
                   world.HasComponent<Translation>(e) || world.HasComponent<Rotation>(e) ||
                       world.HasComponent<NonUniformScale>(e),
                   {},
                   world.GetSharedComponent<Boid>(e).test};
            if (const SpriteFrames* table = world.ComponentPtr<SpriteFrames>(e)) {
                f.Table = table->Table;
                for (const UvBuffer& uv : SpriteFrameTables::Frames(table->Table)) {
                    f.Frames.push_back(uv);
                }
            }
            out.push_back(f);
        }
        return out;
    }

    // Fish per type in one group.
    static std::map<int, int> CountByType(int group) {
        std::map<int, int> counts;
        for (const Fish& f : AllFish()) {
            if (f.Group.group == group) {
                // A type gets a key only when a fish of it is met, so comparing the whole map with
                // an expected one also proves that no other type is in the group.
                ++counts[f.Group.type];
            }
        }
        return counts;
    }

    static int Sum(const std::map<int, int>& counts) {
        int total = 0;
        for (const auto& [type, n] : counts) {
            total += n;
        }
        return total;
    }
    // Looks the type up without operator[], which would not compile on a const map. An absent type
    // counts as zero.
    static int Of(const std::map<int, int>& counts, int type) {
        const auto it = counts.find(type);
        return it == counts.end() ? 0 : it->second;
    }

    static void PlayBackEndOfSimulation() {
        // Runs the one system by hand instead of a whole simulation phase, so nothing steers or
        // ages the fish between a removal and the check.
        FishWorld::Simulation().GetSystem<EndSimulationEntityCommandBufferSystem>()->OnUpdate();
    }
};

TEST_F(GameFishesTest, FishOfOneLookShareOneFrameTable) {
    // Plain fish (type 1) twice and marlins (type 2) once: two tables, whatever the batch.
    GameFishes::CreateFish(1, 30, 1, 0.0f, 0.0f, 1.0f, 30.0f);
    GameFishes::CreateFish(2, 10, 1, 0.0f, 0.0f, 1.0f, 30.0f);
    GameFishes::CreateFish(1, 20, 2, 0.0f, 0.0f, 1.0f, 30.0f);
    std::map<int, std::set<std::int32_t>> tablesOfType;
    for (const Fish& f : AllFish()) tablesOfType[f.Group.type].insert(f.Table);
    // If no fish of a type had been made, operator[] would add an empty set here and the size
    // check would stop the test before begin() is dereferenced.
    ASSERT_EQ(tablesOfType[1].size(), 1u);
    ASSERT_EQ(tablesOfType[2].size(), 1u);
    EXPECT_NE(*tablesOfType[1].begin(), *tablesOfType[2].begin());
    // Three batches but two looks: a table made per batch would give three.
    EXPECT_EQ(SpriteFrameTables::Count(), 2);
    EXPECT_EQ(SpriteFrameTables::Frames(*tablesOfType[2].begin()).size(), 8u);
}

// The cap refuses a batch and does not trim it: 5000 makes 5000 fish, 5001 makes none and logs a
// warning. Zero and negative counts make none either, but without a warning.
TEST_F(GameFishesTest, ABatchIsCappedAtFiveThousand) {
    const struct {
        int count;
        int made;
        bool warned;
    } cases[] = {{5000, 5000, false}, {5001, 0, true}, {0, 0, false}, {-4, 0, false}, {1, 1, false}};
    for (const auto& c : cases) {
        FishWorld::Reset();
        LogCapture log;
        GameFishes::CreateFish(1, c.count, 2, 0.0f, 0.0f, 1.0f, 80.0f);
        EXPECT_EQ(FishWorld::Get().EntityCount(), c.made) << c.count;
        // The warning names type and count, so the refused case must log "too much fishes:1/5001".
        EXPECT_EQ(log.Contains(Str("[fishes] too much fishes:1/", c.count)), c.warned) << c.count;
    }
}

// Type -1 stands for a number outside the catalogue: it gets size 5, speed 1 and the 0.42 s cycle,
// the same as type 0, yet keeps -1 as its group type. Type 5 is left out because its colours and
// start point follow other rules, checked in a test of their own.
TEST_F(GameFishesTest, EachTypeTakesItsRowOfTheCatalogue) {
    const struct {
        int type;
        float size;
        float speed;
        float cycle;
        int frames;
    } rows[] = {
        {0, 5, 1, 0.42f, 8},   {1, 5, 1, 0.42f, 8},    {2, 8, 1.6f, 0.75f, 8},  {3, 6, 1.3f, 0.3f, 8},
        {4, 6, 1.4f, 0.3f, 8}, {6, 8, 2, 0.4f, 10},    {7, 7, 1.6f, 0.42f, 19}, {8, 13, 0.8f, 0.5f, 14},
        {9, 5, 0.3f, 0.5f, 1}, {10, 4, 0.8f, 0.4f, 8}, {11, 6, 1.3f, 0.4f, 8},  {12, 5, 1, 0.42f, 8},
        {-1, 5, 1, 0.42f, 8},
    };
    for (const auto& row : rows) {
        // Each type starts from a fresh atlas, so its own cycle sets the frame time.
        Atlas::Reset();
        FishWorld::Reset();
        // Forty fish in group 7 around (100, -50), with a centre area of 2 and a spawn reach of
        // 30. The two last numbers end up in different places: the area is stored in BoidGroup,
        // the reach only bounds the start positions.
        GameFishes::CreateFish(row.type, 40, 7, 100.0f, -50.0f, 2.0f, 30.0f);
        const std::vector<Fish> fish = AllFish();
        ASSERT_EQ(fish.size(), 40u) << row.type;
        const GameFishes::FishKind& kind = GameFishes::Kind(row.type);
        const glm::vec4 firstFrame = Atlas::Instance().GetUnitsUv(kind.Frames.front());
        // Gold and power fish have their colours spelled out here, while the other rows are
        // compared with GameColors. The gold red channel, for example, is 250 / 255 = 0.98039216.
        const glm::vec4 expectedColor = row.type == 3   ? glm::vec4(0.98039216f, 0.654902f, 0.10196078f, 1.0f)
                                        : row.type == 4 ? glm::vec4(0.49411765f, 0.7019608f, 0.8509804f, 1.0f)
                                                        : GameColors::GetFishColor(row.type);
        for (const Fish& f : fish) {
            EXPECT_EQ(f.BoidValue, 42);
            EXPECT_EQ(f.Group.group, 7);
            EXPECT_EQ(f.Group.type, row.type);
            EXPECT_FLOAT_EQ(f.Group.speed, row.speed) << row.type;
            EXPECT_EQ(f.Group.centerX, 100.0f);
            EXPECT_EQ(f.Group.centerZ, -50.0f);
            EXPECT_EQ(f.Group.centerArea, 2.0f);

            EXPECT_EQ(f.Sprite.uv, firstFrame) << row.type;
            EXPECT_EQ(f.Sprite.color, expectedColor) << row.type;
            EXPECT_EQ(f.Sprite.offsetX, -9.0f);
            EXPECT_EQ(f.Sprite.offsetY, 14.0f);
            EXPECT_EQ(f.Sprite.scale.x, f.Sprite.scale.y);
            EXPECT_EQ(f.Sprite.scale.x, f.Sprite.scale.z);
            // The scale is the row's size times a factor from 0.75 up to, but not including, 1.5.
            // Size 5 gives 3.75 to 7.5, size 13 gives 9.75 to 19.5. All three axes share the one
            // draw.
            EXPECT_GE(f.Sprite.scale.x, row.size * 0.75f) << row.type;
            EXPECT_LT(f.Sprite.scale.x, row.size * 1.5f) << row.type;
            EXPECT_EQ(f.Sprite.scaleAnim, row.type == 9 ? 1.0f : 0.0f) << row.type;

            EXPECT_EQ(f.Anim.repetition, RepetitionType::Loop);
            EXPECT_EQ(f.Anim.frameCount, row.frames) << row.type;
            // The cycle is the time for the whole animation, so more frames mean shorter ones:
            // type 8 shows each of its 14 frames for 0.5 / 14, about 0.036 s.
            EXPECT_FLOAT_EQ(f.Anim.frameTimerMax, row.cycle / row.frames) << row.type;
            EXPECT_GE(f.Anim.currentFrame, 0);
            EXPECT_LT(f.Anim.currentFrame, 5);
            // A fatal check, because the loop below uses the same index for the table and for the
            // catalogue's list of names.
            ASSERT_EQ(static_cast<int>(f.Frames.size()), row.frames) << row.type;
            for (std::size_t i = 0; i < f.Frames.size(); ++i) {
                const glm::vec4 expected = Atlas::Instance().GetUnitsUv(kind.Frames[i]);
                EXPECT_EQ(f.Frames[i], expected) << row.type << " frame " << i;
            }

            const glm::vec3 p = f.Transform.Position();
            EXPECT_EQ(p.y, 0.0f);
            // Centre plus or minus the reach: x runs from 100 - 30 to 100 + 30, and z from -50 -
            // 30 to -50 + 30. The upper ends are excluded.
            EXPECT_GE(p.x, 70.0f);
            EXPECT_LT(p.x, 130.0f);
            EXPECT_GE(p.z, -80.0f);
            EXPECT_LT(p.z, -20.0f);
            // The axes carry the random per-axis scale over a rotation, so their lengths are that scale.
            for (int axis = 0; axis < 3; ++axis) {
                const float length = glm::length(glm::vec3(f.Transform.Value[axis]));
                EXPECT_GE(length, 0.0f);
                // The small margin allows for rounding, since the length is worked out from a
                // column that was already multiplied by the rotation.
                EXPECT_LT(length, 10.0f + 1e-3f);
            }
            EXPECT_FALSE(f.OtherTransforms) << "the matrix is the only transform a fish carries";
            // The renderer draws fish from their pose: it starts in step with the matrix.
            const SpritePose expected = SpritePose::Of(f.Transform);
            // Compares bytes, which is stricter than comparing floats: even 0.0 and -0.0 would
            // differ. The pose therefore has to come from the same calculation on the same matrix.
            EXPECT_EQ(std::memcmp(&f.Pose, &expected, sizeof expected), 0) << row.type;
        }
    }
}

// The frame lists are not simply ascending. The marlin plays from marlin_7 down to marlin_0, and
// the crescent ends with c_6 followed by c_3, so sorting the names would break both animations.
TEST_F(GameFishesTest, FrameOrdersOfTheMarlinAndTheCrescent) {
    GameFishes::CreateFish(2, 1, 2, 0, 0, 1, 1);
    GameFishes::CreateFish(10, 1, 3, 0, 0, 1, 1);
    const Atlas& atlas = Atlas::Instance();
    for (const Fish& f : AllFish()) {
        if (f.Group.type == 2) {
            EXPECT_EQ(f.Frames.front(), atlas.GetUnitsUv("marlin_7"));
            EXPECT_EQ(f.Frames.back(), atlas.GetUnitsUv("marlin_0"));
        } else {
            ASSERT_EQ(f.Frames.size(), 8u);
            EXPECT_EQ(f.Frames[7], atlas.GetUnitsUv("c_3"));
            EXPECT_EQ(f.Frames[6], atlas.GetUnitsUv("c_6"));
        }
    }
}

TEST_F(GameFishesTest, PuffersOfOneBatchPulseAlike) {
    GameFishes::CreateFish(9, 30, 2, 0, 0, 1, 80);
    GameFishes::CreateFish(9, 30, 3, 0, 0, 1, 80);
    std::map<int, std::set<std::pair<float, float>>> pulses;
    for (const Fish& f : AllFish()) {
        // Puffers have size 5, so their base scale falls in the usual 0.75 to 1.5 times that size.
        EXPECT_GE(f.Sprite.scaleBase, 3.75f);
        EXPECT_LT(f.Sprite.scaleBase, 7.5f);
        EXPECT_GE(f.Sprite.scaleSpeed, 0.8f);
        EXPECT_LT(f.Sprite.scaleSpeed, 1.4f);
        // Collects the distinct pairs of base and speed per group. Thirty fish that share one draw
        // leave a single pair, whereas a draw per fish would leave many.
        pulses[f.Group.group].insert({f.Sprite.scaleBase, f.Sprite.scaleSpeed});
    }
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses[2].size(), 1u);
    EXPECT_EQ(pulses[3].size(), 1u);
    // The two batches draw separately, so their pairs differ.
    EXPECT_NE(*pulses[2].begin(), *pulses[3].begin());
}

TEST_F(GameFishesTest, TheRemoteSpeedSwitchSlowsEveryType) {
    RemoteSwitches::StartWaiting();
    // The switch has to arrive before the fish are made here, because the factor is checked in the
    // speed stored at creation: 2 becomes 1.4 and 0.3 becomes 0.21.
    RemoteSwitches::Deliver({{"speed_reduce", "true"}});
    GameFishes::CreateFish(6, 3, 2, 0, 0, 1, 80);
    GameFishes::CreateFish(9, 3, 2, 0, 0, 1, 80);
    for (const Fish& f : AllFish()) {
        EXPECT_FLOAT_EQ(f.Group.speed, (f.Group.type == 6 ? 2.0f : 0.3f) * 0.7f);
    }
}

// Type 5 draws one start point for the whole batch but a new colour for each fish, the reverse of
// the other types, which share a colour and spread out.
TEST_F(GameFishesTest, RandomColourBatchesStartAtOnePoint) {
    GameFishes::CreateFish(5, 20, 1, 0.0f, 0.0f, 1.0f, 80.0f);
    const std::vector<Fish> fish = AllFish();
    ASSERT_EQ(fish.size(), 20u);
    const glm::vec3 start = fish.front().Transform.Position();
    EXPECT_LT(std::abs(start.x), 80.0f);
    EXPECT_LT(std::abs(start.z), 80.0f);
    std::set<std::vector<float>> colours;
    for (const Fish& f : fish) {
        EXPECT_EQ(f.Transform.Position(), start);
        EXPECT_FLOAT_EQ(f.Sprite.color.a, 0.9f);
        for (int c = 0; c < 3; ++c) {
            EXPECT_GE(f.Sprite.color[c], 0.0f);
            EXPECT_LT(f.Sprite.color[c], 1.0f);
        }
        colours.insert({f.Sprite.color.r, f.Sprite.color.g, f.Sprite.color.b});
    }
    // Twenty different colours from twenty fish show that the colour is drawn inside the loop over
    // the batch.
    EXPECT_EQ(colours.size(), 20u);

    // Other types spread out over the area.
    FishWorld::Reset();
    GameFishes::CreateFish(1, 20, 1, 0.0f, 0.0f, 1.0f, 80.0f);
    std::set<std::pair<float, float>> spots;
    for (const Fish& f : AllFish()) {
        spots.insert({f.Transform.Position().x, f.Transform.Position().z});
    }
    EXPECT_EQ(spots.size(), 20u);
}

TEST_F(GameFishesTest, UpgradeBatchesStartWithinOneUnitOfTheOrigin) {
    // The last argument is the reach, so 1 keeps all two hundred fish in a square from -1 to 1 on
    // both axes.
    GameFishes::CreateFish(0, 200, 3, 0.0f, 0.0f, 1.0f, 1.0f);
    for (const Fish& f : AllFish()) {
        EXPECT_LE(std::abs(f.Transform.Position().x), 1.0f);
        EXPECT_LE(std::abs(f.Transform.Position().z), 1.0f);
    }
}

// Gold and plain fish share one animation in the atlas, and the first batch fixes its frame time
// at 0.3 / 8 = 0.0375 s. On its own the plain batch would get 0.42 / 8 = 0.0525 s, so the order of
// the two calls matters.
TEST_F(GameFishesTest, TheFirstTypeToUseAnAnimationSetsItsPace) {
    GameFishes::CreateFish(3, 5, 2, 0, 0, 1, 80);  // gold: 0.3 s over 8 frames
    GameFishes::CreateFish(1, 5, 3, 0, 0, 1, 80);  // plain: would be 0.42 s
    for (const Fish& f : AllFish()) {
        EXPECT_FLOAT_EQ(f.Anim.frameTimerMax, 0.0375f) << f.Group.type;
    }
}

TEST_F(GameFishesTest, AFirstFrameMissingFromTheAtlasCreatesNothing) {
    Resources::SetRoot(SHARK_RENDER_FIXTURES);  // a sheet without any fish frame
    GameFishes::CreateFish(1, 10, 2, 0, 0, 1, 80);
    // The batch is given up before any entity exists, so no half-built fish stay behind.
    EXPECT_EQ(FishWorld::Get().EntityCount(), 0);
}

// What one SpawnAt call made in its group, besides the return value.
struct Fill {
    // The spawn's own count of its fish, which the tests compare with the sum of counts.
    int returned;
    bool hasTarget;
    std::map<int, int> counts;
};

class SpawnMixTest : public GameFishesTest {
protected:
    // Gives each call its own group, starting at 2, so that CountByType can tell the spawns apart.
    // Group 1 stays free for the random-colour school, which thus never mixes into a fill. The
    // world is not reset here: a second run in the same test would reuse the groups and must reset
    // it first.
    std::vector<Fill> Fills(int mission, int calls, int maxFishes = 30) {
        GameOptions::SetMission(mission);
        std::vector<Fill> fills;
        for (int i = 0; i < calls; ++i) {
            const int group = 2 + i;
            // Declared inside the loop so that a target found by one spawn cannot carry over to
            // the next.
            bool hasTarget = false;
            const int n = GameFishes::SpawnAt(500.0f * i, 0.0f, 1.5f, group, maxFishes, hasTarget);
            fills.push_back({n, hasTarget, CountByType(group)});
        }
        return fills;
    }
};

TEST_F(SpawnMixTest, TheFirstMissionGetsPlainFishOnly) {
    LogCapture log;
    for (const Fill& fill : Fills(0, 30)) {
        EXPECT_EQ(fill.returned, 30);
        EXPECT_FALSE(fill.hasTarget);
        EXPECT_EQ(fill.counts, (std::map<int, int>{{1, 30}}));
    }
    EXPECT_FALSE(log.Contains("Spawn:"));
    // The total also covers group 1, which the fills do not look at: 30 spawns of 30 fish and
    // nothing besides.
    EXPECT_EQ(FishWorld::Get().EntityCount(), 30 * 30);
}

TEST_F(SpawnMixTest, MissionOneMixesHoldExactlyFourGoldFish) {
    int normal = 0;
    for (const Fill& fill : Fills(1, 40)) {
        EXPECT_EQ(fill.returned, Sum(fill.counts));
        // Plain fish are in each ordinary mix, so a fill without them was replaced by a special
        // roll.
        if (Of(fill.counts, 1) == 0) {
            continue;  // a gold, power or massive spawn
        }
        ++normal;
        EXPECT_EQ(fill.counts, (std::map<int, int>{{1, 30}, {3, 4}}));
        EXPECT_TRUE(fill.hasTarget);
    }
    // Without this the test would pass even if the loop had skipped each fill.
    EXPECT_GT(normal, 0);
}

TEST_F(SpawnMixTest, MissionThreeMixesHoldExactlyThreePowerFish) {
    int normal = 0;
    for (const Fill& fill : Fills(3, 40)) {
        // A random-colour school may join group 1; it never counts for the spawn point.
        EXPECT_EQ(fill.returned, Sum(fill.counts));
        if (Of(fill.counts, 1) == 0) {
            continue;
        }
        ++normal;
        EXPECT_EQ(Of(fill.counts, 1), 30);
        EXPECT_EQ(Of(fill.counts, 4), 3);
        // Gold and type 11 are optional at this mission, so they have upper bounds only, while
        // plain and power fish have exact counts.
        EXPECT_LE(Of(fill.counts, 3), 4);
        EXPECT_LE(Of(fill.counts, 11), 7);
        for (const auto& [type, n] : fill.counts) {
            EXPECT_TRUE(type == 1 || type == 3 || type == 4 || type == 11) << "type " << type;
        }
        EXPECT_TRUE(fill.hasTarget);
    }
    EXPECT_GT(normal, 0);
}

TEST_F(SpawnMixTest, LateMissionsAddEveryKindAndSpecialRollsReplaceTheMix) {
    LogCapture log;
    std::set<int> seen;
    int specials = 0;
    for (const Fill& fill : Fills(12, 80)) {
        EXPECT_EQ(fill.returned, Sum(fill.counts));
        for (const auto& [type, n] : fill.counts) {
            seen.insert(type);
        }
        if (Of(fill.counts, 1) == 0) {
            ++specials;
            // A special roll replaces the mix altogether, leaving a single type. Fatal, because
            // the next line reads the first entry of the map.
            ASSERT_EQ(fill.counts.size(), 1u);
            const auto [type, n] = *fill.counts.begin();
            if (type == 3) {
                EXPECT_TRUE(n >= 10 && n <= 29) << n;
            } else if (type == 4) {
                EXPECT_TRUE(n >= 50 && n <= 99) << n;
            } else {
                EXPECT_EQ(type, 6);
                EXPECT_TRUE(n >= 200 && n <= 399) << n;
            }
        }
    }
    // Type 5 is missing although its school may be spawned, because that school joins group 1 and
    // the fills count only their own group.
    EXPECT_EQ(seen, (std::set<int>{1, 3, 4, 6, 7, 8, 9, 10, 11}));
    EXPECT_GT(specials, 0);
    // Each special roll logs one "Spawn:" line and an ordinary mix logs none, so the two counts
    // must agree.
    EXPECT_EQ(log.Count("Spawn:"), specials);
}

TEST_F(SpawnMixTest, ARequestForNoBasicFishCreatesNoFishAtAll) {
    // Mission 1 would add four gold fish to any mix, mission 7 every special kind, and in forty calls
    // the rare rolls (four in thirty: gold, power, massive) come up too: none of it may reach the sea.
    const struct {
        int mission;
        int maxFishes;
        int target;
    } cases[] = {{0, 0, 0}, {1, 0, 3}, {2, 0, 11}, {7, 0, 6}, {12, 0, 4}, {7, -5, 0}};
    for (const auto& c : cases) {
        FishWorld::Reset();
        // Compared with fish types, not school groups. The cases name types as targets to show
        // that even reaching the target's step leaves hasTarget false when no basic fish are asked
        // for.
        GameOptions::LevelTargetGroup = c.target;
        LogCapture log;
        for (const Fill& fill : Fills(c.mission, 40, c.maxFishes)) {
            EXPECT_EQ(fill.returned, 0) << c.mission;
            EXPECT_FALSE(fill.hasTarget) << c.mission;
            EXPECT_TRUE(fill.counts.empty()) << c.mission;
        }
        EXPECT_EQ(FishWorld::Get().EntityCount(), 0) << c.mission;  // group 1's random-colour school too
        EXPECT_FALSE(log.Contains("Spawn:")) << c.mission;
    }
}

TEST_F(SpawnMixTest, ReachingTheTargetTypesStepSetsHasTargetEvenWithoutFish) {
    // Mission 2 reaches the flounder step. Fills that made nothing but plain fish set hasTarget only
    // because the flounder is the level's target; the same fills without a target leave it false.
    GameOptions::SetMission(2);
    for (const int target : {11, 0}) {
        // Both passes start from the same seed, so the target is the only setting that differs at
        // their start.
        Random::InitState(1234);
        GameOptions::LevelTargetGroup = target;
        int plainOnly = 0;
        for (int i = 0; i < 400; ++i) {
            FishWorld::Reset();
            bool hasTarget = false;
            // Asks for one basic fish, so a fill where the optional kinds drew nothing is exactly
            // one plain fish and easy to recognise among the 400 tries.
            GameFishes::SpawnAt(0.0f, 0.0f, 1.0f, 2 + i, 1, hasTarget);
            if (CountByType(2 + i) == std::map<int, int>{{1, 1}}) {
                ++plainOnly;
                EXPECT_EQ(hasTarget, target == 11);
            }
        }
        EXPECT_GT(plainOnly, 0) << target;
    }
}

TEST_F(GameFishesTest, CreateRandomFishDrawsFromTheHalfOpenRange) {
    bool hasTarget = false;
    // The count is drawn from the lower bound up to, but not including, the upper one, so 3 and 4
    // can only give 3. The equal bounds 0 and 0 below give no fish and leave the flag false.
    EXPECT_EQ(GameFishes::CreateRandomFish(hasTarget, 7, 3, 4, 5, 0, 0, 1), 3);
    EXPECT_TRUE(hasTarget);
    bool none = false;
    EXPECT_EQ(GameFishes::CreateRandomFish(none, 7, 0, 0, 5, 0, 0, 1), 0);
    EXPECT_FALSE(none);
    EXPECT_EQ(CountByType(5), (std::map<int, int>{{7, 3}}));
}

// The tank goes into group 1. The extra kinds come on top and do not use up room: at mission 9 the
// 10, 10 and 2 extra fish leave the sum of plain, gold and power unchanged.
TEST_F(GameFishesTest, TheTankIsToppedUpToItsSize) {
    const struct {
        int mission;
        std::map<int, int> extra;
    } cases[] = {{0, {}}, {7, {{7, 10}}}, {9, {{6, 10}, {7, 10}, {8, 2}}}};
    const int tank = GameOptions::UFishInTank(GameOptions::UFishLevel());
    for (const auto& c : cases) {
        FishWorld::Reset();
        GameOptions::SetMission(c.mission);
        // Spawn subtracts this counter and does not count entities: the world has just been
        // emptied, yet 50 places are taken as filled. With 4 gold and 3 power fish, the plain ones
        // would number tank - 57.
        BoidSystem::NrOfBoidsAlive = 50;
        LogCapture log;
        GameFishes::Spawn();
        std::map<int, int> counts = CountByType(1);
        // Plain, gold and power together fill the tank up from the fish alive.
        EXPECT_EQ(Of(counts, 1) + Of(counts, 3) + Of(counts, 4), tank - 50) << c.mission;
        EXPECT_LE(Of(counts, 3), 10);
        EXPECT_LE(Of(counts, 4), 10);
        for (const auto& [type, n] : c.extra) {
            EXPECT_EQ(Of(counts, type), n) << c.mission << " type " << type;
        }
        EXPECT_TRUE(log.Contains(Str("[fishes] Fishes:", Of(counts, 1), "/", tank, " current: 50")));
    }
}

TEST_F(GameFishesTest, RemovalGoesByGroup) {
    GameFishes::CreateFish(1, 10, 2, 0, 0, 1, 80);
    GameFishes::CreateFish(1, 10, 3, 0, 0, 1, 80);
    GameFishes::CreateFish(1, 10, 4, 0, 0, 1, 80);
    // Removal by group does not delete at once. It gives the fish a BoidLifetime of 1, and this
    // counts the fish per group that have one.
    const auto fading = [] {
        std::map<int, int> counts;
        World& world = FishWorld::Get();
        for (const Fish& f : AllFish()) {
            if (world.HasComponent<BoidLifetime>(f.Id)) {
                EXPECT_FLOAT_EQ(world.GetComponent<BoidLifetime>(f.Id).life, 1.0f);
                ++counts[f.Group.group];
            }
        }
        return counts;
    };

    GameFishes::RemoveByGroup(3);
    EXPECT_EQ(fading(), (std::map<int, int>{{3, 10}}));
    const std::vector<int> none;
    GameFishes::RemoveByGroups(none);
    EXPECT_EQ(fading(), (std::map<int, int>{{3, 10}}));
    // Group 9 has no fish, and naming it adds nothing. Group 3 was already fading and stays as it
    // was.
    const std::vector<int> both{2, 9};
    GameFishes::RemoveByGroups(both);
    EXPECT_EQ(fading(), (std::map<int, int>{{2, 10}, {3, 10}}));

    // Everything goes when the end of the simulation phase plays back, fading fish included.
    GameFishes::RemoveAll();
    // RemoveAll has only queued the work, so all thirty are still counted until the playback
    // below.
    EXPECT_EQ(FishWorld::Get().EntityCount(), 30);
    PlayBackEndOfSimulation();
    EXPECT_EQ(FishWorld::Get().EntityCount(), 0);
}

TEST_F(GameFishesTest, DecorSpritesAreNeitherSteeredNorRemoved) {
    const struct {
        int type;
        const char* firstFrame;
        float size;
    } cases[] = {{1, "d_1", 5.0f}, {2, "marlin_7", 10.0f}, {0, "simple_0", 5.0f}};
    for (const auto& c : cases) {
        FishWorld::Reset();
        BoidEntities decor;
        decor.spriteCount = 25;
        decor.Type = c.type;
        EXPECT_EQ(decor.Convert(), 25);
        World& world = FishWorld::Get();
        std::vector<Entity> ids;
        // Decor has no BoidGroup, so AllFish would miss it; the query goes by the sprite component
        // instead.
        world.Query().Read<Sprite_Data>().Build().ToEntityArray(ids);
        ASSERT_EQ(ids.size(), 25u);
        for (Entity e : ids) {
            EXPECT_FALSE(world.HasComponent<BoidGroup>(e));
            const Sprite_Data s = world.GetComponent<Sprite_Data>(e);
            EXPECT_EQ(s.uv, Atlas::Instance().GetUnitsUv(c.firstFrame)) << c.type;
            EXPECT_EQ(s.color, glm::vec4(0.5f, 0.3f, 0.6f, 1.0f));
            EXPECT_GE(s.scale.x, c.size * 0.75f);
            // Decor sizes are not those of the catalogue: a marlin is 10 here and ranges from 7.5
            // to 15, while a schooling one starts from 8.
            EXPECT_LT(s.scale.x, c.size * 1.5f);
            const glm::vec3 p = world.GetComponent<LocalToWorld>(e).Position();
            EXPECT_TRUE(p.x >= -300.0f && p.x < 300.0f && p.z >= -300.0f && p.z < 300.0f);
        }
        GameFishes::RemoveAll();
        PlayBackEndOfSimulation();
        // The playback comes first, since before it even queued deletions would leave the count at
        // 25.
        EXPECT_EQ(world.EntityCount(), 25);
    }
}

}  // namespace
}  // namespace shark
