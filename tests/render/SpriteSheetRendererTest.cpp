/*
 * Checks the sprite renderer from fish entities to recorded draw calls, then checks the math and
 * sorting it rests on. A renderer test fills an entity world, runs the system group once so the
 * renderer culls, packs and orders its instance records, and then reads those records or has them
 * drawn into a recording backend. Records hold the state of the last group update, so a change to
 * fish, camera or the renderer's static switches shows only after another update. Those switches
 * are shared by the whole process and are put back by the tests that change them. The sorting
 * tests need no world: they turn depths into integer keys, count the keys into histograms, ask for
 * ranks and compare these with a standard stable sort.
 */
#include "render/SpriteSheetRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/FastAtan2.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "platform/render/CameraRig.h"
#include "platform/render/RecordingBackend.h"
#include "render/PositionComparer.h"
#include "render/SpriteDepthSort.h"
#include "render/SpriteDraw.h"
#include "render/SpritePose.h"
#include "render/Sprite_Data.h"

namespace shark {
namespace {

// A camera 80 units up with a 500 × 1000 viewport sees x in (−25, 25) and z in (−50, 50): edges that
// are exact in float, so "on the edge" means exactly on it.
class SpriteSheetRendererTest : public testing::Test {
protected:
    // The renderer is created by the system group and the fixture keeps only a reference to it. It
    // gets the camera by address, so a test can move the camera later and just update again,
    // without another SetCamera call.
    SpriteSheetRendererTest() : _root(_world), _renderer(_root.AddSystem<SpriteSheetRenderer>()) {
        _camera.SetPosition({0.0f, 80.0f, 0.0f});
        _camera.SetViewport({500, 1000});
        _renderer.SetCamera(&_camera);
    }

    // Builds a fish that has a matrix, its sprite data and the draw data derived from that sprite,
    // but no SpritePose. Tests that need a pose add it afterwards. A new fish faces +z and
    // measures 2 by 3 unless told otherwise.
    Entity AddFish(const glm::vec3& position, const glm::vec3& forward = {0.0f, 0.0f, 1.0f},
                   const glm::vec3& scale = {2.0f, 3.0f, 1.0f}) {
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        // The forward vector must not be zero, since normalizing it would give NaN axes. It may
        // tilt up or down: the cross product with the vertical still gives a level right vector.
        const glm::vec3 f = glm::normalize(forward);
        // Right = up × forward, as the steering builds fish transforms.
        LocalToWorld transform = LocalToWorld::FromAxes(glm::cross(up, f), up, f, position);
        Sprite_Data sprite;
        sprite.uv = {0.25f, 0.5f, 0.125f, 0.0625f};
        sprite.color = {1.0f, 0.5f, 0.25f, 0.75f};
        sprite.scale = scale;
        const Entity e = _world.CreateEntity();
        _world.AddComponent(e, transform);
        _world.AddComponent(e, sprite);
        // SpriteDraw is computed from the sprite at this moment. A test that edits Sprite_Data
        // later has to set a newly derived SpriteDraw as well, or the two components describe
        // different fish.
        _world.AddComponent(e, SpriteDraw::Of(sprite));
        return e;
    }

    // count fish spread over the visible rectangle, well inside its edges.
    void AddVisibleFish(int count) {
        // x cycles through −20 to 19 while z climbs by 0.01 per fish, so no two fish share a z and
        // they are created in the order they should be drawn. Fish 2046 stands at z = −19.54. The
        // spread stays inside the view up to about 9000 fish, where z would reach the edge at 50.
        for (int i = 0; i < count; ++i) {
            AddFish({-20.0f + static_cast<float>(i % 40), 0.0f, -40.0f + 0.01f * static_cast<float>(i)});
        }
    }

    std::vector<float> DrawnZ() const {
        std::vector<float> z;
        for (const QuadInstance& q : _renderer.Instances()) z.push_back(q.Position.z);
        return z;
    }

