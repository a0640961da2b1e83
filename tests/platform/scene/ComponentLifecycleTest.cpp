/*
 * Runs small scenes frame by frame and compares the callbacks their components receive with exact
 * expected lists. Probe components write to the shared log behind Calls(), one entry per callback
 * in the form frame:label.callback, where frame 0 is the setup before the first frame. Further
 * tests cover destruction, lookups and the full reset. The log and the scene runtime are global,
 * so both are put in a known state before each test.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/scene/Routine.h"

using namespace shark;
using namespace shark::test;

namespace {

class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        SceneRuntime::Install();
    }
};

// On an active object AddComponent runs Awake and OnEnable before it returns, so those two are
// logged under the default label P. On an inactive object they wait for activation and then carry
// the given label, which is also when passing enabled as false keeps OnEnable from running.
Probe* AddProbe(GameObject* o, const std::string& label, bool enabled = true) {
    // Added disabled first when asked, so Awake runs without OnEnable.
    auto* p = o->AddComponent<Probe>();
    p->Label = label;
    if (!enabled) p->SetEnabled(false);
    return p;
}

// One row of the call order table: a scene to build, the number of frames to run and the full log
// expected afterwards.
struct LifecycleCase {
    const char* Name;
    std::function<void()> Setup;  // runs before frame 1
    int Frames;
    std::vector<std::string> Expected;
};

}  // namespace

TEST_F(Lifecycle, CallOrderTable) {
    const std::vector<LifecycleCase> cases = {
        {"active object: Awake and OnEnable at once, Start before the first Update",
         [] {
             auto* o = GameObject::Create("A");
             o->AddComponent<Probe>()->Label = "A";
         },
         2,
         {"0:P.Awake", "0:P.OnEnable", "1:A.Start", "1:A.Update", "1:A.LateUpdate", "2:A.Update",
          "2:A.LateUpdate"}},
        {"inactive object: nothing until activated; Awake once",
         [] {
             auto* o = GameObject::Create("A");
             o->SetActive(false);
             o->AddComponent<Probe>()->Label = "A";
         },
         1,
         {}},
        {"update order is the creation order of the components, across objects",
         [] {
             // Object A is created first, but the probes are added in the order B1, A1, B2, and
             // that is the order expected. Each step goes through all components before the next
             // step begins.
             auto* a = GameObject::Create("A");
             auto* b = GameObject::Create("B");
             AddProbe(b, "B1");
             AddProbe(a, "A1");
             AddProbe(b, "B2");
             Calls().clear();
         },
         1,
         {"1:B1.Start", "1:A1.Start", "1:B2.Start", "1:B1.Update", "1:A1.Update", "1:B2.Update",
          "1:B1.LateUpdate", "1:A1.LateUpdate", "1:B2.LateUpdate"}},
        {"disabled component: Awake on activation, but no OnEnable, Start or updates",
         [] {
             auto* o = GameObject::Create("A");
             o->SetActive(false);
             AddProbe(o, "A", false);
             o->SetActive(true);
         },
         2,
         {"0:A.Awake"}},
        {"destroy during Update: the victim later in the order gets no Update, then OnDisable and OnDestroy",
         [] {
             // The callback runs again in frame 2, when the victim's memory has been released. The
             // Ref notices that, whereas a captured raw pointer would dangle.
             auto* a = GameObject::Create("A");
             Ref<GameObject> b = GameObject::Create("B");
             AddProbe(a, "Killer")->OnUpdateDo = [b](Probe&) { Object::Destroy(b.Get()); };
             AddProbe(b.Get(), "Victim");
             Calls().clear();
         },
         2,
         {"1:Killer.Start", "1:Victim.Start", "1:Killer.Update", "1:Killer.LateUpdate", "1:Victim.OnDisable",
          "1:Victim.OnDestroy", "2:Killer.Update", "2:Killer.LateUpdate"}},
        {"object created during Update: Awake at once, Start and Update next frame",
         [] {
             auto* a = GameObject::Create("A");
             AddProbe(a, "Maker")->OnUpdateDo = [](Probe& self) {
                 // Without this check every later frame would create another object.
                 if (Time::FrameCount() != 1) return;
                 auto* o = GameObject::Create("New");
                 AddProbe(o, "New");
                 (void)self;
             };
             Calls().clear();
         },
         2,
         {"1:Maker.Start", "1:Maker.Update", "1:P.Awake", "1:P.OnEnable", "1:Maker.LateUpdate", "2:New.Start",
          "2:Maker.Update", "2:New.Update", "2:Maker.LateUpdate", "2:New.LateUpdate"}},
        {"parent deactivated in Update: child components get OnDisable and stop updating",
         [] {
             // The child's probe was created before the switch, so it has already had its Update
             // in frame 1 when the parent goes inactive. OnDisable comes at once, inside the
             // switch's Update, and the child's LateUpdate of that same frame is skipped.
             auto* parent = GameObject::Create("Parent");
             auto* child = GameObject::Create("Child", &parent->GetTransform());
             AddProbe(child, "Child");
             AddProbe(GameObject::Create("Switch"), "Switch")->OnUpdateDo = [parent](Probe&) {
                 if (Time::FrameCount() == 1) parent->SetActive(false);
             };
             Calls().clear();
         },
         2,
         {"1:Child.Start", "1:Switch.Start", "1:Child.Update", "1:Switch.Update", "1:Child.OnDisable",
          "1:Switch.LateUpdate", "2:Switch.Update", "2:Switch.LateUpdate"}},
    };
    for (const auto& c : cases) {
        // Each row starts from nothing, including frame number 0. The reset also uninstalls the
        // scene runtime, so Install has to come after it and before Setup.
        Statics::ResetAll();
        Log::SetStderr(false);
        SceneRuntime::Install();
        Calls().clear();
        c.Setup();
        RunFrames(c.Frames);
        EXPECT_EQ(Calls(), c.Expected) << c.Name;
    }
}

TEST_F(Lifecycle, ActivationAndEnablingPairTheirCallbacks) {
    auto* o = GameObject::Create("A");
    o->SetActive(false);
    auto* p = AddProbe(o, "A");
    EXPECT_TRUE(Calls().empty());
    RunFrames(1);
    EXPECT_TRUE(Calls().empty()) << "inactive objects get nothing";

    o->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1:A.Awake", "1:A.OnEnable"}));
    Calls().clear();
    // The second call changes nothing and logs nothing. Turning the object off and on while its
    // component is disabled is silent too, so the next entry is the OnEnable from
    // SetEnabled(true).
    p->SetEnabled(false);
    p->SetEnabled(false);
    o->SetActive(false);  // already disabled: no second OnDisable
    o->SetActive(true);
    p->SetEnabled(true);
    RunFrames(1);
    // Start already ran in frame 2, so this round trip logs OnDisable and OnEnable, and frame 3
    // goes straight to Update.
    o->SetActive(false);
    o->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1:A.OnDisable", "1:A.OnEnable", "2:A.Start", "2:A.Update",
                                                 "2:A.LateUpdate", "2:A.OnDisable", "2:A.OnEnable",
                                                 "3:A.Update", "3:A.LateUpdate"}))
        << "Awake and Start run once; OnEnable/OnDisable pair up";
}

// Destroy works in two stages. The objects are marked dead and hidden from lookups at once, while
// their callbacks and the release of memory wait for the end of the frame. Until then the raw
// pointers may still be read, which the IsAlive checks rely on; after RunFrames they must not be
// used.
TEST_F(Lifecycle, DestroyedObjectsLeaveLookupsAtOnceAndMemoryAtTheEndOfTheFrame) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", &root->GetTransform());
    AddProbe(child, "C");
    RunFrames(1);
    Calls().clear();

    Object::Destroy(root);
    EXPECT_FALSE(root->IsAlive());
    EXPECT_FALSE(child->IsAlive()) << "children go with their parent";
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(SceneRuntime::ObjectCount(), 0u);
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 2u);
    EXPECT_TRUE(Calls().empty()) << "callbacks wait for the end of the frame";

    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"2:C.OnDisable", "2:C.OnDestroy"}));
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    auto* o = GameObject::Create("A");
    auto* a = AddProbe(o, "A");
    AddProbe(o, "B");
    RunFrames(1);
    Calls().clear();
    Object::Destroy(a);
    Object::Destroy(&o->GetTransform());  // refused: the Transform goes with its object
    // The destroyed probe is skipped right away, although its OnDisable and OnDestroy are logged
    // only at the end of the frame.
    EXPECT_EQ(o->GetComponent<Probe>()->Label, "B");
    RunFrames(1);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"2:B.Update", "2:B.LateUpdate", "2:A.OnDisable", "2:A.OnDestroy"}));
    // The two left are the Transform and probe B.
    EXPECT_EQ(o->ComponentCount(), 2u);
    EXPECT_TRUE(o->IsAlive());
}

TEST_F(Lifecycle, OnDestroyMayDestroyMoreAndComponentsAddedToDyingObjectsGoToo) {
    struct Chain : Component {
        GameObject* Next = nullptr;
        void OnDestroy() override {
            // This runs while destroyed objects are being cleared at the end of the frame. The
            // object it adds must go in the same pass, because one frame later nothing may be left
            // in memory.
            if (Next) Destroy(Next);
        }
    };
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->AddComponent<Chain>()->Next = b;
    Object::Destroy(a);
    // The component is added after its object was destroyed but before the memory is released. The
    // Ref therefore reads as empty from the start, and the component is freed along with its
    // object.
    Ref<Probe> late = a->AddComponent<Probe>();
    EXPECT_FALSE(late) << "a component added to a destroyed object is never reachable";
    RunFrames(1);
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 0u);
}

// A plain name is matched at any depth, while a path has to begin at a root; a leading slash is
// optional. Transform::Find differs in that its path starts below the transform it is called on.
// Inactive objects are left out unless a search for components passes true.
TEST_F(Lifecycle, FindsByNamePathTypeAndInChildren) {
    auto* canvas = GameObject::Create("Canvas");
    auto* menu = GameObject::Create("Menu", &canvas->GetTransform());
    auto* play = GameObject::Create("Play", &menu->GetTransform());
    auto* hidden = GameObject::Create("Hidden", &canvas->GetTransform());
    hidden->SetActive(false);
    auto* inHidden = AddProbe(hidden, "H");
    auto* inPlay = AddProbe(play, "P");
    play->SetTag("Button");

    EXPECT_EQ(GameObject::Find("Play"), play);
    EXPECT_EQ(GameObject::Find("Canvas/Menu/Play"), play);
    EXPECT_EQ(GameObject::Find("/Canvas/Menu"), menu);
    EXPECT_EQ(GameObject::Find("Menu/Play"), nullptr) << "a path starts at a root object";
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(canvas->GetTransform().Find("Menu/Play"), &play->GetTransform());
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), inPlay);
    // Menu was added before Hidden, so the probe under Menu is reached first even when inactive
    // objects are included.
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(true), inPlay) << "depth first, in child order";
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(true), inHidden);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(inPlay->GetComponentInParent<Transform>(), &play->GetTransform());
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_TRUE(play->CompareTag("Button"));
    EXPECT_EQ(GameObject::RootObjects(), std::vector<GameObject*>{canvas});
}

TEST_F(Lifecycle, ResetLeavesNoObjectsRoutinesOrHandlers) {
    struct Waiter : Component {
        Routine Wait() {
            // The routine never finishes by itself, so a count of zero after the reset means the
            // reset ended it.
            for (;;) co_await NextFrame{};
        }
        void Start() override { StartRoutine(Wait()); }
    };
    Ref<GameObject> o = GameObject::Create("A");
    o->AddComponent<Waiter>();
    // Marks the object to survive scene changes, which must not save it from a full reset.
    Object::DontDestroyOnLoad(o.Get());
    RunFrames(1);
    ASSERT_EQ(Routines::Count(), 1u);
    Statics::ResetAll();
    EXPECT_FALSE(o);
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 0u);
    EXPECT_EQ(Routines::Count(), 0u);
    EXPECT_FALSE(SceneRuntime::Installed());
    for (auto phase : {FramePhase::Scene, FramePhase::LateUpdate, FramePhase::EndOfFrame}) {
        EXPECT_TRUE(App::Phase(phase).Empty());
    }
}

// The child is destroyed directly, then again through its parent, then directly once more, yet
// each of its callbacks is logged once. The log also shows the order of the clean-up: OnDisable
// runs for all dying components before the first OnDestroy.
TEST_F(Lifecycle, DestroyingAChildAndItsParentInOneFrameEndsEachOnce) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", &parent->GetTransform());
    auto* keep = GameObject::Create("Keep", &parent->GetTransform());
    AddProbe(child, "C");
    auto* survivor = GameObject::Create("Survivor");
    auto* leaf = GameObject::Create("Leaf", &survivor->GetTransform());
    AddProbe(leaf, "L");
    Calls().clear();
    Object::Destroy(child);
    Object::Destroy(parent);
    Object::Destroy(leaf);
    Object::Destroy(child);
    EXPECT_FALSE(keep->IsAlive());
    RunFrames(1);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"1:C.OnDisable", "1:L.OnDisable", "1:C.OnDestroy", "1:L.OnDestroy"}));
    // The survivor must drop the freed leaf from its children, or its list would hold a dangling
    // entry. Of the five objects it is the one still in memory.
    EXPECT_EQ(survivor->ChildCount(), 0u);
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 1u);
}
