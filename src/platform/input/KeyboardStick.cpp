/*
 * Keeps which of the eight steering keys are down and turns them into a vector when asked; each
 * key has its own slot, so letting go of W while the up arrow is held still steers up.
 */
#include "platform/input/KeyboardStick.h"

#include <SDL_scancode.h>

#include <glm/geometric.hpp>

namespace shark {

bool KeyboardStick::Key(int scancode, bool down) {
    int slot = -1;
    switch (scancode) {
        case SDL_SCANCODE_UP:
            slot = Up;
            break;
        case SDL_SCANCODE_DOWN:
            slot = Down;
            break;
        case SDL_SCANCODE_LEFT:
            slot = Left;
            break;
        case SDL_SCANCODE_RIGHT:
            slot = Right;
            break;
        case SDL_SCANCODE_W:
            slot = W;
            break;
        case SDL_SCANCODE_S:
            slot = S;
            break;
        case SDL_SCANCODE_A:
            slot = A;
            break;
        case SDL_SCANCODE_D:
            slot = D;
            break;
        default:
            return false;
    }
    _held[static_cast<std::size_t>(slot)] = down;
    return true;
}

glm::vec2 KeyboardStick::Value() const {
    const auto axis = [this](Slot plusA, Slot plusB, Slot minusA, Slot minusB) {
        const float plus = _held[plusA] || _held[plusB] ? 1.0f : 0.0f;
        const float minus = _held[minusA] || _held[minusB] ? 1.0f : 0.0f;
        return plus - minus;
    };
    const glm::vec2 v(axis(Right, D, Left, A), axis(Up, W, Down, S));
    const float length = glm::length(v);
    // D with W gives (1, 1), length 1.41, scaled to (0.71, 0.71), so a diagonal is no stronger
    // than a single key. The test also keeps (0, 0) from being divided by zero.
    return length > 1.0f ? v / length : v;
}

}  // namespace shark
