#pragma once
// The screens' and HUD's components.

namespace shark {

// Registers every component of this list for templates and scenes loaded from JSON; calling it again
// changes nothing. A component added to the folder goes in here too (scripts/check-components).
void RegisterScreensComponents();

}  // namespace shark
