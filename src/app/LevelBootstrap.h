#pragma once
// Plays levels back to back in the game scene while the game has no screen flow of its own: when the
// player's shark comes up it does what the screen flow does at a level start (skin, menu state, then
// the shark's reset, its protection window and the game core's level start, which spawns the boss on
// boss levels), and when the shark raises its end-of-level callback it ends the level through the game
// core, judges it as the end screen would (boss levels need the boss eaten; other levels the mission),
// goes back to the menu state and starts the next level on the following frame.
//
// It steps aside as soon as a screen flow is installed (ScreenFlowLink), so the real one takes over
// without a change here. Logs "[main]" lines: one per level start and end, one per growth step.

namespace shark {

class LevelBootstrap {
public:
    // Protection after a level start, seconds (boss levels give less: the arena is small).
    static constexpr float StartProtection = 5.0f;
    static constexpr float BossStartProtection = 1.0f;

    // Hooks the bootstrap into the frame (after the scene's late updates). Call once, after the scene
    // runtime is installed.
    static void Install();

    static int LevelsStarted();
    static int LevelsEnded();

    static void Reset();
};

}  // namespace shark
