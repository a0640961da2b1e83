/*
 * Steers a shark that wanders, grows on fish eaten nearby and takes up the player on contact with
 * its trigger. Update turns and moves first, then either hands the pair to SharkEncounter::Meet or
 * checks whether a new target is due. Fish-world events arrive through handlers that OnEnable adds
 * and OnDisable removes, and they can redirect the hunter or make it grow. _timer is shared: it is
 * the age of the current target while the hunter swims, and the time spent in the jaws once
 * MarkEaten has run.
 */
#include "sharks/Hunter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/BoosterStartLink.h"
#include "core/CResources.h"
#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameColors.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "core/TailSetup.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TailAnimator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "platform/tween/TweenProperty.h"
#include "schools/BoidSystem.h"
#include "sharks/HunterBoosts.h"
#include "sharks/PlayerTargetBehaviour.h"
#include "sharks/SharkDirection.h"
#include "sharks/SharkEncounter.h"
#include "sharks/SharkHead.h"
#include "sharks/Steering.h"

namespace shark {

SHARK_REGISTER_COMPONENT(Hunter, "Hunter")

namespace {

Statics::Registrar reg("Hunter", &Hunter::Reset);

struct HunterType {
    const char* Skin;
    float Speed;
    float BoostSpeedMax;
    float AngleMove;
};

// The row number is the type passed to SetType, so inserting or reordering rows changes which
// shark a number means.
constexpr HunterType HunterTypes[] = {
    {"shark", 1.0f, 1.0f, 1.0f},      {"foxshark", 1.2f, 0.9f, 0.5f},   {"bonnethead", 1.1f, 1.0f, 0.9f},
    {"hammerhead", 1.1f, 1.0f, 1.2f}, {"sawfish", 1.2f, 1.0f, 1.0f},    {"threshershark", 1.0f, 1.2f, 1.0f},
    {"tigershark", 0.8f, 1.5f, 0.5f}, {"whaleshark", 1.0f, 1.0f, 1.0f},
};
constexpr HunterType Megalodon{"megalodon", 1.0f, 1.0f, 1.0f};

constexpr float AwakeRotateSpeed = 5.0f;
constexpr float AwakeBiteDistance = 3.0f;

float LogBase(float value, float base) {
    return std::log(value) / std::log(base);
}

}  // namespace

void Hunter::Describe(ComponentFields<Hunter>& f) {
    DescribeShark(f);
    f.Add("TargetDistance", &Hunter::TargetDistance)
        .Add("BitePower", &Hunter::BitePower)
        .Add("NoFishing", &Hunter::NoFishing)
        .Add("Booster", &Hunter::Booster);
}

void Hunter::Reset() {
    IgnorePlayerSize = false;
    TimeScale = 1.0f;
    _enabled.clear();
}

// Only stores the values: the model is loaded in Start, and the speed and turning factors take
// effect at the next UpdateSizeAndSpeed.
void Hunter::SetType(int type) {
    const HunterType& t =
        (type >= 0 && type < static_cast<int>(std::size(HunterTypes))) ? HunterTypes[type] : Megalodon;
    _sharkSkin = t.Skin;
    _sharkSpeed = t.Speed;
    _sharkBoostSpeedMax = t.BoostSpeedMax;
    _sharkAngleMove = t.AngleMove;
}

void Hunter::SetSkin(const std::string& skin) {
    _sharkSkin = skin;
    LoadModel(skin);
    HaveSkin = true;
}

// A failed load leaves the hunter without a model. A loaded one is not scaled here;
// UpdateSizeAndSpeed does that.
void Hunter::LoadModel(const std::string& skin) {
    // A second skin replaces the first instead of stacking two models.
    if (GameObject* old = _fishObject.Get()) Object::Destroy(old);
    _fishObject.Reset();
    GameObject* model = CResources::Instantiate("Prefab/fishes/" + skin, &GetTransform());
    if (!model) return;
    Transform& t = model->GetTransform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    SharkDirection::HideIn(*model);
    _fishObject = Ref<GameObject>(model);
}

// Every 15 fish add 0.1 to the size, up to 4.9. With 50 fish, floor(100 / 30) is 3, so Size is
// 1.7. At a speed factor of 1, MoveSpeed is then about 19.5 and falls to about 12.6 at size 4.9; 8
// is the floor. Bigger hunters also turn more slowly, from 3.64 down to 1.08 at a turning factor
// of 1, but notice the player from farther away: with a TargetDistance of 10 the sphere grows from
// about 11.2 to 13.5.
void Hunter::UpdateSizeAndSpeed() {
    if (!NoFishing)
        Size = std::min(std::floor(2.0f * static_cast<float>(FishEated) / 30.0f) / 10.0f + 1.4f, 4.9f);
    MoveSpeed = std::max(8.0f, _sharkSpeed * (LogBase(Size, 0.03f) + 1.0f) * 23.0f);
    RotateSpeed = _sharkAngleMove * (5.0f - 0.8f * Size);
    if (GameObject* model = _fishObject.Get()) model->GetTransform().SetLocalScale(glm::vec3(Size));
    if (SphereTrigger* sphere = _collider.Get())
        sphere->Radius = TargetDistance * (1.0f - LogBase(Size, 0.01f));
}

Shark* Hunter::ComparedPlayer() const {
    if (Shark* registered = _playerShark.Get()) return registered;
    return PlayerTargetBehaviour::Instance();
}

void Hunter::ForgetPlayer() {
    _playerShark.Reset();
    ResetTarget();
}

// Update would build the cruising speed up again, so the standstill lasts only once MarkEaten has
// set _stopped.
void Hunter::StopSwimming() {
    MoveSpeedBase = 0.0f;
    MoveSpeedFactor = 0.0f;
    if (shark::SharkHead* jaw = SharkHead.Get()) jaw->StopAll();
}

void Hunter::HangFrom(Transform& jaws) {
    Transform& t = GetTransform();
    t.SetParent(&jaws, false);
    t.SetLocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));
    t.SetLocalEulerAngles(glm::vec3(90.0f, 90.0f, -90.0f));
}

