#pragma once
// Small scene helpers of the world generator.
//
// A staged copy is a template copy that has not woken up: it sits under an inactive holder, so its
// components get Awake and OnEnable only when it is released to its real parent, and fields set in
// between are the values they first see (a creature's wandering centre, before it picks its first
// target).

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace shark {

class GameObject;
class Transform;

class StagedCopy {
public:
    // The copy of the template at `path` through the resource cache; Get() is null when it is missing.
    explicit StagedCopy(std::string_view path);
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    GameObject* Get() const { return _copy; }
    // Moves the copy under `parent` (null: the scene root) with the given local pose, which wakes it.
    GameObject* Release(Transform* parent, const glm::vec3& localPosition, const glm::quat& localRotation);

private:
    GameObject* _holder = nullptr;
    GameObject* _copy = nullptr;
};

}  // namespace shark
