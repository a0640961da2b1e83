/*
 * Feeds hand-built Senses to Autopilot::Steer and checks the stick it answers, a unit vector whose
 * x is world x (east) and whose y is world z (north). The table tests put a still scene to the
 * pilot and compare directions. The swimming tests close the loop: the Swimmer's position and
 * heading go into the Senses, the answer goes into Follow, and the moved shark is sensed on the
 * next frame. The pilot keeps state between calls, so each case starts with a new one, while a
 * swimming loop holds on to the same pilot throughout.
 */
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
    // Hunters in the tables are judged against this size: 1.0 and 1.2 are prey, 3.0 is a threat,
    // and 1.4 itself counts as a threat too.
    s.SharkSize = 1.4f;
    return s;
}

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

// The angle has no sign, so left and right look the same: 0 is the same way, 180 the opposite. The
// clamp keeps a dot product that rounding pushed just past 1 from turning acos into NaN. Neither
// vector may be zero, since normalising divides by the length.
float Degrees(glm::vec2 a, glm::vec2 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// A full stick within maxDegrees of `towards`.
void ExpectSteersTowards(glm::vec2 v, glm::vec2 towards, float maxDegrees, const char* name) {
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f) << name;
    EXPECT_LE(Degrees(v, towards), maxDegrees) << name << ": " << v.x << ", " << v.y;
}

// The player's shark as it follows the stick: the target direction takes twice the stick and is
// normalised, the heading eases towards it, the shark swims along the heading.
struct Swimmer {
    glm::vec3 Position{0.0f};
    glm::vec3 Target{0.0f, 0.0f, 1.0f};
    // Not normalised after easing: it is a blend of unit vectors, so it grows shorter in a sharp
    // turn and the shark slows down until the heading has caught up.
    glm::vec3 Heading{0.0f, 0.0f, 1.0f};
    float Speed = 25.0f;

    void Follow(glm::vec2 stick) {
        // The stick outweighs the old target: heading north with the stick full east gives (2, 0,
        // 1), normalised to about (0.89, 0, 0.45), a turn of 63 degrees in one frame. With a unit
        // stick the sum is at least 1 long, so the division is never by zero.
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
    // Where nothing in the scene is worth acting on, the expected answer is the current heading,
    // (0, 1). The distances bracket the pilot's ranges: prey at 80 and 120 is chased and at 200 it
    // is not; a bigger boss with a reach of 30 is fled at 20 but ignored at 40. Two threats add
    // up: away from east and away from north gives (-1, -1).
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
        {"a smaller hunter is chased rather than the meal",
         {{{0.0f, 0.0f, 60.0f}, 40}},
         {{{80.0f, 0.0f, 0.0f}, 1.0f}},
         {1.0f, 0.0f},
         1.0f},
        {"a smaller hunter out of chase range is left alone",
         {{{0.0f, 0.0f, 60.0f}, 40}},
         {{{200.0f, 0.0f, 0.0f}, 1.0f}},
         {0.0f, 1.0f},
         1.0f},
        {"the nearer of two smaller hunters",
         {},
         {{{0.0f, 0.0f, -90.0f}, 1.0f}, {{-40.0f, 0.0f, 0.0f}, 1.2f}},
         {-1.0f, 0.0f},
         1.0f},
        {"a smaller boss beats a nearer hunter",
         {},
         {{{-40.0f, 0.0f, 0.0f}, 1.0f}, {{0.0f, 0.0f, 120.0f}, 1.0f, 30.0f, true}},
         {0.0f, 1.0f},
         1.0f},
        {"a bigger boss within its reach is fled",
         {},
         {{{0.0f, 0.0f, 20.0f}, 3.0f, 30.0f, true}},
         {0.0f, -1.0f},
         1.0f},
        {"a bigger boss outside its own short reach does not keep the shark from a meal",
         {{{0.0f, 0.0f, 60.0f}, 40}},
         {{{0.0f, 0.0f, 40.0f}, 3.0f, 30.0f, true}},
         {0.0f, 1.0f},
         1.0f},
        {"a threat close by outweighs a chase",
         {},
         {{{0.0f, 0.0f, 15.0f}, 3.0f}, {{0.0f, 0.0f, 60.0f}, 1.0f}},
         {0.0f, -1.0f},
         1.0f},
    };
    for (const Case& c : cases) {
        Autopilot pilot;
        Senses s = Open();
        s.Fish = c.Fish;
        s.Hunters = c.Hunters;
        const glm::vec2 v = pilot.Steer(s);
        ExpectSteersTowards(v, c.Towards, c.MaxDegrees, c.Name);
    }
}

