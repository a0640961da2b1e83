#include "platform/input/GameInput.h"

#include "platform/Statics.h"

namespace shark {

namespace {
struct State {
    glm::vec2 stick{0.0f};
    bool back = false;
    bool touchEnabled = true;
};
State& S() {
    static State s;
    return s;
}
const Statics::Registrar reg("GameInput", &GameInput::Reset);
}  // namespace

glm::vec2 GameInput::Stick() { return S().stick; }
bool GameInput::BackPressed() { return S().back; }
void GameInput::SetTouchControlsEnabled(bool enabled) { S().touchEnabled = enabled; }
bool GameInput::TouchControlsEnabled() { return S().touchEnabled; }
void GameInput::SetStick(glm::vec2 stick) { S().stick = stick; }
void GameInput::Reset() { S() = State{}; }

}  // namespace shark
