#include "platform/render/CameraRig.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace shark {

namespace {
// Far enough for the highest camera the game raises (120 + 140) with room to spare.
constexpr float NearPlane = 0.1f;
constexpr float FarPlane = 5000.0f;
}  // namespace

float CameraRig::VerticalFov() {
    return 2.0f * std::atan(HalfFovTan);
}

void CameraRig::SetViewport(glm::ivec2 size) {
    if (size.x > 0 && size.y > 0) _viewport = size;
}

PlaneRect CameraRig::VisibleRect() const {
    const float d = std::fabs(_position.y);
    const float hh = d * 1.25f * 0.5f;
    const float hw = d * Aspect() * 1.25f * 0.5f;
    return {_position.x - hw, _position.x + hw, _position.z - hh, _position.z + hh};
}

glm::mat4 CameraRig::View() const {
    // Rows: screen x = world x, screen y = world z, and the camera looks along −view z = world −Y.
    glm::mat4 v(0.0f);
    v[0][0] = 1.0f;  // column-major: v[column][row]
    v[2][1] = 1.0f;
    v[1][2] = 1.0f;
    v[3] = glm::vec4(-_position.x, -_position.z, -_position.y, 1.0f);
    return v;
}

glm::mat4 CameraRig::Projection() const {
    return glm::perspective(VerticalFov(), Aspect(), NearPlane, FarPlane);
}

glm::vec3 CameraRig::ScreenToWorld(glm::vec2 screen) const {
    const PlaneRect r = VisibleRect();
    const float u = screen.x / static_cast<float>(_viewport.x);
    const float v = screen.y / static_cast<float>(_viewport.y);
    return {r.XMin + u * r.Width(), 0.0f, r.ZMin + v * r.Height()};
}

glm::vec2 CameraRig::WorldToScreen(const glm::vec3& world) const {
    const glm::vec2 size(_viewport);
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-6f) return size * 0.5f;
    const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    return (ndc * 0.5f + 0.5f) * size;
}

}  // namespace shark
