#include "sharks/A3DBillboard.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/render/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace shark {

namespace {
constexpr float Tiny = 1e-5f;

// The rotation whose forward is f and whose up is as close to `up` as f allows (f and up unit length,
// not parallel).
glm::quat LookRotation(const glm::vec3& f, const glm::vec3& up) {
    const glm::vec3 right = glm::normalize(glm::cross(up, f));
    return glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
}

bool ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal, glm::vec3& out) {
    const glm::vec3 p = v - glm::dot(v, normal) * normal;
    if (glm::length(p) < Tiny) return false;
    out = glm::normalize(p);
    return true;
}
}  // namespace

SHARK_REGISTER_COMPONENT(A3DBillboard, "A3DBillboard")

void A3DBillboard::Describe(ComponentFields<A3DBillboard>& f) {
    f.Add("PivotAxis", &A3DBillboard::PivotAxis);
}

void A3DBillboard::Awake() {
    _defaultRotation = GetTransform().LocalRotation();
}

void A3DBillboard::Update() {
    // The view matrix's rows are the camera's right, up and backward in world space.
    const glm::mat4 view = Graphics::MainCamera().View();
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    const glm::vec3 forward(-view[0][2], -view[1][2], -view[2][2]);
    Face(glm::normalize(forward), glm::normalize(up));
}

void A3DBillboard::Face(const glm::vec3& cameraForward, const glm::vec3& cameraUp) {
    Transform& t = GetTransform();
    glm::vec3 f;
    switch (PivotAxis) {
        case shark::PivotAxis::Y: {
            const glm::vec3 n = t.Up();
            if (ProjectOnPlane(cameraForward, n, f)) t.SetRotation(LookRotation(f, n));
            break;
        }
        case shark::PivotAxis::X: {
            const glm::vec3 r = t.Right();
            if (ProjectOnPlane(cameraForward, r, f)) t.SetRotation(LookRotation(f, glm::cross(f, r)));
            break;
        }
        case shark::PivotAxis::Free:
            if (glm::length(glm::cross(cameraForward, cameraUp)) > Tiny)
                t.SetRotation(LookRotation(cameraForward, cameraUp));
            break;
    }
}

}  // namespace shark
