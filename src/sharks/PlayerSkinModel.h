#pragma once
// PlayerSkinModel: the worn skin's model on the player's shark. The model of "Prefab/fishes/<skin>" hangs
// under a holder (the scene's Model object, else the shark itself) with its sprite drawn over the fish
// in the shark colour, its tail set up to wave with the boost, its jaw as the shark's jaw and its
// direction marker; the seal skin brings a pup that follows the shark. Which values a skin swims with
// is SharkSkins' business.

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Ref.h"

namespace shark {

class GameObject;
class Shark;
class SharkDirection;
class SpriteRenderer;
class TailAnimator;
class Transform;

class PlayerSkinModel {
public:
    // The worn model and the pup go; so does the shark's jaw, which was the model's.
    void TakeOff(Shark& shark);
    // The model of `skin` under `holder` (null when the skin has none); its jaw becomes the shark's.
    GameObject* PutOn(Shark& shark, const std::string& skin, Transform& holder);
    // The pup made at `position`, following `shark`.
    void AddPup(Shark& shark, const std::string& path, const glm::vec3& position);
    // The model's direction marker, once the model is on.
    void FindDirection();

    // The tail waves at `k` times the model's own speed and range.
    void WaveTail(float k);
    void MovePup(const glm::vec3& position);
    // The model's sprite turns to `color` over `time` seconds, then back to the shark colour over half a
    // second (a fish's flash); a new flash replaces one under way.
    void Flash(const glm::vec4& color, float time);

    GameObject* Model() const { return _model.Get(); }
    GameObject* Pup() const { return _pup.Get(); }
    SpriteRenderer* Renderer() const { return _renderer.Get(); }
    SharkDirection* Direction() const { return _direction.Get(); }

private:
    Ref<GameObject> _model;
    Ref<TailAnimator> _tail;
    float _baseWavingSpeed = 0.0f;
    float _baseWavingRange = 0.0f;
    Ref<SpriteRenderer> _renderer;
    Ref<GameObject> _pup;
    Ref<SharkDirection> _direction;
};

}  // namespace shark
