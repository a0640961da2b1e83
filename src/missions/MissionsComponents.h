#pragma once
// The mission cards, the level track and the mission gallery.

namespace shark {

// Registers every component of this list for templates and scenes loaded from JSON; calling it again
// changes nothing. A component added to the folder goes in here too (scripts/check-components).
void RegisterMissionsComponents();

}  // namespace shark
