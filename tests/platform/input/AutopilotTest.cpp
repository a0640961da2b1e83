#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/input/Autopilot.h"

using namespace shark;

namespace {

using Senses = Autopilot::Senses;

constexpr float Dt = 1.0f / 60.0f;

// The shark at the origin heading north (+Z), size 1.4, the rest empty.
Senses Open() {
    Senses s;
    s.SharkHeading = {0.0f, 0.0f, 1.0f};
    s.SharkSize = 1.4f;
    return s;
}

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

float Degrees(glm::vec2 a, glm::vec2 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// The player's shark as it follows the stick: the target direction takes twice the stick and is
// normalised, the heading eases towards it, the shark swims along the heading.
struct Swimmer {
    glm::vec3 Position{0.0f};
    glm::vec3 Target{0.0f, 0.0f, 1.0f};
    glm::vec3 Heading{0.0f, 0.0f, 1.0f};
    float Speed = 25.0f;

    void Follow(glm::vec2 stick) {
        Target = glm::normalize(Target + glm::vec3(2.0f * stick.x, 0.0f, 2.0f * stick.y));
        Heading += (Target - Heading) * std::min(8.0f * Dt, 1.0f);
        Position += Heading * Speed * Dt;
    }
};

}  // namespace

TEST(Autopilot, SteersTowardsFoodAndAwayFromDanger) {
    struct Case {
        const char* Name;
        std::vector<Autopilot::FishCluster> Fish;
        std::vector<Autopilot::HunterSense> Hunters;
        glm::vec2 Towards;  // the answer lies within MaxDegrees of this direction
        float MaxDegrees;
    };
    const std::vector<Case> cases = {
        {"a school to the east", {{{80.0f, 0.0f, 0.0f}, 30}}, {}, {1.0f, 0.0f}, 1.0f},
        {"a dense school beats stragglers that are closer",
         {{{-20.0f, 0.0f, 0.0f}, 2}, {{0.0f, 0.0f, -150.0f}, 40}},
         {},
         {0.0f, -1.0f},
         1.0f},
        {"the nearer of two dense schools",
         {{{0.0f, 0.0f, -150.0f}, 40}, {{60.0f, 0.0f, 60.0f}, 12}},
         {},
         {1.0f, 1.0f},
         1.0f},
        {"stragglers when nothing better is in sight", {{{-50.0f, 0.0f, 0.0f}, 3}}, {}, {-1.0f, 0.0f}, 1.0f},
        {"a school out of sight is not chased", {{{1000.0f, 0.0f, 0.0f}, 50}}, {}, {0.0f, 1.0f}, 1.0f},
        {"a bigger hunter ahead", {}, {{{0.0f, 0.0f, 20.0f}, 3.0f}}, {0.0f, -1.0f}, 1.0f},
        {"a hunter just as big counts as bigger", {}, {{{20.0f, 0.0f, 0.0f}, 1.4f}}, {-1.0f, 0.0f}, 1.0f},
        {"a bigger hunter between the shark and its meal",
         {{{0.0f, 0.0f, 60.0f}, 40}},
         {{{0.0f, 0.0f, 15.0f}, 3.0f}},
         {0.0f, -1.0f},
         1.0f},
        {"two hunters, fled between",
         {},
         {{{20.0f, 0.0f, 0.0f}, 3.0f}, {{0.0f, 0.0f, 20.0f}, 3.0f}},
         {-1.0f, -1.0f},
         1.0f},
        {"a smaller hunter is no threat", {}, {{{0.0f, 0.0f, 10.0f}, 1.0f}}, {0.0f, 1.0f}, 1.0f},
        {"a bigger hunter far away is no threat", {}, {{{0.0f, 0.0f, 200.0f}, 3.0f}}, {0.0f, 1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        Autopilot pilot;
        Senses s = Open();
        s.Fish = c.Fish;
        s.Hunters = c.Hunters;
        const glm::vec2 v = pilot.Steer(s);
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f) << c.Name;
        EXPECT_LE(Degrees(v, c.Towards), c.MaxDegrees) << c.Name << ": " << v.x << ", " << v.y;
    }
}

TEST(Autopilot, TurnsToTheFreeSideOfLandAhead) {
    struct Case {
        const char* Name;
        std::function<bool(glm::vec3)> Land;
        float ExpectedSide;  // sign of the answer's x; 0: either side
    };
    const std::vector<Case> cases = {
        {"a coast across the way", [](glm::vec3 p) { return p.z > 30.0f; }, 0.0f},
        {"land ahead and to the left", [](glm::vec3 p) { return p.x < 2.0f && p.z > 10.0f; }, 1.0f},
        {"land ahead and to the right", [](glm::vec3 p) { return p.x > -2.0f && p.z > 10.0f; }, -1.0f},
    };
    for (const Case& c : cases) {
        Autopilot pilot;
        Senses s = Open();
        s.IsLand = c.Land;
        const glm::vec2 v = pilot.Steer(s);
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f) << c.Name;
        for (float d : pilot.GetSettings().Probes) {
            EXPECT_FALSE(c.Land(glm::vec3(v.x * d, 0.0f, v.y * d)))
                << c.Name << ": probe " << d << " on land";
        }
        if (c.ExpectedSide != 0.0f) {
            EXPECT_GT(v.x * c.ExpectedSide, 0.0f) << c.Name;
        }
    }

    // Sea only behind: it turns back rather than stop.
    Autopilot pilot;
    Senses s = Open();
    s.IsLand = [](glm::vec3 p) { return p.z > -5.0f; };
    const glm::vec2 v = pilot.Steer(s);
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f);
    EXPECT_LT(v.y, 0.0f);
    for (float d : pilot.GetSettings().Probes) {
        EXPECT_FALSE(s.IsLand(glm::vec3(v.x * d, 0.0f, v.y * d))) << "probe " << d << " on land";
    }
}