void Hunter::MarkEaten() {
    _stopped = true;
    _eaten = true;
    _timer = 0.0f;
}

void Hunter::StandDownAfterKill() {
    if (SphereTrigger* sphere = _collider.Get()) sphere->SetEnabled(false);
    ResetTarget();
}

void Hunter::ResetTarget() {
    // A call within a second of the last change does nothing: the old target, the trigger and
    // _stopped stay as they are.
    if (_timer <= RetargetSeconds) return;
    const float y = _startPosition.y;
    if (Random::Range(0, 10) >= 8) {
        const Shark* player = ComparedPlayer();
        _target = player ? player->GetTransform().Position() : _startPosition;
    } else {
        const float a = WanderAreaFactor * GameOptions::Area();
        const float x = Random::Range(-a, a);
        const float z = Random::Range(-a, a);
        _target = _startPosition + glm::vec3(x, 0.0f, z);
    }
    // Overwrites the height of a player target too, so the hunter keeps to the level it started
    // on.
    _target.y = y;
    _timeToMove = Random::Range(10.0f, 20.0f);
    _timer = 0.0f;
    _rotateSpeed = RotateSpeed;
    if (SphereTrigger* sphere = _collider.Get()) sphere->SetEnabled(true);
    // An eaten hunter must not come through here: once its _timer passed one second, this would
    // set it swimming again.
    _stopped = false;
}

void Hunter::CheckIfPlayerBigger() {
    if (NoFishing) return;
    _checkTime += Time::DeltaTime();
    // _checkTime is not reset, so the delay is a single wait, after which the sizes are compared
    // on each call. A hunter without a sprite stops here.
    if (_checkTime < ColorCheckDelay || !_sprite) return;
    const Shark* player = ComparedPlayer();
    const bool bigger = IgnorePlayerSize || (player && SharkEncounter::PlayerIsBigger(*player, *this));
    if (bigger && !_setDark) {
        TweenSpriteColor(GameColors::Normal());
        _setDark = true;
    } else if (!bigger && _setDark) {
        TweenSpriteColor(GameColors::Hunter());
        _setDark = false;
    }
}