TEST(Autopilot, TurnsToTheFreeSideOfLandAhead) {
    struct Case {
        const char* Name;
        std::function<bool(glm::vec3)> Land;
        float ExpectedSide;  // sign of the answer's x; 0: either side
    };
    // The second and third coasts reach 2 units over the shark's own line, so straight on is
    // blocked as well and just one side is open.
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
        // The shark is at the origin and v has length 1, so v * d is the spot d units along the
        // answered course. No probe distance may end ashore, which asks more than a turn to the
        // correct side.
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
    // The shark itself is on land here, and so is all that lies ahead and beside it; a course is
    // free only if it brings each probe to z = -5 or further south.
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
        // The senses stay the same for all 1200 frames, so a change in the answer comes from what
        // the pilot keeps between calls.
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
    // The straight way north crosses the land at x = 0, so the shark has to go west past x = -40
    // first and come back east beyond z = 120.
    const glm::vec3 school(0.0f, 0.0f, 220.0f);
    float closest = 1e9f;
    // 30 seconds at 25 units a second allow 750 units, about three times the way round of some
    // 240.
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

TEST(Autopilot, InAnArenaWhatLiesBeyondTheWallIsOutOfSight) {
    struct Case {
        const char* Name;
        glm::vec3 Position;
        std::vector<Autopilot::FishCluster> Fish;
        std::vector<Autopilot::HunterSense> Hunters;
        glm::vec2 Towards;
        float MaxDegrees;
    };
    // The walls are at 200. From (0, 196) the school at (100, 199) lies 1.7 degrees north of east,
    // so a limit of 1 degree demands a course with the northward part taken out. The hunter at
    // (-10, 170) pushes towards (10, 26); the eastward part alone is left and must still be a full
    // stick. Driven straight at the wall, nothing sideways is left and east is expected. In the
    // corner, 45.5 degrees around (-1, -1) takes in both due west and due south, each 45 away.
    const std::vector<Case> cases = {
        {"a school behind the wall is ignored for one inside",
         {0.0f, 0.0f, 150.0f},
         {{{0.0f, 0.0f, 250.0f}, 40}, {{-100.0f, 0.0f, 150.0f}, 3}},
         {},
         {-1.0f, 0.0f},
         1.0f},
        {"a smaller hunter behind the wall is not chased",
         {0.0f, 0.0f, 150.0f},
         {{{-100.0f, 0.0f, 150.0f}, 3}},
         {{{0.0f, 0.0f, 230.0f}, 1.0f}},
         {-1.0f, 0.0f},
         1.0f},
        {"at the north wall a school to the north-east is reached along the wall",
         {0.0f, 0.0f, 196.0f},
         {{{100.0f, 0.0f, 199.0f}, 40}},
         {},
         {1.0f, 0.0f},
         1.0f},
        {"fleeing against the wall slides along it",
         {0.0f, 0.0f, 196.0f},
         {},
         {{{-10.0f, 0.0f, 170.0f}, 3.0f}},
         {1.0f, 0.0f},
         1.0f},
        {"pressed into a corner, it turns along a wall out of it",
         {196.0f, 0.0f, 196.0f},
         {},
         {{{180.0f, 0.0f, 180.0f}, 3.0f}},
         {-1.0f, -1.0f},
         45.5f},
        {"driven straight at the wall, it turns along it",
         {0.0f, 0.0f, 196.0f},
         {},
         {{{0.0f, 0.0f, 170.0f}, 3.0f}},
         {1.0f, 0.0f},
         1.0f},
    };
    for (const Case& c : cases) {
        Autopilot pilot;
        Senses s = Open();
        s.SharkPosition = c.Position;
        s.Fish = c.Fish;
        s.Hunters = c.Hunters;
        s.InArena = true;
        s.Bounds = {{-200.0f, -200.0f}, {200.0f, 200.0f}};
        const glm::vec2 v = pilot.Steer(s);
        ExpectSteersTowards(v, c.Towards, c.MaxDegrees, c.Name);
    }
}

TEST(Autopilot, NeverParksAgainstTheArenaWall) {
    // A school beyond the wall, or a big shark on the inner side: without care the shark would press on
    // into the wall and sit there.
    struct Case {
        const char* Name;
        bool Chased;
    };
    for (const Case c : {Case{"lured by a school behind the wall", false},
                         Case{"driven to the wall by a bigger shark", true}}) {
        Autopilot pilot;
        Swimmer shark;
        shark.Position = {0.0f, 0.0f, 150.0f};
        std::vector<glm::vec3> trail;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            Senses s;
            s.SharkPosition = shark.Position;
            s.SharkHeading = shark.Heading;
            s.SharkSize = 1.4f;
            s.Fish.push_back({{0.0f, 0.0f, 300.0f}, 40});
            if (c.Chased) s.Hunters.push_back({{0.0f, 0.0f, 140.0f}, 3.0f});
            s.InArena = true;
            s.Bounds = {{-200.0f, -200.0f}, {200.0f, 200.0f}};
            s.Dt = Dt;
            shark.Follow(pilot.Steer(s));
            // Plays the arena wall: it stops the shark at 200 after the move but leaves its
            // heading alone, so a course into the wall costs movement.
            shark.Position = glm::clamp(shark.Position, glm::vec3(-200.0f), glm::vec3(200.0f));
            trail.push_back(shark.Position);
            // Pressing on into the wall, the clamp eats the stroke: over any half second the shark must
            // cover at least half the way it swims.
            if (frame >= 30) {
                float moved = 0.0f;
                // From frame 30 on the trail holds at least 31 points, so the first i is 1 or more
                // and trail[i - 1] exists.
                for (std::size_t i = trail.size() - 30; i < trail.size(); ++i)
                    moved += glm::distance(trail[i], trail[i - 1]);
                // 30 steps are half a second, 12.5 units at full speed, and 0.25 * 25 = 6.25 is
                // half of that.
                ASSERT_GT(moved, 0.25f * shark.Speed) << c.Name << ": stuck at frame " << frame << " near "
                                                      << shark.Position.x << ", " << shark.Position.z;
            }
        }
    }
}