    // Declaration order matters here, because members are constructed in this order: the group
    // needs the world, and the renderer reference comes from the group. Destruction runs
    // backwards, so the world outlives the group built on it.
    World _world;
    SystemGroup _root;
    SpriteSheetRenderer& _renderer;
    CameraRig _camera;
    RecordingBackend _backend;
};

// Pins the slice arithmetic around multiples of 1023. An empty view makes no call at all, 1023
// fish fill one call exactly, the 1024th opens a second call with a single instance, and 2047
// gives 1023 + 1023 + 1. The value returned by Draw must equal the number of calls recorded.
TEST_F(SpriteSheetRendererTest, DrawsInSlicesOfAtMost1023) {
    const struct {
        int visible;
        std::vector<int> calls;
    } cases[] = {
        {0, {}}, {1, {1}}, {1023, {1023}}, {1024, {1023, 1}}, {2046, {1023, 1023}}, {2047, {1023, 1023, 1}},
    };
    for (const auto& c : cases) {
        _world.DestroyAllEntities();
        AddVisibleFish(c.visible);
        // Fish outside the view never take a place in a slice.
        AddFish({100.0f, 0.0f, 0.0f});
        // The backend lives as long as the fixture, so calls recorded for the previous case would
        // be counted in this one.
        _backend.ClearCalls();
        _root.Update();
        const TextureHandle texture{3, 1};
        EXPECT_EQ(_renderer.Draw(_backend, texture), static_cast<int>(c.calls.size())) << c.visible;
        EXPECT_EQ(_backend.InstancedCounts(), c.calls) << c.visible;
        for (const auto* call : _backend.CallsOf(RecordingBackend::CallKind::DrawInstanced)) {
            EXPECT_EQ(call->Texture, texture);
        }
    }
}

TEST_F(SpriteSheetRendererTest, SlicesSubmitTheSortedInstancesInOrder) {
    // 1500 fish need two slices, 1023 and 477. Joining the recorded slices back together must
    // reproduce the instance list, which shows that no record is lost, repeated or moved where one
    // slice ends and the next begins.
    AddVisibleFish(1500);
    _root.Update();
    _renderer.Draw(_backend, TextureHandle{1, 1});
    std::vector<QuadInstance> submitted;
    for (const auto* call : _backend.CallsOf(RecordingBackend::CallKind::DrawInstanced)) {
        submitted.insert(submitted.end(), call->Instances.begin(), call->Instances.end());
    }
    const auto instances = _renderer.Instances();
    ASSERT_EQ(submitted.size(), instances.size());
    for (std::size_t i = 0; i < submitted.size(); ++i) {
        EXPECT_EQ(submitted[i].Position, instances[i].Position) << i;
    }
}

TEST_F(SpriteSheetRendererTest, CullIsStrictAtEveryEdge) {
    // The closest float to 25 on the inner side, about 24.999998. Together with the cases at
    // exactly ±25 it tells a strict comparison from an inclusive one, which a coarser value such
    // as 24.9 would not do as tightly.
    const float below = std::nextafter(25.0f, 0.0f);
    const struct {
        glm::vec3 position;
        bool drawn;
    } cases[] = {
        {{25.0f, 0.0f, 0.0f}, false},  {{-25.0f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, 50.0f}, false},
        {{0.0f, 0.0f, -50.0f}, false}, {{below, 0.0f, 0.0f}, true},   {{-below, 0.0f, 0.0f}, true},
        {{0.0f, 0.0f, 49.99f}, true},  {{0.0f, 0.0f, -49.99f}, true}, {{25.0f, 0.0f, 50.0f}, false},
        {{0.0f, 500.0f, 0.0f}, true},  // height plays no part in the cull
    };
    for (const auto& c : cases) {
        _world.DestroyAllEntities();
        AddFish(c.position);
        _root.Update();
        EXPECT_EQ(_renderer.Instances().size(), c.drawn ? 1u : 0u)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
    }
}

// The visible rectangle grows in proportion to the size of the camera's height, whatever its sign.
// Half the width is 25 at height 80, so the fish at x = 30 is culled. At 120 it is 25 × 120 / 80 =
// 37.5 and both fish show. At height 0 the rectangle shrinks to nothing, and the strict cull drops
// even the fish at the origin.
TEST_F(SpriteSheetRendererTest, CameraHeightDecidesTheView) {
    AddFish({0.0f, 0.0f, 0.0f});
    AddFish({30.0f, 0.0f, 0.0f});
    const struct {
        float height;
        std::size_t drawn;
    } cases[] = {{0.0f, 0}, {80.0f, 1}, {-80.0f, 1}, {120.0f, 2}, {-120.0f, 2}};
    for (const auto& c : cases) {
        _camera.SetPosition({0.0f, c.height, 0.0f});
        _root.Update();
        EXPECT_EQ(_renderer.Instances().size(), c.drawn) << c.height;
    }
}

// Three fish share z = −10 at heights −4, 0 and 2. They must come out as 0, 2, −4, so the tie is
// broken by distance from the plane y = 0 and not by signed height. The fish are added in a
// different order, so leaving them unsorted would fail.
TEST_F(SpriteSheetRendererTest, LowerZFirstThenNearerThePlane) {
    AddFish({0.0f, 0.0f, 10.0f});
    AddFish({0.0f, -4.0f, -10.0f});
    AddFish({0.0f, 0.0f, -10.0f});
    AddFish({0.0f, 2.0f, -10.0f});
    AddFish({0.0f, 0.0f, -30.0f});
    _root.Update();
    const auto instances = _renderer.Instances();
    ASSERT_EQ(instances.size(), 5u);
    const float expected[][2] = {
        {-30.0f, 0.0f}, {-10.0f, 0.0f}, {-10.0f, 2.0f}, {-10.0f, -4.0f}, {10.0f, 0.0f}};
    for (std::size_t i = 0; i < instances.size(); ++i) {
        EXPECT_EQ(instances[i].Position.z, expected[i][0]) << i;
        EXPECT_EQ(instances[i].Position.y, expected[i][1]) << i;
    }
}

// Positions reach past the view on both axes, so roughly 25/30 × 50/60, about 69% of the fish,
// survive the cull and both culling and sorting have real work. The run with one worker is the
// reference for the run with worker count 0, which the determinism tests use to mean all workers.
TEST_F(SpriteSheetRendererTest, ManyFishComeOutSortedAndTheSameOnAnyWorkerCount) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-30.0f, 30.0f), y(-6.0f, 6.0f), z(-60.0f, 60.0f);
    for (int i = 0; i < 20000; ++i) {
        // Coarse z values give many equal keys.
        AddFish({x(random), std::round(y(random)), std::round(z(random))});
    }
    std::vector<std::vector<glm::vec3>> runs;
    for (int workers : {1, 0}) {
        Jobs::ScopedWorkerCount scoped(workers);
        _root.Update();
        std::vector<glm::vec3> positions;
        for (const QuadInstance& q : _renderer.Instances()) positions.push_back(q.Position);
        runs.push_back(positions);
    }
    ASSERT_FALSE(runs[0].empty());
    const PositionComparer comparer;
    for (std::size_t i = 1; i < runs[0].size(); ++i) {
        const float before = SpriteSheetRenderer::DepthOrder(runs[0][i - 1]);
        const float after = SpriteSheetRenderer::DepthOrder(runs[0][i]);
        // Compare gives 1 when its first value is the smaller one, which here would mean a pair in
        // the wrong order. Ties give 0 and are accepted, so this loop checks the depth order only.
        // The order among equal depths is covered by the exact comparison of the two runs below.
        ASSERT_NE(comparer.Compare(before, after), 1) << i;
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// Where the processor has AVX2 the cull runs eight fish at a time; the four-wide path must give the very
// same records in the same order, at every worker count, or frames would differ between machines. Fish
// drawn from their poses must come out exactly as when drawn from their matrices.
TEST_F(SpriteSheetRendererTest, EightWideAndFourWideCullsFromMatricesOrPosesGiveTheSameRecords) {
    std::mt19937 random(23);
    std::uniform_real_distribution<float> x(-30.0f, 30.0f), y(-6.0f, 6.0f), z(-60.0f, 60.0f),
        turn(-3.2f, 3.2f);
    const float edgesX[] = {-25.0f, 25.0f, std::nextafter(25.0f, 0.0f), std::nextafter(-25.0f, 0.0f)};
    const float edgesZ[] = {-50.0f, 50.0f, std::nextafter(50.0f, 0.0f), -0.0f};
    std::vector<Entity> fish;
    // 3001 leaves a remainder of one fish after groups of eight and also after groups of four, so
    // an incomplete last group is part of the test.
    for (int i = 0; i < 3001; ++i) {
        glm::vec3 p(x(random), y(random), z(random));
        // The edge values are planted before the rounding step below, which can change them. Fish
        // 30 takes the value just under 25 and, since 30 is divisible by 3, is rounded to exactly
        // 25, outside the view. Fish 10 takes the same value, is not rounded and stays just
        // inside.
        if (i % 5 == 0) p.x = edgesX[i / 5 % 4];
        if (i % 7 == 0) p.z = edgesZ[i / 7 % 4];
        // Coarse heights and depths give many equal keys.
        if (i % 3 == 0) p = glm::vec3(std::round(p.x), std::round(p.y), std::round(p.z));
        const float a = turn(random);
        glm::vec3 forward(std::sin(a), 0.0f, std::cos(a));
        // Exact axis headings reach the special cases of the angle. Facing −z gives atan2 of a
        // zero and −1, where the sign of the zero chooses between π and −π. Facing −x puts zero in
        // the second argument. Fish whose number divides by both 11 and 13 keep the −x heading.
        if (i % 11 == 0) forward = {0.0f, 0.0f, -1.0f};
        if (i % 13 == 0) forward = {-1.0f, 0.0f, 0.0f};
        fish.push_back(AddFish(p, forward, {1.0f + static_cast<float>(i % 5), 2.0f, 1.0f}));
    }
    std::vector<std::vector<QuadInstance>> runs;
    // Appends four runs per call: the wide path allowed and then forbidden, each with worker
    // counts 1 and 0. After both calls there are eight runs, and runs[0], drawn from matrices by
    // one worker, is the reference for the other seven. Records are copied out so they can still
    // be compared after later updates.
    const auto drawEveryWay = [&] {
        for (bool portable : {false, true}) {
            for (int workers : {1, 0}) {
                SpriteSheetRenderer::ForcePortable = portable;
                Jobs::ScopedWorkerCount scoped(workers);
                _root.Update();
                runs.emplace_back(_renderer.Instances().begin(), _renderer.Instances().end());
            }
        }
        // ForcePortable is static, so leaving it set would keep later tests in this process off
        // the wide path.
        SpriteSheetRenderer::ForcePortable = false;
    };
    drawEveryWay();
    // Then from the poses the game's fish carry (two fish in three, so both kinds share the frame).
    for (std::size_t i = 0; i < fish.size(); ++i) {
        if (i % 3 != 2)
            _world.AddComponent(fish[i], SpritePose::Of(_world.GetComponent<LocalToWorld>(fish[i])));
    }
    drawEveryWay();
    // Guards against passing on empty or nearly empty lists, where the comparisons below would
    // prove little.
    ASSERT_GT(runs[0].size(), 1000u);
    for (std::size_t r = 1; r < runs.size(); ++r) {
        ASSERT_EQ(runs[r].size(), runs[0].size()) << r;
        for (std::size_t i = 0; i < runs[0].size(); ++i) {
            // Comparing bytes is stricter than comparing floats: 0.0 and −0.0 count as different,
            // so the paths must agree down to the sign of a zero.
            ASSERT_EQ(std::memcmp(&runs[r][i], &runs[0][i], sizeof(QuadInstance)), 0)
                << "run " << r << " at " << i;
        }
    }
}

TEST_F(SpriteSheetRendererTest, TheNarrowRecordGivesBackWhatTheFillWrote) {
    // One fish per row; the lower on the screen, the later drawn, so they come in table order.
    struct Case {
        glm::vec4 Uv;
        glm::vec4 Color;
        glm::vec3 Scale;
        std::uint32_t Rgba;   // the tint's channels × 255, rounded, ties to even
        glm::vec2 ScaleBack;  // the size as a half float
    };
    // The tint is packed with red in the lowest byte. In the second case 0.3 × 255 = 76.5 goes to
    // the even 76 (0x4c), 0.9 × 255 = 229.5 to 230 (0xe6), −0.2 is clamped to 0 and 1.7 to 255,
    // giving 0xff00e64c. Half floats between 4 and 8 are 1/256 apart, so 5.6 becomes 1434/256 =
    // 5.6015625. Between 1 and 2 the step is 1/1024, so 1 + 3/2048 lies midway and goes to the
    // even neighbour, 1 + 2/1024.
    const Case cases[] = {
        // Frames of the 1024 × 512 fish sheet come back exactly.
        {{64.0f / 1024.0f, 64.0f / 512.0f, 1.0f / 1024.0f, 447.0f / 512.0f},
         {1.0f, 0.5f, 0.25f, 0.75f},
         {5.0f, 5.0f, 5.0f},
         0xbf4080ffu,
         {5.0f, 5.0f}},
        {{64.0f / 1024.0f, 64.0f / 512.0f, 859.0f / 1024.0f, 1.0f / 512.0f},
         {0.3f, 0.9f, -0.2f, 1.7f},
         {5.6f, 3.0f, 1.0f},
         0xff00e64cu,
         {5.6015625f, 3.0f}},
        {{1.0f, 1.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, 0.0f, 0.0f},
         {1.0f + 3.0f / 2048.0f, 0.5f, 1.0f},
         0u,
         {1.001953125f, 0.5f}},
    };
    std::vector<Entity> fish;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // z is 0, 10 and 20, and lower z is drawn first, so record i belongs to case i and can be
        // checked by index.
        fish.push_back(AddFish({0.0f, 0.0f, 10.0f * static_cast<float>(i)}));
        Sprite_Data sprite = _world.GetComponent<Sprite_Data>(fish.back());
        sprite.uv = cases[i].Uv;
        sprite.color = cases[i].Color;
        sprite.scale = cases[i].Scale;
        _world.SetComponent(fish.back(), sprite);
        _world.SetComponent(fish.back(), SpriteDraw::Of(sprite));
    }
    for (bool portable : {false, true}) {
        SCOPED_TRACE(portable ? "portable" : "eight wide");
        SpriteSheetRenderer::ForcePortable = portable;
        _root.Update();
        ASSERT_EQ(_renderer.Instances().size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const QuadInstance& q = _renderer.Instances()[i];
            EXPECT_EQ(q.Position, glm::vec3(0.0f, 0.0f, 10.0f * static_cast<float>(i))) << i;
            EXPECT_EQ(q.UvRect(), cases[i].Uv) << i;
            EXPECT_EQ(q.Rgba, cases[i].Rgba) << i;
            EXPECT_EQ(q.Scale(), cases[i].ScaleBack) << i;
        }
    }
    SpriteSheetRenderer::ForcePortable = false;
}

TEST_F(SpriteSheetRendererTest, ScaleResizesButDoesNotCull) {
    AddFish({24.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {2.0f, 3.0f, 1.0f});
    // Just outside: a doubled quad would reach into the view, but the cull looks at positions only.
    AddFish({25.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {2.0f, 3.0f, 1.0f});
    // With the size doubled, the fish at 25.5 would cover 23.5 to 27.5 in x and overlap the view,
    // yet it must stay culled. The fish at 24 comes back as 2 × (2, 3) = (4, 6).
    SpriteSheetRenderer::Scale = 2.0f;
    _root.Update();
    ASSERT_EQ(_renderer.Instances().size(), 1u);
    EXPECT_EQ(_renderer.Instances()[0].Scale(), glm::vec2(4.0f, 6.0f));
    // Putting the static factor back serves later tests, and the update that follows shows that it
    // is read afresh each time and does not build up in the fish.
    SpriteSheetRenderer::Scale = 1.0f;
    _root.Update();
    ASSERT_EQ(_renderer.Instances().size(), 1u);
    EXPECT_EQ(_renderer.Instances()[0].Scale(), glm::vec2(2.0f, 3.0f));
}

// The flat-lying transform the renderer's instance records stand for, built the long way: the heading
// angle atan2(right.z, forward.z), the quaternion laying the quad flat and turning it, then scale and
// position.
glm::mat4 ReferenceMatrix(const glm::mat4& transform, const glm::vec3& scale) {
    // Columns 0, 2 and 3 of the transform are right, forward and position. For a fish facing +x,
    // right is (0, 0, −1), so the angle is atan2(−1, 0) = −π/2 and h is π/4.
    const float angle = std::atan2(transform[0].z, transform[2].z);
    const float h = angle * -0.5f;
    // The cosine and sine of 45°, half of the 90° tilt that lays an upright quad down. Facing +z,
    // h is 0 and the quaternion is (k, k, 0, 0), a quarter turn about x that sends the quad's top
    // to +z. Facing +x it is (0.5, 0.5, 0.5, −0.5), which sends the top to +x.
    const float k = 0.70710677f;
    const glm::quat q(k * std::cos(h), k * std::cos(h), k * std::sin(h), -k * std::sin(h));  // w, x, y, z
    glm::mat4 m = glm::mat4_cast(q);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(glm::vec3(transform[3]), 1.0f);
    return m;
}

TEST_F(SpriteSheetRendererTest, QuadLiesFlatAndTurnsWithTheHeading) {
    // Covers the four axis headings, a diagonal, and one that also climbs. For the climbing fish
    // only x and z count: the quad stays flat and turns towards the heading's projection on the
    // sea plane.
    const glm::vec3 headings[] = {{0, 0, 1},  {1, 0, 0}, {0, 0, -1},
                                  {-1, 0, 0}, {1, 0, 1}, {-0.3f, 0.2f, -0.9f}};
    for (const glm::vec3& heading : headings) {
        _world.DestroyAllEntities();
        const Entity fish = AddFish({3.0f, 1.0f, -7.0f}, heading, {2.0f, 3.0f, 1.0f});
        _root.Update();
        ASSERT_EQ(_renderer.Instances().size(), 1u);
        const QuadInstance& q = _renderer.Instances()[0];
        const glm::mat4 actual = SpriteSheetRenderer::InstanceMatrix(q);
        const glm::mat4 expected =
            ReferenceMatrix(_world.GetComponent<LocalToWorld>(fish).Value, glm::vec3(2.0f, 3.0f, 1.0f));
        // Column 2 is left out because it is the direction across the flat quad, in which the quad
        // has no extent. The record's Scale() carries only width and height.
        for (int column : {0, 1, 3}) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f)
                    << "heading " << heading.x << "," << heading.z << " [" << column << "][" << row << "]";
            }
        }
        // The quad's top points along the fish's heading on the sea plane.
        const glm::vec2 top = glm::normalize(glm::vec2(actual[1].x, actual[1].z));
        const glm::vec2 along = glm::normalize(glm::vec2(heading.x, heading.z));
        EXPECT_NEAR(top.x, along.x, 1e-5f);
        EXPECT_NEAR(top.y, along.y, 1e-5f);
        EXPECT_EQ(q.UvRect(), glm::vec4(0.25f, 0.5f, 0.125f, 0.0625f));
        // The tint's channels times 255, rounded: 255, 128 (127.5, to even), 64 (63.75), 191 (191.25).
        EXPECT_EQ(q.Rgba, 0xbf4080ffu);
    }
}

