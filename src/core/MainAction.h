#pragma once
// MainAction: binds the Button on its object to one of the screen flow's operations by name, so the
// scene data says which button does what ("OnStartGame", "OnShop", "OnOptionsClose", ...). An unknown
// name is logged once, naming the object, and the button does nothing.

#include <string>

#include "platform/scene/ComponentRegistry.h"

namespace shark {

class Main;

class MainAction : public Component {
public:
    std::string Action;

    static void Describe(ComponentFields<MainAction>& f);
    // The operation of that name, or null.
    using Operation = void (Main::*)();
    static Operation Find(const std::string& name);

protected:
    void Awake() override;

private:
    Operation _operation = nullptr;
};

}  // namespace shark
