/*
 * Gives the program one call that registers this folder's scene components. Each component's own
 * source file defines its RegisterComponent specialization; the declarations here let one function
 * call them all without seeing those definitions.
 */
#include "sharks/SharksComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "sharks/A3DBillboard.h"
#include "sharks/Atlantis.h"
#include "sharks/Boss.h"
#include "sharks/Creature.h"
#include "sharks/FollowTarget.h"
#include "sharks/Hunter.h"
#include "sharks/MapSpecialLocation.h"
#include "sharks/MaskAutoSize.h"
#include "sharks/Matrix.h"
#include "sharks/MoveToRandom.h"
#include "sharks/Movement.h"
#include "sharks/PlayerCamera.h"
#include "sharks/PlayerTargetBehaviour.h"
#include "sharks/SharkDirection.h"
#include "sharks/SharkHead.h"
#include "sharks/Submarine.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<A3DBillboard>();
// C++ wants an explicit specialization declared before its first use, so these declarations stand
// above the function that calls them. A declaration whose definition is absent still compiles and
// fails only at link time.
template <>
void RegisterComponent<Atlantis>();
template <>
void RegisterComponent<Boss>();
template <>
void RegisterComponent<Creature>();
template <>
void RegisterComponent<FollowTarget>();
template <>
void RegisterComponent<Hunter>();
template <>
void RegisterComponent<MapSpecialLocation>();
template <>
void RegisterComponent<MaskAutoSize>();
template <>
void RegisterComponent<Matrix>();
template <>
void RegisterComponent<MoveToRandom>();
template <>
void RegisterComponent<Movement>();
template <>
void RegisterComponent<PlayerCamera>();
template <>
void RegisterComponent<PlayerTargetBehaviour>();
template <>
void RegisterComponent<SharkDirection>();
template <>
void RegisterComponent<SharkHead>();
template <>
void RegisterComponent<Submarine>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterSharksComponents() {
    // A new component needs its declaration above and its call here; with the declaration alone it
    // is not registered by this function. Naming each specialization also makes a linker that
    // draws from a static library take in the object file that defines it.
    RegisterComponent<A3DBillboard>();
    RegisterComponent<Atlantis>();
    RegisterComponent<Boss>();
    RegisterComponent<Creature>();
    RegisterComponent<FollowTarget>();
    RegisterComponent<Hunter>();
    RegisterComponent<MapSpecialLocation>();
    RegisterComponent<MaskAutoSize>();
    RegisterComponent<Matrix>();
    RegisterComponent<MoveToRandom>();
    RegisterComponent<Movement>();
    RegisterComponent<PlayerCamera>();
    RegisterComponent<PlayerTargetBehaviour>();
    RegisterComponent<SharkDirection>();
    RegisterComponent<SharkHead>();
    RegisterComponent<Submarine>();
}

}  // namespace shark
