#pragma once
// Puts the fish removal, fade, colour and entity-utility systems into the game's fish world, in the
// places its frame order keeps for them (the game's set-up connects the theme's recolouring to the colour
// system: app/FishColors.h).
// Call once after the fish world is made (next to FishWorld::Install); calling again changes nothing.
//
// Entry points afterwards:
//   group fade-out   FishWorld::Simulation().GetSystem<RemoveGroupSystem>()->RemoveGroup(s)
//   remove all fish  RunOnRequest<RemoveAllBoidsSystem>(FishWorld::Simulation())
//   recolour         OnRequestSystem<UpdateBoidsColorSystem>(FishWorld::Simulation()).Recolor(colors)

namespace shark {

void InstallFishLifecycleSystems();

}  // namespace shark
