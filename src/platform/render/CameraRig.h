#pragma once
// The game camera: it hangs above the sea plane (Y = 0) and looks straight down, with a perspective
// whose vertical field of view is 2·atan(0.625), so the strip of sea it sees is 1.25 × its height
// tall. On screen world X points right and world Z points up; seen from above that is the mirror image
// of a right-handed view, so the view matrix is a reflection and nothing may rely on triangle winding.
//
// Screen coordinates are pixels of the viewport with the origin at the bottom-left corner and y up
// (the UI's convention); flip y for window-system touches, which start at the top.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace shark {

// The visible part of the sea plane; a point is inside only strictly between the edges, so a sprite
// sitting exactly on an edge is culled.
struct PlaneRect {
    float XMin = 0.0f, XMax = 0.0f;
    float ZMin = 0.0f, ZMax = 0.0f;
    bool Contains(float x, float z) const { return XMin < x && x < XMax && ZMin < z && z < ZMax; }
    float Width() const { return XMax - XMin; }
    float Height() const { return ZMax - ZMin; }
};

class CameraRig {
public:
    // tan of half the vertical field of view.
    static constexpr float HalfFovTan = 0.625f;
    static float VerticalFov();  // radians

    glm::vec3 Position() const { return _position; }
    void SetPosition(const glm::vec3& p) { _position = p; }
    float Height() const { return _position.y; }

    // Viewport in pixels; non-positive sizes are ignored (a minimised window keeps the last one).
    void SetViewport(glm::ivec2 size);
    glm::ivec2 Viewport() const { return _viewport; }
    float Aspect() const { return static_cast<float>(_viewport.x) / static_cast<float>(_viewport.y); }

    const glm::vec4& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const glm::vec4& color) { _background = color; }

    // The rectangle of the sea plane in view, for culling. A camera below the plane uses its distance
    // to it; at height 0 the rectangle is empty and contains nothing.
    PlaneRect VisibleRect() const;

    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }

    // The point of the sea plane under a screen position (touches); at height 0 every position maps to
    // the point below the camera.
    glm::vec3 ScreenToWorld(glm::vec2 screen) const;
    // Screen position of a world point; points at or behind the camera give the viewport centre.
    glm::vec2 WorldToScreen(const glm::vec3& world) const;

    // Sea-blue default, replaced by the colour themes.
    static constexpr glm::vec4 DefaultBackground{0.08f, 0.36f, 0.55f, 1.0f};

private:
    glm::vec3 _position{0.0f, 120.0f, 0.0f};
    glm::ivec2 _viewport{540, 960};
    glm::vec4 _background = DefaultBackground;
};

}  // namespace shark
