#pragma once
// The globe, the map and its chunks, the sea areas.

namespace shark {

// Registers every component of this list for templates and scenes loaded from JSON; calling it again
// changes nothing. A component added to the folder goes in here too (scripts/check-components).
void RegisterWorldComponents();

}  // namespace shark
