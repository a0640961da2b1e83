#include "sharks/PlayerTargetBehaviour.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/CResources.h"
#include "core/ChunkStreamerLink.h"
#include "core/FishTypes.h"
#include "core/GameBase.h"
#include "core/GameColors.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/GameSounds.h"
#include "core/GlobeLink.h"
#include "core/LevelTally.h"
#include "core/TailSetup.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TailAnimator.h"
#include "platform/input/GameInput.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/trigger/SphereTrigger.h"
#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenTransform.h"
#include "platform/tween/Tweens.h"
#include "schools/BoidSystem.h"
#include "schools/ECSController.h"
#include "schools/EntityBridge.h"
#include "sharks/FollowTarget.h"
#include "sharks/PlayerCamera.h"
#include "sharks/PlayerSharkAdapter.h"
#include "sharks/SharkDirection.h"
#include "sharks/SharkHead.h"

namespace shark {

SHARK_REGISTER_COMPONENT(PlayerTargetBehaviour, "PlayerTargetBehaviour")

namespace {

const Statics::Registrar reg("PlayerTargetBehaviour", &PlayerTargetBehaviour::ResetStatics);

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};
constexpr const char* SealSkin = "seal";
constexpr const char* SealFollower = "Prefab/fishes/seal_baby";
constexpr const char* BubbleBlast = "Prefab/FX/fx_buble_blast";
constexpr const char* BossTemplate = "Prefab/Boss";

struct SkinValues {
    const char* Name;
    float Speed;
    float HealthSpend;
    float BoostSpeedMax;
    float AngleMove;
    float AvoidDistanceObstacles;  // flock settings; < 0 keeps the default
    float ObstacleKillRadius;
};

constexpr float DefaultAvoidDistance = 30.0f;
constexpr float DefaultKillRadius = 5.0f;
constexpr SkinValues DefaultSkin{"", 25.0f, 1.2f, 2.0f, 8.0f, -1.0f, -1.0f};
constexpr SkinValues Skins[] = {
    {"shark", 25.0f, 1.2f, 2.0f, 8.0f, -1.0f, -1.0f},
    {"hammerhead", 22.0f, 1.1f, 2.2f, 10.0f, -1.0f, -1.0f},
    {"bonnethead", 22.0f, 1.3f, 2.0f, 7.0f, -1.0f, -1.0f},
    {"tigershark", 22.0f, 1.1f, 2.5f, 3.0f, -1.0f, -1.0f},
    {"whaleshark", 20.0f, 1.0f, 2.0f, 5.0f, -1.0f, -1.0f},
    {"threshershark", 28.0f, 1.6f, 2.0f, 8.0f, -1.0f, -1.0f},
    {"foxshark", 30.0f, 1.5f, 1.8f, 4.0f, -1.0f, 4.0f},
    {"sawfish", 30.0f, 1.8f, 1.5f, 10.0f, -1.0f, 4.0f},
    {"megalodon", 20.0f, 1.0f, 2.0f, 5.0f, 20.0f, 6.0f},
    {"seal", 25.0f, 1.2f, 2.0f, 8.0f, -1.0f, -1.0f},
};

const SkinValues& ValuesOf(const std::string& skin) {
    for (const SkinValues& s : Skins)
        if (skin == s.Name) return s;
    return DefaultSkin;
}

// A zero vector stays zero instead of turning into NaNs: a stick pushed exactly against the heading
// cancels it for one frame, and the next push sets a new one.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

float AngleDegrees(const glm::vec3& from, const glm::vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    const float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// Unsigned angle, negative when the turn from `from` to `to` goes clockwise about `axis`.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float angle = AngleDegrees(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float d = std::min(std::abs(glm::dot(from, to)), 1.0f);
    const float angle = glm::degrees(std::acos(d) * 2.0f);
    if (angle <= 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

glm::vec4 WithAlpha(glm::vec4 c, float a) {
    c.a = a;
    return c;
}

}  // namespace

PlayerTargetBehaviour::PlayerTargetBehaviour() {
    Health.Refill(100.0f);
    HealthMax = 100.0f;
    Price = 100.0f;
    Size = 3.0f;
    AI = true;
}

PlayerTargetBehaviour::~PlayerTargetBehaviour() {
    if (_adapter) _adapter->Uninstall();
}

void PlayerTargetBehaviour::Describe(ComponentFields<PlayerTargetBehaviour>& f) {
    DescribeShark(f);
    f.Add("Camera", &PlayerTargetBehaviour::Camera)
        .Add("Mask", &PlayerTargetBehaviour::Mask)
        .Add("HealthParticle", &PlayerTargetBehaviour::HealthParticle)
        .Add("HealthSpend", &PlayerTargetBehaviour::HealthSpend)
        .Add("Speed", &PlayerTargetBehaviour::Speed)
        .Add("boostSpeed", &PlayerTargetBehaviour::boostSpeed)
        .Add("boostSpeedMax", &PlayerTargetBehaviour::boostSpeedMax)
        .Add("boostPower", &PlayerTargetBehaviour::boostPower)
        .Add("boostPowerMax", &PlayerTargetBehaviour::boostPowerMax)
        .Add("Entity", &PlayerTargetBehaviour::Entity)
        .Add("Model", &PlayerTargetBehaviour::Model)
        .Add("BonusTemplate", &PlayerTargetBehaviour::BonusTemplate)
        .Add("PowerTemplate", &PlayerTargetBehaviour::PowerTemplate)
        .Add("EatSound", &PlayerTargetBehaviour::EatSound);
}

void PlayerTargetBehaviour::ResetStatics() {
    instance.Reset();
    _boss.Reset();
}

PlayerTargetBehaviour* PlayerTargetBehaviour::Instance() {
    if (PlayerTargetBehaviour* p = instance.Get()) return p;
    instance = Ref<PlayerTargetBehaviour>(GameObject::FindObjectOfType<PlayerTargetBehaviour>(true));
    return instance.Get();
}

void PlayerTargetBehaviour::Awake() {
    newDirection = Forward;
    boostPower = 1.0f;
    SphereTrigger* trigger = GetComponent<SphereTrigger>();
    if (!trigger) trigger = GetGameObject().AddComponent<SphereTrigger>();
    trigger->Radius = TriggerRadius;
    _collider = Ref<SphereTrigger>(trigger);
    AI = false;
    if (!instance) instance = Ref<PlayerTargetBehaviour>(this);
    if (!EatSound.empty()) _audio.SetClip(Audio::LoadClip(EatSound));
    _adapter = std::make_unique<PlayerSharkAdapter>(*this);
    _adapter->Install();
}

void PlayerTargetBehaviour::OnEnable() {
    if (_enabledOnce) return;
    _enabledOnce = true;
    Ref<PlayerTargetBehaviour> self(this);
    _killed = Subscription<int, int, glm::vec3>(BoidSystem::KilledBoidTypeAt,
                                                [self](int group, int type, glm::vec3 p) {
                                                    if (PlayerTargetBehaviour* s = self.Get())
                                                        s->KilledBoidTypeAt(group, type, p);
                                                });
    posMin = glm::vec3(-ArenaHalfSize);
    posMax = glm::vec3(ArenaHalfSize);
}

void PlayerTargetBehaviour::OnDestroy() {
    _killed.Reset();
    if (_adapter) _adapter->Uninstall();
    if (instance.Get() == this) instance.Reset();
}

// --- skins ---

void PlayerTargetBehaviour::UpdateFishSkin() {
    // A profile naming a skin that has no model (an edited file, a skin taken out of the game) wears the
    // default shark from now on; which skins are owned is left as it is.
    const std::string& worn = GameOptions::FishSkin();
    if (worn != "shark" && !Resources::Find("Prefab/fishes/" + worn, {".json"})) {
        Log::Warning("[player] unknown skin " + worn + ", wearing shark");
        GameOptions::SetFishSkin("shark");
    }
    UpdateFishSkin(GameOptions::FishSkin());
}

void PlayerTargetBehaviour::UpdateFishSkin(const std::string& skin) {
    if (skin == _sharkSkin) return;
    Object::Destroy(_fishObject.Get());
    Object::Destroy(_fishBabyObject.Get());
    _fishObject.Reset();
    _fishBabyObject.Reset();
    _fishTailAnimator.Reset();
    _fishRenderer.Reset();
    _sharkDirection.Reset();
    SharkHead.Reset();
    Log::Info("[player] skin:" + skin);

    // Without a Model holder the skin hangs on the shark itself, so a scene missing it still shows one.
    Transform& holder = Model ? Model->GetTransform() : GetTransform();
    GameObject* model = sharks::CResources::Instantiate("Prefab/fishes/" + skin, holder.Position(),
                                                        holder.Rotation(), &holder);
    if (model) {
        model->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        model->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        _fishObject = Ref<GameObject>(model);
        if (auto* sprite = model->GetComponentInChildren<SpriteRenderer>(true)) {
            sprite->SortingOrder = 11;
            sprite->Color = GameColors::Shark();
            _fishRenderer = Ref<SpriteRenderer>(sprite);
        }
        if (auto* tail = model->GetComponentInChildren<TailAnimator>(true)) {
            SetUpTailAnimator(tail, true);
            _baseWavingSpeed = tail->WavingSpeed;
            _baseWavingRange = tail->WavingRange;
            _fishTailAnimator = Ref<TailAnimator>(tail);
        }
        SharkHead = Ref<shark::SharkHead>(model->GetComponentInChildren<shark::SharkHead>(true));
    }
    _sharkSkin = skin;

    const SkinValues& v = ValuesOf(skin);
    if (ECSFlockSettings* flock = ECSController::FlockParams()) {
        flock->avoidDistanceObstacles =
            v.AvoidDistanceObstacles >= 0.0f ? v.AvoidDistanceObstacles : DefaultAvoidDistance;
        flock->obstacleKillRadius = v.ObstacleKillRadius >= 0.0f ? v.ObstacleKillRadius : DefaultKillRadius;
    }
    Speed = v.Speed;
    HealthSpend = v.HealthSpend;
    boostSpeedMax = v.BoostSpeedMax;
    _angleMove = v.AngleMove;

    if (skin == SealSkin) {
        if (GameObject* baby = sharks::CResources::Instantiate(SealFollower, GetTransform().Position())) {
            _fishBabyObject = Ref<GameObject>(baby);
            AttachFollower(*baby);
        }
    }
    if (model) _sharkDirection = Ref<SharkDirection>(model->GetComponentInChildren<SharkDirection>(true));
}

void PlayerTargetBehaviour::AttachFollower(GameObject& follower) {
    if (auto* follow = follower.GetComponent<FollowTarget>()) follow->Target = Ref<Shark>(this);
}

// --- level start, revive ---

float PlayerTargetBehaviour::DrainFor(int fishEated) const {
    return std::pow((static_cast<float>(fishEated) + 1.0f) / 60.0f, _healthDrainFactor) / 60.0f;
}

void PlayerTargetBehaviour::UpdateHealthDrain() {
    _healthDrain = DrainFor(FishEated);
}

void PlayerTargetBehaviour::RefillEnergy() {
    _healthBase = static_cast<float>(GameOptions::UPowerCurrent());
    HealthMax = _healthBase;
    Health.Refill(HealthMax);
    // The freshly read exponent only counts from the next recomputation (the first growth step).
    UpdateHealthDrain();
    _healthDrainFactor = GameConfig::FloatValue(GameConfig::c_health_drain, 0.25f);
    _speedMod = 1.0f;
    SizeYReset();
}

void PlayerTargetBehaviour::Reset() {
    _mapCorrect = false;
    ResetPosition();
    FishEated = 0;
    RefillEnergy();
}

void PlayerTargetBehaviour::Revive() {
    RefillEnergy();
}

void PlayerTargetBehaviour::ResetPosition() {
    glm::vec3 p(0.0f);
    if (GameOptions::Mission() == 0) {
        if (GameConfig::ABMissionV2()) p = {0.0f, 0.0f, 100.0f};
        if (GameConfig::ABMissionV3()) p = {0.0f, 0.0f, 230.0f};
    }
    GetTransform().SetPosition(p);
    if (GameObject* baby = _fishBabyObject.Get()) baby->GetTransform().SetPosition(p);
}

void PlayerTargetBehaviour::SizeYReset() {
    Size = StartSize;
    if (GameObject* model = Model.Get()) TweenTransform::Scale(model->GetTransform(), StartSize, 0.5f);
    SetFlockAvoidDistance(DefaultAvoidDistance);
    _sizeCameraY = 0.0f;
    GameOptions::CameraSize = 0.0f;
    if (PlayerCamera* cam = Camera.Get())
        TweenTransform::LocalMove(cam->GetTransform(), {0.0f, CameraBaseHeight, 0.0f}, 1.0f);
}

void PlayerTargetBehaviour::SetFlockAvoidDistance(float distance) const {
    if (ECSFlockSettings* flock = ECSController::FlockParams()) flock->avoidDistanceObstacles = distance;
}

void PlayerTargetBehaviour::SetReviveSafeTime(float time) {
    _reviveSafeTime = time;
    if (SphereTrigger* c = _collider.Get()) c->SetEnabled(false);
}

// --- frame ---

void PlayerTargetBehaviour::Update() {
    if (GameBase::Pause) return;
    const float dt = Time::DeltaTime();

    if (_reviveSafeTime > -1.0f) {
        _reviveSafeTime -= dt;
        // Only a countdown that lands in the last half second switches the trigger back on.
        if (_reviveSafeTime > -0.5f && _reviveSafeTime <= 0.0f)
            if (SphereTrigger* c = _collider.Get()) c->SetEnabled(true);
    }

    const glm::vec2 stick = GameInput::Stick();
    const bool steering = std::abs(stick.x) + std::abs(stick.y) > 0.5f;

    boostSpeed = steering ? boostSpeed + 12.0f * dt : boostSpeed * 0.9f;
    boostPower = std::clamp(boostPower * 0.99f, 1.0f, boostPowerMax);
    boostSpeed = std::clamp(boostSpeed, 1.0f, boostPower * boostSpeedMax);
    _fishEatBoost = std::clamp(_fishEatBoost + dt, 0.0f, 1.0f);

    if (!GameOptions::LevelIsBoss())
        Health.Drain(HealthMax * (steering ? HealthSpend : 1.0f) * _healthDrain * dt);
    Health.CapAt(HealthMax);

    newDirection.x += 2.0f * stick.x;
    newDirection.y = 0.0f;
    newDirection.z += 2.0f * stick.y;
    newDirection = SafeNormalize(newDirection);

    const float t = Clamp01(_angleMove * dt);
    normalizeDirection += (newDirection - normalizeDirection) * t;
    newAngle = SignedAngle(normalizeDirection, Forward, Up);

    if (SharkDirection* dir = _sharkDirection.Get()) {
        glm::vec3 e = dir->GetTransform().LocalEulerAngles();
        e.z = SignedAngle(newDirection, Forward, Up) - newAngle;
        dir->GetTransform().SetLocalEulerAngles(e);
    }

    Transform& tr = GetTransform();
    glm::vec3 p = tr.Position() + normalizeDirection * Speed * _speedMod * boostSpeed * _fishEatBoost * dt;
    if (GameOptions::LevelIsBoss()) {
        p = glm::clamp(p, posMin, posMax);
    } else if (_mapCorrect) {
        p += (_mapCorrection - p) * Clamp01(0.25f * dt);
    }
    tr.SetPosition(p);

    if (GameObject* model = Model.Get()) {
        Transform& mt = model->GetTransform();
        mt.SetLocalRotation(
            RotateTowards(mt.LocalRotation(), Transform::EulerToQuat({90.0f, 0.0f, newAngle}), 60.0f));
    }

    if (GameOptions::Adventure) return;

    if (Health <= 0.0f) {
        if (TailAnimator* tail = _fishTailAnimator.Get()) {
            tail->WavingSpeed = _baseWavingSpeed;
            tail->WavingRange = _baseWavingRange;
        }
        EndGame();
    }

    Grow();
}

void PlayerTargetBehaviour::Grow() {
    const float fish = static_cast<float>(FishEated);
    const float lg = std::log10(2.0f * fish + 1.0f);
    const float r = std::min(MaxSize, std::floor(5.0f * lg) / 5.0f);
    if (Size < r) {
        Size = r;
        _speedMod = std::min(1.3f, 1.0f + lg / 20.0f);
        if (GameObject* model = Model.Get())
            TweenTransform::Scale(model->GetTransform(), r, 1.0f).SetDelay(1.0f);
        HealthMax = _healthBase * (1.0f + std::log10(Size));
        UpdateHealthDrain();
        SetFlockAvoidDistance(3.0f * r + 30.0f);
    }

    const float c = std::min(MaxCameraRise, std::floor(10.0f * std::pow(fish, 0.2f)));
    if (_sizeCameraY < c) {
        _sizeCameraY = c;
        if (PlayerCamera* cam = Camera.Get())
            TweenTransform::LocalMove(cam->GetTransform(), {0.0f, CameraBaseHeight + c, 0.0f}, 1.0f)
                .SetDelay(2.0f);
        GameOptions::CameraSize = c;
    }
}

void PlayerTargetBehaviour::LateUpdate() {
    const float dt = Time::DeltaTime();
    if (!GameOptions::Adventure)
        if (ParticleSystem* ps = HealthParticle.Get()) ps->SetEmissionRate((boostSpeed - 1.0f) * 30.0f);

    if (TailAnimator* tail = _fishTailAnimator.Get()) {
        const float k = GameBase::Pause ? 1.0f : boostSpeed;
        tail->WavingSpeed = _baseWavingSpeed * k;
        tail->WavingRange = _baseWavingRange * k;
    }

    // The land test walks every coast polygon, so it runs a few times a second, paused or not (the
    // sea around the shark is built before a level starts).
    _checkMap -= dt;
    if (_checkMap < 0.0f) {
        const glm::vec3 p = GetTransform().Position();
        if (IChunkStreamer* map = ChunkStreamerLink::Get()) map->CheckPlayerPosition(p);
        if (IGlobe* globe = GlobeLink::Get()) {
            LandPull pull{_mapCorrect, _mapCorrection};
            globe->UpdatePlayerPosition(p, pull);
            _mapCorrect = pull.Active;
            _mapCorrection = pull.Target;
        }
        _checkMap = CheckMapSeconds;
    }
}

// --- eating ---

void PlayerTargetBehaviour::KilledBoidTypeAt(int group, int type, const glm::vec3& position) {
    (void)group;
    if (GameBase::Pause) return;
    if (glm::distance(position, GetTransform().Position()) > EatDistance) return;

    if (!GameOptions::LevelIsGold) Health.Gain(0.25f);
    Health.ClampTo(HealthMax);

    if (GameOptions::Sound() && !_audio.IsPlaying()) {
        // The skin's own bite when it names one; else the game's, at its next pitch, so a frenzy of
        // eating does not drone on one note.
        if (EatSound.empty()) _audio.SetClip(GameSounds::NextClip(GameSound::Eat));
        _audio.SetVolume(GameSounds::Volume(GameSound::Eat));
        _audio.Play();
    }
    BurstEatEffect(WithAlpha(type == FishType::Gold ? GameColors::Gold() : GameColors::Power(), 0.7f), 3);
    if (shark::SharkHead* head = SharkHead.Get()) head->Eat();

    _fishEatBoost -= 0.008f;
    FishEated += 1;
    GameBase::DoEatFish(type);

    if (GameOptions::Adventure || GameOptions::LevelIsGold) return;
    const glm::vec3 at = GetTransform().Position();
    switch (type) {
        case 0:
        case FishType::Plain:
            Health.Gain(0.5f);
            break;
        case FishType::Gold:
            SpawnEffect(BonusTemplate, at);
            break;
        case FishType::Power:
            Health.Gain(10.0f);
            SpawnEffect(PowerTemplate, at);
            break;
        case FishType::MassiveSchool:
        case FishType::Eel:
            Health.Gain(2.0f);
            break;
        case FishType::SecondSchool:
            Health.Gain(1.0f);
            break;
        case FishType::Puffer:
            SpawnEffect(BubbleBlast, at);
            break;
        default:
            break;
    }
}

void PlayerTargetBehaviour::SpawnEffect(const std::string& path, const glm::vec3& position) const {
    if (path.empty()) return;
    auto t = sharks::CResources::Load<Template>(path);
    if (!t) return;
    // Every effect turns the way the bonus effect is authored (the bubbles too).
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (!BonusTemplate.empty())
        if (auto bonus = sharks::CResources::Load<Template>(BonusTemplate); bonus && !bonus->Roots().empty())
            rotation = bonus->Nodes()[static_cast<std::size_t>(bonus->Roots().front())].Rotation;
    GameObject* fx = shark::Instantiate(*t, position, rotation);
    if (!fx) return;
    // The effects play once; left alone they would pile up over a long level.
    Ref<GameObject> ref(fx);
    Tweens::DelayedCall(EffectSeconds, [ref] { Object::Destroy(ref.Get()); });
}

void PlayerTargetBehaviour::EatShark(Shark& shark) {
    Health.Gain(shark.Size * 20.0f);
    FishEated += static_cast<int>(std::ceil(static_cast<float>(shark.FishEated) * 0.2f));
    _fishEatBoost = std::min(0.3f, _fishEatBoost);
    LevelTally::CreditCoins(GameOptions::LevelCoinsScale * shark.Price);
    LevelTally::CreditScore(static_cast<int>(std::floor(static_cast<float>(shark.FishEated) * 2.0f)));
    LevelTally::CreditShark();
}

void PlayerTargetBehaviour::BiteByShark(Shark& shark) {
    (void)shark;
    _fishEatBoost = std::min(0.8f, _fishEatBoost);
}

// --- colour flashes ---

void PlayerTargetBehaviour::SetFishColor(const glm::vec4& color, float time) {
    SpriteRenderer* renderer = _fishRenderer.Get();
    if (!renderer) return;
    auto get = [](SpriteRenderer& r) { return r.Color; };
    auto set = [](SpriteRenderer& r, glm::vec4 c) { r.Color = c; };
    Tweens::Kill(renderer);
    Ref<SpriteRenderer> ref(renderer);
    TweenProperty<glm::vec4>(*renderer, get, set, color, time).OnComplete([ref, get, set] {
        SpriteRenderer* r = ref.Get();
        if (!r) return;
        Tweens::Kill(r);
        TweenProperty<glm::vec4>(*r, get, set, GameColors::Shark(), 0.5f);
    });
}

void PlayerTargetBehaviour::SetRandomFishColor(float time) {
    const float r = Random::Range(0.5f, 1.0f);
    const float g = Random::Range(0.5f, 1.0f);
    const float b = Random::Range(0.5f, 1.0f);
    SetFishColor({r, g, b, 1.0f}, time);
}

// --- level end, boss ---

void PlayerTargetBehaviour::EndGame() {
    if (OnEndGame) OnEndGame();
}

void PlayerTargetBehaviour::SpawnBoss() {
    // A boss left over from an unfinished level would fight alongside the new one.
    KillBoss();
    _boss = Ref<GameObject>(sharks::CResources::Instantiate(BossTemplate));
    LevelTally::BossArrived();
    if (_boss) GameSounds::Play(GameSound::BossArrives);
}

void PlayerTargetBehaviour::KillBoss() {
    if (GameObject* boss = _boss.Get()) Object::Destroy(boss);
    _boss.Reset();
}

void PlayerTargetBehaviour::EatBoss() {
    GameObject* boss = _boss.Get();
    PlayerTargetBehaviour* player = Instance();
    if (boss && player) {
        if (shark::SharkHead* head = player->SharkHead.Get()) {
            Transform& bt = boss->GetTransform();
            bt.SetParent(&head->GetTransform(), false);
            bt.SetLocalPosition({1.0f, 0.0f, 0.0f});
            bt.SetLocalEulerAngles({90.0f, 90.0f, -90.0f});
        }
    }
    LevelTally::BossEaten();
}

}  // namespace shark
