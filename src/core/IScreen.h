#pragma once
// A screen of the game scene: Main calls Show() each time the screen becomes the active one. The screen
// component sits on the screen's root object (the canvas group Main switches).

namespace shark {

class IScreen {
public:
    virtual ~IScreen() = default;
    virtual void Show() = 0;
};

}  // namespace shark
