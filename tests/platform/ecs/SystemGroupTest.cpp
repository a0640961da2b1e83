/*
 * Checks the life cycle and update order of systems in nested groups, and the point in a frame
 * where recorded structural changes are applied. Adding a system creates it at once, Update walks
 * the group in the order of adding, and destroying the group tears systems down in reverse. A
 * recorder system writes each step to a shared log, so whole sequences can be compared. The last
 * test runs a job that only records its destructions, which a later system in the same update then
 * carries out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"

namespace shark::test {
namespace {

// Keeps a reference to the log and writes to it even in OnDestroy, so the log must be declared
// before the group that owns the recorder.
class Recorder : public SystemBase {
public:
    Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnCreate() override { _log.push_back("create " + _name); }
    void OnUpdate() override { _log.push_back("update " + _name); }
    void OnDestroy() override { _log.push_back("destroy " + _name); }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

TEST(SystemGroupTest, SystemsRunInTheOrderAddedAndAreDestroyedInReverse) {
    World world;
    std::vector<std::string> log;
    {
        // The inner block ends the group's life before the log is compared, so the destroy entries
        // are included.
        SystemGroup root(world);
        root.AddSystem<Recorder>(log, "a");
        auto& inner = root.AddSystem<SystemGroup>();
        inner.AddSystem<Recorder>(log, "b");
        auto& c = root.AddSystem<Recorder>(log, "c");
        root.Update();
        // A disabled system is skipped by Update but still gets its OnDestroy: the log has one
        // "update c" and one "destroy c".
        c.Enabled = false;
        root.Update();
        EXPECT_EQ(&c.GetWorld(), &world);
        EXPECT_EQ(root.GetSystem<SystemGroup>(), &inner);
    }
    EXPECT_EQ(
        log, (std::vector<std::string>{"create a", "create b", "create c", "update a", "update b", "update c",
                                       "update a", "update b", "destroy c", "destroy b", "destroy a"}));
}

TEST(SystemGroupTest, RunsInItsFramePhaseWhileSubscribed) {
    World world;
    std::vector<std::string> log;
    SystemGroup root(world);
    root.AddSystem<Recorder>(log, "a");
    {
        // The group updates while this handle lives. Of the three raises, Scene is the wrong phase
        // and the last Simulation comes after the handle is gone, so one update is logged.
        Subscription<> frame = root.UpdateEachFrame();
        App::Phase(FramePhase::Scene).Raise();
        App::Phase(FramePhase::Simulation).Raise();
    }
    App::Phase(FramePhase::Simulation).Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"create a", "update a"}));
}

// A job system that kills every entity with low health through the end-of-simulation buffer.
class KillSystem : public SystemBase {
public:
    void OnCreate() override {
        _query = GetWorld().Query().Read<Health>().Build();
        // The lookup starts at the root group because the barrier sits outside this system's own
        // group.
        _barrier = Group()->Root().GetSystem<EndSimulationEntityCommandBufferSystem>();
    }
    void OnUpdate() override {
        auto writer = _barrier->CreateParallelWriter();
        // The entity's query index serves as the sort key for the recorded command.
        _query.ParallelFor<const Health>(32, [&](int i, Entity e, const Health& h) {
            if (h.Value < 10) writer.DestroyEntity(i, e);
        });
        // Read after the jobs have finished but before the barrier updates, so the doomed entities
        // still count.
        SeenAfterJobs = GetWorld().EntityCount();
    }
    int SeenAfterJobs = 0;

private:
    EntityQuery _query;
    EndSimulationEntityCommandBufferSystem* _barrier = nullptr;
};

TEST(SystemGroupTest, EndOfSimulationBufferAppliesAfterTheJobsOfTheFrame) {
    World world;
    std::vector<Entity> es;
    world.CreateEntities(EntityPrototype().Add(Health{}), 100, &es);
    for (int i = 0; i < 100; ++i) world.SetComponent(es[i], Health{i});
    SystemGroup simulation(world);
    // The barrier must exist when the kill system is created and must update after it, so the kill system
    // sits in a nested group that comes first.
    auto& early = simulation.AddSystem<SystemGroup>();
    simulation.AddSystem<EndSimulationEntityCommandBufferSystem>();
    auto& kill = early.AddSystem<KillSystem>();
    ASSERT_EQ(early.Group(), &simulation);

    simulation.Update();
    EXPECT_EQ(kill.SeenAfterJobs, 100);
    // Health runs from 0 to 99 and ten values lie below 10, so 90 remain; es[9] and es[10] sit on
    // either side of the limit.
    EXPECT_EQ(world.EntityCount(), 90);
    EXPECT_FALSE(world.Exists(es[9]));
    EXPECT_TRUE(world.Exists(es[10]));
}

}  // namespace
}  // namespace shark::test
