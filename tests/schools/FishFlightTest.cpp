// The free-flight controller: glide speed from the dive angle, restart, dropped projectiles, the free
// camera point and the camera orbit.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "platform/App.h"
#include "platform/Time.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Transform.h"
#include "schools/BoidObstacle.h"
#include "schools/BoidObstacleProxy.h"
#include "schools/EntityBridge.h"
#include "schools/FishWorld.h"
#include "schools/FlightInput.h"
#include "schools/Lifetime.h"
#include "schools/Player.h"
#include "schools/SpawnProjectile.h"

namespace shark::test {
namespace {

// The tests script the input, step the whole app, and read back the glider's speed, the transforms
// and the dropped entities. Input reaches the Player through FlightInputLink, which the fixture
// points at this fake before the Player is added. The Player then turns the camera and either
// flies the glider after it or, with ControlPlayer off, moves a free camera point. Dropped
// projectiles land in the shared FishWorld, where the test finds them by query.
class FakeInput final : public IFlightInput {
public:
    std::map<std::string, float, std::less<>> Axes;
    std::set<FlightKey> Held;
    std::set<FlightKey> Down;

    // An axis no test has set reads 0, like a stick at rest. The transparent comparator lets find
    // take the string_view without building a string.
    float GetAxis(std::string_view name) const override {
        const auto it = Axes.find(name);
        return it == Axes.end() ? 0.0f : it->second;
    }
    bool GetKey(FlightKey key) const override { return Held.count(key) > 0; }
    bool GetKeyDown(FlightKey key) const override { return Down.count(key) > 0; }
};

class FishFlight : public ::testing::Test {
protected:
    void SetUp() override {
        SceneRuntime::Install();
        FlightInputLink::Use(&Input);
        Camera = &GameObject::Create("Camera")->GetTransform();
        PlayerObject = GameObject::Create("Glider");
        Flyer = PlayerObject->AddComponent<Player>();
        Flyer->camera = Ref<Transform>(Camera);
        // The cap rises from 30 in level flight to 120 straight down, one unit per degree, so the
        // expected cap at any dive angle from 0 to 90 is 30 plus the angle.
        Flyer->maxDownSpeedByAngle = {{0.0f, 30.0f}, {90.0f, 120.0f}};
        Flyer->minUpSpeed = 10.0f;
    }

    // Points the glider and its camera the same way, so it does not turn.
    void Face(const glm::vec3& euler) {
        PlayerObject->GetTransform().SetEulerAngles(euler);
        Camera->SetEulerAngles(euler);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            App::RunFrame();
            // A key press lasts one frame, so Down is emptied after each step. Axes and Held keep
            // their values until a test changes them, which is why the mouse tests reset their
            // axis by hand.
            Input.Down.clear();
        }
    }

