/*
 * Holds the call log shared by the probes and registers the test components, binding Mover's JSON
 * keys to its members.
 */
#include "SceneTestSupport.h"

namespace shark::test {

// Everyone gets the same list by reference, so entries stay until a caller clears them.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A key missing from this list is an unknown field and fails the load.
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

void RegisterTestComponents() {
    ComponentRegistry::Register<Mover>("Mover");
    ComponentRegistry::Register<Marker>("Marker");
    ComponentRegistry::Register<Probe>("Probe");
}

}  // namespace shark::test
