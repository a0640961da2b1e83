#pragma once
// Puts the fish removal, fade, colour and entity-utility systems into the game's fish world, in the
// places its frame order keeps for them, and connects the theme's fish recolouring (FishColorsLink).
// Call once after the fish world is made (next to FishWorld::Install); calling again changes nothing.
//
// Entry points afterwards:
//   group fade-out   FishWorld::Simulation().GetSystem<RemoveGroupSystem>()->RemoveGroup(s)
//   remove all fish  RunOnRequest<RemoveAllBoidsSystem>(FishWorld::Simulation())
//   recolour         FishColorsLink::Get()->RunOnce() (GameColors does this)

namespace shark {

void InstallFishLifecycleSystems();

}  // namespace shark
