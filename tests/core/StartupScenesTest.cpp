/*
 * Follows the start-up from the waiting scene to the game scene, once as a whole App run and then
 * as single components stepped frame by frame. WaitForRemoteConfigReady loads MainScene when the
 * remote switches are delivered; there SplashUI waits for its duration and for the switches,
 * starts the game core and loads "game". Much of this is checked through the captured log, so the
 * wording and order of those lines matter here. The remote switches, the device and the scenes are
 * shared by the whole process, so a test sets them up before it makes the components that read
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "core/CoreComponents.h"
#include "core/SplashUI.h"
#include "core/WaitForRemoteConfigReady.h"
#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/RemoteSwitches.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

using namespace shark;

namespace {
// The start-up scenes name the core's and the UI kit's components.
void RegisterStartupComponents() {
    // Both calls have to come before a scene file is loaded, or its component names would mean
    // nothing to the loader.
    RegisterUiComponents();
    RegisterCoreComponents();
}

void RunFrames(int n) {
    // A frame is a sixtieth of a second on the fixed clock, so 60 of them advance the splash by
    // one second.
    for (int i = 0; i < n; ++i) App::RunFrame();
}

// Builds by hand a splash object with its hidden message as a child, without a scene file. The
// fields are filled in before the first frame runs. Remote and device state have to be set before
// this is constructed.
struct SplashFixture {
    SplashFixture(float duration) {
        SceneRuntime::Install();
        GameObject* o = GameObject::Create("Splash");
        Message = GameObject::Create("NotSupports", &o->GetTransform());
        Message->SetActive(false);
        Splash = o->AddComponent<SplashUI>();
        Splash->splashDuration = duration;
        Splash->NotSupports = Message;
    }
    SplashUI* Splash;
    GameObject* Message;
};
}  // namespace

TEST(Startup, AHeadlessRunGoesFromTheWaitingSceneThroughTheSplashToTheGameScene) {
    RegisterStartupComponents();
    // The shipped start-up scenes and catalogues, with a game scene of this module's own: the real one
    // is made of modules the game core does not link.
    TempDir profile, resources;
    const auto shipped = Resources::DefaultRoot();
    std::filesystem::create_directories(resources.Path() / "Scenes");
    for (const char* scene : {"Scenes/Start.json", "Scenes/MainScene.json"}) {
        std::filesystem::copy_file(shipped / scene, resources.Path() / scene);
    }
    for (const char* catalogue : {"missions.json", "missions_v2.json", "missions_v3.json"}) {
        std::filesystem::copy_file(shipped / catalogue, resources.Path() / catalogue);
    }
    // The single object "Game" is what the last check looks for to tell that this scene was really
    // built.
    std::ofstream(resources.Path() / "Scenes/game.json") << R"({"objects": [{"name": "Game"}]})";
    LogCapture log;
    AppConfig config;
    config.Headless = true;
    config.Frames = 600;
    config.ProfileFolder = profile.Path();
    config.ResourcesFolder = resources.Path();
    // Names the scene the App is to begin with; the tests that call Install without a name load a
    // scene or create their objects themselves.
    SceneRuntime::Install(std::string(SceneManager::StartSceneName));
    App app(config);
    ASSERT_EQ(app.Run(), 0);

    // The first two lines look reversed but are right: the remote config is ready at once in this
    // run, so the waiting component asks for MainScene while "Start" is still being loaded, before
    // that scene's own line is written.
    const char* steps[] = {"[platform] remote config ready: loading \"MainScene\"",
                           "[platform] scene: loaded \"Start\"",
                           "[platform] scene: loaded \"MainScene\"",
                           "[settings] init",
                           "[purchase] init dumb",
                           "[platform] splash: loading \"game\"",
                           "[platform] scene: loaded \"game\"",
                           "[platform] splash: done"};
    int at = 0;
    for (const char* step : steps) {
        // Each search starts where the previous step was found, so a line that appears only
        // earlier in the log counts as missing.
        const int found = log.Find(step, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << step;
        at = found;
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game");
    // The splash belongs to MainScene and has to be gone once the game scene has taken its place.
    EXPECT_FALSE(GameObject::Find("Splash"));
    EXPECT_TRUE(GameObject::Find("Game"));
}

// What the player sees while the game starts: the game's name over the picture of the splash atlas,
// and the message for a device that cannot draw the game, hidden until the splash needs it.
TEST(Startup, TheSplashShowsTheGamesNameAndItsPicture) {
    RegisterStartupComponents();
    Resources::SetRoot(Resources::DefaultRoot());
    SceneRuntime::Install();
    ASSERT_TRUE(SceneManager::LoadScene("MainScene"));
    GameObject* title = GameObject::Find("Splash/Title");
    ASSERT_TRUE(title && title->GetComponent<Text>());
    EXPECT_EQ(title->GetComponent<Text>()->Content, "Shark");
    GameObject* picture = GameObject::Find("Splash/Picture");
    ASSERT_TRUE(picture && picture->GetComponent<Image>());
    EXPECT_EQ(picture->GetComponent<Image>()->Sprite, "Splash/splash");
    // "Splash/splash" is the sprite "splash" of Atlas/Splash.
    const auto atlas = Resources::LoadJson("Atlas/Splash");
    ASSERT_TRUE(atlas);
    int found = 0;
    // Each comparison adds 0 or 1, so the total of 1 rules out a missing sprite as well as a
    // second one of the same name.
    for (const auto& sprite : (*atlas)["sprites"]) found += sprite["name"] == "splash";
    EXPECT_EQ(found, 1);
    // Lookups by name skip inactive objects: the hidden message is found under its parent.
    const Transform* message = title->Parent()->GetTransform().Find("NotSupports");
    ASSERT_TRUE(message);
    // No frame has run yet, so this is the state the scene file itself gives the message.
    EXPECT_FALSE(message->GetGameObject().ActiveSelf());
    const Transform* text = message->Find("Message");
    ASSERT_TRUE(text && text->GetGameObject().GetComponent<Text>());
    EXPECT_FALSE(text->GetGameObject().GetComponent<Text>()->Content.empty());
}

TEST(Startup, TheSameSeedWritesTheSameProfile) {
    RegisterStartupComponents();
    // One complete run on a fresh profile, returning the preferences it wrote. They are read
    // before the temporary folder is removed at the end of the lambda.
    auto run = [] {
        TempDir profile;
        AppConfig config;
        config.Headless = true;
        config.Frames = 200;
        config.Seed = 5;
        config.ProfileFolder = profile.Path();
        SceneRuntime::Install();
        SceneManager::LoadScene("MainScene");
        App(config).Run();
        // Clears the shared state the run leaves behind; otherwise the second run would not begin
        // where the first did and the profiles could differ for that reason.
        Statics::ResetAll();
        Log::SetStderr(false);
        return SqlitePreferenceStore(profile.Path()).Values();
    };
    const auto first = run();
    // Makes sure something was written, because two empty profiles would also compare equal.
    EXPECT_TRUE(first.count("OpenSysTime"));
    EXPECT_EQ(first, run());
}

TEST(Startup, RemoteReadyAfterTheSplashDurationStartsTheGameAndTheLoadOnThatFrame) {
    RemoteSwitches::StartWaiting();
    SplashFixture f(0.5f);
    LogCapture log;
    RunFrames(60);  // a second: past the duration, remote still silent
    EXPECT_FALSE(log.Contains("[settings] init"));
    // The duration of 0.5 seconds has passed, but time alone does not start the load.
    EXPECT_FALSE(f.Splash->Busy());
    // The counter runs on past the duration: 60 frames give 1.0, not a stop at 0.5.
    EXPECT_NEAR(f.Splash->TimeCounter(), 1.0f, 1e-4f);

    RemoteSwitches::Deliver({});
    // A single frame has to start the core, begin the load and switch the splash component off.
    RunFrames(1);
    EXPECT_TRUE(log.Contains("[settings] init"));
    EXPECT_TRUE(f.Splash->Busy());
    EXPECT_TRUE(log.Contains("[platform] splash: loading \"game\""));
    EXPECT_FALSE(f.Splash->Enabled());
    EXPECT_EQ(log.Count("[purchase] init dumb"), 1);
}

TEST(Startup, AnUnsupportedDeviceShowsTheMessageAndNeverLoads) {
    // Set before the splash exists, together with remote switches already delivered, so that the
    // device is the only thing left to hold the load back.
    Device::SetSupportsInstancing(false);
    RemoteSwitches::StartWaiting();
    RemoteSwitches::Deliver({});
    SplashFixture f(0.5f);
    EXPECT_FALSE(f.Message->ActiveSelf());
    LogCapture log;
    // Ten seconds, twenty times the splash duration, so a load that was merely late would show up.
    RunFrames(600);
    EXPECT_TRUE(f.Message->ActiveSelf());
    EXPECT_FALSE(f.Splash->Busy());
    EXPECT_FALSE(log.Contains("splash: loading"));
    EXPECT_EQ(log.Count("[purchase] init dumb"), 1);  // the game core still starts once
}

TEST(Startup, TheWaitingComponentLoadsTheNextSceneOnce) {
    RegisterStartupComponents();
    RemoteSwitches::StartWaiting();
    SceneRuntime::Install();
    auto* wait = GameObject::Create("Wait")->AddComponent<WaitForRemoteConfigReady>();
    LogCapture log;
    RunFrames(2);
    EXPECT_FALSE(wait->isRemoteReadyEventTriggered);
    RemoteSwitches::Deliver({});
    // Deliver reaches the component directly: the flag is set before another frame has run.
    EXPECT_TRUE(wait->isRemoteReadyEventTriggered);
    wait->LoadMainGameScene(false);  // a second notification
    RunFrames(3);
    EXPECT_EQ(log.Count("loading \"MainScene\""), 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");
}

// The notification has already gone out when the component is made, so it has to look at the
// current state instead of waiting for a call. No frame is run before the check, which means the
// flag must be set while the component is being added.
TEST(Startup, AWaitingComponentMadeAfterTheAdapterWasReadyStillGoesOn) {
    RemoteSwitches::StartWaiting();
    RemoteSwitches::Deliver({});
    SceneRuntime::Install();
    auto* wait = GameObject::Create("Wait")->AddComponent<WaitForRemoteConfigReady>();
    EXPECT_TRUE(wait->isRemoteReadyEventTriggered);
}
