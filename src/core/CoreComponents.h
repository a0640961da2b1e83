#pragma once
// The game core's components (the screen-flow controller, its actions, splash, music, upgrade button).

namespace shark {

// Registers every component of this list for templates and scenes loaded from JSON; calling it again
// changes nothing. A component added to the folder goes in here too (scripts/check-components).
void RegisterCoreComponents();

}  // namespace shark
