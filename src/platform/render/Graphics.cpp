/*
 * Holds the game's drawing state in one object behind static accessors and turns it into a frame.
 * Callers queue sprites and subscribe to the passes beforehand; RenderFrame then flushes the
 * batches and raises the passes in a fixed order against the back-end it is given.
 */
#include "platform/render/Graphics.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace shark {

namespace {
struct State {
    CameraRig Camera;
    SpriteBatch World{SpriteBatch::Plane::World};
    SpriteBatch Overlay{SpriteBatch::Plane::Screen};
    Notification<IRenderBackend&, const CameraRig&> WorldPass;
    Notification<IRenderBackend&, glm::ivec2> OverlayPass;
    Notification<IRenderBackend&, const CameraRig&> WorldOverlayPass;
    PostEffectSettings Post;
    int LastSpriteCalls = 0;
};

// Built on first use, so a static initialiser elsewhere can call the accessors before this file's
// own statics exist.
State& S() {
    static State s;
    return s;
}

Statics::Registrar reg("Graphics", &Graphics::Reset);
}  // namespace

CameraRig& Graphics::MainCamera() {
    return S().Camera;
}
SpriteBatch& Graphics::WorldSprites() {
    return S().World;
}
SpriteBatch& Graphics::OverlaySprites() {
    return S().Overlay;
}
Notification<IRenderBackend&, const CameraRig&>& Graphics::WorldPass() {
    return S().WorldPass;
}
Notification<IRenderBackend&, glm::ivec2>& Graphics::OverlayPass() {
    return S().OverlayPass;
}
Notification<IRenderBackend&, const CameraRig&>& Graphics::WorldOverlayPass() {
    return S().WorldOverlayPass;
}
PostEffectSettings& Graphics::PostEffect() {
    return S().Post;
}
int Graphics::LastSpriteCalls() {
    return S().LastSpriteCalls;
}

void Graphics::RenderFrame(IRenderBackend& backend, glm::ivec2 size) {
    State& s = S();
    backend.BeginFrame(size);
    s.Camera.SetViewport(size);
    // Read once: the clear's alpha and the later ApplyPostEffect must agree even if a pass flips
    // the switch mid-frame.
    const bool post = s.Post.On;
    glm::vec4 background = s.Camera.BackgroundColor();
    if (post) background.a = 0.0f;  // see ApplyPostEffect: the world keeps it, the UI raises it
    backend.Clear(background);
    backend.SetCamera(s.Camera.View(), s.Camera.Projection());
    SpriteRenderer::SubmitAll(s.World);
    int calls = s.World.Flush(backend, FishLayerOrder);
    // Captured before the world pass, so a subscriber that moves the camera cannot shift the
    // rectangle.
    PostEffectFrame frame;
    if (post) {
        const PlaneRect sea = s.Camera.VisibleRect();
        frame.Time = static_cast<float>(Time::GameTime());
        frame.WorldRect = {sea.XMin, sea.ZMin, sea.XMax, sea.ZMax};
        frame.Vignette = s.Post.Vignette;
        frame.Grade = s.Post.Grade;
        frame.Bloom = s.Post.Bloom;
        frame.WaterLight = s.Post.WaterLight;
    }
    s.WorldPass.Raise(backend, s.Camera);
    // The matrices are not set again before this flush, so a world-pass subscriber that changes
    // them must restore them.
    calls += s.World.Flush(backend);
    // The corner globe and the UI stay out of the look: they are read, not seen through the water.
    if (post) backend.ApplyPostEffect(frame);
    s.WorldOverlayPass.Raise(backend, s.Camera);

    const glm::vec2 px(size);
    backend.SetCamera(glm::mat4(1.0f), glm::ortho(0.0f, px.x, 0.0f, px.y, -1.0f, 1.0f));
    s.OverlayPass.Raise(backend, size);
    calls += s.Overlay.Flush(backend);
    // Sums the three sprite flushes; draws made by pass subscribers are not counted.
    s.LastSpriteCalls = calls;
    backend.EndFrame();
}

void Graphics::Reset() {
    // Assigns over the same object: references already handed out stay valid, while queued sprites
    // and subscribers are dropped.
    S() = State{};
}

}  // namespace shark
