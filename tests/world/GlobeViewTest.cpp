// The corner globe drawn through the recording back-end: where it lands on the screen, what it sends,
// and that the main camera is given back.

#include <gtest/gtest.h>

#include <memory>

#include "core/GameOptions.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/render/Graphics.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/Textures.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "world/GlobeControl.h"
#include "world/GlobeTrail.h"
#include "world/GlobeView.h"

namespace shark {
namespace {

using Kind = RecordingBackend::CallKind;

class GlobeViewTest : public testing::Test {
protected:
    void SetUp() override {
        SceneRuntime::Install();
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        GameOptions::SetLatitude(40.0f);
        GameOptions::SetLongitude(-30.0f);
        GameObject* root = GameObject::Create("Globe");
        root->SetActive(false);
        root->GetTransform().SetPosition({0, -5000, 0});
        GameObject* marker = GameObject::Create("Marker", &root->GetTransform());
        GameObject* camera = GameObject::Create("Camera", &root->GetTransform());
        _globe = root->AddComponent<GlobeControl>();
        _globe->Radius = 10.0f;
        _globe->Marker = marker;
        _globe->Camera = camera;
        _globe->MarkerTrail = marker->AddComponent<GlobeTrail>();
        _globe->SetPolygons({GlobePolygons{{{30, -40}, {30, -20}, {50, -20}, {50, -40}}}});
        _view = root->AddComponent<GlobeView>();
        root->SetActive(true);
        LandPull pull;
        GlobeControl::UpdatePlayerPosition({0, 0, 0}, pull);
    }

    // Frame pixels of a world point under a recorded camera.
    static glm::vec2 ToPixels(const RecordingBackend::Call& camera, const glm::vec3& p, glm::vec2 frame) {
        const glm::vec4 clip = camera.Projection * camera.View * glm::vec4(p, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return (ndc * 0.5f + 0.5f) * frame;
    }

    GlobeControl* _globe = nullptr;
    GlobeView* _view = nullptr;
};

TEST_F(GlobeViewTest, DrawsTheGlobeInsideItsCornerWithTheMarkerAtTheCentre) {
    const glm::ivec2 frame(540, 960);
    RecordingBackend backend;
    Graphics::RenderFrame(backend, frame);

    const glm::ivec4 rect = _view->ScreenRect(frame);
    EXPECT_EQ(rect.x, 12);  // top-left by default
    EXPECT_EQ(rect.y + rect.w, frame.y - 12);
    EXPECT_EQ(rect.z, 140);  // 0.26 of the width

    // The sequence of the globe's own calls: its camera, the clip to the square, the sphere, the marker.
    // (Texture uploads may come in between; they are not part of the order that matters.)
    std::vector<RecordingBackend::Call> calls;
    for (const auto& c : backend.Calls())
        if (c.Kind != Kind::CreateTexture && c.Kind != Kind::UpdateTexture) calls.push_back(c);
    std::size_t globeCamera = calls.size(), sphere = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].Kind == Kind::SetScissor && calls[i].Scissor.Enabled) {
            EXPECT_EQ(calls[i].Scissor.Rect, rect);
            globeCamera = i - 1;
            sphere = i + 1;
            break;
        }
    }
    ASSERT_LT(sphere + 3, calls.size());
    ASSERT_EQ(calls[globeCamera].Kind, Kind::SetCamera);
    ASSERT_EQ(calls[sphere].Kind, Kind::DrawBatch);
    ASSERT_EQ(calls[sphere + 1].Kind, Kind::DrawBatch);
    EXPECT_EQ(calls[sphere + 2].Kind, Kind::SetScissor);
    EXPECT_FALSE(calls[sphere + 2].Scissor.Enabled);
    // The main camera comes back for whatever the world draws after the globe.
    ASSERT_EQ(calls[sphere + 3].Kind, Kind::SetCamera);
    EXPECT_EQ(calls[sphere + 3].View, Graphics::MainCamera().View());
    EXPECT_EQ(calls[sphere + 3].Projection, Graphics::MainCamera().Projection());

