// One-shot spawners: placement from one seeded generator carried from spawner to spawner, the copies'
// records, and values that compare by count alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "FishLifecycleFixture.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "schools/AtlasSpritesLink.h"
#include "schools/SpawnRandomInSphere.h"
#include "schools/SpawnRandomInSphereSystem.h"

namespace shark::test {
namespace {

// Which template an entity was copied from.
struct TemplateMark {
    // Copying a template copies this too, so a copy can be traced to its source; the tests use 1
    // and 2.
    int Id = 0;
};

// An atlas that knows a single sprite. Its rectangle uses four different values that are exact in
// binary, so a swapped coordinate shows and the comparisons can be exact.
class FakeAtlas final : public IAtlasSprites {
public:
    std::optional<glm::vec4> SpriteUv(std::string_view name) const override {
        if (name == "d_1") return glm::vec4(0.125f, 0.25f, 0.5f, 0.75f);
        return std::nullopt;
    }
};

// Runs the spawning system against the fake atlas on the fixed clock. A test makes templates and
// spawners, runs a frame, then collects the copies by their mark.
class FishSpawner : public FishLifecycleFixture {
protected:
    void SetUp() override {
        FishLifecycleFixture::SetUp();
        AtlasSpritesLink::Use(&Atlas);
        Systems<SpawnRandomInSphereSystem>();
    }

    // The template carries nothing but its mark, so the sprite, draw row and transform found on a
    // copy were put there by the spawning system.
    Entity Template(int id) {
        const Entity e = Fishes.CreateEntity();
        Fishes.AddComponent(e, TemplateMark{id});
        return e;
    }
    // The default position lies far outside the box from 0 to 50 that copies land in, so a copy
    // placed relative to its spawner would fail the range checks.
    Entity Spawner(Entity source, int count, const glm::vec3& at = {500.0f, 500.0f, 500.0f}) {
        const Entity e = Fishes.CreateEntity();
        Fishes.AddComponent(e, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, at));
        Fishes.SetSharedComponent(e, SpawnRandomInSphere{source, 5.0f, count});
        return e;
    }
    // Copies of a template, in the order they were made.
    std::vector<Entity> CopiesOf(int id, Entity source) {
        std::vector<Entity> out;
        Fishes.Query().Read<TemplateMark>().Build().ForEach<const TemplateMark>(
            [&](int, Entity e, const TemplateMark& m) {
                // The template bears the same mark as its copies and has to be left out by
                // identity.
                if (m.Id == id && e != source) out.push_back(e);
            });
        // Sorted by entity index so that the result does not depend on the order in which the
        // query visits entities.
        std::sort(out.begin(), out.end(), [](Entity a, Entity b) { return a.Index < b.Index; });
        return out;
    }

    FakeAtlas Atlas;
};

TEST_F(FishSpawner, CopiesAreInvisibleAndPlacedInTheBoxWhateverTheSpawnersPosition) {
    const Entity source = Template(1);
    const Entity spawner = Spawner(source, 3);
    Frames(1);

    const std::vector<Entity> copies = CopiesOf(1, source);
    ASSERT_EQ(copies.size(), 3u);
    for (Entity copy : copies) {
        const Sprite_Data s = Fishes.GetComponent<Sprite_Data>(copy);
        EXPECT_EQ(s.uv, glm::vec4(0.125f, 0.25f, 0.5f, 0.75f));
        EXPECT_EQ(glm::vec3(s.offsetX, s.offsetY, s.offsetZ), glm::vec3(-9.0f, 14.0f, 0.0f));
        EXPECT_EQ(s.color, glm::vec4(10.0f));
        EXPECT_EQ(s.scale, glm::vec3(0.0f));
        EXPECT_EQ(s.scaleAnim, 0.0f);
        // What the renderer draws: the same rectangle as half floats, white (the tint clamped), no size.
        const SpriteDraw drawn = Fishes.GetComponent<SpriteDraw>(copy);
        // Each power of two is only an exponent in a half float: 0.125 is 2^-3, giving (15 - 3) <<
        // 10 = 0x3000. For 0.75, 1.5 times 2^-1, the top mantissa bit is added to 0x3800, giving
        // 0x3a00.
        EXPECT_EQ(drawn.UvHalves, (std::array<std::uint16_t, 4>{0x3000, 0x3400, 0x3800, 0x3a00}));
        EXPECT_EQ(drawn.Rgba, 0xffffffffu);
        EXPECT_EQ(drawn.Size, glm::vec2(0.0f));
        const LocalToWorld t = Fishes.GetComponent<LocalToWorld>(copy);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(t.Position()[axis], 0.0f);
            EXPECT_LT(t.Position()[axis], 50.0f);
            // The basis vectors carry a uniform scale of 100, while the sprite's own scale of zero
            // is what keeps the copy invisible.
            EXPECT_NEAR(glm::length(glm::vec3(t.Value[axis])), 100.0f, 1e-3f);
        }
    }
    // Firing takes the component off and leaves the entity, so later frames find no spawner to
    // run.
    EXPECT_FALSE(Fishes.HasComponent<SpawnRandomInSphere>(spawner));
    EXPECT_TRUE(Fishes.Exists(spawner));

