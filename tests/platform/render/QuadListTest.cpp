#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "IgnoreDriverLeaks.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Window.h"

using namespace shark;

namespace {
// Clip space straight from the sea's plane: x across, z up the picture, 50 units to the edge.
glm::mat4 FlatView() {
    glm::mat4 m(0.0f);
    m[0][0] = 1.0f / 50.0f;
    m[2][1] = 1.0f / 50.0f;
    m[3][3] = 1.0f;
    return m;
}

// A 2 x 2 texture: red, green on the bottom row; blue, white on the top.
const std::vector<std::uint8_t> Checker = {255, 0, 0,   255, 0,   255, 0,   255,
                                           0,   0, 255, 255, 255, 255, 255, 255};

RgbaImage Draw(GlBackend& backend, std::span<const QuadInstance> quads) {
    const TextureHandle texture = backend.CreateTexture(2, 2, Checker);
    backend.BeginFrame({64, 64});
    backend.Clear({0, 0, 0, 1});
    backend.SetCamera(glm::mat4(1.0f), FlatView());
    DrawInstances(backend, texture, quads);  // in calls of at most MaxInstancesPerDraw
    RgbaImage image = backend.ReadPixels();
    backend.EndFrame();
    backend.DestroyTexture(texture);
    return image;
}

glm::ivec4 PixelAt(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = &image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

// On OpenGL ES the quads go out as an indexed list instead of instances (a software GPU runs each
// instance as a draw of its own); the picture must be the instanced one.
TEST(QuadList, TheEsListDrawsTheSamePixelsAsTheInstancedQuads) {
    [[maybe_unused]] IgnoreDriverLeaks ignore;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.Hidden = true;
    options.VSync = false;
    options.Size = {64, 64};
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window || window->IsEs()) GTEST_SKIP() << "no desktop OpenGL context to compare with";
    std::unique_ptr<GlBackend> instanced = GlBackend::Create(false);
    std::unique_ptr<GlBackend> list = GlBackend::Create(true);
    if (!instanced || !list) GTEST_SKIP() << "this driver takes no OpenGL ES shaders";

    // Turned, stretched, tinted and half-transparent quads that overlap, and a whole draw's worth of
    // small ones after them, so the second call of the list starts from its first quad again.
    std::vector<QuadInstance> quads;
    struct Case {
        glm::vec3 Position;
        float Angle;
        glm::vec2 Scale;
        glm::vec4 Color;
        glm::vec4 Uv;
    };
    for (const Case& c : {Case{{-20, 0, 20}, 0.0f, {30, 30}, {1, 1, 1, 1}, {1, 1, 0, 0}},
                          Case{{0, 0, 0}, 0.7f, {40, 16}, {1, 1, 1, 0.5f}, {0.5f, 0.5f, 0.5f, 0.0f}},
                          Case{{15, 0, -15}, -2.1f, {24, 36}, {0.2f, 0.9f, 0.6f, 0.8f}, {1, 1, 0, 0}}}) {
        QuadInstance q;
        q.Position = c.Position;
        q.Angle = c.Angle;
        q.SetScale(c.Scale);
        q.SetColor(c.Color);
        q.SetUvRect(c.Uv);
        quads.push_back(q);
    }
    for (int i = 0; i < MaxInstancesPerDraw; ++i) {
        QuadInstance q;
        q.Position = {-45.0f + static_cast<float>(i % 32) * 3.0f, 0.0f,
                      -45.0f + static_cast<float>(i / 32) * 0.2f};
        q.Angle = static_cast<float>(i) * 0.37f;
        q.SetScale({2.5f, 1.5f});
        q.SetColor({1, 0.5f, 0.25f, 0.6f});
        quads.push_back(q);
    }
    const RgbaImage a = Draw(*instanced, quads);
    const RgbaImage b = Draw(*list, quads);
    ASSERT_EQ(a.Pixels.size(), std::size_t{64 * 64 * 4});
    // The two programs are built from different shading-language versions and a driver may take a
    // triangle's corners in another order, so an interpolated texture coordinate can round the other way
    // at a rare pixel: one step of 255 at most, on a handful of the 16384 values.
    int differ = 0, most = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); ++i) {
        const int d = std::abs(static_cast<int>(a.Pixels[i]) - static_cast<int>(b.Pixels[i]));
        differ += d > 0 ? 1 : 0;
        most = std::max(most, d);
    }
    EXPECT_LE(most, 1) << "the list's picture differs from the instanced one";
    EXPECT_LE(differ, 16) << "the list's picture differs from the instanced one";

    // The picture is what the quads say: the untouched corner is the clear colour; the first quad
    // (x -35 … -5 and z 5 … 35: columns and rows 9.6 … 28.8, rows counted from the top) shows its texture's
    // bottom-left texel, red, in its lower-left quarter and the top-right one, white, in its upper-right
    // quarter.
    const RgbaImage one = Draw(*list, std::span<const QuadInstance>(quads).first(1));
    EXPECT_EQ(PixelAt(one, 63, 0), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(PixelAt(one, 11, 27), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(one, 26, 12), glm::ivec4(255, 255, 255, 255));
    list.reset();
    instanced.reset();
}
