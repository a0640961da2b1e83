#pragma once
// The fish catalogue and the one way fish enter and leave the fish world.
//
// Fish type numbers are shared by the whole game (eating, missions, colours, the level's target type):
//   0, 1 plain   2 marlin   3 gold   4 power   5 random colour   6 massive school   7 school fish
//   8 eel   9 puffer   10 crescent   11 flounder; any other number behaves as 1.
// Each type names its frame animation, frames, sprite size, swim speed and the time of one animation
// cycle. Types that share an animation name share the first registration of it (see Atlas), so the
// pace of "fish" is set by whichever of its types is created first in a run.
//
// Spawn groups: 1 for fish tied to no spawn point; 2, 3, ... one per spawn point fill.
//
// Creation happens on the main thread between the frame's fish jobs. GameFishes keeps no state: the
// fish live in FishWorld and the animations in the Atlas.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace shark {

class GameFishes {
public:
    static constexpr int MaxFishesPerCall = 5000;
    static constexpr int FishBoidValue = 42;
    static constexpr float DefaultAreaSize = 80.0f;
    static constexpr float SpeedReduceFactor = 0.7f;

    // One row of the catalogue.
    struct FishKind {
        std::string Animation;
        std::vector<std::string> Frames;
        float Size = 5.0f;                    // sprite edge in world units, before the per-fish factor
        float Speed = 1.0f;                   // BoidGroup.speed before the remote speed switch
        float Cycle = 0.42f;                  // seconds for the whole frame sequence
        std::optional<glm::vec4> FixedColor;  // else the theme's fish colour at creation
        bool Pulses = false;                  // puffers breathe in size instead of changing frames
    };

    // The row of a type; unknown types get the plain fish's row.
    static const FishKind& Kind(int type);

    // Count fish of Type scattered over the square of half-width areaSize around (centerX, 0, centerZ),
    // with home area factor centerArea. Nothing for Count <= 0; above MaxFishesPerCall a warning and
    // nothing. A first frame missing from the atlas creates nothing.
    static void CreateFish(int Type, int Count, int group, float centerX, float centerZ, float centerArea,
                           float areaSize);

    // What one spawn point fill made.
    struct School {
        int Fishes = 0;     // the fish that count for the spawn point
        bool Rare = false;  // a gold, power or massive school took the place of the asked-for mix
    };

    // Fills one spawn point with its random mix, which grows with the player's mission index, or now and
    // then with a rare school of one kind instead. hasTarget turns true when special fish or the level's
    // target type were spawned; it is never turned false here. A request for no plain fish (maxFishes
    // <= 0) is a spawn point without a school: nothing is created, not even the extras or a rare school.
    static School SpawnSchool(float centerX, float centerZ, float area, int group, int maxFishes,
                              bool& hasTarget);
    // SpawnSchool's count of the fish that count for the spawn point.
    static int SpawnAt(float centerX, float centerZ, float area, int group, int maxFishes, bool& hasTarget);

    // A random count in [From, To) of Type, scattered over 80 units.
    static int CreateRandomFish(bool& hasTarget, int Type, int From, int To, int group, float centerX,
                                float centerZ, float centerArea);

    // Tops the tank up to the shoal upgrade's size around the origin, in group 1.
    static void Spawn();

    // Every fish goes at the end of the next simulation phase, fading ones included.
    static void RemoveAll();
    // The fish of the group(s) start their two-second fade-out now.
    static void RemoveByGroup(int group);
    static void RemoveByGroups(std::span<const int> groups);
};

}  // namespace shark
