#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "IgnoreDriverLeaks.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Graphics.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/Textures.h"
#include "platform/render/Window.h"

using namespace shark;

namespace {
using Kind = RecordingBackend::CallKind;

std::vector<Kind> Kinds(const RecordingBackend& backend) {
    std::vector<Kind> kinds;
    for (const auto& c : backend.Calls())
        if (c.Kind != Kind::CreateTexture) kinds.push_back(c.Kind);
    return kinds;
}

// A pale floor across the whole view, a dark fish and a white (bright) sprite in the middle; and, in the
// screen's space if asked, an opaque red button in the bottom-left corner and a half-transparent dark
// panel across the top.
void DrawScene(bool ui = false) {
    if (ui) {
        Sprite button;
        button.Position = {20, 20, 0};
        button.Size = {40, 40};
        button.Color = {0.9f, 0.1f, 0.1f, 1};
        Graphics::OverlaySprites().Draw(button);
        Sprite panel;
        panel.Position = {90, 300, 0};
        panel.Size = {180, 40};
        panel.Color = {0, 0, 0, 0.5f};
        Graphics::OverlaySprites().Draw(panel);
    }
    Sprite floor;
    floor.SortingOrder = -1;
    floor.Size = {400, 400};
    floor.Color = {0.55f, 0.75f, 0.9f, 1};
    Graphics::WorldSprites().Draw(floor);
    Sprite fish;
    fish.Position = {-15, 0, 0};
    fish.Size = {8, 4};
    fish.Color = {0.05f, 0.05f, 0.3f, 1};
    Graphics::WorldSprites().Draw(fish);
    Sprite shark;
    shark.Size = {10, 10};
    shark.Color = {1, 1, 1, 1};
    Graphics::WorldSprites().Draw(shark);
}

std::uint8_t Luma(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = &image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4];
    return static_cast<std::uint8_t>((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
}
}  // namespace

TEST(PostEffect, OffLeavesTheFrameAsItWasAndOnAddsOnePassBeforeTheScreenSpace) {
    Graphics::MainCamera().SetPosition({0, 100, 0});
    RecordingBackend off;
    DrawScene();
    Graphics::RenderFrame(off, {540, 960});
    EXPECT_EQ(Kinds(off), (std::vector<Kind>{Kind::BeginFrame, Kind::Clear, Kind::SetCamera, Kind::DrawBatch,
                                             Kind::DrawBatch, Kind::SetCamera, Kind::EndFrame}));

    PostEffectSettings& post = Graphics::PostEffect();
    post.On = true;
    post.Vignette = {0, 1, 1, 0.5f};
    post.Grade = {0.27f, 0.69f, 0.95f, 0.12f};
    RecordingBackend on;
    DrawScene();
    Graphics::RenderFrame(on, {540, 960});
    EXPECT_EQ(Kinds(on),
              (std::vector<Kind>{Kind::BeginFrame, Kind::Clear, Kind::SetCamera, Kind::DrawBatch,
                                 Kind::DrawBatch, Kind::PostEffect, Kind::SetCamera, Kind::EndFrame}));
    const PostEffectFrame& frame = on.CallsOf(Kind::PostEffect)[0]->Post;
    EXPECT_EQ(frame.Vignette, glm::vec4(0, 1, 1, 0.5f));
    EXPECT_EQ(frame.Grade, glm::vec4(0.27f, 0.69f, 0.95f, 0.12f));
    // The visible sea at height 100: 125 units high, 125 × 540 / 960 wide.
    EXPECT_FLOAT_EQ(frame.WorldRect.w - frame.WorldRect.y, 125.0f);
    EXPECT_FLOAT_EQ(frame.WorldRect.z - frame.WorldRect.x, 125.0f * 540.0f / 960.0f);
}

TEST(PostEffect, OnGlTheLookChangesThePictureAndOffGivesBackExactlyThePlainFrame) {
    [[maybe_unused]] IgnoreDriverLeaks ignore;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.Hidden = true;
    options.VSync = false;
    options.Size = {180, 320};
    std::unique_ptr<Window> window = Window::Open(options);
    std::unique_ptr<GlBackend> backend = window ? GlBackend::Create(window->IsEs()) : nullptr;
    if (!backend) GTEST_SKIP() << "no off-screen OpenGL on this machine";
    Graphics::MainCamera().SetPosition({0, 100, 0});
    const glm::ivec2 size{180, 320};
    const auto frame = [&] {
        DrawScene(true);
        Graphics::RenderFrame(*backend, size);
        return backend->ReadPixels();
    };

    const RgbaImage plain = frame();
    Graphics::PostEffect().On = true;
    Graphics::PostEffect().Vignette = {0, 0, 0, 0.6f};
    const RgbaImage look = frame();
    Graphics::PostEffect().On = false;
    const RgbaImage back = frame();
    Textures::ForgetBackend(*backend);
    backend.reset();

    ASSERT_EQ(plain.Pixels.size(), std::size_t{180 * 320 * 4});
    EXPECT_TRUE(back.Pixels == plain.Pixels)
        << "the frame after switching the look off differs from the plain one";
    EXPECT_FALSE(look.Pixels == plain.Pixels);
    // The vignette darkens the corners (here the bottom right), far more than the middle of the floor.
    EXPECT_LT(Luma(look, 178, 318) + 40, Luma(plain, 178, 318));
    EXPECT_NEAR(Luma(look, 90, 60), Luma(plain, 90, 60), 40);
    // The white shark glows: next to it, the floor is brighter than without the look.
    EXPECT_GT(Luma(look, 90, 160 - 20), Luma(plain, 90, 160 - 20));
    // The UI is shown as drawn, even in the corner the vignette darkens most; what shows through a
    // half-transparent panel is half the plain floor and half the look's.
    const auto pixel = [](const RgbaImage& image, int x, int y) {
        const std::uint8_t* p = &image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    const int bottom = 320 - 1;  // the image's rows start at the top
    EXPECT_EQ(pixel(look, 20, bottom - 20), pixel(plain, 20, bottom - 20));
    EXPECT_EQ(pixel(look, 4, bottom - 4), pixel(plain, 4, bottom - 4));
    const int panelPlain = Luma(plain, 2, bottom - 300), panelLook = Luma(look, 2, bottom - 300);
    EXPECT_LT(panelLook, panelPlain);
    EXPECT_GE(panelLook, panelPlain / 2);
}