void Hunter::TweenSpriteColor(const glm::vec4& color) {
    SpriteRenderer* sprite = _sprite.Get();
    if (!sprite) return;
    // A cue turned back within its second must not fight the one still running.
    Tweens::Kill(sprite);
    TweenProperty<glm::vec4>(
        *sprite, [](SpriteRenderer& s) { return s.Color; },
        [](SpriteRenderer& s, glm::vec4 c) { s.Color = c; }, color, ColorTweenSeconds);
}

void Hunter::CheckUpdateMoveSpeedFactor() {
    // OnTriggerStay keeps calling this, so while the player is inside the sphere a new sprint
    // starts each time the delay of 2 to 4 seconds runs out.
    if (MoveSpeedDelay > 0.0f) return;
    MoveSpeedFactor = Random::Range(1.2f, 1.8f);
    MoveSpeedDelay = Random::Range(2.0f, 4.0f);
}

void Hunter::MaxBoidsForPosition(int num, const glm::vec3& pos, const glm::vec3& obstPosition) {
    if (NoFishing || _stopped || _playerShark) return;
    const glm::vec3 here = GetTransform().Position();
    // The obstacle must be within 5 units, which ties the report to this hunter's surroundings.
    // The 0.3 second limit is shorter than the one in ResetTarget, so the target is written
    // directly below.
    if (glm::distance(here, obstPosition) > NearDistance || glm::distance(here, pos) > FishClusterRange ||
        num < FishClusterMinCount || _timer < FishClusterMinTimer)
        return;
    _target = glm::vec3(pos.x, here.y, pos.z);
    _timeToMove = Random::Range(10.0f, 20.0f);
    _timer = 0.0f;
    MoveSpeedFactor = 1.2f;
}

void Hunter::FishKilled(const BoidKilled& kill) {
    if (NoFishing || _stopped || GameBase::Pause) return;
    if (glm::distance(GetTransform().Position(), kill.pos) > NearDistance) return;
    FishEated += 1;
    UpdateSizeAndSpeed();
}

void Hunter::OnTriggerEnter(SphereTrigger& other) {
    RegisterPlayer(other, true);
}

void Hunter::OnTriggerStay(SphereTrigger& other) {
    RegisterPlayer(other, false);
}

void Hunter::RegisterPlayer(SphereTrigger& other, bool entering) {
    if (_stopped) return;
    Shark* player = Shark::PlayerOn(other.GetGameObject());
    if (!player || player->Health <= 0.0f) return;
    _playerShark = Ref<Shark>(player);
    CheckUpdateMoveSpeedFactor();
    // Staying contacts end here; otherwise the turning rate would be held at 5 and a booster
    // carrier would report an impression for each of them.
    if (!entering) return;
    _rotateSpeed = AwakeRotateSpeed;
    if (Booster != GameBoosterType::None)
        GameEvents::TrackRvImpression(AdPlacement::Boost(BoosterName(Booster)));
}

void Hunter::BoosterReward() {
    const GameBoosterType booster = Booster;
    const std::string location = AdPlacement::Boost(BoosterName(booster));
    GameEvents::TrackRvClicked(location);
    if (!GameAds::HasRewardedAd()) return;
    // Set before the video is requested, so the callback's release comes last even if the answer
    // arrives at once. The callback lifts the pause with or without a reward.
    GameBase::Pause = true;
    // The hunter is gone long before a video ends: the answer carries only values.
    GameAds::ShowRewardedAd(location, [booster, location](bool shouldReward) {
        GameBase::Pause = false;
        if (!shouldReward) return;
        if (IBoosterStart* boosters = BoosterStartLink::Get())
            boosters->StartBooster(booster, BoosterSeconds);
        GameEvents::TrackRvWatched(location);
    });
}

