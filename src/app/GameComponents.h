#pragma once
// Every component the game's scenes and templates may name, from the engine's UI kit to the world.

namespace shark {

// Calls each folder's list; InstallGameServices calls it, before any scene is loaded.
void RegisterGameComponents();

}  // namespace shark
