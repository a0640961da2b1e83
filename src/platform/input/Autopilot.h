#pragma once
// Autopilot: the stick of a shark nobody holds, for headless soak runs, the --autoplay flag and the
// bots of end-to-end tests. Pure steering over what the game lets it sense each frame; no scene, no
// randomness of its own, so a seeded run replays exactly.
//
// Each frame, in this order of say:
//   1. sharks at least as big as the shark (hunters, the boss) that come near push it away (the
//      closer, the harder);
//   2. a smaller shark in sight is chased to be swallowed, the boss before any hunter (swallowing it
//      wins the level); with a threat near as well, the chase only bends the flight;
//   3. otherwise, or as well when the threat is mild, it heads for the nearest dense school; fish it
//      has chased for a while without a single catch (too quick for it) are left alone for a while,
//      so it does not circle them until its energy is gone (not in an arena: there is no other water,
//      and there the game tells it only of the fish its jaws can reach);
//   4. with none of these, it cruises on, turning slowly left and right so it sweeps new water;
//   5. whatever it chose is checked for land: a few points ahead are probed, and when one is land it
//      turns, 30 degrees at a time, to the first side that is free (keeping to the side it chose last
//      time, so it does not dither at a coast);
//   6. in an arena (the boss fight's box) it never pushes against a wall: whatever lies outside the box
//      is out of sight, and next to a wall the part of the answer that points out is dropped, so it
//      slides along the wall (or, pressed straight at it or into a corner, turns along a wall).
// The answer always has length 1: the shark never sits still.
//
// The level's goal, as the mission panel shows it, changes what is worth going for (step 3):
//   - Feed (catch fish, or nothing in particular): as above;
//   - Combo (a long run of fish in quick succession): not the nearest dense school but the biggest one
//     in sight, a near one preferred to a far one of the same size, and once it is eating, the most
//     fish close around it, so it stays in the school instead of leaving for the next;
//   - Travel (a distance): it holds a course and swims on; it eats only what lies ahead of that course
//     and never turns back for a school or a shark, and only land or a threat bends the course;
//   - Seek (meet a creature): straight for the nearest of the targets it is told of, threats and land
//     still first; with none in sight it travels on to find new water.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace shark {

class Autopilot {
public:
    struct FishCluster {
        glm::vec3 Position{0.0f};
        int Count = 0;
    };
    struct HunterSense {
        glm::vec3 Position{0.0f};
        float Size = 0.0f;
        // How near it may come before the shark flees; 0: FleeRadius plus 5 per unit of size.
        float Reach = 0.0f;
        bool Boss = false;
    };
    // What the level asks for; see the header comment.
    enum class MissionGoal { Feed, Combo, Travel, Seek };
    struct Arena {
        glm::vec2 Min{0.0f};  // world X, Z
        glm::vec2 Max{0.0f};
    };
    // What the game tells the autopilot each frame; world units, sea plane X–Z.
    struct Senses {
        glm::vec3 SharkPosition{0.0f};
        glm::vec3 SharkHeading{0.0f, 0.0f, 1.0f};  // need not be unit length; zero at rest
        float SharkSize = 1.0f;
        std::vector<FishCluster> Fish;
        std::vector<HunterSense> Hunters;
        std::function<bool(glm::vec3 worldPos)> IsLand;  // empty: all sea
        bool InArena = false;                            // the shark cannot leave Bounds
        Arena Bounds;
        float Dt = 1.0f / 60.0f;
        int FishEaten = 0;  // the shark's catch so far; only its changes matter
        MissionGoal Goal = MissionGoal::Feed;
        std::vector<glm::vec3> Targets;  // Seek: the things to meet that are in sight
    };
    struct Settings {
        int DenseSchool = 8;                               // fish in a cluster worth a detour
        float SeekRadius = 400.0f;                         // schools further away are out of sight
        float FleeRadius = 60.0f;                          // plus 5 per unit of the hunter's size
        float FleeWeight = 3.0f;                           // a close threat outweighs any meal
        float CloseEnough = 3.0f;                          // inside a cluster its direction means nothing
        float ChaseRadius = 150.0f;                        // smaller sharks further away are not worth it
        float WallMargin = 8.0f;                           // this near an arena wall, do not push on
        std::array<float, 3> Probes{15.0f, 35.0f, 60.0f};  // land probes ahead, world units
        // The land test walks the coastlines; probing a few times a second is plenty at these speeds.
        float LandCheckInterval = 0.2f;
        float GiveUpSeconds = 6.0f;   // chasing fish this long without a catch: leave that water
        float BarrenRadius = 60.0f;   // how much water around the shark is left
        float BarrenSeconds = 20.0f;  // and for how long
        float WanderRate = 0.35f;     // peak turn of the idle cruise, radians per second
        float WanderPeriod = 17.0f;   // seconds of one left-and-right sweep
        // Combo: a school this much further away is worth as much as one of half its fish here.
        float ComboFalloff = 120.0f;
        float ComboRunSeconds = 1.0f;   // a catch this recent: it is eating, so it keeps to the near fish
        float ComboStayRadius = 45.0f;  // and looks no further than this
        // Travel: fish and sharks within this angle of the course and this near are worth the detour.
        float AheadDegrees = 40.0f;
        float AheadRadius = 150.0f;
    };

    Autopilot() = default;
    explicit Autopilot(Settings settings) : _settings(settings) {}

    // This frame's stick: x = world X, y = world Z, length 1.
    glm::vec2 Steer(const Senses& senses);
    void Reset();
    const Settings& GetSettings() const { return _settings; }

private:
    bool Blocked(const Senses& senses, glm::vec2 dir) const;
    glm::vec2 AvoidLand(const Senses& senses, glm::vec2 dir);
    bool InBarrenWater(glm::vec2 p) const;
    glm::vec2 KeepOffTheWalls(const Senses& senses, glm::vec2 dir, glm::vec2 heading) const;
    glm::vec2 SeekFish(const Senses& senses, glm::vec2 here, bool travelling) const;
    glm::vec2 SeekCombo(const Senses& senses, glm::vec2 here) const;
    bool Ahead(glm::vec2 to, float d) const;

    Settings _settings;
    float _time = 0.0f;
    bool _wandering = false;
    float _wanderAngle = 0.0f;  // radians from north (+Z) towards +X
    int _side = 1;              // the way round land went last time
    float _landTimer = 0.0f;    // until the next probe
    bool _landOverride = false;
    glm::vec2 _landDir{0.0f, 1.0f};
    int _fishEaten = -1;
    float _sinceCatch = 1e9f;  // seconds since the catch last grew
    bool _travelling = false;
    float _course = 0.0f;  // Travel: radians from north, like _wanderAngle
    float _hungry = 0.0f;  // seconds of chasing fish since the last catch
    struct Barren {
        glm::vec2 Centre{0.0f};
        float Left = 0.0f;  // seconds
    };
    std::array<Barren, 3> _barren{};
    std::size_t _nextBarren = 0;
};

// The game's side: fills the senses of this frame. False when there is no shark to steer.
class IAutopilotSenses {
public:
    virtual ~IAutopilotSenses() = default;
    virtual bool Sense(Autopilot::Senses& senses) = 0;
};

}  // namespace shark
