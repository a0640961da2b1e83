/*
 * Reacts to the player's shark entering this object's trigger: OnTriggerEnter opens the card if
 * there is one, then disables the trigger that Awake looked up.
 */
#include "sharks/MapSpecialLocation.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/SpecialPlace.h"

namespace shark {

SHARK_REGISTER_COMPONENT(MapSpecialLocation, "MapSpecialLocation")

void MapSpecialLocation::Describe(ComponentFields<MapSpecialLocation>& f) {
    f.Add("Mission", &MapSpecialLocation::Mission);
}

void MapSpecialLocation::Awake() {
    _colider = Ref<SphereTrigger>(GetComponent<SphereTrigger>());
}

void MapSpecialLocation::OnTriggerEnter(SphereTrigger& other) {
    if (!special_place::PlayerArrived(other)) return;
    // With the trigger already off a further entry is ignored, so the card cannot open twice.
    if (SphereTrigger* own = _colider.Get(); own && !own->Enabled()) return;
    if (!Mission.empty()) special_place::OpenMissionCard(Mission);
    if (SphereTrigger* own = _colider.Get()) own->SetEnabled(false);
}

}  // namespace shark
