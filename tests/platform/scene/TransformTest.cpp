/*
 * Fixes the conventions of Transform: +Z is forward, angles are in degrees, and roll is applied
 * before pitch and pitch before yaw. The first test needs only the static conversions; the others
 * install a scene runtime and build small hierarchies to check world and local poses, reparenting
 * and LookAt. Comparisons allow small rounding errors, and rotations are compared as rotations
 * rather than by their components.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "SceneTestSupport.h"

using namespace shark;
using namespace shark::test;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// The same rotation (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const std::string& what) {
    // The dot product of unit quaternions is 1 for equal ones and -1 for opposite ones, so its
    // absolute value is 1 for both forms.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << what;
}

// The shorter way round between two angles: for 350 and 10 the difference is 340, and 360 - 340
// gives 20. Without it, 359.99 and 0 would count as far apart.
float AngleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

}  // namespace

TEST(Transform, EulerConventionAndRoundTrips) {
    // Yaw about Y turns forward (+Z) towards +X; pitch about X tips it down; roll about Z turns right up.
    ExpectNear(Transform::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}, "yaw 90");
    ExpectNear(Transform::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}, "pitch 90");
    ExpectNear(Transform::EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}, "roll 90");
    // Order: roll first, then pitch, then yaw (about fixed axes).
    const glm::vec3 e(30, 40, 50);
    // A quaternion product applies its rightmost factor first, so this turns 50 about Z, then 30
    // about X, then 40 about Y.
    const glm::quat expected = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1));
    ExpectSameRotation(Transform::EulerToQuat(e), expected, "Z then X then Y");

    // Each pitch lies within 90 degrees of level (300 is -60). Beyond that, another set of angles
    // describes the same rotation and could come back instead. 89.9 tests close to the limit.
    const std::vector<glm::vec3> angles = {{0, 0, 0},      {10, 20, 30},  {350, 1, 359},  {80, 200, 10},
                                           {300, 45, 135}, {45, 270, 90}, {89.9f, 10, 20}};
    for (const glm::vec3& a : angles) {
        const glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(a));
        const std::string what =
            "(" + std::to_string(a.x) + ", " + std::to_string(a.y) + ", " + std::to_string(a.z) + ")";
        EXPECT_LT(AngleGap(back.x, a.x), 0.05f) << what;
        EXPECT_LT(AngleGap(back.y, a.y), 0.05f) << what;
        EXPECT_LT(AngleGap(back.z, a.z), 0.05f) << what;
        for (float c : {back.x, back.y, back.z}) {
            // The range is half open: a full turn has to come back as 0, not 360.
            EXPECT_TRUE(c >= 0.0f && c < 360.0f) << what;
        }
    }
    // Straight up or down: the angles differ, the rotation is the same.
    for (const glm::vec3& a : {glm::vec3(90, 30, 20), glm::vec3(270, 10, 50)}) {
        // At a pitch of 90 or 270, yaw and roll turn about the same axis, so many pairs give one
        // rotation and only the rotation can be compared.
        ExpectSameRotation(Transform::EulerToQuat(Transform::QuatToEuler(Transform::EulerToQuat(a))),
                           Transform::EulerToQuat(a), "gimbal");
    }
}

TEST(Transform, WorldMatrixColumnsAndPointConversions) {
    SceneRuntime::Install();
    auto* parent = GameObject::Create("P");
    parent->GetTransform().SetLocalPosition({10, 0, 5});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale(glm::vec3(2));
    auto* child = GameObject::Create("C", &parent->GetTransform());
    Transform& t = child->GetTransform();
    t.SetLocalPosition({0, 0, 1});
    t.SetLocalEulerAngles({0, 0, 90});

    // The local point (0, 0, 1) is scaled to (0, 0, 2), yawed to (2, 0, 0) and moved by (10, 0,
    // 5), which gives (12, 0, 5).
    ExpectNear(t.Position(), {12, 0, 5}, "one unit forward, scaled by 2, yawed to +X");
    const glm::mat4 m = t.LocalToWorldMatrix();
    // The columns carry the parent's scale of 2, so they are normalized before being compared with
    // unit directions.
    ExpectNear(glm::normalize(glm::vec3(m[0])), t.Right(), "column 0 is right");
    ExpectNear(glm::normalize(glm::vec3(m[1])), t.Up(), "column 1 is up");
    ExpectNear(glm::normalize(glm::vec3(m[2])), t.Forward(), "column 2 is forward");
    ExpectNear(glm::vec3(m[3]), t.Position(), "column 3 is the position");
    ExpectNear(t.Forward(), {1, 0, 0}, "forward");
    // The child's roll turns right from +X to +Y, and the parent's yaw about Y leaves it there.
    ExpectNear(t.Right(), {0, 1, 0}, "rolled right points up");

    const glm::vec3 p(1, 2, 3);
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p, "point round trip");
    ExpectNear(t.TransformDirection({0, 0, 1}), t.Forward(), "direction ignores scale");
    ExpectNear(t.TransformVector({0, 0, 1}), t.Forward() * 2.0f, "vector has scale");
    ExpectNear(t.InverseTransformDirection(t.TransformDirection(p)), p, "direction round trip");
    ExpectNear(t.InverseTransformVector(t.TransformVector(p)), p, "vector round trip");

    // The setter has to undo the parent's position, yaw and scale: world (0, 7, 0) is stored as
    // local (2.5, 3.5, -5).
    t.SetPosition({0, 7, 0});
    ExpectNear(t.Position(), {0, 7, 0}, "world position setter");
    t.SetEulerAngles({10, 20, 30});
    ExpectSameRotation(t.Rotation(), Transform::EulerToQuat({10, 20, 30}), "world rotation setter");
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    SceneRuntime::Install();
    struct Pose {
        glm::vec3 Position;
        glm::vec3 Euler;
        float Scale;
    };
    // The scales are uniform because an uneven scale under a rotated parent causes shear, which a
    // single scale vector cannot hold.
    const std::vector<Pose> parents = {{{0, 0, 0}, {0, 0, 0}, 1},
                                       {{5, -2, 3}, {0, 90, 0}, 1},
                                       {{1, 2, 3}, {30, 60, 10}, 2},
                                       {{-4, 0, 9}, {180, 0, 45}, 0.5f}};
    for (std::size_t i = 0; i < parents.size(); ++i) {
        const std::string what = "parent " + std::to_string(i);
        auto* parent = GameObject::Create("P");
        auto& pt = parent->GetTransform();
        pt.SetPosition(parents[i].Position);
        pt.SetEulerAngles(parents[i].Euler);
        pt.SetLocalScale(glm::vec3(parents[i].Scale));
        auto* o = GameObject::Create("O");
        auto& t = o->GetTransform();
        t.SetPosition({1, 1, 1});
        t.SetEulerAngles({0, 45, 0});
        t.SetLocalScale(glm::vec3(3));
        const glm::vec3 p = t.Position();
        const glm::quat r = t.Rotation();

        // By default the world pose is kept and the local values are recomputed: under a parent of
        // scale 2, the local scale becomes 1.5 so that the total stays 3.
        t.SetParent(&pt);
        EXPECT_EQ(t.Parent(), &pt);
        ExpectNear(t.Position(), p, what + " position kept");
        ExpectSameRotation(t.Rotation(), r, what + " rotation kept");
        ExpectNear(t.LossyScale(), glm::vec3(3), what + " scale kept");

        t.SetParent(nullptr);
        ExpectNear(t.Position(), p, what + " back at the root");

        // At the root, local and world position are the same, so this is (1, 1, 1) again.
        const glm::vec3 local = t.LocalPosition();
        // With false the local values stay and the object moves: under parent 1, local (1, 1, 1)
        // becomes (1, 1, -1) after the yaw and (6, -1, 2) in the world.
        t.SetParent(&pt, false);
        ExpectNear(t.LocalPosition(), local, what + " local values kept");
        ExpectNear(t.Position(), pt.TransformPoint(local), what + " moves with the parent");
    }

    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", &a->GetTransform());
    a->GetTransform().SetParent(&b->GetTransform());  // refused: a cycle
    // A refused call leaves both links as they were.
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(b->GetTransform().Parent(), &a->GetTransform());
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    SceneRuntime::Install();
    Calls().clear();
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* o = GameObject::Create("O");
    o->AddComponent<Probe>()->Label = "O";
    // Drops whatever adding the probe recorded, so the list below holds only the calls caused by
    // reparenting. They carry frame 0 because no frame is run.
    Calls().clear();
    o->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(o->ActiveInHierarchy());
    // The object's own flag is untouched, which is why it becomes active again once it leaves the
    // inactive parent.
    EXPECT_TRUE(o->ActiveSelf());
    o->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(o->ActiveInHierarchy());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"0:O.OnDisable", "0:O.OnEnable"}));
}

TEST(Transform, LookAtPointsForwardAtTheTargetWithUpAsked) {
    SceneRuntime::Install();
    auto* o = GameObject::Create("Eye");
    Transform& t = o->GetTransform();
    t.SetPosition({1, 2, 3});
    // Seen from (1, 2, 3) these lie straight along +Z, along +X, at a slant, and directly behind,
    // where a half turn is needed.
    const std::vector<glm::vec3> targets = {{1, 2, 10}, {5, 2, 3}, {-3, 7, -1}, {1, 2, -8}};
    for (const glm::vec3& target : targets) {
        t.LookAt(target);
        ExpectNear(t.Forward(), glm::normalize(target - t.Position()), "forward");
        EXPECT_NEAR(t.Right().y, 0.0f, 1e-5f) << "no roll: right stays level";
        EXPECT_GT(t.Up().y, 0.0f);
    }
    // Straight down, as the camera looks: up falls back to world forward.
    t.LookAt(glm::vec3(1, -5, 3));
    ExpectNear(t.Forward(), {0, -1, 0}, "down");
    ExpectNear(t.Up(), {0, 0, 1}, "up falls back to +Z");
    const glm::quat before = t.Rotation();
    // The direction to its own position has zero length and cannot be normalized, so the call must
    // leave the rotation alone.
    t.LookAt(t.Position());
    ExpectSameRotation(t.Rotation(), before, "looking at itself changes nothing");
    auto* target = GameObject::Create("Target");
    target->GetTransform().SetPosition({1, 2, 0});
    // The view runs along -Z, at right angles to the requested +X up, so up can be met exactly.
    t.LookAt(target->GetTransform(), glm::vec3(1, 0, 0));
    ExpectNear(t.Forward(), {0, 0, -1}, "at a transform");
    ExpectNear(t.Up(), {1, 0, 0}, "with the up asked");
}
