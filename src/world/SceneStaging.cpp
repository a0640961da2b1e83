#include "world/SceneStaging.h"

#include <nlohmann/json.hpp>

#include "core/CResources.h"
#include "platform/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace shark {

namespace {

// Field values set from code hold no references, so there is nothing to resolve or link.
class NoPaths final : public TemplateLoadContext {
public:
    int ResolvePath(std::string_view) const override { return -1; }
    bool NodeHasComponent(int, bool (*)(const Component*)) const override { return false; }
};

class NoLinks final : public TemplateLinks {
public:
    GameObject* Object(int) const override { return nullptr; }
};

}  // namespace

StagedCopy::StagedCopy(std::string_view path) {
    _holder = GameObject::Create("staging");
    _holder->SetActive(false);
    _copy = CResources::Instantiate(path, &_holder->GetTransform());
}

StagedCopy::~StagedCopy() {
    Object::Destroy(_holder);
}

GameObject* StagedCopy::Release(Transform* parent, const glm::vec3& localPosition,
                                const glm::quat& localRotation) {
    if (!_copy) return nullptr;
    Transform& t = _copy->GetTransform();
    t.SetParent(parent, false);
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(localRotation);
    GameObject* out = _copy;
    _copy = nullptr;
    return out;
}

Component* FindComponentByTypeName(const GameObject& object, std::string_view typeName) {
    if (!object.IsAlive()) return nullptr;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (c && c->IsAlive() && c->TypeName() == typeName) return c;
    }
    for (Transform* child : object.GetTransform().Children())
        if (Component* c = FindComponentByTypeName(child->GetGameObject(), typeName)) return c;
    return nullptr;
}

bool SetRegisteredField(Component& component, std::string_view field, const nlohmann::json& value) {
    const ComponentType* type = ComponentRegistry::Find(component.TypeName());
    const FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!info) return false;
    FieldError err;
    const FieldApplier apply = info->Compile(value, NoPaths{}, err);
    if (!apply) {
        Log::Warning("[main] " + component.TypeName() + "." + std::string(field) + ": " + err.Message);
        return false;
    }
    apply(component, NoLinks{});
    return true;
}

}  // namespace shark
