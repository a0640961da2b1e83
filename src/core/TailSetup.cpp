/*
 * Carries the profile's tail settings over to the engine's animator. SetUpTailAnimator wraps the
 * animator in a short-lived adapter and hands it to GameOptions, whose calls on the interface
 * become plain writes to the animator's fields.
 */
#include "core/TailSetup.h"

#include "core/GameOptions.h"
#include "platform/fx/TailAnimator.h"

namespace shark {

namespace {
// The profile speaks the kit's interface; the engine's animator keeps its own settings.
class TailKit final : public ITailAnimator {
public:
    explicit TailKit(TailAnimator& tail) : _tail(tail) {}
    void SetDeltaTimeMode(TailDeltaTimeMode mode) override {
        // Safe maps to Safe; any other value falls back to Normal.
        _tail.DeltaTime = mode == TailDeltaTimeMode::Safe ? TailAnimator::DeltaTimeMode::Safe
                                                          : TailAnimator::DeltaTimeMode::Normal;
    }
    void SetInterpolateRate(bool on) override { _tail.InterpolateRate = on; }
    void SetPrewarm(bool on) override { _tail.Prewarm = on; }
    void SetUpdateRate(float rate) override { _tail.UpdateRate = rate; }
    void SetMaxDistanceLimit(bool enabled, float maxDistance) override {
        _tail.MaxDistanceLimit = enabled;
        _tail.MaxDistance = maxDistance;
    }

private:
    TailAnimator& _tail;
};
}  // namespace

void SetUpTailAnimator(TailAnimator* tail, bool useMaxDistance) {
    if (!tail) return;
    // The kit lives on the stack and only refers to the animator, so its address is valid for this
    // one call.
    TailKit kit(*tail);
    GameOptions::SetupTailAnimator(&kit, useMaxDistance);
}

}  // namespace shark
