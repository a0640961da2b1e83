#pragma once
// The fish schools' components: the proxies that make entities, the flock settings and controller, the entity
// bridge.

namespace shark {

// Registers every component of this list for templates and scenes loaded from JSON; calling it again
// changes nothing. A component added to the folder goes in here too (scripts/check-components).
void RegisterSchoolsComponents();

}  // namespace shark
