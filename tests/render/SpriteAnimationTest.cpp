/*
 * Runs the sprite animation, lifetime fade and rendering systems on small worlds, the timed ones
 * with a fixed clock so that each step falls on a known update. The animation adds the frame's
 * time to a timer, steps the frame number when the timer passes the frame time, and copies that
 * frame's rectangle into Sprite_Data from the entity's own UvBuffer or a shared table. A finished
 * one-shot animation is tagged through a command buffer. Some tests follow size, colour or
 * rectangle on into SpriteDraw, the row the renderer draws from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Time.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/RecordingBackend.h"
#include "render/LifetimeAlpha.h"
#include "render/LifetimeAlphaSystem.h"
#include "render/ParticleLifetime.h"
#include "render/SpriteDraw.h"
#include "render/SpriteFrameTables.h"
#include "render/SpriteFrames.h"
#include "render/SpriteSheetAnimationFinished.h"
#include "render/SpriteSheetAnimation_Animate.h"
#include "render/SpriteSheetAnimation_Data.h"
#include "render/SpriteSheetRenderer.h"
#include "render/SpriteSheetRendererGroup.h"
#include "render/Sprite_Data.h"
#include "render/UvBuffer.h"

namespace shark {
namespace {

// Rectangles whose offset alone tells the frames apart: frame 3 is {0.125, 0.25, 0.375, 0.5}.
// These are multiples of 1/8 and exact in a float, so the tests can compare them with EXPECT_EQ.
glm::vec4 FrameUv(int i) {
    return {0.125f, 0.25f, 0.125f * static_cast<float>(i), 0.5f};
}

// The systems as the game runs them: the animation, then the end-of-simulation buffer that applies the
// finished tags. Each Step is one frame of the fixed clock.
class SpriteAnimationTest : public testing::Test {
protected:
    static constexpr int NoTable = -2;

    explicit SpriteAnimationTest(double frameTime = 1.0 / 60.0) : _root(_world) {
        Time::UseClock(std::make_unique<FixedClock>(frameTime));
        // Added in the order they have to run: the buffer system comes second so that a tag
        // recorded by the animation is on the entity when Step returns.
        _root.AddSystem<SpriteSheetAnimation_Animate>();
        _root.AddSystem<EndSimulationEntityCommandBufferSystem>();
    }

    // Both rectangles start as frame 0 whatever startFrame is, so a test can tell a rectangle that
    // was written from one left alone. A tableFrames of -1 gives one table entry per frame, 0 or
    // more gives that many entries, and NoTable gives no UvBuffer at all.
    Entity AddSprite(int frames, float frameTime, RepetitionType repetition, int startFrame = 0,
                     int tableFrames = -1) {
        SpriteSheetAnimation_Data animation;
        animation.repetition = repetition;
        animation.currentFrame = startFrame;
        animation.frameCount = frames;
        animation.frameTimerMax = frameTime;
        animation.uv = FrameUv(0);
        Sprite_Data sprite;
        sprite.uv = FrameUv(0);
        sprite.scale = glm::vec3(1.0f);
        const Entity e = _world.CreateEntity();
        _world.AddComponent(e, animation);
        _world.AddComponent(e, sprite);
        if (tableFrames == NoTable) return e;
        _world.AddComponent<UvBuffer>(e);
        DynamicBuffer<UvBuffer>* table = _world.GetBuffer<UvBuffer>(e);
        for (int i = 0; i < (tableFrames < 0 ? frames : tableFrames); ++i) table->Add(FrameUv(i));
        return e;
    }

    void Step() {
        Time::BeginFrame();
        _root.Update();
    }

    // Update numbers (1-based) at which the shown frame changed, over the given number of updates.
    std::vector<int> FrameChanges(Entity e, int updates) {
        std::vector<int> changes;
        int frame = Animation(e).currentFrame;
        for (int u = 1; u <= updates; ++u) {
            Step();
            if (Animation(e).currentFrame != frame) {
                frame = Animation(e).currentFrame;
                changes.push_back(u);
            }
        }
        return changes;
    }

    SpriteSheetAnimation_Data Animation(Entity e) const {
        return _world.GetComponent<SpriteSheetAnimation_Data>(e);
    }
    Sprite_Data Sprite(Entity e) const { return _world.GetComponent<Sprite_Data>(e); }

    // Declared before _root, which is constructed from it: members are built in declaration order
    // and destroyed in reverse.
    World _world;
    SystemGroup _root;
};

TEST_F(SpriteAnimationTest, EightFramesAt52_5MillisecondsLoopIn420Milliseconds) {
    // The time left over from a step counts towards the next. After update 4 the timer has 0.0667
    // - 0.0525 = 0.0142 s left, so the next step needs three more updates instead of four.
    // Starting from zero each time would step at every 4th update and close the loop at update 32.
    const Entity fish = AddSprite(8, 0.0525f, RepetitionType::Loop);
    // A step whenever the timer passes k × 0.0525 s at 60 updates a second: every 3 or 4 updates, and
    // frame 0 again at update 26 (0.42 s falls between updates 25 and 26).
    EXPECT_EQ(FrameChanges(fish, 26), (std::vector<int>{4, 7, 10, 13, 16, 19, 23, 26}));
    EXPECT_EQ(Animation(fish).currentFrame, 0);
    EXPECT_EQ(Sprite(fish).uv, FrameUv(0));
    // The ninth step is due at 0.4725 s, update 29, and the tenth at 0.525 s, update 32, so update
    // 30 shows frame 1.
    Step();
    Step();
    Step();
    Step();
    EXPECT_EQ(Animation(fish).currentFrame, 1);
    EXPECT_EQ(Sprite(fish).uv, FrameUv(1));
}

TEST_F(SpriteAnimationTest, TimeScaleSlowsTheCycleTo8_4Seconds) {
    const Entity fish = AddSprite(8, 0.0525f, RepetitionType::Loop);
    SpriteSheetRenderer::TimeScale = 0.05f;
    // Each update counts for 0.05 / 60 s, so a frame of 0.0525 s lasts 63 updates and eight last
    // 504. The ninth step would come near update 567, so 520 updates hold exactly eight.
    const std::vector<int> changes = FrameChanges(fish, 520);
    ASSERT_EQ(changes.size(), 8u);
    // 8.4 s is update 504; float sums may land a step one update either side of its exact time.
    EXPECT_NEAR(changes.front(), 63, 1);
    EXPECT_NEAR(changes.back(), 504, 1);
    EXPECT_EQ(Animation(fish).currentFrame, 0);
}

TEST_F(SpriteAnimationTest, OnceStopsOnItsLastFrameAndIsTaggedFinished) {
    // 0.04 s a frame: steps at updates 3, 5 and 8.
    const Entity fish = AddSprite(3, 0.04f, RepetitionType::Once);
    // The update counts are totals since the start, hence the running count in done. The last
    // frame is reached at update 5 and shown for its full 0.04 s: the tag comes at update 8, when
    // a further step would be due.
    const struct {
        int updates;
        int frame;
        bool finished;
    } timeline[] = {{2, 0, false}, {3, 1, false}, {5, 2, false}, {7, 2, false}, {8, 2, true}, {40, 2, true}};
    int done = 0;
    for (const auto& t : timeline) {
        while (done < t.updates) {
            Step();
            ++done;
        }
        EXPECT_EQ(Animation(fish).currentFrame, t.frame) << "after " << t.updates;
        EXPECT_EQ(Sprite(fish).uv, FrameUv(t.frame)) << "after " << t.updates;
        EXPECT_EQ(_world.HasComponent<SpriteSheetAnimationFinished>(fish), t.finished)
            << "after " << t.updates;
    }
    // Skipped from the frame after playback: its timer no longer runs.
    const float timer = Animation(fish).frameTimer;
    Step();
    EXPECT_EQ(Animation(fish).frameTimer, timer);
}

// A frame time of 0.01 s is shorter than one update, so each record that can step does so once.
// Start 7 of 5 frames gives (7 + 1) % 5 = 3. A frame beyond the table still counts on but leaves
// the rectangle as it was; a frame count of 0 leaves the timer untouched as well.
TEST_F(SpriteAnimationTest, RecordsThatCannotStepStayAsTheyAre) {
    const struct {
        const char* what;
        int frames;
        int startFrame;
        int tableFrames;
        int frameAfter;
    } cases[] = {
        {"no frames (unregistered animation)", 0, 0, 0, 0},
        {"start past the end of a loop comes into range", 5, 7, 5, 3},
        {"frame table shorter than the animation", 6, 3, 2, 4},
        {"no frame table at all", 4, 0, NoTable, 1},
    };
    for (const auto& c : cases) {
        _world.DestroyAllEntities();
        const Entity e = AddSprite(c.frames, 0.01f, RepetitionType::Loop, c.startFrame, c.tableFrames);
        Step();
        EXPECT_EQ(Animation(e).currentFrame, c.frameAfter) << c.what;
        const glm::vec4 expected = c.frameAfter < c.tableFrames ? FrameUv(c.frameAfter) : FrameUv(0);
        EXPECT_EQ(Sprite(e).uv, expected) << c.what;
        if (c.frames == 0) {
            EXPECT_EQ(Animation(e).frameTimer, 0.0f) << c.what;
        }
    }
}

TEST_F(SpriteAnimationTest, FishOfOneLookStepThroughTheirSharedTable) {
    // Two looks: frames 0-3, and the same rectangles backwards. Two fish on the first, one on the second,
    // each with no frame table of its own.
    const std::vector<glm::vec4> forward = {FrameUv(0), FrameUv(1), FrameUv(2), FrameUv(3)};
    const std::vector<glm::vec4> backward = {FrameUv(3), FrameUv(2), FrameUv(1), FrameUv(0)};
    // Intern gives equal lists the same number, and order counts: the second list holds the same
    // rectangles and still gets a number of its own.
    const std::int32_t a = SpriteFrameTables::Intern(forward);
    const std::int32_t b = SpriteFrameTables::Intern(backward);
    ASSERT_NE(a, b);
    EXPECT_EQ(SpriteFrameTables::Intern(forward), a) << "the same frames are one table";
    EXPECT_EQ(SpriteFrameTables::Count(), 2);

    const Entity first = AddSprite(4, 0.01f, RepetitionType::Loop, 0, NoTable);
    const Entity second = AddSprite(4, 0.01f, RepetitionType::Loop, 2, NoTable);
    const Entity other = AddSprite(4, 0.01f, RepetitionType::Loop, 0, NoTable);
    _world.AddComponent(first, SpriteFrames{a});
    _world.AddComponent(second, SpriteFrames{a});
    _world.AddComponent(other, SpriteFrames{b});
    // One update of 1/60 s passes the 0.01 s frame time once: each fish steps one frame.
    Step();
    EXPECT_EQ(Sprite(first).uv, FrameUv(1));
    EXPECT_EQ(Sprite(second).uv, FrameUv(3));
    EXPECT_EQ(Sprite(other).uv, FrameUv(2));
    // The timer now reaches about 0.0233 s, more than two frame times, yet one step is taken: the
    // second fish goes from frame 3 to 0.
    Step();
    EXPECT_EQ(Sprite(second).uv, FrameUv(0)) << "wraps to the table's first frame";
}

TEST_F(SpriteAnimationTest, AnUnknownSharedTableKeepsTheRectangleShown) {
    const Entity fish = AddSprite(4, 0.01f, RepetitionType::Loop, 0, NoTable);
    // No table was interned under this number in this test. The frame number goes on, and just the
    // rectangle stays.
    _world.AddComponent(fish, SpriteFrames{7});
    Step();
    EXPECT_EQ(Animation(fish).currentFrame, 1);
    EXPECT_EQ(Sprite(fish).uv, FrameUv(0));
}

// With these scale settings the frames do not step: the timer is never wound back and drives the
// scale as 5 + sin(t) instead. Starting on frame 2 makes a reset to 0 show up as well as a step.
// The 400 updates reach t = 6.67, past 2 pi = 6.28, so both extremes, 4 and 6, are met.
TEST_F(SpriteAnimationTest, PufferPulsesItsSizeAndNeverChangesFrames) {
    const Entity puffer = AddSprite(8, 0.0525f, RepetitionType::Loop, 2);
    Sprite_Data sprite = Sprite(puffer);
    sprite.scaleBase = 5.0f;
    sprite.scaleAnim = 1.0f;
    sprite.scaleSpeed = 1.0f;
    _world.SetComponent(puffer, sprite);
    _world.AddComponent(puffer, SpriteDraw::Of(sprite));

    float smallest = 100.0f;
    float largest = 0.0f;
    for (int u = 0; u < 400; ++u) {  // 6.7 s, more than one period of sin(t)
        Step();
        const float t = Animation(puffer).frameTimer;
        const glm::vec3 scale = Sprite(puffer).scale;
        ASSERT_NEAR(scale.x, 5.0f + std::sin(t), 1e-5f) << u;
        ASSERT_EQ(scale.x, scale.y);
        ASSERT_EQ(scale.x, scale.z);
        // The renderer's row pulses with it.
        ASSERT_EQ(_world.GetComponent<SpriteDraw>(puffer).Size, glm::vec2(scale.x)) << u;
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
    }
    EXPECT_NEAR(smallest, 4.0f, 1e-3f);
    EXPECT_NEAR(largest, 6.0f, 1e-3f);
    EXPECT_EQ(Animation(puffer).currentFrame, 2);
    EXPECT_NEAR(Animation(puffer).frameTimer, 400.0f / 60.0f, 1e-3f);
}

// A one-second frame: however far the timer runs ahead, one step per update.
class SlowFrameAnimationTest : public SpriteAnimationTest {
protected:
    SlowFrameAnimationTest() : SpriteAnimationTest(1.0) {}
};

TEST_F(SlowFrameAnimationTest, SlowFramesSlowTheAnimationInsteadOfSkippingFrames) {
    const Entity fish = AddSprite(8, 0.05f, RepetitionType::Loop);
    // Twenty frame times pass in each update. Catching up would show frame 20 % 8 = 4 after the
    // first one; the system steps once and shows 1.
    for (int u = 1; u <= 3; ++u) {
        Step();
        EXPECT_EQ(Animation(fish).currentFrame, u);
    }
}

TEST(SpriteAnimationWithoutBufferSystemTest, TagsThroughItsOwnBuffer) {
    Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
    World world;
    SystemGroup root(world);
    // There is no EndSimulationEntityCommandBufferSystem here, so the tag has to be applied
    // without it within the one update. With a single frame to play once, the first step is
    // already past the last frame, as 1/60 s exceeds 0.01 s.
    root.AddSystem<SpriteSheetAnimation_Animate>();
    SpriteSheetAnimation_Data animation;
    animation.repetition = RepetitionType::Once;
    animation.frameCount = 1;
    animation.frameTimerMax = 0.01f;
    const Entity e = world.CreateEntity();
    world.AddComponent(e, animation);
    world.AddComponent(e, Sprite_Data{});
    world.AddComponent<UvBuffer>(e);
    world.GetBuffer<UvBuffer>(e)->Add(FrameUv(0));
    Time::BeginFrame();
    root.Update();
    EXPECT_TRUE(world.HasComponent<SpriteSheetAnimationFinished>(e));
}

TEST(LifetimeAlphaSystemTest, BlendsFromColorToColorOverTheLifetime) {
    World world;
    SystemGroup root(world);
    root.AddSystem<LifetimeAlphaSystem>();
    const glm::vec4 from(1.0f, 0.5f, 0.0f, 1.0f);
    const glm::vec4 to(0.0f, 0.5f, 1.0f, 0.0f);
    const struct {
        float max;
        float value;
        glm::vec4 color;
        std::uint32_t drawn;  // the renderer's row: clamped, 8 bits a channel, red lowest
    } cases[] = {
        {2.0f, 2.0f, from, 0xff0080ffu},
        {2.0f, 0.0f, to, 0x00ff8000u},
        {2.0f, 1.0f, {0.5f, 0.5f, 0.5f, 0.5f}, 0x80808080u},
        {2.0f, 4.0f, {2.0f, 0.5f, -1.0f, 2.0f}, 0xff0080ffu},  // extrapolates past the full lifetime
        {2.0f, -1.0f, {-0.5f, 0.5f, 1.5f, -0.5f}, 0x00ff8000u},
        {0.0f, 0.0f, to, 0x00ff8000u},  // a fade of no length
    };
    std::vector<Entity> entities;
    for (const auto& c : cases) {
        const Entity e = world.CreateEntity();
        world.AddComponent(e, LifetimeAlpha{c.max, from, to});
        world.AddComponent(e, ParticleLifetime{c.value});
        world.AddComponent(e, Sprite_Data{});
        world.AddComponent(e, SpriteDraw{});
        entities.push_back(e);
    }
    // A sprite without a lifetime keeps its colour.
    const Entity plain = world.CreateEntity();
    Sprite_Data plainSprite;
    plainSprite.color = glm::vec4(0.25f);
    world.AddComponent(plain, plainSprite);
    world.AddComponent(plain, LifetimeAlpha{1.0f, from, to});

    root.Update();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const glm::vec4 color = world.GetComponent<Sprite_Data>(entities[i]).color;
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_FLOAT_EQ(color[channel], cases[i].color[channel])
                << "case " << i << " channel " << channel;
        }
        EXPECT_EQ(world.GetComponent<SpriteDraw>(entities[i]).Rgba, cases[i].drawn) << "case " << i;
    }
    EXPECT_EQ(world.GetComponent<Sprite_Data>(plain).color, glm::vec4(0.25f));
}

// The sprite group as a frame runs it: this frame's animation step is what this frame draws, and the
// frame's world pass draws the fish the renderer kept, through the main camera.
TEST(SpriteSheetRendererGroupTest, AnimatesBeforeItCullsAndDrawsInTheWorldPass) {
    Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
    World world;
    SystemGroup root(world);
    auto& group = root.AddSystem<SpriteSheetRendererGroup>();
    root.AddSystem<EndSimulationEntityCommandBufferSystem>();
    Graphics::MainCamera().SetPosition({0.0f, 100.0f, 0.0f});

    SpriteSheetAnimation_Data animation;
    animation.repetition = RepetitionType::Loop;
    animation.frameCount = 2;
    animation.frameTimerMax = 0.01f;
    Sprite_Data sprite;
    sprite.uv = FrameUv(0);
    sprite.scale = glm::vec3(1.0f);
    const Entity fish = world.CreateEntity();
    world.AddComponent(fish, LocalToWorld{});
    world.AddComponent(fish, animation);
    world.AddComponent(fish, sprite);
    world.AddComponent(fish, SpriteDraw::Of(sprite));
    world.AddComponent<UvBuffer>(fish);
    world.GetBuffer<UvBuffer>(fish)->Add(FrameUv(0));
    world.GetBuffer<UvBuffer>(fish)->Add(FrameUv(1));

    Time::BeginFrame();
    root.Update();
    ASSERT_EQ(group.Renderer().Instances().size(), 1u);
    // SpriteDraw was made with the rectangle of frame 0, so frame 1 here means the animation
    // rewrote the row before the renderer collected it. In the other order the picture would lag
    // one frame behind.
    EXPECT_EQ(group.Renderer().Instances()[0].UvRect(), FrameUv(1));

    RecordingBackend backend;
    // Draws what the update left in the renderer, so it has to come after it: one instanced draw
    // holding one fish.
    Graphics::RenderFrame(backend, {540, 960});
    EXPECT_EQ(backend.InstancedCounts(), std::vector<int>{1});
}

}  // namespace
}  // namespace shark