// The fixed cases cover the axes, where one argument is zero, and the sign of a zero y, which
// decides between π and −π when x is negative. They also need 0 for two zeros, and for 1e-30 over
// 1e30, a quotient too small for a float.
TEST(FastAtan2Test, CloseToTheLibraryInEveryOctant) {
    const float pi = 3.14159265f;
    const struct {
        float y, x, angle;
    } cases[] = {
        {0.0f, 1.0f, 0.0f},          {1.0f, 0.0f, pi / 2},   {0.0f, -1.0f, pi},
        {-0.0f, -1.0f, -pi},         {-1.0f, 0.0f, -pi / 2}, {1.0f, 1.0f, pi / 4},
        {-1.0f, -1.0f, -3 * pi / 4}, {0.0f, 0.0f, 0.0f},     {1e-30f, 1e30f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(FastAtan2(c.y, c.x), c.angle, 3e-6f) << c.y << ", " << c.x;
    }
    for (int i = 0; i < 3600; ++i) {
        // Steps of a tenth of a degree round the full circle, with the radius cycling from 0.5 to
        // 6.5 to show that only the ratio matters. The result is compared with std::atan2 and not
        // with a: the float −pi lies slightly beyond −π, so at i = 0 the sine is a tiny positive
        // number and the library answers +π.
        const float a = -pi + 2.0f * pi * static_cast<float>(i) / 3600.0f;
        const float r = 0.5f + static_cast<float>(i % 7);
        const float y = r * std::sin(a);
        const float x = r * std::cos(a);
        ASSERT_NEAR(FastAtan2(y, x), std::atan2(y, x), 3e-6f) << y << ", " << x;
    }
}

TEST(PositionComparerTest, OrdersLargerKeysFirstAndCallsEqualKeysEqual) {
    const PositionComparer comparer;
    EXPECT_EQ(comparer.Compare(1.0f, 2.0f), 1);
    EXPECT_EQ(comparer.Compare(2.0f, 1.0f), -1);
    EXPECT_EQ(comparer.Compare(1.5f, 1.5f), 0);
    const float inf = std::numeric_limits<float>::infinity();
    // Ordered from smallest to largest, so the keys must fall strictly from one entry to the next.
    // That demands different keys for −0.0 and 0.0, though they compare equal as floats, and for
    // ±1e-40, which are subnormal and must not collapse to zero.
    const float values[] = {-inf, -1e30f, -2.0f, -1.0f, -1e-40f, -0.0f, 0.0f, 1e-40f, 1.0f, 2.0f, 1e30f, inf};
    for (std::size_t i = 1; i < std::size(values); ++i) {
        // Ascending keys are descending values.
        EXPECT_GT(PositionComparer::SortKey(values[i - 1]), PositionComparer::SortKey(values[i]))
            << values[i];
    }
}

std::vector<DepthSortItem> ItemsOf(const std::vector<float>& orders) {
    std::vector<DepthSortItem> items;
    for (float order : orders) {
        // The index records the input position, which makes items with equal keys distinguishable
        // and lets the callers check stability.
        items.push_back({PositionComparer::SortKey(order), static_cast<std::uint32_t>(items.size())});
    }
    return items;
}

// The items in the order the ranks of their keys give, the keys ranked as one stretch.
std::vector<DepthSortItem> RankedOrder(const std::vector<DepthSortItem>& items) {
    // Rank needs histograms that start at zero and have counted each key in its spans once. It
    // writes to rank[i] the place of key i and leaves the keys where they are, so the loop at the
    // end moves the items. Keys 5, 1, 5 get ranks 1, 0, 2, and the items come out in input order
    // 1, 0, 2.
    std::vector<std::uint32_t> keys;
    SpriteDepthSort::Histograms histograms{};
    for (const DepthSortItem& item : items) {
        keys.push_back(item.Key);
        SpriteDepthSort::Count(histograms, item.Key);
    }
    std::vector<std::uint32_t> rank(items.size());
    const std::vector<SpriteDepthSort::KeySpan> spans = {{0, static_cast<std::uint32_t>(items.size())}};
    SpriteDepthSort().Rank(keys.data(), spans, histograms, rank.data());
    std::vector<DepthSortItem> ordered(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) ordered[rank[i]] = items[i];
    return ordered;
}

void ExpectStableSortByKey(std::vector<DepthSortItem> items, const char* what) {
    std::vector<DepthSortItem> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const DepthSortItem& a, const DepthSortItem& b) { return a.Key < b.Key; });
    items = RankedOrder(items);
    ASSERT_EQ(items.size(), expected.size()) << what;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ASSERT_EQ(items[i].Key, expected[i].Key) << what << " at " << i;
        // Equal keys alone would accept any order among ties. Comparing the index as well requires
        // tied items to keep their input order.
        ASSERT_EQ(items[i].Index, expected[i].Index) << what << " at " << i;
    }
}

