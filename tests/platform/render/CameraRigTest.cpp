/*
 * Checks a camera that looks down on the sea plane y = 0 and reports which rectangle of it is on
 * screen. Each test builds a rig from a position and a viewport, then compares VisibleRect with
 * the rig's mappings between screen and world. Screen points are in pixels with the origin at the
 * bottom left, so a larger Z gives a larger screen y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CameraRig.h"

using namespace shark;

namespace {
CameraRig Rig(glm::vec3 position, glm::ivec2 viewport) {
    CameraRig rig;
    rig.SetPosition(position);
    rig.SetViewport(viewport);
    return rig;
}
}  // namespace

TEST(CameraRig, SeesAStripOneAndAQuarterTimesItsHeightWithTheViewportsAspect) {
    struct Case {
        glm::vec3 Position;
        glm::ivec2 Viewport;
    };
    for (const Case& c : {Case{{0, 120, 0}, {540, 960}}, Case{{30, 260, -70}, {540, 960}},
                          Case{{-5, 120, 8}, {960, 540}}, Case{{10, -50, 20}, {540, 960}}}) {
        const CameraRig rig = Rig(c.Position, c.Viewport);
        const PlaneRect r = rig.VisibleRect();
        // The distance counts without its sign, so the camera at y = -50 still sees a strip 62.5
        // high. At 120 with a 540 by 960 viewport the strip is 150 high and 84.375 wide.
        const float d = std::fabs(c.Position.y);
        const float aspect = static_cast<float>(c.Viewport.x) / static_cast<float>(c.Viewport.y);
        EXPECT_FLOAT_EQ(r.Height(), 1.25f * d) << c.Position.y;
        EXPECT_FLOAT_EQ(r.Width(), 1.25f * d * aspect) << c.Position.y;
        EXPECT_FLOAT_EQ((r.XMin + r.XMax) * 0.5f, c.Position.x);
        EXPECT_FLOAT_EQ((r.ZMin + r.ZMax) * 0.5f, c.Position.z);
    }
}

TEST(CameraRig, EdgesAreOutsideAndHeightZeroSeesNothing) {
    const PlaneRect r = Rig({0, 120, 0}, {540, 960}).VisibleRect();
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_FALSE(r.Contains(r.XMax, 0));
    EXPECT_FALSE(r.Contains(r.XMin, 0));
    EXPECT_FALSE(r.Contains(0, r.ZMax));
    EXPECT_FALSE(r.Contains(0, r.ZMin));

    // At height zero the rectangle shrinks to the point (7, 3), and as edges count as outside, not
    // even that point is contained. ScreenToWorld still has to give a finite answer, the point at
    // the camera, whatever the pixel.
    const CameraRig flat = Rig({7, 0, 3}, {540, 960});
    EXPECT_FALSE(flat.VisibleRect().Contains(7, 3));
    EXPECT_EQ(flat.ScreenToWorld({100, 900}), glm::vec3(7, 0, 3));
}

TEST(CameraRig, TheProjectionShowsExactlyTheVisibleRectangleWithXRightAndZUp) {
    // The matrices that draw and the rectangle that culls must agree, or fish pop at the screen edges.
    const CameraRig rig = Rig({12, 140, -30}, {540, 960});
    const PlaneRect r = rig.VisibleRect();
    const glm::vec2 bottomLeft = rig.WorldToScreen({r.XMin, 0, r.ZMin});
    const glm::vec2 topRight = rig.WorldToScreen({r.XMax, 0, r.ZMax});
    EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-2f);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-2f);
    EXPECT_NEAR(topRight.x, 540.0f, 1e-2f);
    EXPECT_NEAR(topRight.y, 960.0f, 1e-2f);
}

TEST(CameraRig, ScreenAndWorldRoundTrip) {
    const CameraRig rig = Rig({-40, 180, 25}, {720, 1280});
    for (const glm::vec2 p :
         {glm::vec2(0, 0), glm::vec2(360, 640), glm::vec2(719, 3), glm::vec2(100, 1200)}) {
        const glm::vec3 w = rig.ScreenToWorld(p);
        EXPECT_EQ(w.y, 0.0f);
        const glm::vec2 back = rig.WorldToScreen(w);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    // A point nearer the camera than the sea moves further on screen than one on the sea.
    const glm::vec2 raised = rig.WorldToScreen({-40 + 10, 90, 25});
    // From height 180 the strip of 225 units fills 1280 pixels, so 10 units on the sea are about
    // 57 pixels from the centre.
    const glm::vec2 onSea = rig.WorldToScreen({-40 + 10, 0, 25});
    EXPECT_GT(raised.x, onSea.x);
}
