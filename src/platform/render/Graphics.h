#pragma once
// The game-wide drawing state: the main camera, the immediate-mode sprite batches, and the passes other
// modules draw in. One frame (RenderFrame, run in the Draw phase):
//   1. clear with the camera's background colour; the camera's matrices;
//   2. world sprites with a sorting order below FishLayerOrder (sea floor, shadows);
//   3. the world pass: instanced fish and anything else drawn straight on the back-end;
//   4. the remaining world sprites (sharks, effects);
//   4a. the world overlay pass: views with cameras of their own laid over the whole world (the corner
//       globe), each giving the main camera back;
//   4b. when the camera's water look is on (PostEffect): the picture so far is lit by the water light,
//       graded, given its glow and its vignette (the corner globe and the UI stay out of it);
//   5. screen space (pixels, origin bottom-left): the overlay pass (UI, console), then overlay sprites.
// Sprite renderers on scene objects join the world sprites at step 2.

#include <glm/vec2.hpp>

#include "platform/Notification.h"
#include "platform/render/CameraRig.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteBatch.h"

namespace shark {

// The camera's water look. Off by default, and while off nothing of it runs: the frame is drawn exactly
// as without it. The game switches it with its quality option and sets the colours.
struct PostEffectSettings {
    bool On = false;
    glm::vec4 Vignette{0.0f, 0.0f, 0.0f, 0.5f};  // rgb at the screen's edges; a = its reach
    glm::vec4 Grade{1.0f, 1.0f, 1.0f, 0.0f};     // rgb tint; a = strength (0 leaves colours alone)
    float Bloom = 0.5f;
    float WaterLight = 0.3f;
};

class Graphics {
public:
    static constexpr int FishLayerOrder = 0;

    static CameraRig& MainCamera();
    // Filled during the frame, drawn and emptied by RenderFrame.
    static SpriteBatch& WorldSprites();
    static SpriteBatch& OverlaySprites();

    static Notification<IRenderBackend&, const CameraRig&>& WorldPass();
    static Notification<IRenderBackend&, glm::ivec2>& OverlayPass();
    static Notification<IRenderBackend&, const CameraRig&>& WorldOverlayPass();

    static PostEffectSettings& PostEffect();

    static void RenderFrame(IRenderBackend& backend, glm::ivec2 size);

    // Back-end calls of the last frame's sprite flushes, for the debug overlay and tests.
    static int LastSpriteCalls();

    static void Reset();
};

}  // namespace shark