TEST(SpriteDepthSortTest, MatchesAStableComparisonSort) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Sizes 63 and 65 lie on either side of 64. The tight cluster has only about nine different
    // floats, since floats just above 1 are 1.2e-7 apart, so 30000 items are nearly all ties
    // beside one far outlier. In the last case values run to ±3e38, and their difference would
    // overflow a float.
    const struct {
        const char* what;
        std::size_t size;
        float (*order)(float u, std::size_t i);
    } cases[] = {
        {"empty", 0, [](float, std::size_t) { return 0.0f; }},
        {"one", 1, [](float u, std::size_t) { return u; }},
        {"small", 63, [](float u, std::size_t) { return 80.0f * u - 40.0f; }},
        {"just above small", 65, [](float u, std::size_t) { return 80.0f * u - 40.0f; }},
        {"screen of fish", 70000, [](float u, std::size_t) { return 80.0f * u - 40.0f; }},
        {"depths repeat", 20000, [](float u, std::size_t) { return std::round(20.0f * u) * 0.5f; }},
        {"both zeros and tiny values", 5000,
         [](float u, std::size_t i) { return i % 3 == 0 ? (i % 2 ? 0.0f : -0.0f) : (u - 0.5f) * 1e-30f; }},
        {"a tight cluster and one outlier", 30000,
         [](float u, std::size_t i) { return i == 17 ? 1e6f : 1.0f + u * 1e-6f; }},
        {"everything at one depth", 3000, [](float, std::size_t) { return 4.0f; }},
        {"infinite depths", 4000,
         [](float u, std::size_t i) { return i % 5 == 0 ? -std::numeric_limits<float>::infinity() : u; }},
        {"huge range", 4000, [](float u, std::size_t) { return (u - 0.5f) * 6e37f; }},
        {"range beyond float", 4000, [](float u, std::size_t) { return (u - 0.5f) * 2.0f * 3e38f; }},
    };
    for (const auto& c : cases) {
        std::vector<float> orders;
        for (std::size_t i = 0; i < c.size; ++i) orders.push_back(c.order(unit(random), i));
        ExpectStableSortByKey(ItemsOf(orders), c.what);
    }
}

