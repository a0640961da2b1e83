#include "core/SplashUI.h"

#include "core/GameBase.h"
#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/RemoteSwitches.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace shark {

SHARK_REGISTER_COMPONENT(SplashUI, "SplashUI")

void SplashUI::Start() {
    _busy = false;
    _timeCounter = 0.0f;
    Application::SetTargetFrameRate(60);
    _support = Device::SupportsInstancing();
    if (GameObject* message = NotSupports.Get()) message->SetActive(!_support);
    if (!_support) Log::Error("[platform] splash: this device cannot draw instanced sprites; the game cannot start");
    // The splash outlives the scene it loads, so it can remove itself once the game scene is in.
    DontDestroyOnLoad(&GetGameObject());
}

void SplashUI::Update() {
    if (_busy) return;
    _timeCounter += Time::DeltaTime();
    if (!RemoteSwitches::Ready()) return;
    // Runs on the first ready frame only: a second run would measure the away time against the moment
    // the first run has just stored.
    if (!_gameStarted) {
        _gameStarted = true;
        GameBase::InitGameBase();
    }
    if (_support && _timeCounter >= splashDuration) {
        ChangeScene();
        SetEnabled(false);
    }
}

void SplashUI::ChangeScene() {
    _busy = true;
    StartRoutine(LoadYourAsyncScene());
}

Routine SplashUI::LoadYourAsyncScene() {
    Log::Info(Str("[platform] splash: loading \"", GameScene, "\""));
    auto op = SceneManager::LoadSceneAsync(GameScene);
    while (!op->IsDone()) co_await NextFrame{};
    if (op->Failed()) {
        // The loader has logged why; the splash would otherwise stand there for ever.
        Log::Error(Str("[platform] splash: the game scene \"", GameScene, "\" cannot be loaded; stopping"));
        Application::Quit(App::ExitSceneUnloadable);
        co_return;
    }
    co_await WaitSeconds{1.0f};
    Log::Info("[platform] splash: done");
    Destroy(&GetGameObject());
}

}  // namespace shark
