/*
 * Runs the player's shark as a scene component: it keeps the shared state (energy, fish count,
 * boost) and hands the work to its steering, energy, growth, camera and skin parts, passing itself
 * to those that need its fields. Each unpaused frame reads the stick once, then boosts, spends
 * energy, swims and, outside adventure mode, checks for the end and grows. Eating arrives from
 * outside that loop, through the fish world's kill notices and through EatShark when a hunter is
 * swallowed. The boss and the stored player are static, so they belong to the game and not to one
 * shark.
 */
#include "sharks/PlayerTargetBehaviour.h"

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
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/GameInput.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/trigger/SphereTrigger.h"
#include "platform/tween/Tweens.h"
#include "schools/BoidSystem.h"
#include "schools/ECSController.h"
#include "schools/EntityBridge.h"
#include "sharks/PlayerCamera.h"
#include "sharks/PlayerSharkAdapter.h"
#include "sharks/SharkHead.h"
#include "sharks/SharkSkins.h"

namespace shark {

SHARK_REGISTER_COMPONENT(PlayerTargetBehaviour, "PlayerTargetBehaviour")

namespace {

const Statics::Registrar reg("PlayerTargetBehaviour", &PlayerTargetBehaviour::ResetStatics);

constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};
constexpr const char* SealSkin = "seal";
constexpr const char* SealFollower = "Prefab/fishes/seal_baby";
constexpr const char* BubbleBlast = "Prefab/FX/fx_buble_blast";
constexpr const char* BossTemplate = "Prefab/Boss";

glm::vec4 WithAlpha(glm::vec4 c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// AI starts true like any shark's and turns false in Awake. Code that picks out the player by the
// missing AI does not recognise this shark before then.
PlayerTargetBehaviour::PlayerTargetBehaviour() {
    Health.Refill(100.0f);
    HealthMax = 100.0f;
    Price = 100.0f;
    Size = 3.0f;
    AI = true;
}

// OnDestroy uninstalls the adapter too but keeps the object, so Uninstall can run twice for one
// adapter and has to bear that.
PlayerTargetBehaviour::~PlayerTargetBehaviour() {
    if (_adapter) _adapter->Uninstall();
}

// The strings are the keys under which the fields are looked up, so renaming one here cuts off the
// data stored under the old name. The heading and arena fields are left out because Awake,
// OnEnable and the steering set them in play.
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

// Only the references are dropped; the shark and the boss themselves are not destroyed here.
void PlayerTargetBehaviour::ResetStatics() {
    instance.Reset();
    _boss.Reset();
}

// With no shark in the scene the result is null and nothing is stored, so the next call searches
// again.
PlayerTargetBehaviour* PlayerTargetBehaviour::Instance() {
    if (PlayerTargetBehaviour* p = instance.Get()) return p;
    instance = Ref<PlayerTargetBehaviour>(GameObject::FindObjectOfType<PlayerTargetBehaviour>(true));
    return instance.Get();
}

// A trigger already on the object is reused, but its radius is overwritten either way. The first
// shark to wake becomes the stored instance, and a later one does not replace it.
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

// The guard keeps a shark that is switched off and on again from subscribing twice, which would
// count each fish double. The callback holds a Ref, so a kill reported after the shark is gone
// does nothing.
void PlayerTargetBehaviour::OnEnable() {
    if (_enabledOnce) return;
    _enabledOnce = true;
    Ref<PlayerTargetBehaviour> self(this);
    _killed = Subscription<const BoidKilled&>(BoidSystem::FishKilled, [self](const BoidKilled& kill) {
        if (PlayerTargetBehaviour* s = self.Get()) s->FishKilled(kill);
    });
    posMin = glm::vec3(-ArenaHalfSize);
    posMax = glm::vec3(ArenaHalfSize);
}

void PlayerTargetBehaviour::OnDestroy() {
    _killed.Reset();
    if (_adapter) _adapter->Uninstall();
    // Another shark may be the stored one, and destroying this one must not clear it.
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
    // The name is read afresh because the fallback above may just have changed it.
    UpdateFishSkin(GameOptions::FishSkin());
}

// The old model comes off before the new one goes on, and the name is stored only after that.
// Calling this with the worn skin changes nothing, so it does not restore speed or drain values
// altered since.
void PlayerTargetBehaviour::UpdateFishSkin(const std::string& skin) {
    if (skin == _sharkSkin) return;
    _skinModel.TakeOff(*this);
    Log::Info("[player] skin:" + skin);

    // Without a Model holder the skin hangs on the shark itself, so a scene missing it still shows one.
    Transform& holder = Model ? Model->GetTransform() : GetTransform();
    _skinModel.PutOn(*this, skin, holder);
    _sharkSkin = skin;

    const SkinValues& v = SharkSkins::Of(skin);
    // These settings belong to the fish world and outlive the skin. A skin without its own values
    // must write the defaults back, or the previous skin's values would stay in force.
    if (ECSFlockSettings* flock = ECSController::FlockParams()) {
        flock->avoidDistanceObstacles = v.AvoidDistanceObstacles.value_or(DefaultAvoidDistance);
        flock->obstacleKillRadius = v.ObstacleKillRadius.value_or(DefaultKillRadius);
    }
    Speed = v.Speed;
    HealthSpend = v.HealthSpend;
    boostSpeedMax = v.BoostSpeedMax;
    _steering.SetAngleMove(v.AngleMove);

    if (skin == SealSkin) _skinModel.AddPup(*this, SealFollower, GetTransform().Position());
    _skinModel.FindDirection();
}

// --- level start, revive ---

void PlayerTargetBehaviour::UpdateHealthDrain() {
    _energy.UpdateDrain(FishEated);
}

// FishEated is not touched here: Revive keeps the count and the position, while Reset clears both
// before it calls this.
void PlayerTargetBehaviour::RefillEnergy() {
    _energy.Refill(*this);
    _growth.ResetSpeedBonus();
    SizeYReset();
}

void PlayerTargetBehaviour::Reset() {
    _steering.ClearLandPull();
    ResetPosition();
    FishEated = 0;
    RefillEnergy();
}

void PlayerTargetBehaviour::Revive() {
    RefillEnergy();
}

// Only mission 0 can start away from the origin, at z 100 or z 230; if both variants are on, the
// second assignment wins. The pup is moved along so it is not left at the old place.
void PlayerTargetBehaviour::ResetPosition() {
    glm::vec3 p(0.0f);
    if (GameOptions::Mission() == 0) {
        if (GameConfig::ABMissionV2()) p = {0.0f, 0.0f, 100.0f};
        if (GameConfig::ABMissionV3()) p = {0.0f, 0.0f, 230.0f};
    }
    GetTransform().SetPosition(p);
    _skinModel.MovePup(p);
}

void PlayerTargetBehaviour::SizeYReset() {
    _growth.Reset(*this);
    _cameraRise.Reset(Camera.Get());
}

// The trigger goes off at once and Update switches it back on, so the protection lasts only as
// long as play does: a pause stops the countdown.
void PlayerTargetBehaviour::SetReviveSafeTime(float time) {
    _reviveSafeTime = time;
    if (SphereTrigger* c = _collider.Get()) c->SetEnabled(false);
}

// --- frame ---

void PlayerTargetBehaviour::Update() {
    if (GameBase::Pause) return;
    const float dt = Time::DeltaTime();

    // The countdown runs on below zero and stops once it reaches -1. Between 0 and -0.5 the
    // trigger is enabled on every frame, about 30 times at 60 frames a second, which changes
    // nothing after the first.
    if (_reviveSafeTime > -1.0f) {
        _reviveSafeTime -= dt;
        // Only a countdown that lands in the last half second switches the trigger back on.
        if (_reviveSafeTime > -0.5f && _reviveSafeTime <= 0.0f)
            if (SphereTrigger* c = _collider.Get()) c->SetEnabled(true);
    }

    const glm::vec2 stick = GameInput::Stick();
    const bool steering = PlayerSteering::Steering(stick);

    _steering.Boost(*this, steering, dt);
    _energy.Spend(*this, steering, HealthSpend, GameOptions::LevelIsBoss(), dt);
    _steering.Swim(*this, stick, _growth.SpeedMod(), _skinModel.Direction(), dt);

    // Adventure mode still steers and calls the energy part, but it never ends for lack of energy
    // and the shark does not grow.
    if (GameOptions::Adventure) return;

    // Nothing here remembers that the end was raised, so OnEndGame is called on each unpaused
    // frame while the energy stays at or below zero. Its handler has to allow for repeats.
    if (Health <= 0.0f) {
        _skinModel.WaveTail(1.0f);
        EndGame();
    }

    _growth.Grow(*this, _energy);
    _cameraRise.Rise(Camera.Get(), FishEated);
}

void PlayerTargetBehaviour::LateUpdate() {
    const float dt = Time::DeltaTime();
    // The rate follows the boost above its resting value of 1: a boostSpeed of 1.5 gives 15 and 2
    // gives 30, while 1 gives none.
    if (!GameOptions::Adventure)
        if (ParticleSystem* ps = HealthParticle.Get()) ps->SetEmissionRate((boostSpeed - 1.0f) * 30.0f);

    _skinModel.WaveTail(GameBase::Pause ? 1.0f : boostSpeed);

    // The land test walks every coast polygon, so it runs a few times a second, paused or not (the
    // sea around the shark is built before a level starts).
    _checkMap -= dt;
    // The timer starts at 0, so the first frame with any elapsed time runs the test at once.
    if (_checkMap < 0.0f) {
        const glm::vec3 p = GetTransform().Position();
        if (IChunkStreamer* map = ChunkStreamerLink::Get()) map->CheckPlayerPosition(p);
        if (IGlobe* globe = GlobeLink::Get()) {
            // The pull is filled with the current state before the globe sees it, so whatever the
            // globe leaves unchanged carries over to the next test.
            LandPull pull{_steering.MapCorrect(), _steering.MapCorrection()};
            globe->UpdatePlayerPosition(p, pull);
            _steering.SetLandPull(pull.Active, pull.Target);
        }
        _checkMap = CheckMapSeconds;
    }
}

// --- eating ---

void PlayerTargetBehaviour::FishKilled(const BoidKilled& kill) {
    if (GameBase::Pause) return;
    // A fish at exactly EatDistance still counts.
    if (glm::distance(kill.pos, GetTransform().Position()) > EatDistance) return;
    const int type = kill.type;

    _energy.FishEaten(*this, GameOptions::LevelIsGold);

    if (GameOptions::Sound() && !_audio.IsPlaying()) {
        // The skin's own bite when it names one; else the game's, at its next pitch, so a frenzy of
        // eating does not drone on one note.
        if (EatSound.empty()) _audio.SetClip(GameSounds::NextClip(GameSound::Eat));
        _audio.SetVolume(GameSounds::Volume(GameSound::Eat));
        _audio.Play();
    }
    BurstEatEffect(WithAlpha(type == FishType::Gold ? GameColors::Gold() : GameColors::Power(), 0.7f), 3);
    if (shark::SharkHead* head = SharkHead.Get()) head->Eat();

    // Each fish takes 0.008 off the eat boost, so ten eaten in a burst bring it from 1 to about
    // 0.92 before recovery.
    _steering.FishEaten();
    FishEated += 1;
    // The count goes up first, so whatever this call sets off already finds the new fish in
    // FishEated.
    GameBase::DoEatFish(type);

    // Adventure and gold levels stop here: the fish is counted and heard, but its kind gives no
    // extra energy and no effect.
    if (GameOptions::Adventure || GameOptions::LevelIsGold) return;
    _energy.FishKindEaten(*this, type);
    const glm::vec3 at = GetTransform().Position();
    switch (type) {
        case FishType::Gold:
            SpawnEffect(BonusTemplate, at);
            break;
        case FishType::Power:
            SpawnEffect(PowerTemplate, at);
            break;
        case FishType::Puffer:
            SpawnEffect(BubbleBlast, at);
            break;
        default:
            break;
    }
}

// An empty path or a template that fails to load simply gives no effect. The rotation is that of
// the bonus template's first root, or none when there is no such template.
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
    // The call holds a Ref and not the raw pointer, since the effect may be gone before the delay
    // is over.
    Tweens::DelayedCall(EffectSeconds, [ref] { Object::Destroy(ref.Get()); });
}

// The hunter's fields are read here, so it must still exist when this is called. A fifth of its
// fish is added, rounded up: a hunter that ate 7 adds 2 to FishEated (7 × 0.2 = 1.4) and 14 to the
// score, and one that ate none adds nothing to either.
void PlayerTargetBehaviour::EatShark(Shark& shark) {
    _energy.SharkEaten(*this, shark.Size);
    FishEated += static_cast<int>(std::ceil(static_cast<float>(shark.FishEated) * 0.2f));
    _steering.SharkEaten();
    LevelTally::CreditCoins(GameOptions::LevelCoinsScale * shark.Price);
    LevelTally::CreditScore(static_cast<int>(std::floor(static_cast<float>(shark.FishEated) * 2.0f)));
    LevelTally::CreditShark();
}

// SharkEncounter::Bite calls this on every frame of contact, after taking the energy and before
// testing whether the player is dead.
void PlayerTargetBehaviour::BiteByShark(Shark& shark) {
    (void)shark;
    _steering.Bitten();
}

// --- colour flashes ---

void PlayerTargetBehaviour::SetFishColor(const glm::vec4& color, float time) {
    _skinModel.Flash(color, time);
}

// Each channel stays in the upper half of its range, so the flash is always a light colour.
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

// Dropping the reference as well makes BossObject return null from here on.
void PlayerTargetBehaviour::KillBoss() {
    if (GameObject* boss = _boss.Get()) Object::Destroy(boss);
    _boss.Reset();
}

// The boss is not destroyed but hung from the player's head at a fixed offset and angle. It stays
// referenced, so KillBoss, or the next SpawnBoss through it, still clears it away. The tally is
// told even when there is no boss or head to attach.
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
