#include "core/WaitForRemoteConfigReady.h"

#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/RemoteSwitches.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"

namespace shark {

SHARK_REGISTER_COMPONENT(WaitForRemoteConfigReady, "WaitForRemoteConfigReady")

void WaitForRemoteConfigReady::Awake() {
    _subscription = RemoteSwitches::OnReady().Add([this](bool ready) { LoadMainGameScene(ready); });
    // The notification is raised only once; when the adapter became ready before this scene was made
    // (a local stand-in answers at once), acting on it now is the only way the game ever goes on.
    if (RemoteSwitches::Ready()) LoadMainGameScene(true);
}

void WaitForRemoteConfigReady::OnDestroy() { RemoteSwitches::OnReady().Remove(_subscription); }

void WaitForRemoteConfigReady::LoadMainGameScene(bool) {
    if (isRemoteReadyEventTriggered) return;
    isRemoteReadyEventTriggered = true;
    Log::Info(Str("[platform] remote config ready: loading \"", NextScene, "\""));
    if (SceneManager::LoadSceneAsync(NextScene)->Failed()) {
        // The loader has logged why; this scene would otherwise wait for ever.
        Log::Error(
            Str("[platform] remote config ready: the scene \"", NextScene, "\" cannot be loaded; stopping"));
        Application::Quit(App::ExitSceneUnloadable);
    }
}

}  // namespace shark
