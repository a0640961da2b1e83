#include "core/CoreComponents.h"

#include "core/GameMusic.h"
#include "core/Main.h"
#include "core/MainAction.h"
#include "core/SplashUI.h"
#include "core/UIUpgradeButton.h"
#include "core/WaitForRemoteConfigReady.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<GameMusic>();
template <>
void RegisterComponent<Main>();
template <>
void RegisterComponent<MainAction>();
template <>
void RegisterComponent<SplashUI>();
template <>
void RegisterComponent<UIUpgradeButton>();
template <>
void RegisterComponent<WaitForRemoteConfigReady>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterCoreComponents() {
    RegisterComponent<GameMusic>();
    RegisterComponent<Main>();
    RegisterComponent<MainAction>();
    RegisterComponent<SplashUI>();
    RegisterComponent<UIUpgradeButton>();
    RegisterComponent<WaitForRemoteConfigReady>();
}

}  // namespace shark
