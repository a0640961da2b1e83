/*
 * Queues coloured quads in a SpriteBatch, flushes them into a recording back end and checks the
 * resulting batch calls. The batch sorts by sorting order, groups by texture inside an order and
 * merges neighbours with the same texture into one call. Textures are named by id and reach the
 * back end when a flush first needs them. The last test checks corner positions and texture
 * coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/RecordingBackend.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Textures.h"

using namespace shark;

namespace {
using Kind = RecordingBackend::CallKind;

// Quads are told apart by the red channel of their colour.
class SpriteBatchFixture : public testing::Test {
protected:
    void SetUp() override {
        A = Textures::Create("a", {1, 1, {1, 2, 3, 255}});
        B = Textures::Create("b", {1, 1, {4, 5, 6, 255}});
    }

    void Add(TextureId texture, int order, float tag) {
        Sprite s;
        s.Texture = texture;
        s.SortingOrder = order;
        s.Color = {tag, 0, 0, 1};
        batch.Draw(s);
    }

    // Per batch call: the tags of its quads.
    std::vector<std::vector<float>> Flushed() const {
        std::vector<std::vector<float>> out;
        for (const auto* c : backend.CallsOf(Kind::DrawBatch)) {
            std::vector<float> tags;
            for (std::size_t i = 0; i < c->Vertices.size(); i += 4) tags.push_back(c->Vertices[i].Color.r);
            out.push_back(tags);
        }
        return out;
    }

    RecordingBackend backend;
    SpriteBatch batch;
    TextureId A = 0, B = 0;
};
}  // namespace

// Tags 3 and 4 share order 2 but use different textures, so they stay in separate calls. A flush
// also empties the queue.
TEST_F(SpriteBatchFixture, DrawsLowerSortingOrdersFirstWhateverTheSubmissionOrder) {
    Add(A, 3, 1);
    Add(B, -1, 2);
    Add(A, 2, 3);
    Add(B, 2, 4);
    batch.Flush(backend);
    using V = std::vector<std::vector<float>>;
    EXPECT_EQ(Flushed(), (V{{2}, {3}, {4}, {1}}));
    EXPECT_EQ(batch.QuadCount(), 0u);
}

// Order 0 gives A with tags 1 and 3, then B with tag 2. Tags 4 and 5 also use B and follow
// directly, so they join that call across three orders. Tag 6 uses A again but cannot join the
// first call, as the B quads have to be drawn in between.
TEST_F(SpriteBatchFixture, GroupsQuadsOfOneTextureIntoOneCall) {
    // Within one sorting order the textures are grouped; across orders neighbours that share a
    // texture still merge, but order is never broken to save a call.
    Add(A, 0, 1);
    Add(B, 0, 2);
    Add(A, 0, 3);
    Add(B, 1, 4);
    Add(B, 2, 5);
    Add(A, 3, 6);
    EXPECT_EQ(batch.Flush(backend), 3);
    using V = std::vector<std::vector<float>>;
    EXPECT_EQ(Flushed(), (V{{1, 3}, {2, 4, 5}, {6}}));
    const auto calls = backend.CallsOf(Kind::DrawBatch);
    EXPECT_EQ(calls[0]->Texture, calls[2]->Texture);
    EXPECT_NE(calls[0]->Texture, calls[1]->Texture);
}

TEST_F(SpriteBatchFixture, APartialFlushLeavesTheHigherOrdersQueued) {
    Add(A, -5, 1);
    Add(A, 0, 2);
    Add(B, -1, 3);
    // The second argument is an exclusive upper limit: orders -5 and -1 are drawn, while the quad
    // at order 0 stays queued for the next flush.
    batch.Flush(backend, 0);
    using V = std::vector<std::vector<float>>;
    EXPECT_EQ(Flushed(), (V{{1}, {3}}));
    EXPECT_EQ(batch.QuadCount(), 1u);
    backend.ClearCalls();
    batch.Flush(backend);
    EXPECT_EQ(Flushed(), (V{{2}}));
}

TEST_F(SpriteBatchFixture, TexturesUploadOnceAndAgainOnlyAfterAnUpdate) {
    for (int frame = 0; frame < 3; ++frame) {
        Add(A, 0, 1);
        batch.Flush(backend);
    }
    EXPECT_EQ(backend.CallsOf(Kind::CreateTexture).size(), 1u);
    // The new pixels also change the size from 1 by 1 to 2 by 1. The id stays valid, and the back
    // end gets an update of its existing texture instead of a second create.
    ASSERT_TRUE(Textures::Update(A, {2, 1, {9, 9, 9, 255, 8, 8, 8, 255}}));
    Add(A, 0, 1);
    batch.Flush(backend);
    ASSERT_EQ(backend.CallsOf(Kind::UpdateTexture).size(), 1u);
    EXPECT_EQ(backend.CallsOf(Kind::UpdateTexture)[0]->Size, glm::ivec2(2, 1));
}

// Corner (-2, -1) turned a quarter becomes (1, -2). On the world plane this is added to x and z,
// giving (11, 2, 18); on the screen plane it is added to x and y, giving (11, 0, 20).
TEST(SpriteBatch, PlacesTurnedSpritesFlatOnTheSeaOrUprightOnTheScreen) {
    Sprite s;
    s.Position = {10, 2, 20};
    s.Size = {4, 2};
    s.Rotation = 3.14159265f / 2;  // a quarter turn counter-clockwise: its width now runs along +Z
    s.UvRect = {0.5f, 0.25f, 0.25f, 0.5f};
    struct Case {
        SpriteBatch::Plane Plane;
        std::array<glm::vec3, 4> Corners;
    };
    for (const Case& c :
         {Case{SpriteBatch::Plane::World, {{{11, 2, 18}, {11, 2, 22}, {9, 2, 22}, {9, 2, 18}}}},
          Case{SpriteBatch::Plane::Screen, {{{11, 0, 20}, {11, 4, 20}, {9, 4, 20}, {9, 0, 20}}}}}) {
        RecordingBackend backend;
        SpriteBatch batch(c.Plane);
        Sprite t = s;
        batch.Draw(t);
        batch.Flush(backend);
        const auto calls = backend.CallsOf(RecordingBackend::CallKind::DrawBatch);
        ASSERT_EQ(calls.size(), 1u);
        const auto& v = calls[0]->Vertices;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(glm::length(v[i].Position - c.Corners[i]), 0.0f, 1e-4f) << i;
        }
        // The first two numbers of UvRect are the scale and the last two the offset, so the first
        // corner gets (0.25, 0.5) and the opposite one (0.75, 0.75).
        EXPECT_EQ(v[0].Uv, glm::vec2(0.25f, 0.5f));
        EXPECT_EQ(v[2].Uv, glm::vec2(0.75f, 0.75f));
    }
}
