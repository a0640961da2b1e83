/*
 * Checks trigger calls end to end: scene objects carry sphere triggers, and recorder components on
 * the same objects write down what they are told. A test builds spheres, moves or switches them,
 * raises the phases of one frame and compares the collected lines, order included. The recorders
 * of a test share the fixture's one list, so the order between objects shows as well. FrameCalls
 * empties that list first, so calls made outside a frame must be read before it runs. Several
 * tests change the scene from inside a call to pin down who still hears something afterwards.
 */
#include "platform/trigger/SphereTrigger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/trigger/TriggerSystem.h"

namespace shark {
namespace {

// Writes every trigger call it hears as "<label> <kind> <other object>", and may react to it.
class Recorder : public Component {
public:
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // trigger call arrives; Listen does that.
    std::vector<std::string>* Out = nullptr;
    std::string Label;
    // Optional; left empty, the recorder only writes.
    std::function<void(const std::string& kind, SphereTrigger& other)> React;

    void OnTriggerEnter(SphereTrigger& other) override { Note("enter", other); }
    void OnTriggerStay(SphereTrigger& other) override { Note("stay", other); }
    void OnTriggerExit(SphereTrigger& other) override { Note("exit", other); }

private:
    // The line is written before React runs, so calls that the reaction sets off at once land
    // after the call that caused them.
    void Note(const std::string& kind, SphereTrigger& other) {
        Out->push_back(Label + " " + kind + " " + other.GetGameObject().Name());
        if (React) React(kind, other);
    }
};

class TriggerScene : public testing::Test {
protected:
    // The seeded test also calls this by hand, after resetting the statics, to get a second fresh
    // scene.
    void SetUp() override {
        SceneRuntime::Install();
        TriggerSystem::Install();
    }

    // One frame of the game loop, without drawing.
    void Frame() {
        // The order matters: triggers are raised before the scene phase, and the end of the frame
        // comes last.
        for (FramePhase p : {FramePhase::Input, FramePhase::Triggers, FramePhase::Scene, FramePhase::Tweens,
                             FramePhase::Simulation, FramePhase::LateUpdate, FramePhase::EndOfFrame}) {
            App::Phase(p).Raise();
        }
    }
    // The calls heard during one frame.
    std::vector<std::string> FrameCalls() {
        // Drops calls left over from set-up or from changes between frames, so the result holds
        // this frame alone.
        Calls.clear();
        Frame();
        return Calls;
    }

    GameObject* Sphere(const std::string& name, glm::vec3 position, float radius) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<SphereTrigger>()->Radius = radius;
        Listen(o, name);
        return o;
    }
    // May be called again for an object that already has a recorder; the label tells their lines
    // apart.
    Recorder* Listen(GameObject* o, const std::string& label) {
        auto* r = o->AddComponent<Recorder>();
        r->Out = &Calls;
        r->Label = label;
        return r;
    }

