/*
 * Loads fixture scenes by name, at once, asynchronously or as the start scene, and checks which
 * objects exist afterwards. Loading replaces the objects of the old scene except those marked to
 * stay, and a load that fails leaves the current scene as it was. Probe calls, recorded with their
 * frame number, show when a new scene wakes and starts.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/Log.h"
#include "platform/scene/SceneManager.h"

using namespace shark;
using namespace shark::test;

namespace {
class Scenes : public testing::Test {
protected:
    void SetUp() override {
        UseFixtures();
        // The call list is one static shared by all tests in the program, so entries from an
        // earlier test would otherwise remain.
        Calls().clear();
        SceneRuntime::Install();
    }
};
}  // namespace

TEST_F(Scenes, LoadSceneBuildsEveryRootWithReferencesAcrossThem) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    GameObject* camera = GameObject::Find("Camera");
    ASSERT_NE(camera, nullptr);
    // Camera and Level are separate roots, so this reference can resolve only once the objects of
    // both exist.
    EXPECT_EQ(camera->GetComponent<Mover>()->Target.Get(), &GameObject::Find("Level/Spot")->GetTransform());
    EXPECT_EQ(GameObject::RootObjects().size(), 2u);

    Ref<GameObject> old = camera;
    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_FALSE(old) << "the old scene is gone at once";
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_EQ(GameObject::RootObjects().size(), 1u);
    // The old objects are already unreachable, but their memory is held until the frame ends.
    RunFrames(1);
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 1u);
}

TEST_F(Scenes, AsyncLoadFinishesAFrameLaterAndKeepsObjectsMarkedToStay) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    auto* music = GameObject::Create("Music");
    auto* track = GameObject::Create("Track", &music->GetTransform());
    Object::DontDestroyOnLoad(track->AddComponent<Marker>());  // keeps the whole hierarchy from its root
    Ref<GameObject> camera = GameObject::Find("Camera");

    std::shared_ptr<AsyncOperation> op;
    auto* loader = GameObject::Create("Loader")->AddComponent<Probe>();
    // A label other than the default P keeps this probe's calls apart from those of the probe in
    // scene Two, which are searched for below.
    loader->Label = "Loader";
    loader->OnUpdateDo = [&op](Probe&) {
        // Update may run more than once, so the check on op keeps it to a single request.
        if (!op) op = SceneManager::LoadSceneAsync("Two");
    };
    RunFrames(1);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(camera) << "the old scene stays for the rest of the request's frame";
    EXPECT_EQ(GameObject::Find("Menu"), nullptr);

    RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_FALSE(camera);
    EXPECT_EQ(GameObject::Find("Loader"), nullptr) << "objects made in code belong to the scene too";
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_NE(GameObject::Find("Music/Track"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    // Equal counts mean that no destroyed object is still waiting for its memory to be released.
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), SceneRuntime::ObjectCount()) << "the old objects are released";

    RunFrames(1);
    // Frame 1 makes the request, frame 2 swaps the scenes and frame 3 calls Start.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "3:P.Start"), Calls().end())
        << "the new scene starts on the next frame";
}

TEST_F(Scenes, ABadSceneChangesNothing) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Bad"));
    EXPECT_TRUE(log.Contains("Scenes/Bad.json: /objects/1/components/0/type: unknown component type"));
    auto op = SceneManager::LoadSceneAsync("Missing");
    // A missing file fails within the call: the operation comes back already done, with no frame
    // run.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    RunFrames(2);
    EXPECT_EQ(GameObject::Find("Fine"), nullptr);
    EXPECT_NE(GameObject::Find("Camera"), nullptr);
    // Scene One has three objects. The two frames before this give a wrongly queued load the
    // chance to show itself.
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 3u);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
}

TEST_F(Scenes, TheStartSceneLoadsOnTheFirstFrameBeforeItsStartCalls) {
    // Replaces the plain Install from SetUp; the scene is named here but loaded by the first
    // frame.
    SceneRuntime::Install("Two");
    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1:P.Awake", "1:P.OnEnable", "1:P.Start", "1:P.Update",
                                                 "1:P.LateUpdate"}));

    struct Case {
        const char* Name;
        bool Optional;
        bool Logged;
    };
    // An optional start scene may be missing silently, while a required one is logged.
    for (const Case& c : {Case{"Missing", true, false}, Case{"Missing", false, true}}) {
        LogCapture log;
        SceneRuntime::Install(c.Name, c.Optional);
        RunFrames(1);
        EXPECT_EQ(log.Contains("Scenes/Missing.json"), c.Logged) << c.Optional;
        // A start scene that cannot load leaves the active name from the last successful load.
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    }
}
