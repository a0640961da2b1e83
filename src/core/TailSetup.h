#pragma once
// The profile's standard set-up of a tail animator (update rate, smoothing, distance limit), applied to
// the engine's TailAnimator. Every shark model, creature and shop preview goes through here.

namespace shark {

class TailAnimator;

// A null tail does nothing.
void SetUpTailAnimator(TailAnimator* tail, bool useMaxDistance);

}  // namespace shark