    // Only the half facing the camera is sent, and all of it lies inside the square.
    const auto& sphereCall = calls[sphere];
    EXPECT_GT(sphereCall.Count, 200);
    EXPECT_LT(sphereCall.Count, 24 * 48 * 3 / 4);
    for (const BatchVertex& v : sphereCall.Vertices) {
        const glm::vec2 px = ToPixels(calls[globeCamera], v.Position, frame);
        ASSERT_GE(px.x, rect.x - 0.5f);
        ASSERT_LE(px.x, rect.x + rect.z + 0.5f);
        ASSERT_GE(px.y, rect.y - 0.5f);
        ASSERT_LE(px.y, rect.y + rect.w + 0.5f);
    }
    // The marker (the last quad) sits at the square's centre: the camera looks at it.
    const auto& marks = calls[sphere + 1].Vertices;
    ASSERT_GE(marks.size(), 4u);
    glm::vec3 m(0.0f);
    for (std::size_t k = marks.size() - 4; k < marks.size(); ++k) m += marks[k].Position * 0.25f;
    const glm::vec2 mpx = ToPixels(calls[globeCamera], m, frame);
    EXPECT_NEAR(mpx.x, rect.x + rect.z * 0.5f, 1.0f);
    EXPECT_NEAR(mpx.y, rect.y + rect.w * 0.5f, 1.0f);
    EXPECT_EQ(_view->LastQuadCount(), sphereCall.Count + calls[sphere + 1].Count);
}

TEST_F(GlobeViewTest, LandMaskFollowsTheLandAndEastIsToTheRight) {
    RecordingBackend backend;
    const glm::ivec2 frame(540, 960);
    Graphics::RenderFrame(backend, frame);
    const auto uploads = backend.CallsOf(Kind::CreateTexture);
    bool mask = false;
    for (const auto* c : uploads) mask = mask || c->Size == glm::ivec2(256, 128);
    EXPECT_TRUE(mask);
    // A point east of the marker (larger longitude) shows to its right on the screen.
    const auto cameras = backend.CallsOf(Kind::SetCamera);
    const RecordingBackend::Call* globeCamera = nullptr;
    for (const auto* c : cameras)
        if (c->View != Graphics::MainCamera().View() &&
            c->Projection != Graphics::MainCamera().Projection()) {
            globeCamera = c;
            break;
        }
    ASSERT_NE(globeCamera, nullptr);
    const glm::mat4 toWorld = _globe->GetTransform().LocalToWorldMatrix();
    auto at = [&](float lat, float lon) {
        return ToPixels(*globeCamera, glm::vec3(toWorld * glm::vec4(_globe->LatLonToVector(lat, lon), 1.0f)),
                        frame);
    };
    EXPECT_GT(at(40, -20).x, at(40, -30).x + 5.0f);
    EXPECT_GT(at(50, -30).y, at(40, -30).y + 5.0f);  // and north is up
}

TEST_F(GlobeViewTest, LiesOverTheWholeWorldSharksIncluded) {
    // A shark's sprite (sorting order above the fish) passing under the corner: the globe covers it.
    const glm::vec3 at = Graphics::MainCamera().Position() - glm::vec3(0.0f, 100.0f, 0.0f);
    Graphics::WorldSprites().DrawQuad(Textures::White(),
                                      {at + glm::vec3(-1, 0, -1), at + glm::vec3(1, 0, -1),
                                       at + glm::vec3(1, 0, 1), at + glm::vec3(-1, 0, 1)},
                                      glm::vec4(1, 1, 0, 0), glm::vec4(1.0f), 11);
    RecordingBackend backend;
    Graphics::RenderFrame(backend, {540, 960});
    std::size_t shark = 0, globe = 0;
    const auto& calls = backend.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].Kind == Kind::DrawBatch && calls[i].Count == 1 && !globe) shark = i + 1;
        if (calls[i].Kind == Kind::SetScissor && calls[i].Scissor.Enabled) globe = i + 1;
    }
    ASSERT_GT(shark, 0u);
    ASSERT_GT(globe, 0u);
    EXPECT_LT(shark, globe);
}

TEST_F(GlobeViewTest, DisabledViewDrawsNothing) {
    _view->SetEnabled(false);
    RecordingBackend backend;
    Graphics::RenderFrame(backend, {540, 960});
    for (const auto& c : backend.Calls()) EXPECT_FALSE(c.Kind == Kind::SetScissor && c.Scissor.Enabled);
}

}  // namespace
}  // namespace shark
