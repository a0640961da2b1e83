#pragma once
// Systems that the frame loop never runs and that run once each time the game asks (remove all fish,
// recolour all fish). They sit, switched off, in the fish world's root group, so they share its world and
// its end-of-simulation command buffer.

#include "platform/ecs/SystemGroup.h"

namespace shark {

// The root's T, made (switched off) when the root has none yet. Making one adds a system to the root,
// so set-up makes them early and a request raised from inside the simulation phase finds them there.
template <typename T>
T& OnRequestSystem(SystemGroup& root) {
    if (T* found = root.GetSystem<T>()) return *found;
    T& made = root.AddSystem<T>();
    made.Enabled = false;
    return made;
}

// One update of the root's T, now.
template <typename T>
void RunOnRequest(SystemGroup& root) {
    OnRequestSystem<T>(root).OnUpdate();
}

}  // namespace shark
