#pragma once
// The first scene's only job: wait for the remote switches, then load "MainScene".

#include "platform/Notification.h"
#include "platform/scene/Component.h"

namespace shark {

class WaitForRemoteConfigReady : public Component {
public:
    static constexpr const char* NextScene = "MainScene";

    // The next scene has been requested.
    bool isRemoteReadyEventTriggered = false;

    // Handler of the remote switches' ready notification. The flag passed along is not looked at: the
    // game goes on whether or not remote values arrived.
    void LoadMainGameScene(bool isRemoteConfigReady);

    void Awake() override;
    void OnDestroy() override;


private:
    HandlerId _subscription = 0;
};

}  // namespace shark