    FakeInput Input;
    Transform* Camera = nullptr;
    GameObject* PlayerObject = nullptr;
    Player* Flyer = nullptr;
};

TEST(FishFlightCurve, DiveAngleAndSpeedCapReadTheCurveLinearlyAndFlatBeyondItsEnds) {
    // Angles are positive below the horizon and negative above it. On the curve, 30 degrees is a
    // third of the way from 30 to 120, giving 60; -20 and 120 fall outside and take the end
    // values, and an empty curve gives 0.
    EXPECT_NEAR(Player::DiveAngle({0, -1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Player::DiveAngle({1, 1, 0}), -45.0f, 1e-4f);
    const std::vector<glm::vec2> curve{{0.0f, 30.0f}, {90.0f, 120.0f}};
    EXPECT_EQ(Player::Evaluate(curve, -20.0f), 30.0f);
    EXPECT_EQ(Player::Evaluate(curve, 30.0f), 60.0f);
    EXPECT_EQ(Player::Evaluate(curve, 120.0f), 120.0f);
    EXPECT_EQ(Player::Evaluate({}, 45.0f), 0.0f);
}

TEST_F(FishFlight, DivingBuildsSpeedUpToTheCapOfItsAngle) {
    Face({30.0f, 0.0f, 0.0f});  // 30° below the horizon
    const glm::vec3 start = PlayerObject->GetTransform().Position();
    Frames(600);
    // 600 frames are enough to settle on the cap of a 30 degree dive, 30 + 30 = 60.
    EXPECT_NEAR(Flyer->Speed(), 60.0f, 1e-3f);
    EXPECT_LT(PlayerObject->GetTransform().Position().y, start.y);
}

TEST_F(FishFlight, ClimbingBleedsSpeedDownToTheMinimumAndLevelFlightKeepsIt) {
    Face({90.0f, 0.0f, 0.0f});
    Frames(120);
    const float dived = Flyer->Speed();
    ASSERT_GT(dived, 30.0f);
    EXPECT_LE(dived, 118.0f) << "the cap at the camera's pitch limit of 88 degrees";

    // Pull the camera up to 45 degrees above the horizon; the glider follows.
    Input.Axes["Mouse Y"] = (88.0f + 45.0f) / 3.0f;
    // The axis is a per-frame turn of 3 degrees per unit, so it is applied for exactly one frame:
    // 133 degrees up from the pitch limit of 88 ends at -45. Left set, it would go on turning the
    // camera.
    Frames(1);
    Input.Axes["Mouse Y"] = 0.0f;
    Frames(600);
    EXPECT_NEAR(Player::DiveAngle(PlayerObject->GetTransform().Forward()), -45.0f, 0.1f);
    // The comparison is exact because the speed is held at minUpSpeed instead of approaching it.
    EXPECT_EQ(Flyer->Speed(), 10.0f);

    // This lowers the camera by 45 degrees, from -45 to level. The level cap is 30, yet the speed
    // stays at 10: level flight neither gains speed nor loses it.
    Input.Axes["Mouse Y"] = -45.0f / 3.0f;
    Frames(1);
    Input.Axes["Mouse Y"] = 0.0f;
    Frames(600);
    EXPECT_EQ(Flyer->Speed(), 10.0f);
}

TEST_F(FishFlight, TheHeadingTurnsTowardsTheCamera) {
    PlayerObject->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Camera->SetEulerAngles({0.0f, 90.0f, 0.0f});
    Flyer->rotateCameraSpeed = 0.0f;
    Frames(1);
    // A yaw of 90 degrees points the camera along +X while the glider starts along +Z, so this dot
    // product starts at 0 and grows to 1 as the heading closes in.
    const float early = glm::dot(PlayerObject->GetTransform().Forward(), glm::vec3(1, 0, 0));
    EXPECT_GT(early, 0.0f);
    Frames(300);
    EXPECT_NEAR(glm::dot(PlayerObject->GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);
}

TEST_F(FishFlight, KeyRRestartsTheDive) {
    Flyer->initialSpawningPoint = glm::vec3(5.0f, 80.0f, -5.0f);
    Face({60.0f, 0.0f, 0.0f});
    Frames(30);
    Input.Down.insert(FlightKey::R);
    Frames(1);
    // Both values are exact, so the frame that handles the key must not also fly the glider on
    // from the restart point.
    EXPECT_EQ(PlayerObject->GetTransform().Position(), glm::vec3(5.0f, 80.0f, -5.0f));
    EXPECT_EQ(Flyer->Speed(), 0.0f);
}

TEST_F(FishFlight, KeyOneDropsAStillObstacleThatLastsItsLifetime) {
    GameObject* shell = GameObject::Create("Shell");
    shell->AddComponent<EntityBridge>();
    shell->AddComponent<BoidObstacleProxy>();
    // The shell serves as a template: the key must make a new entity from it and leave the shell's
    // own entity without a SpawnProjectile.
    Flyer->projectile = Ref<GameObject>(shell);
    Flyer->rotateCameraSpeed = 0.0f;
    PlayerObject->GetTransform().SetPosition({10.0f, 20.0f, 30.0f});
    Face({60.0f, 0.0f, 0.0f});
    Frames(1);

    World& world = FishWorld::Get();
    const Entity template_ = shell->GetComponent<EntityBridge>()->GetEntity();
    Input.Down.insert(FlightKey::Alpha1);
    Frames(1);

    int dropped = 0;
    world.Query()
        .With<BoidObstacle>()
        .Read<SpawnProjectile>()
        .Read<Lifetime>()
        .Read<LocalToWorld>()
        .Build()
        .ForEach<const SpawnProjectile, const Lifetime, const LocalToWorld>(
            [&](int, Entity e, const SpawnProjectile& p, const Lifetime& life, const LocalToWorld& t) {
                ++dropped;
                EXPECT_NE(e, template_);
                // Forward at a pitch of 60 degrees is (0, -sin 60, cos 60), about (0, -0.866,
                // 0.5). The drop's axes have length 4, so its matrix carries this heading scaled
                // by 4.
                const glm::vec3 down60(0.0f, -std::sqrt(3.0f) / 2.0f, 0.5f);
                EXPECT_NEAR(glm::length(p.initialDirection - down60), 0.0f, 1e-4f);
                EXPECT_NEAR(p.speed, 90.0f, 1e-2f) << "the cap at 60 degrees";
                EXPECT_EQ(life.value, 5.0f);
                EXPECT_NEAR(glm::length(t.Right()), 4.0f, 1e-4f);
                EXPECT_NEAR(glm::length(t.Forward() - 4.0f * down60), 0.0f, 1e-3f);
                EXPECT_NEAR(glm::length(t.Position() - PlayerObject->GetTransform().Position()), 0.0f, 1e-3f);
            });
    EXPECT_EQ(dropped, 1);
    EXPECT_FALSE(world.HasComponent<SpawnProjectile>(template_));

    Flyer->camera = Ref<Transform>();
    Input.Down.insert(FlightKey::Alpha1);
    Frames(1);
    // The first drop is still within its 5 second lifetime, so a count of 1 means the second key
    // press added nothing.
    EXPECT_EQ(world.Query().Read<SpawnProjectile>().Build().CalculateEntityCount(), 1) << "needs a camera";
}

TEST_F(FishFlight, FreeCameraPointFliesInUnscaledTimeFasterWithShift) {
    Flyer->ControlPlayer = false;
    Flyer->rotateCameraSpeed = 0.0f;
    Camera->SetEulerAngles({0.0f, 0.0f, 0.0f});
    Frames(1);
    const glm::vec3 start = Flyer->CameraPoint();
    // With the time scale at 0 any movement must come from unscaled time. 60 frames cover 100
    // units, and the next 60 with shift held cover 300, which makes 400 from the start.
    Time::SetTimeScale(0.0f);
    Input.Axes["Vertical"] = 1.0f;
    Frames(60);
    EXPECT_NEAR(Flyer->CameraPoint().z - start.z, 100.0f, 1e-2f);
    Input.Held.insert(FlightKey::LeftShift);
    Frames(60);
    EXPECT_NEAR(Flyer->CameraPoint().z - start.z, 400.0f, 1e-2f);
    EXPECT_EQ(Flyer->Speed(), 0.0f) << "the glider itself is not flown";
}

TEST_F(FishFlight, CameraOrbitsAtItsDistanceWithThePitchLimited) {
    Flyer->ControlPlayer = false;
    Flyer->cameraDistanceFromPlayer = 25.0f;
    // Far more than a full turn in one frame, so the limit has to hold however large the step is.
    // A positive pitch looks down, which puts the orbiting camera above its point.
    Input.Axes["Mouse Y"] = -1000.0f;
    Frames(1);
    const glm::vec3 euler = Camera->EulerAngles();
    EXPECT_NEAR(euler.x, 88.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(Camera->Position(), Flyer->CameraPoint()), 25.0f, 1e-3f);
    EXPECT_GT(Camera->Position().y, Flyer->CameraPoint().y) << "looking down from above";
}

}  // namespace
}  // namespace shark::test
