// The script runner against a small UI scene (fixtures/Scenes/taps.json) on a 540 × 960 window: taps
// reach buttons only through the pointer path, and every step that cannot be done names its line.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "app/UiScript.h"
#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/input/GameInput.h"
#include "platform/input/TouchDriver.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/BackKeyTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiProbe.h"

using namespace shark;

namespace {

class ScriptScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
        Resources::SetRoot(SHARK_APP_FIXTURES);
        SceneRuntime::Install("taps");
        Tweens::Install();
        UiDisplay::SetSize({540.0f, 960.0f});
        App::RunFrame();
        ASSERT_NE(GameObject::Find("UI"), nullptr);
        for (const char* path : {"UI/Play", "UI/Off", "UI/Covered", "UI/Hidden", "UI/HiddenParent/Child",
                                 "UI/Locked/Inside", "UI/Faded/Button", "UI/Pass/Button"}) {
            Button* b = UiProbe::FindAny(path)->GetComponent<Button>();
            b->OnClick.Add([this, path] { ++Clicks[path]; });
        }
        GameObject::Find("UI")->GetComponent<BackKeyTarget>()->OnBack.Add([this] { ++Backs; });
    }

    // Runs the script to its end (or `maxFrames`); the runner goes into the Input phase ahead of
    // GameInput, as the program installs it.
    std::unique_ptr<ScriptRunner> Run(const std::string& text, int maxFrames = 600) {
        ParsedScript parsed = UiScript::Parse(text);
        EXPECT_FALSE(parsed.Error) << parsed.Error->Message;
        auto runner = std::make_unique<ScriptRunner>("taps.txt", std::move(parsed.Steps));
        runner->UseScreens([this] { return Screens; });
        runner->Install();
        GameInput::Install();
        for (int i = 0; i < maxFrames && !runner->Finished() && !runner->Failed(); ++i) App::RunFrame();
        return runner;
    }

    int TotalClicks() const {
        int n = 0;
        for (const auto& [path, count] : Clicks) n += count;
        return n;
    }

    std::map<std::string, int> Clicks;
    int Backs = 0;
    ScreenState Screens{"Menu", false};
};

}  // namespace

TEST_F(ScriptScene, ATapPressesOnOneFrameAndClicksWhenTheFingerLiftsLater) {
    ParsedScript parsed = UiScript::Parse("tap UI/Play\nquit");
    ScriptRunner runner("taps.txt", std::move(parsed.Steps));
    runner.Install();
    GameInput::Install();
    Button* play = GameObject::Find("UI/Play")->GetComponent<Button>();

    App::RunFrame();
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(Clicks["UI/Play"], 0);
    // Down at the centre of Play: (360, 940) on the 720-wide canvas, × 0.75, y from the top.
    EXPECT_TRUE(
        UiInput::IsPointerTaken(TouchDriver::FirstFingerPointer + (TouchDriver::ScriptFinger & 0xffff)));

    for (int i = 0; i < 5; ++i) App::RunFrame();
    EXPECT_EQ(Clicks["UI/Play"], 0);
    App::RunFrame();  // 0.1 s after the press: the finger lifts, over the button still
    EXPECT_EQ(Clicks["UI/Play"], 1);
    EXPECT_FALSE(play->IsPressed());
    EXPECT_TRUE(runner.Finished());
    EXPECT_EQ(runner.ExitCode(), 0);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(TotalClicks(), 1);
}

TEST_F(ScriptScene, TheTapIsAimedAtTheElementsCentreInWindowPixels) {
    const TapCheck check = UiProbe::CheckTap(*GameObject::Find("UI/Play"));
    ASSERT_TRUE(check.Ok) << check.Why;
    EXPECT_FLOAT_EQ(check.Window.x, 270.0f);
    EXPECT_FLOAT_EQ(check.Window.y, 960.0f - 940.0f * 0.75f);
}

