#pragma once
// PlayerTargetBehaviour: the shark the player steers. It swims in the sea plane, speeds up while
// steered, eats the fish the fish world kills close to it, grows with the fish eaten, spends energy all
// the time and ends the level when the energy is gone. It owns the skin model, the camera height (the
// camera rises as the shark grows), a trigger sphere through which hunters, spawn points, sea areas and
// landmarks notice it, and the boss of boss levels.
//
// The rules live in its parts, one per concern: PlayerSteering (stick, boost, heading, the land pull),
// PlayerEnergy (drain, refill, what eating gives back), PlayerGrowth (size steps and the speed bonus),
// PlayerCameraRise (the camera's height), PlayerSkinModel (the worn skin's model, tail, jaw and the
// seal's pup) and SharkSkins (each skin's values, from the skin table in resources/Settings). This component
// holds the scene's fields and calls the parts in frame order.
//
// Frame: Update does the steering, energy, growth and camera (nothing while the game core pauses);
// LateUpdate drives the energy particles and the tail from the boost and, every 0.8 s even while
// paused, asks the chunk streamer to build the sea around the shark and the globe for the land pull.
//
// Scene fields: Camera, Mask, HealthParticle, Model, Entity, BonusTemplate / PowerTemplate (template
// paths, "" for none), EatSound (clip path, "" for none); the per-skin values are overwritten by
// UpdateFishSkin from the skin table.

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Audio.h"
#include "platform/Notification.h"
#include "platform/scene/Ref.h"
#include "schools/BoidKilled.h"
#include "sharks/PlayerCameraRise.h"
#include "sharks/PlayerEnergy.h"
#include "sharks/PlayerGrowth.h"
#include "sharks/PlayerSkinModel.h"
#include "sharks/PlayerSteering.h"
#include "sharks/Shark.h"

namespace shark {

class EntityBridge;
class PlayerCamera;
class PlayerSharkAdapter;
class SphereTrigger;
class SpriteRenderer;

class PlayerTargetBehaviour : public Shark {
public:
    // A kill farther than this from the shark belongs to someone else.
    static constexpr float EatDistance = 10.0f;
    static constexpr float TriggerRadius = 2.0f;
    static constexpr float StartSize = 1.4f;
    static constexpr float MaxSize = 4.8f;
    static constexpr float CameraBaseHeight = 120.0f;
    static constexpr float MaxCameraRise = 140.0f;
    static constexpr float CheckMapSeconds = 0.8f;
    static constexpr float ArenaHalfSize = 200.0f;
    // How long an eat effect spawned at the shark stays before it is cleared away.
    static constexpr float EffectSeconds = 5.0f;
    // The fish world's flock settings when a skin does not set them.
    static constexpr float DefaultAvoidDistance = 30.0f;
    static constexpr float DefaultKillRadius = 5.0f;

    Ref<PlayerCamera> Camera;
    Ref<SpriteRenderer> Mask;
    Ref<ParticleSystem> HealthParticle;
    float HealthSpend = 10.0f;
    float Speed = 5.0f;
    float boostSpeed = 1.0f;
    float boostSpeedMax = 2.0f;
    float boostPower = 1.0f;
    float boostPowerMax = 2.0f;
    glm::vec3 normalizeDirection{0.0f};
    glm::vec3 newDirection{0.0f, 0.0f, 1.0f};
    glm::vec3 posMin{-ArenaHalfSize};
    glm::vec3 posMax{ArenaHalfSize};
    Ref<EntityBridge> Entity;
    Ref<GameObject> Model;
    std::string BonusTemplate;
    std::string PowerTemplate;
    std::string EatSound;
    float newAngle = 0.0f;
    // Raised when the level must end; the screen flow sets it.
    std::function<void()> OnEndGame;

    PlayerTargetBehaviour();
    ~PlayerTargetBehaviour() override;

    // The stored shark; without one, the first in the scene, which is then stored.
    static PlayerTargetBehaviour* Instance();

    // The profile's skin / the given skin (nothing when it is already worn).
    void UpdateFishSkin();
    void UpdateFishSkin(const std::string& skin);

    void Reset();
    void ResetPosition();
    void Revive();
    void SizeYReset();
    void SetReviveSafeTime(float time);
    bool UnderProtection() const override { return _reviveSafeTime > 0.0f; }

    static void SpawnBoss();
    static void KillBoss();
    static void EatBoss();
    static GameObject* BossObject() { return _boss.Get(); }

    void EndGame();
    void SetBoostPower(float value) { boostPower = value; }
    void SetFishColor(const glm::vec4& color, float time);
    void SetRandomFishColor(float time);
    void UpdateHealthDrain();

    void EatShark(Shark& shark) override;
    void BiteByShark(Shark& shark) override;

    // Every fish eaten, by whichever shark: the player eats those within EatDistance of it (a hunter's
    // bite that close counts as the player's too).
    void FishKilled(const BoidKilled& kill);

    // State the tests and the screens read.
    float HealthDrain() const { return _energy.Drain(); }
    float HealthBase() const { return _energy.Base(); }
    float SpeedMod() const { return _growth.SpeedMod(); }
    float FishEatBoost() const { return _steering.FishEatBoost(); }
    float HealthDrainFactor() const { return _energy.DrainFactor(); }
    float SizeCameraY() const { return _cameraRise.Height(); }
    float ReviveSafeTime() const { return _reviveSafeTime; }
    float AngleMove() const { return _steering.AngleMove(); }
    bool MapCorrect() const { return _steering.MapCorrect(); }
    const glm::vec3& MapCorrection() const { return _steering.MapCorrection(); }
    SphereTrigger* Collider() const { return _collider.Get(); }
    GameObject* FishObject() const { return _skinModel.Model(); }
    GameObject* FishBabyObject() const { return _skinModel.Pup(); }
    SpriteRenderer* FishRenderer() const { return _skinModel.Renderer(); }

    static void Describe(ComponentFields<PlayerTargetBehaviour>& f);
    static void ResetStatics();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RefillEnergy();
    void SpawnEffect(const std::string& path, const glm::vec3& position) const;

    PlayerSkinModel _skinModel;
    float _checkMap = 0.0f;
    PlayerSteering _steering;
    PlayerEnergy _energy;
    PlayerGrowth _growth;
    PlayerCameraRise _cameraRise;
    Ref<SphereTrigger> _collider;
    float _reviveSafeTime = 0.0f;

    bool _enabledOnce = false;
    Subscription<const BoidKilled&> _killed;
    AudioSource _audio;
    std::unique_ptr<PlayerSharkAdapter> _adapter;

    static inline Ref<PlayerTargetBehaviour> instance;
    static inline Ref<GameObject> _boss;
};

}  // namespace shark
