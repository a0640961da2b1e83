/*
 * Renders scenes into a recording backend, so that draw order, vertex positions and colours can be
 * checked without a GPU. Most tests create sprite renderers, directly or from a JSON template,
 * then either render a frame and read the recorded calls or inspect the renderer itself. The frame
 * tests install the scene runtime before creating objects, since renderers and queued sprites live
 * in state shared by the whole process. The last test fills and flushes a sprite batch of its own
 * instead of rendering a frame.
 */
#include <gtest/gtest.h>

#include "platform/render/FrameTimeOverlay.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsComponents.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Template.h"

using namespace shark;

namespace {
using Kind = RecordingBackend::CallKind;

// The tag travels in the red channel of the colour, so a sprite can be recognised later from its
// recorded vertices alone.
SpriteRenderer* Renderer(const char* name, int order, float tag) {
    GameObject* o = GameObject::Create(name);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SortingOrder = order;
    r->Color = {tag, 0, 0, 1};
    return r;
}

std::vector<float> DrawnTags(const RecordingBackend& backend) {
    std::vector<float> tags;
    for (const auto* c : backend.CallsOf(Kind::DrawBatch))
        for (std::size_t i = 0; i < c->Vertices.size(); i += 4) tags.push_back(c->Vertices[i].Color.r);
    return tags;
}
}  // namespace

TEST(GraphicsFrame, DrawsFloorSpritesThenTheFishPassThenTheRestOverTheBackground) {
    SceneRuntime::Install();
    Graphics::MainCamera().SetBackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
    // Created in the opposite order to their sorting, so the expected tags 2, 3, 1 (orders -3, 0,
    // 5) can come only from SortingOrder and not from creation order.
    Renderer("shark", 5, 1);
    Renderer("floor", -3, 2);
    Sprite effect;
    effect.SortingOrder = 0;
    effect.Color = {3, 0, 0, 1};
    Graphics::WorldSprites().Draw(effect);
    Graphics::WorldPass().Add([&](IRenderBackend& b, const CameraRig&) {
        // Three instances go out in one call, hence the single DrawInstanced among the expected
        // kinds.
        std::vector<QuadInstance> fish(3);
        DrawInstances(b, {}, fish);
    });

    RecordingBackend backend;
    Graphics::RenderFrame(backend, {540, 960});
    std::vector<Kind> kinds;
    for (const auto& c : backend.Calls())
        if (c.Kind != Kind::CreateTexture) kinds.push_back(c.Kind);
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::BeginFrame, Kind::Clear, Kind::SetCamera, Kind::DrawBatch,
                                 Kind::DrawInstanced, Kind::DrawBatch, Kind::SetCamera, Kind::EndFrame}));
    EXPECT_EQ(backend.CallsOf(Kind::Clear)[0]->Color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(DrawnTags(backend), (std::vector<float>{2, 3, 1}));

    // Immediate-mode sprites last one frame; renderers on objects draw every frame.
    backend.ClearCalls();
    Graphics::RenderFrame(backend, {540, 960});
    EXPECT_EQ(DrawnTags(backend), (std::vector<float>{2, 1}));
}

TEST(GraphicsFrame, OnlyEnabledRenderersOnActiveObjectsDraw) {
    SceneRuntime::Install();
    SpriteRenderer* hidden = Renderer("hidden", 0, 1);
    SpriteRenderer* off = Renderer("off", 0, 2);
    Renderer("shown", 0, 3);
    // The two ways to hide a renderer: through its object, and through the component itself.
    hidden->GetGameObject().SetActive(false);
    off->SetEnabled(false);
    RecordingBackend backend;
    Graphics::RenderFrame(backend, {100, 100});
    EXPECT_EQ(DrawnTags(backend), (std::vector<float>{3}));
    Object::Destroy(&off->GetGameObject());
    SceneRuntime::FlushDestroyed();
    // Only "shown" counts. Destroying a renderer that is already disabled must not lower the count
    // a second time.
    EXPECT_EQ(SpriteRenderer::EnabledCount(), 1u);
}