TEST_F(ScriptScene, AStepThatCannotBeDoneStopsTheRunNamingItsLine) {
    struct Case {
        const char* Line;
        const char* Why;
    };
    const std::vector<Case> cases = {
        {"tap UI/Off", "tap: UI/Off is not interactable"},
        {"tap UI/Covered", "tap: UI/Covered is covered by UI/Panel at its centre (270, 480)"},
        {"tap UI/Hidden", "tap: UI/Hidden is hidden (inactive)"},
        {"tap UI/HiddenParent/Child", "is hidden (UI/HiddenParent is inactive)"},
        {"tap UI/Locked/Inside", "tap: UI/Locked/Inside is not interactable"},
        {"tap UI/Faded/Button", "is invisible (group alpha 0)"},
        {"tap UI/Pass/Button", "takes no touch at its centre"},
        {"tap UI/Nothing", "tap: no object UI/Nothing"},
        {"expect-text UI/Label Hello world", "UI/Label reads \"Hello\\nworld\", expected \"Hello world\""},
        {"expect-text UI/Panel x", "UI/Panel has no Text"},
        {"expect-text UI/Gone x", "no object UI/Gone"},
        {"wait-screen End 0.5", "screen End not reached in 0.5 s (showing Menu)"},
        {"screenshot shot.png", "screenshot needs OpenGL"},
    };
    for (const Case& c : cases) {
        Clicks.clear();
        LogCapture log;
        const auto runner = Run("wait 0.1\n\n" + std::string(c.Line) + "\nquit\n");
        ASSERT_TRUE(runner->Failed()) << c.Line;
        const int expectedCode = std::string(c.Line).starts_with("screenshot") ? ScriptRunner::ExitNoGraphics
                                                                               : ScriptRunner::ExitFailed;
        EXPECT_EQ(runner->ExitCode(), expectedCode) << c.Line;
        EXPECT_TRUE(runner->Failure().starts_with("taps.txt:3: ")) << runner->Failure();
        EXPECT_NE(runner->Failure().find(c.Why), std::string::npos) << runner->Failure();
        EXPECT_TRUE(log.Contains("[script] taps.txt:3: ")) << c.Line;
        EXPECT_FALSE(runner->Finished());
        EXPECT_TRUE(Application::QuitRequested());
        EXPECT_EQ(TotalClicks(), 0) << c.Line;
        Application::Reset();
    }
}

TEST_F(ScriptScene, WaitScreenWaitsForTheFadeToEnd) {
    Screens = {"Menu", true};
    App::Phase(FramePhase::Scene).Add([this] {
        if (Time::FrameCount() == 40) Screens.Switching = false;
    });
    LogCapture log;
    const auto runner = Run("# menu first\nwait-screen Menu 2\nexpect-text UI/Label Hello\\nworld\nquit");
    EXPECT_TRUE(runner->Finished()) << runner->Failure();
    EXPECT_EQ(runner->ExitCode(), 0);
    // The fade ended in frame 40's scene phase; the script sees it at the next frame's input.
    EXPECT_EQ(Time::FrameCount(), 41);
    EXPECT_TRUE(log.Contains("[script] 2: wait-screen Menu 2"));
    EXPECT_TRUE(log.Contains("[script] 3: expect-text UI/Label Hello\\nworld"));
    EXPECT_TRUE(log.Contains("[script] 4: quit"));
}

TEST_F(ScriptScene, ADragOnEmptyGlassSteersAndADragThatStartsOnAButtonDoesNot) {
    // 200 reference units to the right along an empty strip near the bottom: 150 pixels on this
    // window, beyond the stick's radius (12 % of 540), so the stick ends fully right.
    ParsedScript parsed = UiScript::Parse("drag 100 1200 300 1200 0.5\ndrag 360 340 560 340 0.5\nquit");
    ScriptRunner runner("taps.txt", std::move(parsed.Steps));
    runner.Install();
    GameInput::Install();
    App::RunFrame();
    EXPECT_EQ(GameInput::Stick(), glm::vec2(0.0f));  // down, not moved yet
    for (int i = 0; i < 30; ++i) App::RunFrame();
    EXPECT_NEAR(GameInput::Stick().x, 1.0f, 1e-5f);
    EXPECT_NEAR(GameInput::Stick().y, 0.0f, 1e-5f);
    App::RunFrame();  // lifted
    EXPECT_EQ(GameInput::Stick(), glm::vec2(0.0f));

    // The second drag starts on Play (y 340 from the top is its centre): the UI owns that touch.
    for (int i = 0; i < 30; ++i) {
        App::RunFrame();
        EXPECT_EQ(GameInput::Stick(), glm::vec2(0.0f)) << i;
    }
    for (int i = 0; i < 3 && !runner.Finished(); ++i) App::RunFrame();
    EXPECT_TRUE(runner.Finished());
    EXPECT_EQ(TotalClicks(), 0);  // a drag is no click
}

