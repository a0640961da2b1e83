#pragma once
// The services every run of the game scene needs, whether windowed, headless or inside a benchmark:
// trigger spheres, the analytics and ads seams, the missions, the fish world with its systems and
// renderer, and the main camera; and every component the game's scenes name (RegisterGameComponents).
// Input, scenes and the window are the caller's.

namespace shark {

// Templates loaded after this may carry trigger spheres.
void InstallTriggers();
void InstallGameServices();

}  // namespace shark
