/*
 * Holds the call list shared by the scene tests and registers their components under the names
 * that the JSON uses.
 */
#include "SceneTestSupport.h"

namespace shark::test {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Each name is the JSON key of its field. SpeedAtAwake and TargetSetAtAwake are left out because
// Awake writes them.
void Mover::Describe(ComponentFields<Mover>& f) {
    f.Add("Flag", &Mover::Flag)
        .Add("Count", &Mover::Count)
        .Add("Speed", &Mover::Speed)
        .Add("Title", &Mover::Title)
        .Add("Offset", &Mover::Offset)
        .Add("Colour", &Mover::Colour)
        .Add("Turn", &Mover::Turn)
        .Add("Steps", &Mover::Steps)
        .Add("Waypoints", &Mover::Waypoints)
        .Add("Self", &Mover::Self)
        .Add("Target", &Mover::Target)
        .Add("Partner", &Mover::Partner)
        .Add("Points", &Mover::Points);
}

}  // namespace shark::test

SHARK_REGISTER_COMPONENT(shark::test::Mover, "Mover")
SHARK_REGISTER_COMPONENT(shark::test::Marker, "Marker")
SHARK_REGISTER_COMPONENT(shark::test::Probe, "Probe")
