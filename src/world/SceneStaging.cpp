/*
 * Parks a template copy under an inactive holder object, then hands it to its real parent on
 * request.
 */
#include "world/SceneStaging.h"

#include "core/CResources.h"
#include "platform/scene/GameObject.h"

namespace shark {

StagedCopy::StagedCopy(std::string_view path) {
    _holder = GameObject::Create("staging");
    // Must come before the instantiation, or the copy would wake under an active holder.
    _holder->SetActive(false);
    _copy = CResources::Instantiate(path, &_holder->GetTransform());
}

StagedCopy::~StagedCopy() {
    Object::Destroy(_holder);
}

GameObject* StagedCopy::Release(Transform* parent, const glm::vec3& localPosition,
                                const glm::quat& localRotation) {
    // Null after a missing template or an earlier release.
    if (!_copy) return nullptr;
    Transform& t = _copy->GetTransform();
    t.SetParent(parent, false);
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(localRotation);
    GameObject* out = _copy;
    _copy = nullptr;
    return out;
}

}  // namespace shark
