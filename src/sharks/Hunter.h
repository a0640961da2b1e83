#pragma once
// Hunter: a hostile shark placed by the world generator. It wanders around the point where it first
// woke, now and then heads for the player's shark or for a dense cluster of fish, eats fish and grows,
// chases and bites the player when it is at least as big and flees when the player is bigger, until the
// player swallows it (the rules of that meeting are in SharkEncounter.h).
//
// Two variants share the class: the silver shark (worth 1,000 coins) and the booster carrier, whose
// swallowing offers a rewarded video that grants a timed booster. Both have NoFishing set: they never
// eat, grow, hunt fish or change colour.
//
// The object also carries a fish-world obstacle (an EntityBridge with a BoidObstacleProxy, from the
// template) so fish flee it, die near it, and crowds next to it are reported to it.
//
// The boosters slow every hunter (TimeScale: turning and swimming only; timers and the sprint decay
// run at full speed) and make the player count as bigger (IgnorePlayerSize).

#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameBoosterType.h"
#include "platform/Notification.h"
#include "schools/BoidKilled.h"
#include "sharks/Shark.h"

namespace shark {

class SphereTrigger;
class SpriteRenderer;

class Hunter : public Shark {
public:
    // Targets change at most this often, seconds.
    static constexpr float RetargetSeconds = 1.0f;
    // Arrival at a target, fish eaten and fish clusters noticed: all within this many units.
    static constexpr float NearDistance = 5.0f;
    static constexpr float FishClusterRange = 30.0f;
    static constexpr int FishClusterMinCount = 4;
    static constexpr float FishClusterMinTimer = 0.3f;
    // The player is forgotten beyond TargetDistance times this.
    static constexpr float LeashFactor = 1.5f;
    // An eaten hunter hangs in the jaws this long before it is destroyed.
    static constexpr float EatenSeconds = 2.0f;
    static constexpr int EatenParticlesPerFrame = 4;
    static constexpr float ColorCheckDelay = 2.0f;
    static constexpr float ColorTweenSeconds = 1.0f;
    static constexpr float BoosterSeconds = 20.0f;
    // Share of the tuning area a hunter wanders in, either side of its start point.
    static constexpr float WanderAreaFactor = 0.7f;

    static inline bool IgnorePlayerSize = false;
    static inline float TimeScale = 1.0f;

    float TargetDistance = 10.0f;
    float BiteDistance = 5.0f;  // 3 once awake
    float BitePower = 10.0f;
    float MoveSpeed = 0.0f;
    float RotateSpeed = 0.0f;  // 5 once awake
    bool NoFishing = false;
    GameBoosterType Booster = GameBoosterType::None;
    float MoveSpeedFactor = 1.0f;
    float MoveSpeedDelay = 2.0f;
    float MoveSpeedBase = 0.0f;
    bool HaveSkin = false;

    static void Describe(ComponentFields<Hunter>& f);

    // Skin and per-type factors: 0 shark, 1 foxshark, 2 bonnethead, 3 hammerhead, 4 sawfish,
    // 5 threshershark, 6 tigershark, 7 whaleshark, anything else megalodon.
    void SetType(int type);
    // Loads "Prefab/fishes/<skin>" as the model.
    void SetSkin(const std::string& skin);
    void UpdateSizeAndSpeed();
    void ResetTarget();
    void CheckIfPlayerBigger();
    void CheckUpdateMoveSpeedFactor();

    // Fish-world notifications, subscribed while enabled.
    void MaxBoidsForPosition(int num, const glm::vec3& pos, const glm::vec3& obstPosition);
    // Every fish eaten, by whichever shark: the hunter grows on those eaten within NearDistance of it
    // (its own and any other shark's bites there), not on its own bites only.
    void FishKilled(const BoidKilled& kill);

    void OnTriggerEnter(SphereTrigger& other) override;
    void OnTriggerStay(SphereTrigger& other) override;

    // Offers the video of a swallowed booster carrier; the booster runs when the reward is earned.
    void BoosterReward();

    // What the meeting with the player's shark asks of the hunter (the rules are in SharkEncounter.h).
    // The player swam beyond the leash: it is forgotten and a new target picked.
    void ForgetPlayer();
    // Caught: the hunter stops swimming and its jaw stops.
    void StopSwimming();
    // Caught: the hunter hangs from the jaws at `jaws` (moved there at once).
    void HangFrom(Transform& jaws);
    // Caught: from now on the hunter only waits in the jaws for EatenSeconds.
    void MarkEaten();
    // Its bite knocked its cruising speed back to zero.
    void SlowAfterBite() { MoveSpeedBase = 0.0f; }
    // Its bite took the player's last energy: it stops noticing the player and moves on.
    void StandDownAfterKill();

    // Every enabled hunter, in the order they were enabled.
    static std::span<Hunter* const> Enabled() { return _enabled; }

    // State the encounter and the tests look at.
    const glm::vec3& Target() const { return _target; }
    void SetTarget(const glm::vec3& target) { _target = target; }
    float Timer() const { return _timer; }
    float TimeToMove() const { return _timeToMove; }
    Shark* PlayerShark() const { return _playerShark.Get(); }
    bool Stopped() const { return _stopped; }
    bool Eaten() const { return _eaten; }
    bool Dark() const { return _setDark; }
    float CurrentRotateSpeed() const { return _rotateSpeed; }
    const glm::vec3& StartPosition() const { return _startPosition; }
    GameObject* Model() const { return _fishObject.Get(); }
    SphereTrigger* Collider() const { return _collider.Get(); }
    float SpeedFactor() const { return _sharkSpeed; }
    float BoostSpeedMax() const { return _sharkBoostSpeedMax; }
    float AngleMoveFactor() const { return _sharkAngleMove; }

    static void Reset();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void RegisterPlayer(SphereTrigger& other, bool entering);
    // The player's shark the hunter compares itself with and sometimes heads for: the registered one,
    // else the scene's (PlayerTargetBehaviour::Instance).
    Shark* ComparedPlayer() const;
    void LoadModel(const std::string& skin);
    void Turn(float dt);
    void TweenSpriteColor(const glm::vec4& color);

    glm::vec3 _target{0.0f};
    float _timer = 0.0f;
    float _timeToMove = 0.0f;
    Ref<Shark> _playerShark;
    float _rotateSpeed = 0.0f;
    bool _setDark = false;
    Ref<SpriteRenderer> _sprite;
    bool _stopped = false;
    bool _eaten = false;
    Ref<SphereTrigger> _collider;
    Ref<GameObject> _fishObject;
    float _checkTime = 0.0f;
    float _sharkSpeed = 1.0f;
    float _sharkBoostSpeedMax = 1.0f;
    float _sharkAngleMove = 1.0f;
    glm::vec3 _startPosition{0.0f};

    bool _destroyRequested = false;
    HandlerId _maxBoidsHandler = 0;
    HandlerId _killedHandler = 0;

    static inline std::vector<Hunter*> _enabled;
};

}  // namespace shark
