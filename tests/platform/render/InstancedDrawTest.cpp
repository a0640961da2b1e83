/*
 * Checks how a long list of quad instances is cut into draw calls, and how the recording back end
 * guards its limits and its texture handles. DrawInstances does the cutting, whereas DrawInstanced
 * on the back end takes a single call and rejects one that is too large.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Log.h"
#include "platform/render/RecordingBackend.h"

using namespace shark;

namespace {
// Each instance carries its own index in Position.x, so a lost, repeated or swapped instance shows
// up after the split.
std::vector<QuadInstance> Numbered(int n) {
    std::vector<QuadInstance> v(n);
    for (int i = 0; i < n; ++i) v[i].Position.x = static_cast<float>(i);
    return v;
}
}  // namespace

// The cases sit on both sides of the limit: an empty list makes no call at all, 1023 still fits in
// one, and 2047 becomes 1023, 1023 and 1.
TEST(InstancedDraw, SplitsIntoCallsOfAtMost1023InSubmissionOrder) {
    struct Case {
        int Instances;
        std::vector<int> Calls;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {1}}, Case{1023, {1023}}, Case{1024, {1023, 1}},
                          Case{2046, {1023, 1023}}, Case{2047, {1023, 1023, 1}}}) {
        RecordingBackend backend;
        const auto instances = Numbered(c.Instances);
        EXPECT_EQ(DrawInstances(backend, {}, instances), static_cast<int>(c.Calls.size())) << c.Instances;
        EXPECT_EQ(backend.InstancedCounts(), c.Calls) << c.Instances;
        // Slices follow each other: instance k of the whole list is drawn k-th.
        int k = 0;
        for (const auto* call : backend.CallsOf(RecordingBackend::CallKind::DrawInstanced)) {
            for (const QuadInstance& q : call->Instances) {
                EXPECT_EQ(q.Position.x, static_cast<float>(k));
                ++k;
            }
        }
        EXPECT_EQ(k, c.Instances);
    }
}

TEST(InstancedDraw, ABackEndRefusesAnOversizedCall) {
    LogCapture log;
    RecordingBackend backend;
    // Calling the back end directly skips the split. The call is dropped whole, not cut to the
    // first 1023.
    backend.DrawInstanced({}, Numbered(1024));
    EXPECT_TRUE(backend.InstancedCounts().empty());
    EXPECT_TRUE(log.Contains("at most 1023"));
}

TEST(RecordingBackend, StaleTextureHandlesStayDeadAfterTheSlotIsReused) {
    RecordingBackend backend;
    const std::vector<std::uint8_t> px(4, 255);
    const TextureHandle a = backend.CreateTexture(1, 1, px);
    backend.DestroyTexture(a);
    const TextureHandle b = backend.CreateTexture(1, 1, px);
    EXPECT_EQ(a.Index, b.Index);
    // The slot index is the same but the handles differ, so an index alone is not enough to
    // identify a texture.
    EXPECT_NE(a, b);
    EXPECT_EQ(backend.TexturePixels(a), nullptr);
    EXPECT_FALSE(backend.UpdateTexture(a, 1, 1, px));
    EXPECT_NE(backend.TexturePixels(b), nullptr);
    // Pixels that do not match the size are refused.
    EXPECT_FALSE(backend.CreateTexture(2, 2, px).Valid());
}
