/*
 * Turns the Action text of a scene object into a call on Main. Awake looks the text up once in a
 * fixed table of member function pointers and subscribes a handler to the object's Button. Each
 * click then runs the operation found, so changing Action after Awake has no effect.
 */
#include "core/MainAction.h"

#include <array>
#include <functional>
#include <utility>

#include "core/Main.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace shark {

SHARK_REGISTER_COMPONENT(MainAction, "MainAction")

void MainAction::Describe(ComponentFields<MainAction>& f) {
    f.Add("Action", &MainAction::Action);
}

MainAction::Operation MainAction::Find(const std::string& name) {
    // Names match exactly, including case. Only operations without parameters fit the pointer
    // type, so OnMenuWithInter cannot be listed; a twentieth entry needs the array size raised
    // too.
    static const std::array<std::pair<const char*, Operation>, 19> operations{{
        {"OnMenu", &Main::OnMenu},
        {"OnStartGame", &Main::OnStartGame},
        {"OnAdventure", &Main::OnAdventure},
        {"OnBonusStart", &Main::OnBonusStart},
        {"OnBonusSkip", &Main::OnBonusSkip},
        {"OnNewSkinUnlock", &Main::OnNewSkinUnlock},
        {"OnNewSkinClose", &Main::OnNewSkinClose},
        {"OnShop", &Main::OnShop},
        {"OnShopClose", &Main::OnShopClose},
        {"OnShop2", &Main::OnShop2},
        {"OnShop2Close", &Main::OnShop2Close},
        {"OnOptions", &Main::OnOptions},
        {"OnOptionsClose", &Main::OnOptionsClose},
        {"OnEnviroment", &Main::OnEnviroment},
        {"OnEnviromentClose", &Main::OnEnviromentClose},
        {"OnLeaderboard", &Main::OnLeaderboard},
        {"OnRateUs", &Main::OnRateUs},
        {"OnCapture", &Main::OnCapture},
        {"ReGenerateMap", &Main::ReGenerateMap},
    }};
    for (const auto& [n, op] : operations)
        if (name == n) return op;
    // An empty Action ends here as well, since no entry has an empty name.
    return nullptr;
}

void MainAction::Awake() {
    _operation = Find(Action);
    if (!_operation) {
        Log::Error("[main] " + GetGameObject().Name() + ": no screen-flow operation named \"" + Action +
                   "\"");
        return;
    }
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("[main] " + GetGameObject().Name() + ": MainAction without a Button");
        return;
    }
    // Captures a copy of the pointer, not `this`, so the handler does not depend on this
    // component's lifetime.
    button->OnClick.Add([operation = _operation] {
        // Main is looked up on each click; without an instance the click does nothing.
        if (Main* main = Main::Instance()) std::invoke(operation, *main);
    });
}

}  // namespace shark