TEST(GraphicsFrame, ASpriteRendererFollowsItsObjectFlatOnTheSea) {
    SceneRuntime::Install();
    SpriteRenderer* r = Renderer("flat", 0, 1);
    r->Size = {4, 2};
    Transform& t = r->GetTransform();
    t.SetPosition({10, 0, 20});
    // A quarter turn about x lays the sprite's local y along world z, so it lies flat at y = 0.
    t.SetLocalEulerAngles({90, 0, 0});
    t.SetLocalScale({2, 2, 2});
    RecordingBackend backend;
    Graphics::RenderFrame(backend, {100, 100});
    const auto calls = backend.CallsOf(Kind::DrawBatch);
    ASSERT_EQ(calls.size(), 1u);
    // Size 4 by 2 at scale 2 is 8 by 4, centred on (10, 20): x runs from 6 to 14 and z from 18 to
    // 22. The corners are compared in vertex order, with a tolerance for the rounding of the
    // rotation.
    const std::array<glm::vec3, 4> expected = {glm::vec3(6, 0, 18), glm::vec3(14, 0, 18),
                                               glm::vec3(14, 0, 22), glm::vec3(6, 0, 22)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(glm::length(calls[0]->Vertices[i].Position - expected[i]), 0.0f, 1e-4f) << i;
    }
}

TEST(GraphicsFrame, SpriteRendererFieldsLoadFromSceneData) {
    // The component types must be registered before the template is used, so that the name
    // "SpriteRenderer" can be matched to its class.
    RegisterGraphicsComponents();
    SceneRuntime::Install();
    const auto t = Template::Parse(R"({"name": "Floor", "components": [{"type": "SpriteRenderer",
        "Sprite": "Atlas/Floor", "UvRect": [0.5, 0.5, 0, 0.5], "Color": "#FF000080", "SortingOrder": -2,
        "Size": [3, 4]}]})",
                                   "Floor.json");
    ASSERT_TRUE(t) << t.Error;
    GameObject* o = Instantiate(*t.Value);
    auto* r = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Sprite, "Atlas/Floor");
    EXPECT_EQ(r->UvRect, glm::vec4(0.5f, 0.5f, 0.0f, 0.5f));
    // The last two hex digits are alpha: 0x80 is 128, so about 0.502 and not exactly one half.
    EXPECT_NEAR(r->Color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(r->SortingOrder, -2);
    EXPECT_EQ(r->Size, glm::vec2(3, 4));
    EXPECT_EQ(SpriteRenderer::EnabledCount(), 1u);
}

TEST(GraphicsFrame, APartTintedFromAnotherRendererTakesItsColourUntilThatOneIsGone) {
    RegisterGraphicsComponents();
    SceneRuntime::Install();
    const auto t = Template::Parse(R"({"name": "Body", "components": [{"type": "SpriteRenderer",
        "Color": [0.5, 1, 1, 1]}], "children": [{"name": "Jaw", "components": [{"type": "SpriteRenderer",
        "Color": [1, 0.5, 1, 1], "TintFrom": "."}]}]})",
                                   "Body.json");
    ASSERT_TRUE(t) << t.Error;
    GameObject* body = Instantiate(*t.Value);
    auto* jaw = body->GetTransform().Find("Jaw")->GetGameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(jaw, nullptr);
    // The "." on the jaw leads to the body, and the two colours are multiplied per channel: (0.5 *
    // 1, 1 * 0.5, 1, 1).
    EXPECT_EQ(jaw->DrawnColor(), glm::vec4(0.5f, 0.5f, 1, 1));
    body->GetComponent<SpriteRenderer>()->Color = {0.2f, 1, 1, 1};
    // The body's colour is read when asked for, not copied at load, so a later change reaches the
    // jaw.
    EXPECT_EQ(jaw->DrawnColor(), glm::vec4(0.2f, 0.5f, 1, 1));
    // No FlushDestroyed follows: the jaw must drop the tint as soon as the body's renderer is
    // marked destroyed, and fall back to its own colour.
    Object::Destroy(body->GetComponent<SpriteRenderer>());
    EXPECT_EQ(jaw->DrawnColor(), glm::vec4(1, 0.5f, 1, 1));
}

TEST(FrameTimeOverlay, DrawsOneBarPerFrameScaledByItsTime) {
    FrameTimeOverlay overlay;
    for (float s : {0.010f, 0.040f}) overlay.Record(s);
    SpriteBatch batch(SpriteBatch::Plane::Screen);
    overlay.Draw(batch);
    RecordingBackend backend;
    batch.Flush(backend);
    std::vector<float> heights;
    for (const auto* c : backend.CallsOf(Kind::DrawBatch))
        for (std::size_t i = 0; i < c->Vertices.size(); i += 4)
            heights.push_back(c->Vertices[i + 2].Position.y - c->Vertices[i].Position.y);
    // Vertices 0 and 2 of a quad are opposite corners, so their y difference is its height.
    ASSERT_EQ(heights.size(), 3u);  // two bars and the 60 fps line
    // Frames of 10 ms and 40 ms must give bars in the ratio 1 to 4; the absolute scale is left
    // open.
    EXPECT_NEAR(heights[1] / heights[0], 4.0f, 1e-3f);
}
