#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent, the parent/child
// hierarchy, and conversions between local and world space. Every GameObject has exactly one, created
// with it; it cannot be added or destroyed on its own.
//
// Conventions: Y is up; the world matrix's columns are right (+X), up (+Y), forward (+Z) and position.
// The world matrix is parent world × translate × rotate × scale. Euler angles are in degrees and apply
// like the usual editor convention: roll about Z first, then pitch about X, then yaw about Y (all about
// the parent's fixed axes), i.e. rotation = Ry(y) · Rx(x) · Rz(z). Angles read back lie in [0, 360).

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace shark {

class Transform final : public Component {
public:
    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& r);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) { _localScale = s; }
    glm::vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { _localRotation = EulerToQuat(degrees); }

    // World space.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& r);
    glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    // World scale: the product of the local scales up the chain (exact while scales are uniform).
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    // World directions of the object's axes, unit length.
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    // Points: full transform. Directions: rotation only, length kept. Vectors: rotation and scale.
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;

    // Moves by a world-space offset.
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    // Turns forward towards the world point, keeping up as close to worldUp as possible. Nothing
    // happens when the point is the object's position; when forward is parallel to worldUp another up
    // is chosen (world forward, or world right).
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0)) {
        LookAt(target.Position(), worldUp);
    }

    // Hierarchy. SetParent(nullptr) moves to the scene root. With worldPositionStays the world pose is
    // kept (local values recomputed); otherwise the local values are kept. Refused (logged) when the
    // new parent is this transform or one of its descendants, or is destroyed.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const {
        return index < _children.size() ? _children[index] : nullptr;
    }
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    // Moves this transform among its siblings; later siblings draw on top in the UI. An index past the
    // end means last. Root transforms have no siblings to reorder.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;  // true for the transform itself too
    // Descendant by relative path of names, "Body/Mouth"; first match at each level; "" is this one.
    // Destroyed objects are skipped.
    Transform* Find(std::string_view path) const;

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class SceneRuntime;
    friend class TemplateInstantiator;
    Transform() = default;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace shark
