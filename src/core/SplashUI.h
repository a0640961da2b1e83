#pragma once
// The splash: checks that the device can draw the game, starts the game core once the remote switches
// are ready, stays at least `splashDuration` and then loads the game scene in the background. It keeps
// itself across that load and removes itself a second after the game scene is in.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class SplashUI : public Component {
public:
    static constexpr const char* GameScene = "game";

    // Minimum time the splash stays, in seconds.
    float splashDuration = 1.5f;
    // Message for devices that cannot run the game; optional.
    Ref<GameObject> NotSupports;

    // Marks the splash busy and starts loading the game scene at once.
    void ChangeScene();
    // The loading routine: runs across frames until the game scene is in, then removes the splash.
    Routine LoadYourAsyncScene();

    void Start() override;
    void Update() override;

    bool Busy() const { return _busy; }
    bool Support() const { return _support; }
    float TimeCounter() const { return _timeCounter; }

    static void Describe(ComponentFields<SplashUI>& f) {
        f.Add("splashDuration", &SplashUI::splashDuration).Add("NotSupports", &SplashUI::NotSupports);
    }

private:
    float _timeCounter = 0.0f;
    bool _busy = false;
    bool _support = false;
    bool _gameStarted = false;
};

}  // namespace shark