TEST(Autopilot, WithNothingAroundItCruisesOnWithASlowTurn) {
    Autopilot pilot;
    Senses s = Open();
    s.SharkHeading = glm::vec3(0.0f);  // at rest, as at the start of a run
    glm::vec2 first = pilot.Steer(s), last = first;
    float widest = 0.0f;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const glm::vec2 v = pilot.Steer(s);
        ASSERT_NEAR(glm::length(v), 1.0f, 1e-4f) << "frame " << frame;
        EXPECT_LT(Degrees(v, last), 0.5f) << "frame " << frame << ": a slow turn, not a jerk";
        widest = std::max(widest, Degrees(v, first));
        last = v;
    }
    EXPECT_GT(widest, 20.0f) << "it wanders, it does not only go straight";
}

TEST(Autopilot, ASwimmingSharkReachesASchoolAroundACoastWithoutGoingAshore) {
    // A peninsula between the shark and a school: land east of x = -40 between z = 60 and z = 120.
    const auto land = [](glm::vec3 p) { return p.x > -40.0f && p.z > 60.0f && p.z < 120.0f; };
    Autopilot pilot;
    Swimmer shark;
    const glm::vec3 school(0.0f, 0.0f, 220.0f);
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 30 && closest > 10.0f; ++frame) {
        Senses s;
        s.SharkPosition = shark.Position;
        s.SharkHeading = shark.Heading;
        s.SharkSize = 1.4f;
        s.Fish.push_back({school, 30});
        s.IsLand = land;
        s.Dt = Dt;
        shark.Follow(pilot.Steer(s));
        ASSERT_FALSE(land(shark.Position))
            << "ashore at frame " << frame << ": " << shark.Position.x << ", " << shark.Position.z;
        closest = std::min(closest, glm::distance(Flat(shark.Position), Flat(school)));
    }
    EXPECT_LE(closest, 10.0f) << "never reached the school";
}
