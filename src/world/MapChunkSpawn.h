#pragma once
// MapChunkSpawn: a spawn point on a reef piece (or on the map's centre piece) that owns one school. It
// fills the school as a numbered fish group, counts the kills of that group, and once fewer than half
// the fish are left it removes the rest, pays a small bonus and shows a "+50" pop-up. While the
// player's shark is inside its range but not close, an arrow on a ring around the shark points at it.
// When its chunk wakes from sleep it refills the school with the fish that were left.
//
// Counts follow the school that was made: when a fill or a wake rolls a rare school (gold, power or
// massive) instead of the plain one, its size becomes the live count and half of it the threshold, or
// the point could never be emptied. A point that never filled stays empty through its wakes.
//
// Groups 2, 3, ... are handed out here, one per fill; group 1 belongs to the free-roaming fish.

#include <glm/vec3.hpp>

#include "platform/Notification.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "schools/BoidKilled.h"

namespace shark {

class SphereTrigger;
class PlayerTargetBehaviour;

class MapChunkSpawn : public Component {
public:
    static constexpr int MinSchool = 100;
    static constexpr float TriggerRadius = 300.0f;
    static constexpr float MarkerHideDistance = 130.0f;
    static constexpr int RemovedBonus = 50;
    static constexpr float RemovedFxDelay = 2.0f;
    static constexpr float RemovedFxY = -50.0f;

    // Creates the school; below MinSchool fish the spawn point stays empty (group 0).
    void Spawn(int count);
    // Recreates the school with the fish left after a sleep, unless it had been eaten below half or
    // never filled.
    void Respawn();
    void UpdateCollider();
    void RemoveMarker();
    void ShowRemovedFX();
    // From the fish world, for every fish killed anywhere: the point counts its own school's (by group).
    void FishKilled(const BoidKilled& kill);

    int Group() const { return _group; }
    static int GroupLast() { return _groupN; }

    int Current() const { return _current; }
    int Count() const { return _count; }
    float Min() const { return _min; }
    bool ReadyToRemove() const { return _readyToRemove; }
    bool Removed() const { return _removed; }
    bool Respawned() const { return _respawned; }
    bool HasTarget() const { return _hasTarget; }
    GameObject* Marker() const { return _marker.Get(); }
    SphereTrigger* Collider() const { return _collider.Get(); }
    static bool HasTargetUsed() { return _hasTargetUsed; }

    static void Reset();

    void OnTriggerEnter(SphereTrigger& other) override;
    void OnTriggerExit(SphereTrigger& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Routine ShowRemovedFXLater();

    static inline int _groupN = 1;
    int _group = 0;
    int _current = 0;
    float _min = 0.0f;
    int _count = 0;
    bool _readyToRemove = false;
    bool _removed = false;
    Ref<SphereTrigger> _collider;
    Ref<PlayerTargetBehaviour> _shark;
    Ref<GameObject> _marker;
    float _showDistance = MarkerHideDistance;
    bool _respawned = false;
    bool _hasTarget = false;
    static inline bool _hasTargetUsed = false;
    bool _thisMarkedIsTarget = false;

    bool _subscribed = false;
    Subscription<const BoidKilled&> _kills;
};

}  // namespace shark
