/*
 * Turns a request for a card into a configured UIMission under the Main object. Show copies the
 * template, clears its placement, sets mission and timing, and opens it last. A missing screen
 * flow, template or component ends the request with a log line.
 */
#include "missions/MissionPanels.h"

#include "core/CResources.h"
#include "core/Main.h"
#include "missions/UIMission.h"
#include "platform/Log.h"

namespace shark {

void MissionPanels::Show(const std::string& mission, glm::vec2 position, float autoMinimiseSeconds,
                         bool fade) {
    Main* main = Main::Instance();
    if (!main) {
        Log::Info("[mission] no screen flow to show the \"" + mission + "\" card on");
        return;
    }
    GameObject* card = CResources::Instantiate(Template, &main->GetTransform());
    if (!card) {
        Log::Warning(std::string("[mission] no card template \"") + Template + "\"");
        return;
    }
    Transform& t = card->GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    UIMission* panel = card->GetComponent<UIMission>();
    if (!panel) {
        Log::Warning(std::string("[mission] card template \"") + Template + "\" has no UIMission");
        // Without this the unusable copy would stay under the screen flow.
        Object::Destroy(card);
        return;
    }
    panel->AutoMinimize(autoMinimiseSeconds);
    panel->SetMission(mission);
    panel->SetPosition(position.x, position.y);
    // With fade the card starts at 0 and opens over FadeSeconds; without it, it starts at 1 and
    // opens in zero time.
    panel->SetFade(fade ? 0.0f : 1.0f);
    panel->ShowWindow(fade ? FadeSeconds : 0.0f);
}

void MissionPanels::Install() {
    // Stateless, so one instance for the whole process is safe across resets of the link.
    static MissionPanels instance;
    MissionPanelLink::Use(&instance);
}

}  // namespace shark