TEST(SpriteDepthSortTest, MatchesOnAnyKeys) {
    std::mt19937 random(5);
    // A spread of 4 allows only the keys 0 to 4, around a thousand items each, which tests ties.
    // The other spread uses the full 32-bit range. Comparing indices is enough, since the index
    // determines the key.
    for (std::uint32_t spread : {4u, UINT32_MAX}) {
        std::uniform_int_distribution<std::uint32_t> key(0, spread);
        std::vector<DepthSortItem> items(5000);
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = {key(random), static_cast<std::uint32_t>(i)};
        std::vector<DepthSortItem> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const DepthSortItem& a, const DepthSortItem& b) { return a.Key < b.Key; });
        items = RankedOrder(items);
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(items[i].Index, expected[i].Index) << spread << " at " << i;
        }
    }
}

// Rank reads keys in stretches with gaps between them and skips the digits every key shares, so it is
// checked against a stable sort of the gathered keys for each combination of digits that vary.
TEST(SpriteDepthSortTest, RankGivesEachKeyItsPlaceInTheStableOrder) {
    std::mt19937 random(9);
    // The masks split a key into bits 0–10, 11–21 and 22–31. The "few values" mask has one bit in
    // the low digit, one in the middle and two in the top, so all three digits vary although just
    // 16 different keys are possible.
    const struct {
        const char* what;
        std::uint32_t base;
        std::uint32_t varying;  // the bits that differ between keys
    } cases[] = {
        {"all digits", 0u, 0xffffffffu},
        {"low digit only", 0x12345000u, 0x7ffu},
        {"middle digit only", 0x40000123u, 0x3ff800u},
        {"top digit only", 0x001234u, 0xffc00000u},
        {"low and top", 0x00155000u, 0xc00007ffu},
        {"every key equal", 0x3f800000u, 0u},
        {"few values", 0x7f000000u, 0x00c00801u},
    };
    // Indices 3–42, 60–2059, 2100 and 2200–3099, with one empty stretch among them: 2941 keys in
    // an array of 3200. Ranks count places among these keys only, from 0 to 2940, whatever the
    // gaps.
    const std::vector<SpriteDepthSort::KeySpan> spans = {
        {3, 40}, {50, 0}, {60, 2000}, {2100, 1}, {2200, 900}};
    // One sorter serves all the cases, so anything it keeps from one ranking must not affect the
    // next.
    SpriteDepthSort sort;
    for (const auto& c : cases) {
        // Gap entries hold a filler key that would shift the places if it were ranked. Ranks start
        // as 0xffffffff, which no real place can equal, so an entry never written is noticed.
        std::vector<std::uint32_t> keys(3200, 0xdeadbeefu);
        std::vector<std::uint32_t> rank(keys.size(), 0xffffffffu);
        std::vector<std::uint32_t> order;  // key indices in input order
        SpriteDepthSort::Histograms histograms{};
        for (const auto& span : spans) {
            for (std::uint32_t i = span.First; i < span.First + span.Count; ++i) {
                keys[i] = c.base ^ (static_cast<std::uint32_t>(random()) & c.varying);
                SpriteDepthSort::Count(histograms, keys[i]);
                order.push_back(i);
            }
        }
        sort.Rank(keys.data(), spans, histograms, rank.data());
        std::vector<std::uint32_t> sorted = order;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
        for (std::size_t place = 0; place < sorted.size(); ++place) {
            ASSERT_EQ(rank[sorted[place]], place) << c.what << " at " << place;
        }
        // Indices outside the spans are left alone.
        EXPECT_EQ(rank[0], 0xffffffffu) << c.what;
        // Index 2080 lies in the gap between 2059 and 2100; 0 and 3199 lie before the first
        // stretch and after the last.
        EXPECT_EQ(rank[2080], 0xffffffffu) << c.what;
        EXPECT_EQ(rank[3199], 0xffffffffu) << c.what;
    }
}