TEST(Autopilot, ChasesASmallerSharkUntilItIsCaught) {
    // A smaller shark swimming away at half the shark's speed.
    Autopilot pilot;
    Swimmer shark;
    glm::vec3 prey(60.0f, 0.0f, -40.0f);
    const glm::vec3 away = glm::normalize(glm::vec3(1.0f, 0.0f, 0.3f));
    bool caught = false;
    for (int frame = 0; frame < 60 * 20 && !caught; ++frame) {
        Senses s;
        s.SharkPosition = shark.Position;
        s.SharkHeading = shark.Heading;
        s.SharkSize = 2.0f;
        s.Hunters.push_back({prey, 1.6f});
        s.Fish.push_back({{-80.0f, 0.0f, 0.0f}, 40});
        s.Dt = Dt;
        shark.Follow(pilot.Steer(s));
        // The prey makes 12.5 units a second, so a shark straight on its tail gains as much. The
        // first gap of 72 units would shrink to the catching distance of 6 in under 6 seconds, and
        // the 20 allowed leave time for the turn.
        prey += away * 0.5f * shark.Speed * Dt;
        caught = glm::distance(shark.Position, prey) < 3.0f * 2.0f;
    }
    EXPECT_TRUE(caught) << "still " << glm::distance(shark.Position, prey) << " behind";
}

TEST(Autopilot, LeavesFishItNeverCatchesForOtherWater) {
    // A school it circles without a catch (its fish always get away), and another one far west.
    struct Case {
        const char* Name;
        bool Catches;  // one fish every two seconds
        bool InArena;
        bool Leaves;
    };
    const Case cases[] = {
        {"no catch: it goes elsewhere", false, false, true},
        {"catching now and then: it stays", true, false, false},
        {"in an arena every fish counts: it stays", false, true, false},
    };
    // The far school is 220 units off, some 9 seconds at full speed, so the 25 seconds leave about
    // 16 for the pilot to give up on the near one.
    const glm::vec3 quick(0.0f, 0.0f, 40.0f), far(-220.0f, 0.0f, 0.0f);
    for (const Case& c : cases) {
        Autopilot pilot;
        Swimmer shark;
        bool left = false;
        for (int frame = 0; frame < 60 * 25 && !left; ++frame) {
            Senses s;
            s.SharkPosition = shark.Position;
            s.SharkHeading = shark.Heading;
            s.SharkSize = 1.4f;
            s.Fish = {{quick, 30}, {far, 30}};
            // This is the running total, not the catch of one frame: integer division gives 0 up
            // to frame 119, 1 from frame 120 and 2 from frame 240.
            s.FishEaten = c.Catches ? frame / 120 : 0;
            s.InArena = c.InArena;
            // Set in every case, though just one is in an arena. At 300 the walls enclose both
            // schools, so in that case staying is not due to the far school being out of sight.
            s.Bounds = {{-300.0f, -300.0f}, {300.0f, 300.0f}};
            s.Dt = Dt;
            shark.Follow(pilot.Steer(s));
            left = glm::distance(Flat(shark.Position), Flat(far)) < 10.0f;
        }
        EXPECT_EQ(left, c.Leaves) << c.Name;
    }
}

