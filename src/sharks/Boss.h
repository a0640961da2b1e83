#pragma once
// Boss: the shark of every tenth level. It wanders inside a square around the world origin, attacks the
// player's shark while that is not bigger than itself, and flees once it is; a shark that catches it
// swallows it and wins the level. It is not a Shark: its rules are its own, with radii of its own.
//
// Created by PlayerTargetBehaviour::SpawnBoss from "Prefab/Boss"; its model is the skin of the
// profile's boss counter unless the template already carries one (HaveSkin).

#include <string>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

template <typename T>
class ComponentFields;
class PlayerTargetBehaviour;
class SharkHead;
class SphereTrigger;
class SpriteRenderer;

class Boss : public Component {
public:
    float TargetDistance = 10.0f;  // trigger radius and leash
    float BiteDistance = 5.0f;     // twice this is where a bigger shark swallows the boss
    float BitePower = 10.0f;
    float MoveRadius = 100.0f;
    float MoveSpeed = 1.0f;
    float RotateSpeed = 1.0f;  // radians per second the turning rate eases back to
    float Size = 3.0f;
    float MoveSpeedFactor = 1.0f;  // sprint, fades by 1 % a frame
    float MoveSpeedBase = 0.0f;    // cruise, regained at 1 per second
    bool HaveSkin = false;

    // The model of the boss counter's value.
    static const char* SkinFor(int bossIndex);

    // A new wandering point; lets go of the player.
    void ResetTarget();

    const glm::vec3& Target() const { return _target; }
    PlayerTargetBehaviour* TargetShark() const { return _targetShark.Get(); }
    bool Stopped() const { return _stopped; }
    bool SetDark() const { return _setDark; }
    float CurrentRotateSpeed() const { return _rotateSpeed; }
    float TimeToMove() const { return _timeToMove; }
    SphereTrigger* Collider() const { return _collider.Get(); }

    static void Describe(ComponentFields<Boss>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(SphereTrigger& other) override { Register(other); }
    void OnTriggerStay(SphereTrigger& other) override { Register(other); }

private:
    void Register(SphereTrigger& other);
    void Release();
    void Swallowed(PlayerTargetBehaviour& player);

    glm::vec3 _target{0.0f};
    float _timer = 0.0f;
    float _timeToMove = 0.0f;
    Ref<PlayerTargetBehaviour> _targetShark;
    Ref<shark::SharkHead> _sharkHead;
    float _rotateSpeed = 1.0f;
    bool _setDark = false;
    Ref<SpriteRenderer> _sprite;
    bool _stopped = false;
    Ref<SphereTrigger> _collider;
    bool _enabledOnce = false;
};

}  // namespace shark
