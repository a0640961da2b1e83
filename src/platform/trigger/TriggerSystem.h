#pragma once
// TriggerSystem: the game's trigger spheres (SphereTrigger components) in one TriggerWorld, stepped in
// the Triggers phase of every frame.
//
// A step moves every active sphere to where its object is now, finds the overlapping pairs, then tells
// both objects of each pair: first every Exit, then every Enter, then every Stay (each list ordered by
// trigger id, so a seeded run replays the same calls). Each object's components hear it in their order on
// the object, the argument being the other object's trigger. The rules of TriggerWorld hold: touching
// counts, no pairs within one object, Stay from the step after Enter.
//
// Who is told:
// - Every live component of the object, enabled or not, so a switched-off behaviour can switch itself
//   back on when something arrives. Components of objects that are destroyed or inactive in the
//   hierarchy are told nothing, and calls stop as soon as that happens during a step.
// - Enter and Stay only while the pair still holds at the moment of the call: when a callback turns off
//   or destroys one of the two, the rest of that pair's calls are dropped.
// - Turning a trigger off (component, object, or destruction) ends its pairs at once with an Exit,
//   sent from inside that SetEnabled / SetActive call (for a destruction: at the end of the frame, or at
//   the next step if that comes first). The inactive or destroyed side is excepted, see above. A
//   destroyed trigger passed as the other side of such an Exit reads as destroyed (IsAlive false) but may
//   be looked at during the call.
// - An Exit goes only to the objects that heard the pair's Enter: when a callback ends a pair before its
//   Enter reached the other object (or before it reached either), they are not told it ended.
//
// Install hooks the step into App::Phase(FramePhase::Triggers) and registers the component type for
// templates; enabling a trigger does it too, so it is also in place again after a Statics reset.

#include <cstddef>

#include "platform/trigger/TriggerWorld.h"

namespace shark {

class SphereTrigger;

class TriggerSystem {
public:
    static void Install();
    static bool Installed();

    // The phase work; tests may call it directly. Ignored when called from inside a trigger callback.
    static void Run();

    static const TriggerWorld& World();
    // Triggers currently taking part (active and enabled).
    static std::size_t ActiveCount();

    static void Reset();

private:
    friend class SphereTrigger;
    static void Activate(SphereTrigger& trigger);
    static void Deactivate(SphereTrigger& trigger);
    static void Forget(SphereTrigger& trigger);
};

}  // namespace shark
