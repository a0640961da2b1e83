// The particle bridge: ParticleUpdater publishes its emitter and makes one entity per particle;
// ProjectileSystem moves particle i to the i-th Boid entity's position.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "platform/scene/GameObject.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/FishWorld.h"
#include "schools/ParticleUpdater.h"
#include "schools/ProjectileSystem.h"

namespace shark::test {
namespace {

// The tests put known particles in a fake emitter and known entities in the shared FishWorld, run
// ProjectileSystem once, and look at which particles moved. ParticleUpdater publishes the emitter
// through a static accessor, and the system reads the particles from it, changes their positions
// and hands them back. The order is emitter, updater, entities, then Bridge. Both the world and
// the published emitter are shared state outside the fixture.
class FakeEmitter : public Component, public IParticleEmitter {
public:
    int Max = 0;
    std::vector<EmitterParticle> Live;

    int MaxParticles() const override { return Max; }
    // Copies no more than the caller's buffer holds and returns the number copied, so the caller
    // knows how much of the buffer is filled.
    int GetParticles(std::span<EmitterParticle> out) const override {
        const std::size_t n = std::min(out.size(), Live.size());
        std::copy_n(Live.begin(), n, out.begin());
        return static_cast<int>(n);
    }
    // Overwrites live particles in place and never adds any; particles beyond the live count are
    // dropped.
    void SetParticles(std::span<const EmitterParticle> particles) override {
        std::copy_n(particles.begin(), std::min(particles.size(), Live.size()), Live.begin());
    }
};

class FishParticleBridge : public ::testing::Test {
protected:
    // Passing max as 0 keeps the updater from making entities of its own, so the entities a test
    // adds are the first and only ones with a Boid.
    FakeEmitter& MakeEmitter(int max, int live) {
        GameObject* object = GameObject::Create("Particles");
        FakeEmitter* emitter = object->AddComponent<FakeEmitter>();
        emitter->Max = max;
        for (int i = 0; i < live; ++i) {
            EmitterParticle p;
            // The negative coordinates cannot be mistaken for an entity's position, and both z and
            // size tell the particles apart: particle 2 sits at (-1, -2, -2) with size 5.
            p.Position = glm::vec3(-1.0f, -2.0f, static_cast<float>(-i));
            p.Size = 3.0f + static_cast<float>(i);
            emitter->Live.push_back(p);
        }
        // The updater goes on last because it makes its entities while being added, with no frame
        // in between, so the emitter and its Max must already be in place.
        object->AddComponent<ParticleUpdater>();
        return *emitter;
    }
    Entity AddEntity(const glm::vec3& at, int boid = 42) {
        World& world = FishWorld::Get();
        const Entity e = world.CreateEntity();
        world.SetSharedComponent(e, Boid{boid});
        world.AddComponent(e, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, at));
        return e;
    }
    void Bridge() {
        if (!_root) {
            _root = std::make_unique<SystemGroup>(FishWorld::Get());
            _root->AddSystem<ProjectileSystem>();
        }
        _root->Update();
    }
    // The group is built on the FishWorld, so it is released here, ahead of the fixture's own
    // destruction.
    void TearDown() override { _root.reset(); }

private:
    std::unique_ptr<SystemGroup> _root;
};

TEST_F(FishParticleBridge, UpdaterMakesOneUnsteeredEntityPerParticleInTheBox) {
    MakeEmitter(6, 0);
    World& world = FishWorld::Get();
    int count = 0;
    // Leaving out BoidGroup is what makes these entities unsteered: they count as Boid entities
    // but belong to no group.
    world.Query().Read<Boid>().Read<LocalToWorld>().Without<BoidGroup>().Build().ForEach<const LocalToWorld>(
        [&](int, Entity e, const LocalToWorld& t) {
            ++count;
            EXPECT_EQ(world.GetSharedComponent<Boid>(e).test, 42);
            EXPECT_NEAR(glm::length(t.Right()), 1.0f, 1e-5f);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(t.Position()[axis], 0.0f);
                EXPECT_LT(t.Position()[axis], 50.0f);
            }
        });
    EXPECT_EQ(count, 6);
    EXPECT_NE(ParticleUpdater::Emitter(), nullptr);
}

TEST_F(FishParticleBridge, WithMoreEntitiesThanParticlesOnlyTheFirstEntitiesAreFollowed) {
    FakeEmitter& emitter = MakeEmitter(0, 2);
    AddEntity({1, 2, 3});
    AddEntity({4, 5, 6});
    // A third entity with another Boid value, for which there is no particle left. Particles 0 and
    // 1 must take the first two entities in the order they were added.
    AddEntity({7, 8, 9}, 7);
    Bridge();
    ASSERT_EQ(emitter.Live.size(), 2u);
    EXPECT_EQ(emitter.Live[0].Position, glm::vec3(1, 2, 3));
    EXPECT_EQ(emitter.Live[1].Position, glm::vec3(4, 5, 6));
    EXPECT_EQ(emitter.Live[1].Size, 4.0f) << "only positions change";
}

TEST_F(FishParticleBridge, WithFewerEntitiesTheRemainingParticlesStayPut) {
    FakeEmitter& emitter = MakeEmitter(0, 3);
    AddEntity({1, 2, 3}, 7);  // not only steered partitions: every entity with a Boid
    Bridge();
    EXPECT_EQ(emitter.Live[0].Position, glm::vec3(1, 2, 3));
    EXPECT_EQ(emitter.Live[1].Position, glm::vec3(-1, -2, -1));
    EXPECT_EQ(emitter.Live[2].Position, glm::vec3(-1, -2, -2));
}

TEST_F(FishParticleBridge, NothingHappensOnceTheEmitterIsGone) {
    FakeEmitter& emitter = MakeEmitter(0, 1);
    AddEntity({1, 2, 3});
    Object::Destroy(&emitter.GetGameObject());
    // The accessor must return null straight after the destruction, with no frame run, so that the
    // bridge has nothing to move.
    EXPECT_EQ(ParticleUpdater::Emitter(), nullptr);
    Bridge();
    EXPECT_EQ(emitter.Live[0].Position, glm::vec3(-1, -2, 0));
}

}  // namespace
}  // namespace shark::test
