#pragma once
// TouchDriver: a finger moved by the program (scripts, the screen bot, tests) instead of a hand.
//
// Each press, move and release takes the path a real finger's event takes through the window layer:
// first UiInput::Pointer (hit tests, CanvasGroups, panels on top and disabled buttons decide what
// happens, exactly as for a thumb), then GameInput's finger event (so a touch the UI did not take
// moves the virtual stick). Nothing here calls a button's handler. Headless runs have no window to
// send events, so this is also how their touches arrive.
//
// Positions are window pixels with the origin at the top-left, y down, as SDL reports them; they are
// turned into the 0 … 1 finger coordinates of SDL over UiDisplay::Size(), the frame the UI is laid out
// for. Each driver is one finger with its own id, kept apart from real fingers by a high id; the UI
// sees it as pointer FirstFingerPointer + (id & 0xffff), like UiWindowInput names fingers.

#include <cstdint>

#include <glm/vec2.hpp>

namespace shark {

class TouchDriver {
public:
    // The pointer id UiWindowInput gives a finger: 1 + the low 16 bits of SDL's finger id.
    static constexpr int FirstFingerPointer = 1;
    // Finger ids for the program's fingers; real touch screens number theirs from 0 upwards.
    static constexpr std::int64_t ScriptFinger = 0x7f00;
    static constexpr std::int64_t BotFinger = 0x7f01;

    explicit TouchDriver(std::int64_t fingerId = ScriptFinger) : _finger(fingerId) {}

    // Returns whether the UI took the touch (a touch it did not take may steer).
    bool Down(glm::vec2 window);
    void Move(glm::vec2 window);
    void Up(glm::vec2 window);
    // Lifts the finger where it is, if it is down.
    void Release();

    bool IsDown() const { return _down; }
    glm::vec2 Position() const { return _position; }
    int PointerId() const { return FirstFingerPointer + static_cast<int>(_finger & 0xffff); }

private:
    enum class Phase { Down, Move, Up };
    bool Send(Phase phase, glm::vec2 window);

    std::int64_t _finger;
    bool _down = false;
    glm::vec2 _position{0.0f};
};

}  // namespace shark
