#pragma once
// What the profile reads from parts of the game that live elsewhere: the globe's travel of the level, the
// ads-off switch of the purchase stub, and the tail-animation kit. The owners implement these and hand
// themselves to GameOptions; until one does, the profile answers as if that part were idle.

namespace shark {

// The globe's travel of the current level, in metres.
class IGlobeTravel {
public:
    virtual ~IGlobeTravel() = default;
    virtual float TravelDistance() const = 0;
};

// Whether the player switched ads off.
class IPurchaseState {
public:
    virtual ~IPurchaseState() = default;
    virtual bool AdsDisabled() const = 0;
};

enum class TailDeltaTimeMode { Normal, Safe };

// The tail-animation kit's settings that the game touches on every shark model.
class ITailAnimator {
public:
    virtual ~ITailAnimator() = default;
    virtual void SetDeltaTimeMode(TailDeltaTimeMode mode) = 0;
    virtual void SetInterpolateRate(bool on) = 0;
    virtual void SetPrewarm(bool on) = 0;
    // 0 = every frame.
    virtual void SetUpdateRate(float rate) = 0;
    virtual void SetMaxDistanceLimit(bool enabled, float maxDistance) = 0;
};

}  // namespace shark
