/*
 * Stores only local position, rotation and scale, and works out world values on demand by
 * recursing up the parent chain, so a change to a parent shows in its descendants at the next
 * read. World setters convert into the parent's space and store the local result. Points pass
 * through the full matrix, while rotation and scale are accumulated separately along the chain.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

namespace shark {

namespace {
constexpr float Epsilon = 1e-6f;

// fmod keeps the sign of its input: -30 stays -30 and then becomes 330, while 725 becomes 5.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a value just below 0 can round up to 360 itself.
    return d >= 360.0f ? 0.0f : d;
}

// A divisor near zero leaves the value as it is instead of producing infinity or NaN.
float SafeDivide(float a, float b) {
    return std::abs(b) < Epsilon ? a : a / b;
}
}  // namespace

void Transform::SetLocalRotation(const glm::quat& r) {
    _localRotation = glm::normalize(r);
}

// Scale acts first, then rotation, then translation: with scale 2, yaw 90° and position (5, 0, 0),
// the point (1, 0, 0) goes to (5, 0, -2).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

glm::quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

// World rotation is parent * local, so the parent's part is undone on the left: under a parent
// yawed 90°, a world yaw of 120° is stored as 30°.
void Transform::SetRotation(const glm::quat& r) {
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * r : r);
}

glm::vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    return glm::mat3(LocalToWorldMatrix()) * local;
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
    return glm::inverse(glm::mat3(LocalToWorldMatrix())) * world;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 d = worldPoint - Position();
    if (glm::length(d) < Epsilon) return;
    const glm::vec3 f = glm::normalize(d);
    glm::vec3 up = glm::length(worldUp) < Epsilon ? glm::vec3(0, 1, 0) : glm::normalize(worldUp);
    // Both vectors have unit length, so this length is the sine of the angle between them; near
    // zero the cross product below has no usable direction to normalize.
    if (glm::length(glm::cross(up, f)) < 1e-4f)
        up = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    // The operand order matters: (0, 1, 0) × (0, 0, 1) is +X, and swapping it would give a
    // mirrored basis, which no quaternion can represent.
    const glm::vec3 right = glm::normalize(glm::cross(up, f));
    const glm::vec3 trueUp = glm::cross(f, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                          glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // m = Ry·Rx·Rz; glm indexes [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // cos(pitch) from the column it scales; atan2 keeps precision near ±90°.
    const float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    // cx is never negative, so pitch lies within ±90° before wrapping: a pitch of 100° reads back
    // as 80°, with yaw and roll each turned by 180°.
    const float x = std::atan2(-m[2][1], cx);
    float y, z;
    if (cx > 1e-5f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Pitch at ±90°: yaw and roll turn about the same axis; put it all in yaw.
        z = 0.0f;
        // For pitch 90°, yaw 50° and roll 20° this gives yaw 30° and roll 0°, the same
        // orientation.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (!IsAlive()) return;
    // A loop in the hierarchy would make the walks up the parents endless.
    if (parent && (!parent->IsAlive() || parent->IsChildOf(*this))) {
        Log::Warning(Str("[platform] scene: cannot put \"", GetGameObject().Name(), "\" under \"",
                         parent->GetGameObject().Name(), "\""));
        return;
    }
    // The world pose has to be read before relinking, because these getters follow the current
    // parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        if (_parent) {
            const glm::vec3 ps = _parent->LossyScale();
            // A world scale of 6 under a parent scaled by 2 is stored as 3.
            _localScale = {SafeDivide(scale.x, ps.x), SafeDivide(scale.y, ps.y), SafeDivide(scale.z, ps.z)};
        } else {
            _localScale = scale;
        }
    }
    SceneRuntime::RefreshActive(GetGameObject());
}

std::size_t Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    std::erase(s, this);
    // The index is clamped and applied after the removal, so it is the final position: in A, B, C,
    // moving A to 1 gives B, A, C.
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading, trailing and doubled slashes are ignored, so "/Body//Mouth" finds the same
        // object as "Body/Mouth".
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->_children) {
            if (c->IsAlive() && c->GetGameObject().Name() == name) {
                next = c;
                break;
            }
        }
        // The search does not go back to try a later sibling of the same name when the first one
        // lacks the rest of the path.
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

}  // namespace shark
