#pragma once
// AutopilotSenses: what the autopilot is told of the game each frame: the player's shark (position,
// heading, size), the fish around it gathered into clusters, the enabled hunters, the boss of a boss
// level with the arena the shark is held in there, and land through the globe (a world point is on land
// when its latitude z / 100 + the saved latitude and longitude x / 100 + the saved longitude lie inside
// a land polygon).
//
// Fish clusters: every fish within FishRange of the shark is counted into a square cell of the sea plane
// ClusterCell units wide; each occupied cell is one cluster at the mean position of its fish. A pass over
// the fish world is a pass over every fish, so it runs ten times a second rather than every frame, and
// the clusters are kept in between; they come in cell order, so a seeded run senses the same every time.
// Small cells and a fresh look every few frames matter once a school has scattered: a fleeing fish
// covers a cell in half a second, and a shark steering at a stale or averaged point swims past it.
//
// In the boss arena only fish within reach of the jaws are sensed: those less than the flock settings'
// kill radius plus ReachMargin above or below the shark. The steering lifts a school that has swum for
// a few seconds 5 to 8 units over the sea plane (the terrain push against the height band), and a shark
// kills only within its kill radius (5 for most skins), so most fish of the arena swim over its head
// out of reach; only those that dip while they turn can be caught. Out at sea the autopilot leaves such
// schools after a while without a catch and new ones keep coming; the arena is all the water there is
// and nothing refills it, so chasing a school it cannot bite there would take the whole fight.
//
// The goal: the bot plays for the mission at hand as a player who reads the mission panel would. The
// word is the progress variable of the level's mission while that is not met yet and asks for something
// in particular ("combo", "distance", a creature's name); otherwise that of a bonus card on screen which
// does; otherwise the level's own (catch fish: the plain feeding). For a creature, the creatures of that
// kind within FishRange are the targets. Read at the pace of the fish, as a player glances at the panel.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ecs/EntityQuery.h"
#include "platform/input/Autopilot.h"

namespace shark {

class AutopilotSenses : public IAutopilotSenses {
public:
    static constexpr float FishRange = 400.0f;
    static constexpr float ClusterCell = 20.0f;
    static constexpr float FishSampleSeconds = 0.1f;
    // The boss is fled within this many times its trigger radius.
    static constexpr float BossReachFactor = 3.0f;
    // Arena only: fish this much further above or below than the kill radius still count, as they are
    // about to dip into reach. Of the margins tried over forty seeded boss fights (0 to 1.5 units), three
    // quarters of a unit won the most.
    static constexpr float ReachMargin = 0.75f;

    // False when there is no player's shark.
    bool Sense(Autopilot::Senses& senses) override;

    // Makes the process's provider the autopilot's senses (GameInput::UseAutopilot).
    static void Install();

    // What a mission's progress word asks of the autopilot: "combo", "distance", a creature's counter
    // name ("stingray", "turtle", ...), or anything else (fish of a kind, coins, sharks): feeding.
    static Autopilot::MissionGoal GoalOf(const std::string& word);
    // The word the bot plays for now (see above); "" in adventure mode and on boss levels.
    static std::string GoalWord();

private:
    // `reach`: fish further above or below `around` than this are left out (infinity: none are).
    void SampleFish(const glm::vec3& around, float reach);
    void SampleGoal(const glm::vec3& around);

    std::vector<Autopilot::FishCluster> _clusters;
    float _sampleTimer = 0.0f;
    std::uint64_t _epoch = 0;
    EntityQuery _fish;
    struct Cell {
        std::uint64_t Key;
        glm::vec3 Position;
    };
    std::vector<Cell> _cells;  // reused from sample to sample
    Autopilot::MissionGoal _goal = Autopilot::MissionGoal::Feed;
    std::vector<glm::vec3> _targets;
};

}  // namespace shark
