#pragma once
// Autopilot: the stick of a shark nobody holds, for headless soak runs, the --autoplay flag and the
// bots of end-to-end tests. Pure steering over what the game lets it sense each frame; no scene, no
// randomness of its own, so a seeded run replays exactly.
//
// Each frame, in this order of say:
//   1. hunters at least as big as the shark that come near push it away (the closer, the harder);
//   2. otherwise, or as well when the threat is mild, it heads for the nearest dense school;
//   3. with neither, it cruises on, turning slowly left and right so it sweeps new water;
//   4. whatever it chose is checked for land: a few points ahead are probed, and when one is land it
//      turns, 30 degrees at a time, to the first side that is free (keeping to the side it chose last
//      time, so it does not dither at a coast).
// The answer always has length 1: the shark never sits still.

#include <array>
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
    };
    // What the game tells the autopilot each frame; world units, sea plane X–Z.
    struct Senses {
        glm::vec3 SharkPosition{0.0f};
        glm::vec3 SharkHeading{0.0f, 0.0f, 1.0f};  // need not be unit length; zero at rest
        float SharkSize = 1.0f;
        std::vector<FishCluster> Fish;
        std::vector<HunterSense> Hunters;
        std::function<bool(glm::vec3 worldPos)> IsLand;  // empty: all sea
        float Dt = 1.0f / 60.0f;
    };
    struct Settings {
        int DenseSchool = 8;                               // fish in a cluster worth a detour
        float SeekRadius = 400.0f;                         // schools further away are out of sight
        float FleeRadius = 60.0f;                          // plus 5 per unit of the hunter's size
        float FleeWeight = 3.0f;                           // a close threat outweighs any meal
        float CloseEnough = 3.0f;                          // inside a cluster its direction means nothing
        std::array<float, 3> Probes{15.0f, 35.0f, 60.0f};  // land probes ahead, world units
        // The land test walks the coastlines; probing a few times a second is plenty at these speeds.
        float LandCheckInterval = 0.2f;
        float WanderRate = 0.35f;    // peak turn of the idle cruise, radians per second
        float WanderPeriod = 17.0f;  // seconds of one left-and-right sweep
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

    Settings _settings;
    float _time = 0.0f;
    bool _wandering = false;
    float _wanderAngle = 0.0f;  // radians from north (+Z) towards +X
    int _side = 1;              // the way round land went last time
    float _landTimer = 0.0f;    // until the next probe
    bool _landOverride = false;
    glm::vec2 _landDir{0.0f, 1.0f};
};

// The game's side: fills the senses of this frame. False when there is no shark to steer.
class IAutopilotSenses {
public:
    virtual ~IAutopilotSenses() = default;
    virtual bool Sense(Autopilot::Senses& senses) = 0;
};

}  // namespace shark
