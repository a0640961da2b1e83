#pragma once
// Small scene helpers of the world generator.
//
// A staged copy is a template copy that has not woken up: it sits under an inactive holder, so its
// components get Awake and OnEnable only when it is released to its real parent, and fields set in
// between are the values they first see. This lets the generator set a creature's wandering centre or a
// pop-up's text without knowing the component's code, through the field names the scene data uses.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace shark {

class Component;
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

// The first live component whose registered type name is `typeName`: on the object, then its
// descendants depth first (inactive ones too); null when there is none.
Component* FindComponentByTypeName(const GameObject& object, std::string_view typeName);

// Sets a registered field from a JSON value, exactly as scene data would; false (nothing changed) when
// the type has no such field or the value does not fit it.
bool SetRegisteredField(Component& component, std::string_view field, const nlohmann::json& value);

}  // namespace shark