// Key indices from 2^22 on no longer fit beside a digit in one word: the last passes then carry whole
// pairs.
TEST(SpriteDepthSortTest, RankHandlesIndicesBeyondTwentyTwoBits) {
    // The 300 keys straddle the limit: 100 have indices below 2^22 = 4194304 and 200 have indices
    // from there on, so both kinds meet in a single ranking.
    const std::uint32_t first = (1u << 22) - 100;
    std::vector<std::uint32_t> keys(first + 300);
    std::vector<std::uint32_t> rank(keys.size(), 0xffffffffu);
    SpriteDepthSort::Histograms histograms{};
    std::mt19937 random(3);
    std::vector<std::uint32_t> order;
    for (std::uint32_t i = first; i < first + 300; ++i) {
        keys[i] = static_cast<std::uint32_t>(random()) & 0xe0c00c03u;  // every digit varies, values repeat
        SpriteDepthSort::Count(histograms, keys[i]);
        order.push_back(i);
    }
    const std::vector<SpriteDepthSort::KeySpan> spans = {{first, 300}};
    SpriteDepthSort().Rank(keys.data(), spans, histograms, rank.data());
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    for (std::size_t place = 0; place < order.size(); ++place) ASSERT_EQ(rank[order[place]], place) << place;
}

TEST(SpriteDepthSortTest, NaNOrdersDoNotBreakTheSort) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float orders[] = {3.0f, nan, -1.0f, 7.0f, -nan, 0.5f};
    std::vector<DepthSortItem> items;
    // 40 copies of six values give 240 items, 80 of them NaN with one sign or the other.
    for (int copy = 0; copy < 40; ++copy) {
        for (float order : orders) {
            items.push_back({PositionComparer::SortKey(order), static_cast<std::uint32_t>(items.size())});
        }
    }
    items = RankedOrder(items);
    std::vector<float> finite;
    for (const DepthSortItem& item : items) {
        // The key is not turned back into a depth. The index modulo six finds the value the item
        // was made from.
        const float order = orders[item.Index % std::size(orders)];
        if (!std::isnan(order)) finite.push_back(order);
    }
    // No fixed place is demanded of the NaN items. They are dropped, and the remaining 160 values
    // must still be complete and in draw order, larger first. Dropping them also matters for the
    // check itself, as comparisons with NaN give no consistent order.
    ASSERT_EQ(finite.size(), 160u);
    EXPECT_TRUE(std::is_sorted(finite.begin(), finite.end(), PositionComparer()));
}

