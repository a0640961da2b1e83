/*
 * Decides whether an arrival counts for a landmark and opens the mission card of a found place.
 * Entries during a pause are turned down, and without a linked mission panel no card opens.
 */
#include "sharks/SpecialPlace.h"

#include "core/GameBase.h"
#include "core/MissionPanelLink.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/Shark.h"

namespace shark::special_place {

bool PlayerArrived(const SphereTrigger& other) {
    if (GameBase::Pause) return false;
    return Shark::PlayerOn(other.GetGameObject()) != nullptr;
}

void OpenMissionCard(const std::string& mission) {
    if (IMissionPanel* panel = MissionPanelLink::Get())
        panel->Show(mission, glm::vec2(CardX, CardY), CardAutoMinimiseSeconds, false);
}

}  // namespace shark::special_place
