#pragma once
// KeyboardStick: the arrow keys and W A S D as a stick. Keys are read by their position (scancodes),
// so W A S D stay where they are on any keyboard layout. A diagonal has length 1 like a straight
// direction; opposite keys cancel.

#include <array>

#include <glm/vec2.hpp>

namespace shark {

class KeyboardStick {
public:
    // Returns whether the scancode is one of the stick's keys.
    bool Key(int scancode, bool down);
    // Every key up: a window that loses focus never hears the releases.
    void ReleaseAll() { _held.fill(false); }
    glm::vec2 Value() const;

private:
    enum Slot { Up, Down, Left, Right, W, S, A, D, Count };
    std::array<bool, Count> _held{};
};

}  // namespace shark
