/*
 * Draws an animated test scene through the same two routes the game has: sprites queued in the
 * world batch during the Scene phase, and instanced quads sent straight to the back-end from the
 * world pass. Positions are computed afresh from game time, so no motion state is carried between
 * frames. Install hooks both handlers and keeps their ids in the shared state, which Reset needs
 * to unhook them.
 */
#include "platform/render/RenderSandbox.h"

#include <cmath>
#include <vector>

#include "platform/App.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderBackend.h"

namespace shark {

namespace {
struct State {
    bool Installed = false;
    // Handler ids; 0 means not hooked, which is what Reset tests.
    HandlerId Scene = 0;
    HandlerId World = 0;
    TextureId Checker = 0;
    std::vector<QuadInstance> Instances;
};

State& S() {
    static State s;
    return s;
}

Statics::Registrar reg("RenderSandbox", &RenderSandbox::Reset);

constexpr float Pi = 3.14159265f;

// White and light grey squares, 8 × 8 cells: shows filtering and the texture's orientation (the red
// cell sits in the top-left corner of the image).
RgbaImage Checker() {
    constexpr int N = 64, Cell = 8;
    RgbaImage img{N, N, std::vector<std::uint8_t>(N * N * 4)};
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const bool light = ((x / Cell) + (y / Cell)) % 2 == 0;
            std::uint8_t* p = &img.Pixels[(static_cast<std::size_t>(y) * N + x) * 4];
            // N - Cell is 56, so the marker fills rows 56 to 63, the last in memory and the top of
            // the picture.
            const bool marker = x < Cell && y >= N - Cell;  // rows run bottom to top
            p[0] = 255;
            p[1] = marker ? 40 : (light ? 255 : 190);
            p[2] = marker ? 40 : (light ? 255 : 190);
            p[3] = 255;
        }
    }
    return img;
}

// Three cosines a third of a turn apart, so the colour wraps smoothly: t = 0 and t = 1 both give
// red 1 with green and blue 0.25.
glm::vec4 Hue(float t) {
    return {0.5f + 0.5f * std::cos(2 * Pi * t), 0.5f + 0.5f * std::cos(2 * Pi * (t - 1.0f / 3.0f)),
            0.5f + 0.5f * std::cos(2 * Pi * (t - 2.0f / 3.0f)), 1.0f};
}

void Animate() {
    const float t = static_cast<float>(Time::GameTime());
    SpriteBatch& world = Graphics::WorldSprites();
    Sprite floor;
    floor.Texture = S().Checker;
    floor.Size = {60.0f, 60.0f};
    floor.UvRect = {1.0f, 1.0f, 0.0f, 0.0f};
    floor.Color = {0.75f, 0.9f, 1.0f, 0.5f};
    // Below FishLayerOrder, so the floor is flushed before the row of quads; the ring's orders 0
    // and 1 come after it.
    floor.SortingOrder = -10;
    world.Draw(floor);
    constexpr int Count = 8;
    for (int i = 0; i < Count; ++i) {
        // Eight sprites sit 45 degrees apart and circle at 0.3 radians per second. Adding t again
        // to the rotation makes each one turn at 1.3.
        const float a = 2 * Pi * static_cast<float>(i) / Count + 0.3f * t;
        Sprite s;
        s.Texture = S().Checker;
        s.Position = {std::cos(a) * 40.0f, 0.0f, std::sin(a) * 40.0f};
        s.Rotation = a + t;
        s.Size = {14.0f, 8.0f};
        s.Color = Hue(static_cast<float>(i) / Count);
        s.SortingOrder = i % 2;
        world.Draw(s);
    }
}

void DrawRow(IRenderBackend& backend, const CameraRig&) {
    std::vector<QuadInstance>& list = S().Instances;
    // Cleared rather than rebuilt, so the vector's storage is reused each frame.
    list.clear();
    const float t = static_cast<float>(Time::GameTime());
    for (int i = 0; i < 40; ++i) {
        QuadInstance q;
        // x runs from -60 to 57 in steps of 3, while z swings between -59 and -51.
        q.Position = {-60.0f + 3.0f * static_cast<float>(i), 0.0f,
                      -55.0f + 4.0f * std::sin(0.4f * i + 2.0f * t)};
        q.Angle = 0.2f * std::sin(0.4f * i + 2.0f * t);
        q.SetScale({2.0f, 3.0f});
        q.SetColor(Hue(static_cast<float>(i) / 40.0f));
        list.push_back(q);
    }
    DrawInstances(backend, Textures::Resolve(Textures::White(), backend), list);
}
}  // namespace

void RenderSandbox::Install() {
    // Unhooks an earlier installation first; otherwise a second Install would draw everything
    // twice and lose the first ids.
    Reset();
    S().Installed = true;
    S().Checker = Textures::Create("sandbox checker", Checker());
    S().Scene = App::Phase(FramePhase::Scene).Add(&Animate);
    S().World = Graphics::WorldPass().Add(&DrawRow);
}

bool RenderSandbox::Installed() {
    return S().Installed;
}

void RenderSandbox::Reset() {
    if (S().Scene) App::Phase(FramePhase::Scene).Remove(S().Scene);
    if (S().World) Graphics::WorldPass().Remove(S().World);
    // Must come last: it wipes the ids that the removals above depend on.
    S() = State{};
}

}  // namespace shark
