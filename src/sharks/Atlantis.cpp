#include "sharks/Atlantis.h"

#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/SpecialPlace.h"

namespace shark {

SHARK_REGISTER_COMPONENT(Atlantis, "Atlantis")

void Atlantis::Awake() {
    _colider = Ref<SphereTrigger>(GetComponent<SphereTrigger>());
}

void Atlantis::OnTriggerEnter(SphereTrigger& other) {
    if (!special_place::PlayerArrived(other)) return;
    // The trigger may be off already when a second shark's entry arrives in the same step.
    if (SphereTrigger* own = _colider.Get(); own && !own->Enabled()) return;
    Log::Info("<color=#FF0000>[atlantis]</color> Visit lost city of Atlantis");
    special_place::OpenMissionCard("atlantis");
    GameOptions::SetBool(VALUE, true);
    if (SphereTrigger* own = _colider.Get()) own->SetEnabled(false);
}

}  // namespace shark
