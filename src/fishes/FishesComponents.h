#pragma once
// The fish catalogue's components (the fish entity set, the sandbox); shark_fishes, above the renderer.

namespace shark {

// Registers every component of this list for templates and scenes loaded from JSON; calling it again
// changes nothing. A component added to the folder goes in here too (scripts/check-components).
void RegisterFishesComponents();

}  // namespace shark
