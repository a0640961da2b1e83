/*
 * Runs the boss in two modes, picked by whether _targetShark holds a player. Without one, Update
 * swims to the random point ResetTarget drew; with one, it re-aims each frame and either bites or
 * flees. The trigger callbacks fill _targetShark through Register, and Release or ResetTarget
 * empties it. Swallowed ends the run by setting _stopped, which Update tests before anything else.
 */
#include "sharks/Boss.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/CResources.h"
#include "core/GameBase.h"
#include "core/GameColors.h"
#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "platform/tween/TweenProperty.h"
#include "sharks/PlayerTargetBehaviour.h"
#include "sharks/SharkDirection.h"
#include "sharks/SharkEncounter.h"
#include "sharks/SharkHead.h"
#include "sharks/Steering.h"

namespace shark {

SHARK_REGISTER_COMPONENT(Boss, "Boss")

namespace {

constexpr const char* BossSkins[] = {"shark",         "foxshark",   "bonnethead", "hammerhead", "sawfish",
                                     "threshershark", "tigershark", "whaleshark", "megalodon"};

}  // namespace

// Clamping keeps any counter value inside the table: -1 gives "shark", and 8 or more gives
// "megalodon".
const char* Boss::SkinFor(int bossIndex) {
    const int last = static_cast<int>(std::size(BossSkins)) - 1;
    return BossSkins[std::clamp(bossIndex, 0, last)];
}

void Boss::Describe(ComponentFields<Boss>& f) {
    f.Add("TargetDistance", &Boss::TargetDistance)
        .Add("BiteDistance", &Boss::BiteDistance)
        .Add("BitePower", &Boss::BitePower)
        .Add("MoveRadius", &Boss::MoveRadius)
        .Add("MoveSpeed", &Boss::MoveSpeed)
        .Add("RotateSpeed", &Boss::RotateSpeed)
        .Add("Size", &Boss::Size)
        .Add("MoveSpeedFactor", &Boss::MoveSpeedFactor)
        .Add("MoveSpeedBase", &Boss::MoveSpeedBase)
        .Add("HaveSkin", &Boss::HaveSkin);
}

void Boss::Awake() {
    SphereTrigger* trigger = GetComponent<SphereTrigger>();
    if (!trigger) trigger = GetGameObject().AddComponent<SphereTrigger>();
    trigger->Radius = TargetDistance;
    _collider = Ref<SphereTrigger>(trigger);
    _stopped = false;
}

void Boss::OnEnable() {
    // Enabling the boss again must not add a second model or let go of the player it is chasing,
    // so the set-up runs once.
    if (_enabledOnce) return;
    _enabledOnce = true;
    if (!HaveSkin) {
        const int index = GameOptions::Boss();
        const std::string skin = SkinFor(index);
        Log::Info(Str("[boss] Boss init: ", index, " skin:", skin));
        Transform& self = GetTransform();
        if (GameObject* model = sharks::CResources::Instantiate("Prefab/fishes/" + skin, self.Position(),
                                                                self.Rotation(), &self)) {
            Transform& mt = model->GetTransform();
            mt.SetLocalPosition(glm::vec3(0.0f));
            mt.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            mt.SetLocalScale(glm::vec3(Size));
            SharkDirection::HideIn(*model);
        }
        _setDark = false;
        // Looked up after the model is created, so that a sprite in it can be found. With HaveSkin
        // set, _sprite stays empty and the later colour change has nothing to act on.
        if (auto* sprite = GetGameObject().GetComponentInChildren<SpriteRenderer>(true)) {
            sprite->Color = GameColors::Boss();
            _sprite = Ref<SpriteRenderer>(sprite);
        }
    }
    ResetTarget();
    _sharkHead = Ref<shark::SharkHead>(GetGameObject().GetComponentInChildren<shark::SharkHead>(true));
    _rotateSpeed = RotateSpeed;
}

void Boss::ResetTarget() {
    const float x = Random::Range(-MoveRadius, MoveRadius);
    const float z = Random::Range(-MoveRadius, MoveRadius);
    _target = {x, GetTransform().Position().y, z};
    _timeToMove = Random::Range(10.0f, 20.0f);
    _targetShark.Reset();
    _timer = 0.0f;
    _rotateSpeed = RotateSpeed;
    if (SphereTrigger* c = _collider.Get()) c->SetEnabled(true);
    _stopped = false;
}

void Boss::Register(SphereTrigger& other) {
    // OnTriggerStay also comes through here, so without this test each call would set the sprint
    // back to 1.2 and it could not fade.
    if (_targetShark) return;
    auto* player = other.GetGameObject().GetComponent<PlayerTargetBehaviour>();
    if (!player) return;
    _targetShark = Ref<PlayerTargetBehaviour>(player);
    MoveSpeedFactor = 1.2f;
    _rotateSpeed = 5.0f;
}

void Boss::Release() {
    _targetShark.Reset();
}

void Boss::Update() {
    if (_stopped) return;
    const float dt = Time::DeltaTime();
    Transform& tr = GetTransform();

    // Steering uses the target left by the previous frame; the chase and flight code below only
    // sets the aim for the next one.
    TurnForwardTowards(tr, _target - tr.Position(), _rotateSpeed * dt);
    tr.SetPosition(tr.Position() + tr.Forward() * MoveSpeed * (MoveSpeedBase + MoveSpeedFactor) * dt);

    _timer += dt;
    MoveSpeedFactor *= 0.99f;
    MoveSpeedBase = std::min(MoveSpeedBase + dt, 1.0f);
    // Eases the turning rate back after the 5.0 set by Register: at dt 0.02 and a RotateSpeed of
    // 1.0, 5.0 moves 2 % of the way and becomes 4.92. The clamp stops a frame longer than a second
    // from overshooting.
    _rotateSpeed += (RotateSpeed - _rotateSpeed) * std::clamp(dt, 0.0f, 1.0f);

    if (PlayerTargetBehaviour* player = _targetShark.Get()) {
        const glm::vec3 pp = player->GetTransform().Position();
        const glm::vec3 bp = tr.Position();
        _target = pp;
        const float d = glm::distance(bp, pp);
        // Size only matters on a boss level; elsewhere the boss bites even a bigger shark.
        if (GameOptions::LevelIsBoss() && player->Size > Size) {
            if (!_setDark) {
                if (SpriteRenderer* sprite = _sprite.Get())
                    TweenProperty<glm::vec4>(
                        *sprite, [](SpriteRenderer& r) { return r.Color; },
                        [](SpriteRenderer& r, glm::vec4 c) { r.Color = c; }, GameColors::Normal(), 3.0f);
                _setDark = true;
            }
            // The aim is the player's position mirrored through the boss, so it lies straight away
            // from the player: player at x 0 and boss at x 4 give x 8.
            _target = pp + (bp - pp) * 2.0f;
            _rotateSpeed = 2.0f;
            // Renews the fading sprint during flight: from 0.5 it drops below 0.05 after about 230
            // frames and is then put back to 0.5.
            if (MoveSpeedFactor < 0.05f) MoveSpeedFactor = 0.5f;
            if (d > TargetDistance + 1.0f) {
                Release();
                ResetTarget();
            } else if (d < 2.0f * BiteDistance) {
                Swallowed(*player);
            }
        } else {
            if (d > TargetDistance) {
                Release();
                ResetTarget();
            } else if (d < BiteDistance) {
                player->Health.Bite(SharkEncounter::BiteEnergy(BitePower, dt));
                if (player->Health < 0.0f) {
                    if (SphereTrigger* c = _collider.Get()) c->SetEnabled(false);
                    Release();
                    ResetTarget();
                }
                if (shark::SharkHead* head = _sharkHead.Get()) head->Eat();
                // A killing bite has already emptied _targetShark, so it brings no red burst or
                // vibration and leaves the cruising speed alone.
                if (_targetShark) {
                    player->BurstEatEffect({1.0f, 0.0f, 0.0f, 1.0f}, 30);
                    GameBase::DoVibrate();
                    MoveSpeedBase = 0.0f;
                }
            }
        }
        return;
    }

    // Reached only while wandering. The limit of 10 to 20 seconds covers a point the boss circles
    // without coming within 0.1 of it.
    if (glm::distance(tr.Position(), _target) < 0.1f || _timer >= _timeToMove) ResetTarget();
}

void Boss::Swallowed(PlayerTargetBehaviour& player) {
    glm::vec4 power = GameColors::Power();
    power.a = 0.7f;
    player.BurstEatEffect(power, 200);
    MoveSpeedBase = 0.0f;
    MoveSpeedFactor = 0.0f;
    if (shark::SharkHead* head = _sharkHead.Get()) head->StopAll();
    PlayerTargetBehaviour::EatBoss();
    GameBase::DoVibrate();
    _stopped = true;
    player.EndGame();
}

}  // namespace shark