TEST(Autopilot, PlaysForTheMissionGoal) {
    // The shark at the origin heading north. Fixtures: a small school near to the east, a big one
    // further south, a sought creature far west.
    using G = Autopilot::MissionGoal;
    const Autopilot::FishCluster nearEast{{30.0f, 0.0f, 0.0f}, 10};
    const Autopilot::FishCluster bigSouth{{0.0f, 0.0f, -100.0f}, 60};
    const Autopilot::FishCluster aheadRight{{40.0f, 0.0f, 90.0f}, 10};  // 24 degrees off the course
    struct Case {
        const char* Name;
        G Goal;
        std::vector<Autopilot::FishCluster> Fish;
        std::vector<glm::vec3> Targets;
        bool Eating;  // a catch on the frame asked
        glm::vec2 Towards;
    };
    // The same two schools give different answers by goal: Feed, and Combo with a catch, take the
    // 10 fish at 30 units, an idle Combo the 60 at 100, and Travel neither, as one is abeam and
    // the other astern. The creature at (-200, 10) is 2.9 degrees off due west, so the limit of 1
    // degree shows that the pilot aims at it and not just westward.
    const Case cases[] = {
        {"feed: the nearest dense school", G::Feed, {nearEast, bigSouth}, {}, false, {1.0f, 0.0f}},
        {"combo: the biggest school, though further",
         G::Combo,
         {nearEast, bigSouth},
         {},
         false,
         {0.0f, -1.0f}},
        {"combo while eating: the fish around it", G::Combo, {nearEast, bigSouth}, {}, true, {1.0f, 0.0f}},
        {"travel: on, not back or aside for a meal",
         G::Travel,
         {nearEast, bigSouth},
         {},
         false,
         {0.0f, 1.0f}},
        {"travel: a school ahead is taken",
         G::Travel,
         {nearEast, bigSouth, aheadRight},
         {},
         false,
         {40.0f, 90.0f}},
        {"seek: the creature before any fish",
         G::Seek,
         {nearEast, aheadRight},
         {{-200.0f, 0.0f, 10.0f}},
         false,
         {-200.0f, 10.0f}},
        {"seek: the nearest creature",
         G::Seek,
         {},
         {{-200.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -90.0f}},
         false,
         {0.0f, -1.0f}},
        {"seek, none in sight: on to new water",
         G::Seek,
         {nearEast, bigSouth},
         {{-500.0f, 0.0f, 0.0f}},
         false,
         {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        Autopilot pilot;
        Senses s = Open();
        s.Goal = c.Goal;
        s.Fish = c.Fish;
        s.Targets = c.Targets;
        s.FishEaten = 3;
        // Makes the count of 3 known to the pilot; the answer is dropped. Only then can the next
        // call read 4 as a fresh catch, and a count still at 3 as none.
        pilot.Steer(s);
        if (c.Eating) s.FishEaten = 4;
        ExpectSteersTowards(pilot.Steer(s), c.Towards, 1.0f, c.Name);
    }
}

TEST(Autopilot, OnATravelGoalItSwimsOnInsteadOfCircling) {
    // Schools all round the start that never get eaten: fed, the shark goes from one to the next; set
    // to travel, it leaves them behind in a straight line.
    struct Case {
        const char* Name;
        Autopilot::MissionGoal Goal;
        float MinAway;  // of the 500 units swum in 20 s
    };
    const Case cases[] = {
        {"travel", Autopilot::MissionGoal::Travel, 480.0f},
        {"seek with nothing in sight", Autopilot::MissionGoal::Seek, 480.0f},
    };
    for (const Case& c : cases) {
        Autopilot pilot;
        Swimmer shark;
        // North-east runs between two of the schools, each 60 units away and 45 degrees off the
        // course. Setting heading and target together leaves no turn to ease through at the start.
        shark.Heading = shark.Target = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
        for (int frame = 0; frame < 60 * 20; ++frame) {
            Senses s;
            s.SharkPosition = shark.Position;
            s.SharkHeading = shark.Heading;
            s.SharkSize = 1.4f;
            s.Goal = c.Goal;
            s.Fish = {{{0.0f, 0.0f, 60.0f}, 30},
                      {{60.0f, 0.0f, 0.0f}, 30},
                      {{0.0f, 0.0f, -60.0f}, 30},
                      {{-60.0f, 0.0f, 0.0f}, 30}};
            s.Dt = Dt;
            shark.Follow(pilot.Steer(s));
        }
        // Measured in a straight line from the start, not along the path: 480 of 500 leaves 4
        // percent for bends, which a shark circling among the schools, 60 units out, could not
        // meet.
        EXPECT_GE(glm::length(Flat(shark.Position)), c.MinAway) << c.Name;
    }
}