void Hunter::Awake() {
    // Boosters only come from hunters, so the boosters' seam is in place before the first one runs.
    HunterBoosts::Install();
    SphereTrigger* sphere = GetComponent<SphereTrigger>();
    if (!sphere) sphere = GetGameObject().AddComponent<SphereTrigger>();
    sphere->Radius = TargetDistance;
    _collider = Ref<SphereTrigger>(sphere);
    _stopped = false;
    RotateSpeed = AwakeRotateSpeed;
    BiteDistance = AwakeBiteDistance;
}

void Hunter::OnEnable() {
    _enabled.push_back(this);
    // The handlers capture this, so OnDisable has to remove them before the hunter goes away.
    _maxBoidsHandler = BoidSystem::MaxBoidsForPosition.Add(
        [this](int num, glm::vec3 pos, glm::vec3 obstacle) { MaxBoidsForPosition(num, pos, obstacle); });
    _killedHandler = BoidSystem::FishKilled.Add([this](const BoidKilled& kill) { FishKilled(kill); });
}

void Hunter::OnDisable() {
    std::erase(_enabled, this);
    BoidSystem::MaxBoidsForPosition.Remove(_maxBoidsHandler);
    BoidSystem::FishKilled.Remove(_killedHandler);
    _maxBoidsHandler = _killedHandler = 0;
}

void Hunter::Start() {
    if (!HaveSkin) {
        LoadModel(_sharkSkin);
        // Drawn before UpdateSizeAndSpeed, which turns the count into a size: 50 fish give 1.7,
        // and the cap of 4.9 is reached at 525. With NoFishing the size stays as it was set.
        FishEated = Random::Range(50, 650);
        UpdateSizeAndSpeed();
        _setDark = false;
        if (GameObject* model = _fishObject.Get()) {
            if (auto* sprite = model->GetComponentInChildren<SpriteRenderer>()) {
                sprite->Color = GameColors::Hunter();
                _sprite = Ref<SpriteRenderer>(sprite);
            }
        }
    }
    SetUpTailAnimator(GetGameObject().GetComponentInChildren<TailAnimator>(), true);
    // Centre and height for later wandering targets, so it is taken before ResetTarget can use it.
    _startPosition = GetTransform().Position();
    ResetTarget();
    SharkHead = Ref<shark::SharkHead>(GetGameObject().GetComponentInChildren<shark::SharkHead>());
    _rotateSpeed = RotateSpeed;
}

void Hunter::Turn(float dt) {
    Transform& t = GetTransform();
    TurnForwardTowards(t, _target - t.Position(), _rotateSpeed * dt * TimeScale);
}

void Hunter::Update() {
    const float dt = Time::DeltaTime();
    if (_eaten) {
        _timer += dt;
        if (_timer > EatenSeconds) {
            if (!_destroyRequested) {
                _destroyRequested = true;
                Object::Destroy(&GetGameObject());
            }
        } else if (ParticleSystem* fx = EatEffect.Get()) {
            fx->Emit(EatenParticlesPerFrame);
        }
    }
    if (_stopped) return;

    CheckIfPlayerBigger();

    Turn(dt);
    Transform& t = GetTransform();
    t.SetPosition(t.Position() +
                  t.Forward() * MoveSpeed * (MoveSpeedBase + MoveSpeedFactor) * dt * TimeScale);

    _timer += dt;
    MoveSpeedFactor *= 0.99f;
    MoveSpeedDelay -= dt;
    MoveSpeedBase = std::min(MoveSpeedBase + dt, _sharkBoostSpeedMax);
    _rotateSpeed += (RotateSpeed - _rotateSpeed) * std::clamp(dt, 0.0f, 1.0f);

    // During a meeting, reaching the target or running out of time does not pick a new one. While
    // the game is paused the player stays registered, but the wandering check below runs instead.
    if (Shark* player = _playerShark.Get(); player && !GameBase::Pause) {
        SharkEncounter::Meet(*this, *player);
        return;
    }
    if (glm::distance(t.Position(), _target) <= NearDistance || _timer >= _timeToMove) ResetTarget();
}

}  // namespace shark
