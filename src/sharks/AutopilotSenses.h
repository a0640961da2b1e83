#pragma once
// AutopilotSenses: what the autopilot is told of the game each frame: the player's shark (position,
// heading, size), the fish around it gathered into clusters, the enabled hunters, and land through the
// globe (a world point is on land when its latitude z / 100 + the saved latitude and longitude
// x / 100 + the saved longitude lie inside a land polygon).
//
// Fish clusters: every fish within FishRange of the shark is counted into a square cell of the sea plane
// ClusterCell units wide; each occupied cell is one cluster at the mean position of its fish. A pass over
// the fish world is a pass over every fish, so it runs a few times a second (the schools move a few
// units in between), and the clusters are kept in between; they come in cell order, so a seeded run
// senses the same every time.

#include <cstdint>
#include <vector>

#include "platform/ecs/EntityQuery.h"
#include "platform/input/Autopilot.h"

namespace shark {

class AutopilotSenses : public IAutopilotSenses {
public:
    static constexpr float FishRange = 400.0f;
    static constexpr float ClusterCell = 40.0f;
    static constexpr float FishSampleSeconds = 0.25f;

    // False when there is no player's shark.
    bool Sense(Autopilot::Senses& senses) override;

    // Makes the process's provider the autopilot's senses (GameInput::UseAutopilot).
    static void Install();

private:
    void SampleFish(const glm::vec3& around);

    std::vector<Autopilot::FishCluster> _clusters;
    float _sampleTimer = 0.0f;
    std::uint64_t _epoch = 0;
    EntityQuery _fish;
    struct Cell {
        std::uint64_t Key;
        glm::vec3 Position;
    };
    std::vector<Cell> _cells;  // reused from sample to sample
};

}  // namespace shark