    using Lines = std::vector<std::string>;
    Lines Calls;
};

TEST_F(TriggerScene, BothObjectsHearEnterStayExitAcrossFrames) {
    GameObject* a = Sphere("A", {0, 0, 0}, 2);
    // The radii add up to 5, so the pair overlaps while B's x lies between -5 and 5, both
    // included.
    GameObject* b = Sphere("B", {20, 0, 0}, 3);
    // Every component hears it, a switched-off one too.
    Listen(a, "A2")->SetEnabled(false);

    struct Step {
        float X;
        Lines Expected;
    };
    const std::vector<Step> path = {
        {20, {}},
        {5, {"A enter B", "A2 enter B", "B enter A"}},  // touching counts
        {1, {"A stay B", "A2 stay B", "B stay A"}},
        {-5.5f, {"A exit B", "A2 exit B", "B exit A"}},
        {-20, {}},
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The move comes before the frame, so the same frame must already report it.
        b->GetTransform().SetPosition({path[i].X, 0, 0});
        EXPECT_EQ(FrameCalls(), path[i].Expected) << "frame " << i;
    }
}

TEST_F(TriggerScene, SwitchingTheTriggerOffExitsAtOnceAndOnEntersAgain) {
    Sphere("A", {0, 0, 0}, 2);
    GameObject* b = Sphere("B", {1, 0, 0}, 2);
    Frame();
    Calls.clear();
    b->GetComponent<SphereTrigger>()->SetEnabled(false);
    // Read without running a frame: the exits must have been sent inside SetEnabled itself.
    EXPECT_EQ(Calls, (Lines{"A exit B", "B exit A"}));
    // The exit was already delivered, so the next frame must not repeat it.
    EXPECT_EQ(FrameCalls(), Lines{});

    b->GetComponent<SphereTrigger>()->SetEnabled(true);
    EXPECT_EQ(FrameCalls(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(TriggerScene, DeactivatedObjectIsNotToldButTheOtherSideIs) {
    Sphere("A", {0, 0, 0}, 2);
    GameObject* b = Sphere("B", {1, 0, 0}, 2);
    Frame();
    Calls.clear();
    b->SetActive(false);
    // B's recorder sits on the object that was just switched off, so only A's line is expected.
    EXPECT_EQ(Calls, (Lines{"A exit B"}));
    EXPECT_EQ(FrameCalls(), Lines{});
    b->SetActive(true);
    EXPECT_EQ(FrameCalls(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(TriggerScene, DestroyedObjectLeavesAtTheEndOfTheFrame) {
    Sphere("A", {0, 0, 0}, 2);
    GameObject* b = Sphere("B", {1, 0, 0}, 2);
    Frame();
    Object::Destroy(b);
    // The destroy was asked for before this frame, yet no stay line may appear in it, only A's
    // exit.
    EXPECT_EQ(FrameCalls(), (Lines{"A exit B"}));
    EXPECT_EQ(FrameCalls(), Lines{});
    // Only A's trigger is left; B's must have been taken out of the system too.
    EXPECT_EQ(TriggerSystem::ActiveCount(), 1u);
}

TEST_F(TriggerScene, ObjectEatenDuringEnterGetsNoFurtherCalls) {
    GameObject* a = Sphere("A", {0, 0, 0}, 2);
    GameObject* b = Sphere("B", {1, 0, 0}, 2);
    // B to C is 2.4 with a reach of 2.5, while A to C is 3.4 with the same reach.
    Sphere("C", {3.4f, 0, 0}, 0.5f);  // overlaps B only
    Listen(b, "B2");
    a->GetComponent<Recorder>()->React = [](const std::string& kind, SphereTrigger& other) {
        // Destroys B while its enter is still being handed out, so B and B2 are next in line but
        // must be skipped.
        if (kind == "enter") Object::Destroy(&other.GetGameObject());
    };
    // A hears B first (lowest ids first) and destroys it: B hears nothing, and C never meets B.
    EXPECT_EQ(FrameCalls(), (Lines{"A enter B", "A exit B"}));
    EXPECT_EQ(FrameCalls(), Lines{});
}

TEST_F(TriggerScene, ObjectDeactivatingItselfMidCallHearsNothingMore) {
    // All three overlap: the distances are 1, 1 and 2, and each pair reaches 4.
    GameObject* a = Sphere("A", {0, 0, 0}, 2);
    Listen(a, "A2");
    Sphere("B", {1, 0, 0}, 2);
    Sphere("C", {-1, 0, 0}, 2);  // overlaps A and B
    a->GetComponent<Recorder>()->React = [a](const std::string& kind, SphereTrigger&) {
        if (kind == "enter") a->SetActive(false);
    };
    // A's first enter switches A off: A2 hears nothing, nor does A hear of leaving; B and C never heard
    // of A, so they are not told it left; B and C still meet.
    EXPECT_EQ(FrameCalls(), (Lines{"A enter B", "B enter C", "C enter B"}));
    EXPECT_EQ(FrameCalls(), (Lines{"B stay C", "C stay B"}));
}

TEST_F(TriggerScene, TriggerSwitchedOffDuringEnterOwesExitOnlyToTheSideThatHeard) {
    GameObject* a = Sphere("A", {0, 0, 0}, 2);
    Listen(a, "A2");
    Sphere("B", {1, 0, 0}, 2);
    a->GetComponent<Recorder>()->React = [a](const std::string& kind, SphereTrigger&) {
        // Only the trigger goes off, so object A stays active and can still be told. Exits are
        // owed per object, not per component: A2 missed the enter but hears the exit, because A's
        // side had begun to hear. B's side had not, so it gets nothing.
        if (kind == "enter") a->GetComponent<SphereTrigger>()->SetEnabled(false);
    };
    EXPECT_EQ(FrameCalls(), (Lines{"A enter B", "A exit B", "A2 exit B"}));
    EXPECT_EQ(FrameCalls(), Lines{});
}

TEST_F(TriggerScene, TwoTriggersOnOneObjectNeverMeet) {
    GameObject* a = Sphere("A", {0, 0, 0}, 2);
    // The two spheres share a centre and would overlap if they were not on the same object.
    a->AddComponent<SphereTrigger>()->Radius = 5;
    EXPECT_EQ(FrameCalls(), Lines{});
    // At distance 6 the larger sphere reaches 5 + 1 and just touches, while the smaller reaches
    // only 2 + 1.
    Sphere("B", {6, 0, 0}, 1);  // reaches only the larger one
    EXPECT_EQ(FrameCalls(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(TriggerScene, CentreAndRadiusFollowTheObject) {
    // Built by hand without a recorder, so only B's lines appear below.
    GameObject* a = GameObject::Create("A");
    a->GetTransform().SetPosition({10, 0, 0});
    a->GetTransform().SetEulerAngles({0, 90, 0});
    a->GetTransform().SetLocalScale(glm::vec3(2));
    auto* t = a->AddComponent<SphereTrigger>();
    t->Radius = 1.5f;
    t->Center = {0, 0, 2};
    // The offset 2 is doubled to 4 and added to the object's x of 10, which gives 14; the radius
    // doubles from 1.5 to 3.
    const glm::vec3 c = t->WorldCenter();  // local +Z turns to world +X and doubles
    EXPECT_NEAR(c.x, 14.0f, 1e-4f);
    EXPECT_NEAR(c.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t->WorldRadius(), 3.0f);

    Sphere("B", {18, 0, 0}, 1);  // touches: 14 + 3 + 1
    EXPECT_EQ(FrameCalls(), (Lines{"B enter A"}));
    // At scale 1 the centre falls back to x = 12 and the radius to 1.5, so the reach is 2.5
    // against a distance of 6.
    a->GetTransform().SetLocalScale(glm::vec3(1));
    EXPECT_EQ(FrameCalls(), (Lines{"B exit A"}));
}

TEST_F(TriggerScene, TemplatesCarryTheTrigger) {
    const auto t = Template::Parse(R"({"name": "Sea", "position": [0, -5, 0],
        "components": [{"type": "SphereTrigger", "Radius": 40, "Center": [0, 5, 0], "enabled": false}]})",
                                   "Sea.json");
    // Stops here on a failed parse, since the value is dereferenced next.
    ASSERT_TRUE(t) << t.Error;
    GameObject* sea = Instantiate(*t.Value);
    auto* trigger = sea->GetComponent<SphereTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_FLOAT_EQ(trigger->Radius, 40.0f);
    // The object's y of -5 and the local offset of 5 cancel out.
    EXPECT_EQ(trigger->WorldCenter(), glm::vec3(0, 0, 0));
    // Touches exactly, 40 + 5, so the switched-off state alone keeps the pair apart at first.
    Sphere("Shark", {0, 0, 45}, 5);
    EXPECT_EQ(FrameCalls(), Lines{}) << "a trigger loaded switched off stays out";
    trigger->SetEnabled(true);
    // The loaded object has no recorder, hence the single line.
    EXPECT_EQ(FrameCalls(), (Lines{"Shark enter Sea"}));
}

TEST_F(TriggerScene, SeededRunsReplayTheSameCalls) {
    auto run = [this]() {
        // Both runs must start from the same state; anything left from the first could change ids
        // and so the order of calls.
        Statics::ResetAll();
        SetUp();
        Calls.clear();
        // One object is destroyed halfway, so the list holds references whose Get is tested for
        // null before use.
        std::vector<Ref<GameObject>> objects;
        for (int i = 0; i < 30; ++i)
            objects.emplace_back(Sphere(Str("S", i), {i * 1.5f, 0, (i % 5) * 2.0f}, 1.0f + i % 3));
        for (int f = 0; f < 20; ++f) {
            for (std::size_t i = 0; i < objects.size(); ++i) {
                if (GameObject* o = objects[i].Get()) {
                    // Odd objects drift right and even ones left, so neighbours pass through each
                    // other and pairs keep starting and ending.
                    o->GetTransform().Translate({(i % 2 ? 0.4f : -0.4f), 0, (i % 3) * 0.1f});
                }
            }
            // Object 4 is switched off for five frames and returns; it is not the destroyed one,
            // so it can be used without a null test.
            if (f == 7) objects[4]->SetActive(false);
            if (f == 9) Object::Destroy(objects[11].Get());
            if (f == 12) objects[4]->SetActive(true);
            Frame();
        }
        return Calls;
    };
    const Lines first = run();
    // Two empty logs would compare equal and prove nothing.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace shark
