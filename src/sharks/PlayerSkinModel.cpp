/*
 * Builds a skin's model from its prefab and keeps Refs to the parts that later calls change, so no
 * search is needed each time. PutOn does not remove an earlier model, so TakeOff comes first when
 * skins change, and FindDirection has to follow PutOn. Where a part is absent, the methods that
 * use it do nothing.
 */
#include "sharks/PlayerSkinModel.h"

#include <glm/gtc/quaternion.hpp>

#include "core/CResources.h"
#include "core/GameColors.h"
#include "core/TailSetup.h"
#include "platform/fx/TailAnimator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenProperty.h"
#include "platform/tween/Tweens.h"
#include "sharks/FollowTarget.h"
#include "sharks/Shark.h"
#include "sharks/SharkDirection.h"
#include "sharks/SharkHead.h"

namespace shark {

void PlayerSkinModel::TakeOff(Shark& shark) {
    Object::Destroy(_model.Get());
    Object::Destroy(_pup.Get());
    // With the Refs emptied at once, the other methods skip the old parts no matter when the
    // objects really go.
    _model.Reset();
    _pup.Reset();
    _tail.Reset();
    _renderer.Reset();
    _direction.Reset();
    shark.SharkHead.Reset();
}

GameObject* PlayerSkinModel::PutOn(Shark& shark, const std::string& skin, Transform& holder) {
    GameObject* model = sharks::CResources::Instantiate("Prefab/fishes/" + skin, holder.Position(),
                                                        holder.Rotation(), &holder);
    if (!model) return nullptr;
    // A zero local pose places the model exactly on the holder, so it takes over the holder's
    // position and rotation without an offset.
    model->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    model->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _model = Ref<GameObject>(model);
    if (auto* sprite = model->GetComponentInChildren<SpriteRenderer>(true)) {
        sprite->SortingOrder = 11;
        sprite->Color = GameColors::Shark();
        _renderer = Ref<SpriteRenderer>(sprite);
    }
    if (auto* tail = model->GetComponentInChildren<TailAnimator>(true)) {
        SetUpTailAnimator(tail, true);
        // Read after the setup, so the bases include what it changed. WaveTail multiplies these
        // and not the current values, so calling it twice with 1.5 still gives 1.5 times the base.
        _baseWavingSpeed = tail->WavingSpeed;
        _baseWavingRange = tail->WavingRange;
        _tail = Ref<TailAnimator>(tail);
    }
    shark.SharkHead = Ref<shark::SharkHead>(model->GetComponentInChildren<shark::SharkHead>(true));
    return model;
}

void PlayerSkinModel::AddPup(Shark& shark, const std::string& path, const glm::vec3& position) {
    GameObject* pup = sharks::CResources::Instantiate(path, position);
    if (!pup) return;
    _pup = Ref<GameObject>(pup);
    if (auto* follow = pup->GetComponent<FollowTarget>()) follow->Target = Ref<Shark>(&shark);
}

void PlayerSkinModel::FindDirection() {
    if (GameObject* model = _model.Get())
        _direction = Ref<SharkDirection>(model->GetComponentInChildren<SharkDirection>(true));
}

void PlayerSkinModel::WaveTail(float k) {
    if (TailAnimator* tail = _tail.Get()) {
        tail->WavingSpeed = _baseWavingSpeed * k;
        tail->WavingRange = _baseWavingRange * k;
    }
}

void PlayerSkinModel::Flash(const glm::vec4& color, float time) {
    SpriteRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    auto get = [](SpriteRenderer& r) { return r.Color; };
    auto set = [](SpriteRenderer& r, glm::vec4 c) { r.Color = c; };
    // Also ends the fade back from an earlier flash, which would otherwise pull against the new
    // colour.
    Tweens::Kill(renderer);
    Ref<SpriteRenderer> ref(renderer);
    // The callback holds a Ref because the model may be taken off before the colour is reached;
    // the way back is then skipped.
    TweenProperty<glm::vec4>(*renderer, get, set, color, time).OnComplete([ref, get, set] {
        SpriteRenderer* r = ref.Get();
        if (!r) return;
        Tweens::Kill(r);
        TweenProperty<glm::vec4>(*r, get, set, GameColors::Shark(), 0.5f);
    });
}

void PlayerSkinModel::MovePup(const glm::vec3& position) {
    if (GameObject* pup = _pup.Get()) pup->GetTransform().SetPosition(position);
}

}  // namespace shark
