/*
 * Checks how a world matrix is computed from translation, rotation and scale, and how a component
 * type can exempt entities from that. Each test creates its entities, adds the transform system to
 * a group, updates once and reads the matrices back. Rotation and scale are optional, and a
 * missing one acts as identity.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "TestComponents.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/NonUniformScale.h"
#include "platform/ecs/Rotation.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/TransformSystem.h"
#include "platform/ecs/Translation.h"
#include "platform/ecs/World.h"

namespace shark::test {
namespace {

// Compares with a small tolerance, since sine and cosine of a quarter turn aren't exact in floats.
void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class TransformFixture : public testing::Test {
protected:
    Entity Make(EntityPrototype p) {
        std::vector<Entity> out;
        world.CreateEntities(p.Add(LocalToWorld{}).Add(Translation{glm::vec3(1.0f, 2.0f, 3.0f)}), 1, &out);
        return out[0];
    }
    World world;
    // Built from world, so it has to be declared after it; members are also destroyed in reverse,
    // which ends the systems first.
    SystemGroup group{world};
};

TEST_F(TransformFixture, MatrixColumnsAreScaledAxesAndPosition) {
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const Entity full =
        Make(EntityPrototype().Add(Rotation{quarterTurn}).Add(NonUniformScale{glm::vec3(2.0f, 3.0f, 4.0f)}));
    const Entity moved = Make(EntityPrototype());
    auto& transforms = group.AddSystem<TransformSystem>();
    (void)transforms;
    group.Update();

    const LocalToWorld t = world.GetComponent<LocalToWorld>(full);
    // A quarter turn about up takes right (x) to -z and forward (z) to +x.
    ExpectVec(t.Right(), glm::vec3(0.0f, 0.0f, -2.0f));
    // Up is the axis of rotation, so it keeps its direction and only takes the y scale of 3.
    ExpectVec(t.Up(), glm::vec3(0.0f, 3.0f, 0.0f));
    // Scale applies to the local axis before the turn: local z has length 4 and ends up along x.
    ExpectVec(t.Forward(), glm::vec3(4.0f, 0.0f, 0.0f));
    ExpectVec(t.Position(), glm::vec3(1.0f, 2.0f, 3.0f));

    const LocalToWorld m = world.GetComponent<LocalToWorld>(moved);
    ExpectVec(m.Right(), glm::vec3(1.0f, 0.0f, 0.0f));
    ExpectVec(m.Position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TransformFixture, WriteGroupMembersKeepTheMatrixTheirOwnerWrote) {
    const Entity owned = Make(EntityPrototype().Add(Health{1}));
    const Entity free = Make(EntityPrototype());
    // Position 50 differs from the Translation of (1, 2, 3), so a recomputed matrix couldn't pass
    // for this one.
    const LocalToWorld steered =
        LocalToWorld::FromAxes(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0), glm::vec3(-1, 0, 0), glm::vec3(50.0f));
    world.SetComponent(owned, steered);
    auto& transforms = group.AddSystem<TransformSystem>();
    // Must come before the update, or the first pass would overwrite the matrix of the owned
    // entity.
    transforms.AddWriteGroupMember<Health>();
    group.Update();
    // Exact equality is right here because the matrix must not have been touched at all.
    EXPECT_EQ(world.GetComponent<LocalToWorld>(owned).Value, steered.Value);
    ExpectVec(world.GetComponent<LocalToWorld>(free).Position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace shark::test