// With several workers and a screenful of keys the ranking runs in parts on the workers; the ranks must
// be those of the stable order, as on one thread, whatever the keys: ties, clusters, a single value,
// input already in order or reversed, stretches with gaps between them.
TEST(SpriteDepthSortTest, RankOnManyWorkersIsTheStableOrder) {
    std::mt19937 random(21);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Derived from the constant, so the input stays at three times that minimum if the minimum is
    // changed.
    const std::uint32_t n = 3 * SpriteDepthSort::ParallelMinimum;
    const struct {
        const char* what;
        float (*order)(float u, std::uint32_t i);
    } cases[] = {
        {"a screen of fish", [](float u, std::uint32_t) { return 160.0f * u - 80.0f; }},
        {"depths repeat", [](float u, std::uint32_t) { return std::round(8.0f * u) * 0.5f; }},
        {"two depths", [](float u, std::uint32_t) { return u < 0.5f ? -1.0f : 2.0f; }},
        {"everything at one depth", [](float, std::uint32_t) { return 4.0f; }},
        {"a tight cluster and one outlier",
         [](float u, std::uint32_t i) { return i == 17 ? 1e6f : 1.0f + u * 1e-6f; }},
        {"already in draw order", [](float, std::uint32_t i) { return -static_cast<float>(i); }},
        {"reversed", [](float, std::uint32_t i) { return static_cast<float>(i); }},
        {"both zeros", [](float u, std::uint32_t) { return u < 0.5f ? 0.0f : -0.0f; }},
    };
    for (const auto& c : cases) {
        // Stretches of uneven length with gaps, as the cull's runs leave them.
        std::vector<SpriteDepthSort::KeySpan> spans;
        std::vector<std::uint32_t> keys;
        std::vector<std::uint32_t> order;  // key indices in input order
        // Each turn adds a gap of 0 to 49 filler keys and then a stretch of 1 to 3000 real ones,
        // cut short to end at exactly n. A gap of 7 and a count of 100 on empty arrays give the
        // stretch {7, 100} and 107 keys. At least one key is placed per turn, so the loop ends.
        for (std::uint32_t placed = 0; placed < n;) {
            const std::uint32_t count = std::min<std::uint32_t>(n - placed, 1 + (random() % 3000));
            const std::uint32_t first = static_cast<std::uint32_t>(keys.size()) + random() % 50;
            keys.resize(first + count, 0xdeadbeefu);
            for (std::uint32_t i = first; i < first + count; ++i) {
                // The position passed on skips the gaps, so the cases that are already in order or
                // reversed run smoothly from one stretch to the next.
                keys[i] = PositionComparer::SortKey(c.order(unit(random), placed + (i - first)));
                order.push_back(i);
            }
            spans.push_back({first, count});
            placed += count;
        }
        std::vector<std::uint32_t> sorted = order;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
        // One worker gives the ranking on a single thread, and 2, 3 and 7 divide the same keys
        // differently. Histograms, ranks and sorter are made anew for each count, so a correct
        // result left over from the previous count cannot hide a wrong one.
        for (int workers : {1, 2, 3, 7}) {
            Jobs::ScopedWorkerCount scope(workers);
            SpriteDepthSort::Histograms histograms{};
            for (std::uint32_t i : order) SpriteDepthSort::Count(histograms, keys[i]);
            std::vector<std::uint32_t> rank(keys.size(), 0xffffffffu);
            SpriteDepthSort().Rank(keys.data(), spans, histograms, rank.data());
            for (std::size_t place = 0; place < sorted.size(); ++place) {
                ASSERT_EQ(rank[sorted[place]], place)
                    << c.what << ", " << workers << " workers, at " << place;
            }
        }
    }
}

}  // namespace
}  // namespace shark