TEST_F(ScriptScene, KeysTakeTheKeyboardPathAndBackTheBackKeyRoute) {
    ParsedScript parsed = UiScript::Parse("key right 0.5\nkey back\nquit");
    ScriptRunner runner("taps.txt", std::move(parsed.Steps));
    runner.Install();
    GameInput::Install();
    App::RunFrame();
    EXPECT_EQ(GameInput::Stick(), glm::vec2(1.0f, 0.0f));
    for (int i = 0; i < 29; ++i) App::RunFrame();
    EXPECT_EQ(GameInput::Stick(), glm::vec2(1.0f, 0.0f));
    App::RunFrame();
    EXPECT_EQ(GameInput::Stick(), glm::vec2(0.0f));
    EXPECT_EQ(Backs, 1);  // the screen's back target took it, so the game never sees it
    EXPECT_FALSE(GameInput::BackPressed());
    EXPECT_TRUE(runner.Finished());
}

TEST_F(ScriptScene, AScriptCutShortByTheFrameBudgetFails) {
    ParsedScript parsed = UiScript::Parse("wait 0.1\nwait 10\nquit");
    ScriptRunner runner("taps.txt", std::move(parsed.Steps));
    runner.Install();
    for (int i = 0; i < 20; ++i) App::RunFrame();
    runner.RunEnded(true);
    EXPECT_EQ(runner.ExitCode(), ScriptRunner::ExitFailed);
    EXPECT_TRUE(runner.Failure().starts_with("taps.txt:2: ")) << runner.Failure();
    Application::Reset();

    ParsedScript done = UiScript::Parse("wait 0.1");
    ScriptRunner finished("taps.txt", std::move(done.Steps));
    finished.Install();
    for (int i = 0; i < 20; ++i) App::RunFrame();
    EXPECT_TRUE(finished.Finished());
    finished.RunEnded(true);
    EXPECT_EQ(finished.ExitCode(), 0);
    // Without quit the game goes on after the last step.
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ScriptScene, DragPointsAreOnTheReferenceWhereverTheWindowPutsIt) {
    // A landscape window with a canvas that fits the whole reference: the reference is 720 pixels
    // high, centred, so Play's centre (360, 340 from the top) is at window pixel (640, 191.25).
    GameObject::Find("UI")->GetComponent<Canvas>()->Expand = true;
    UiDisplay::SetSize({1280.0f, 720.0f});
    ParsedScript parsed = UiScript::Parse("drag 360 340 560 340 0.5\ndrag 360 1200 560 1200 0.5\nquit");
    ScriptRunner runner("taps.txt", std::move(parsed.Steps));
    runner.Install();
    GameInput::Install();
    for (int i = 0; i < 31; ++i) {
        App::RunFrame();
        EXPECT_EQ(GameInput::Stick(), glm::vec2(0.0f)) << i;  // the UI owns a touch that starts on Play
    }
    App::RunFrame();  // lifted; the second drag goes down on empty glass near the bottom
    for (int i = 0; i < 30; ++i) App::RunFrame();
    EXPECT_NEAR(GameInput::Stick().x, 1.0f, 1e-5f);
    for (int i = 0; i < 3 && !runner.Finished(); ++i) App::RunFrame();
    EXPECT_TRUE(runner.Finished());
    EXPECT_EQ(TotalClicks(), 0);
}