    Frames(3);
    EXPECT_EQ(CopiesOf(1, source).size(), 3u) << "a spawner fires once";
}

TEST_F(FishSpawner, OneFixedSeedRunsOnFromSpawnerToSpawner) {
    const Entity a = Template(1);
    const Entity b = Template(2);
    // The counts 2, 3 and 1 must differ: spawners with equal counts compare equal and would copy
    // the same template.
    Spawner(a, 2);
    Spawner(b, 3);
    Frames(1);
    // A spawner that comes later continues the same sequence.
    Spawner(a, 1);
    Frames(1);

    // Replays the draws with a second generator from the same seed. For each copy the rotation is
    // drawn first and then x, y and z; another order would shift every later number.
    Rng expected(SpawnRandomInSphereSystem::Seed);
    auto next = [&expected] {
        const glm::quat q = expected.Rotation();
        glm::vec3 p;
        for (int axis = 0; axis < 3; ++axis) {
            // The top 24 bits fit a float exactly and scale to [0, 1), then to the box: a draw of
            // 0x80000000 becomes 8388608, then 0.5, then 25.
            p[axis] = static_cast<float>(expected.NextUInt() >> 8) * (1.0f / 16777216.0f) * 50.0f;
        }
        return std::pair{q, p};
    };
    std::vector<Entity> order = CopiesOf(1, a);
    const std::vector<Entity> ofB = CopiesOf(2, b);
    ASSERT_EQ(order.size(), 3u);
    ASSERT_EQ(ofB.size(), 3u);
    // Restores the order of creation: two copies of a, the three of b, then the late copy of a.
    order.insert(order.begin() + 2, ofB.begin(), ofB.end());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto [q, p] = next();
        const LocalToWorld t = Fishes.GetComponent<LocalToWorld>(order[i]);
        EXPECT_EQ(t.Position(), p) << "copy " << i;
        const glm::vec3 forward = glm::mat3_cast(q)[2] * 100.0f;
        EXPECT_NEAR(glm::length(t.Forward() - forward), 0.0f, 1e-3f) << "copy " << i;
    }
}

// Equality and hash look at the count only, so the source and radius of a later spawner with the
// same count are lost: both spawners here make two copies of a, four in all, and none of b.
TEST_F(FishSpawner, ValuesWithEqualCountsShareOnePartitionAndItsTemplate) {
    const Entity a = Template(1);
    const Entity b = Template(2);
    EXPECT_EQ((SpawnRandomInSphere{a, 1.0f, 2}), (SpawnRandomInSphere{b, 7.0f, 2}));
    EXPECT_NE((SpawnRandomInSphere{a, 1.0f, 2}), (SpawnRandomInSphere{a, 1.0f, 3}));
    EXPECT_EQ((SpawnRandomInSphere{b, 7.0f, 2}).Hash(), 2u);

    Spawner(a, 2);
    Spawner(b, 2);
    std::vector<SpawnRandomInSphere> values;
    Fishes.GetUniqueSharedValues(values);
    EXPECT_EQ(values.size(), 2u) << "the default value and one shared by both spawners";

    Frames(1);
    EXPECT_EQ(CopiesOf(1, a).size(), 4u) << "both spawners copy the first-seen value's template";
    EXPECT_EQ(CopiesOf(2, b).size(), 0u);
}

TEST_F(FishSpawner, CountZeroMakesNothingButStillFires) {
    const Entity source = Template(1);
    const Entity spawner = Spawner(source, 0);
    // A null source is handled like a zero count: the spawner is used up without making a copy.
    const Entity orphan = Spawner(Entity::Null(), 4);
    Frames(1);
    EXPECT_TRUE(CopiesOf(1, source).empty());
    EXPECT_FALSE(Fishes.HasComponent<SpawnRandomInSphere>(spawner));
    EXPECT_FALSE(Fishes.HasComponent<SpawnRandomInSphere>(orphan));
}

TEST_F(FishSpawner, WithoutTheAtlasSpriteCopiesStillComeAndTheGapIsLoggedOnce) {
    // Replaces the atlas linked in SetUp before any spawner runs.
    AtlasSpritesLink::Use(nullptr);
    LogCapture log;
    const Entity source = Template(1);
    Spawner(source, 2);
    Frames(1);
    // A second spawner in a later frame shows that the message is not repeated for each run.
    Spawner(source, 1);
    Frames(1);
    EXPECT_EQ(CopiesOf(1, source).size(), 3u);
    EXPECT_EQ(log.Count("no atlas sprite"), 1);
}

}  // namespace
}  // namespace shark::test
