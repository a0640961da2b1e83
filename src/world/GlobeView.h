#pragma once
// GlobeView: the small globe in a corner of the screen. It draws the globe's sphere with the land, the
// marker at the shark's place and the marker's trail, seen from the globe's own camera (GlobeControl
// keeps that camera three radii out above the marker, looking at the centre), into a square at
// Anchor of the screen, over the whole world (fish, sharks, effects: it stands for a camera of its own)
// and under the UI.
//
// The land picture is an equirectangular mask made once from the globe's land test at the first draw,
// so headless runs, which never draw, never pay for it. The sphere is a latitude/longitude grid of
// sprite-batch quads; only those facing the camera are sent, which is all the depth test a convex
// sphere needs (the back-end draws without one).

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Notification.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Textures.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

template <typename T>
class ComponentFields;
class CameraRig;
class GlobeControl;
class IRenderBackend;

class GlobeView : public Component {
public:
    Ref<GlobeControl> Globe;       // null: the GlobeControl on this object
    float ScreenSize = 0.26f;      // edge of the square, as a fraction of the screen width
    glm::vec2 Anchor{0.0f, 1.0f};  // where the square sits: (0, 0) bottom-left … (1, 1) top-right
    float MarginPixels = 12.0f;
    int Segments = 24;       // latitude bands; twice as many longitude steps
    int TextureWidth = 256;  // of the land mask; half as high
    glm::vec4 SeaColor{0.09f, 0.32f, 0.58f, 1.0f};
    glm::vec4 LandColor{0.80f, 0.74f, 0.50f, 1.0f};
    glm::vec4 MarkerColor{1.0f, 0.25f, 0.2f, 1.0f};
    float MarkerSize = 0.08f;  // in globe radii

    // The square in frame pixels (x, y, width, height; origin bottom-left) for a frame size.
    glm::ivec4 ScreenRect(glm::ivec2 frame) const;
    // Quads sent by the last draw, for tests.
    int LastQuadCount() const { return _lastQuads; }

    static void Describe(ComponentFields<GlobeView>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw(IRenderBackend& backend, const CameraRig& mainCamera);
    void MakeLandTexture(const GlobeControl& globe);
    void AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color);

    HandlerId _pass = 0;
    TextureId _land = 0;
    std::vector<BatchVertex> _vertices;
    std::vector<BatchVertex> _overlay;
    int _lastQuads = 0;
};

}  // namespace shark
