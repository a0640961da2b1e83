#pragma once
// TouchStick: the floating virtual stick. It appears where a drag starts, the knob follows the pointer
// up to the stick's radius, and its value is the knob's offset over the radius (length ≤ 1, y up, so a
// drag towards the top of the screen swims north). Releasing the pointer puts it back to (0, 0).
//
// Positions are frame pixels as the window reports pointers: origin at the top-left, y down. One
// pointer steers at a time; other fingers that go down meanwhile are left to the UI.

#include <glm/vec2.hpp>

namespace shark {

class TouchStick {
public:
    // The radius as a share of the frame's short side: big enough for a thumb on a phone, small
    // enough that a full turn needs no long swipe.
    static constexpr float RadiusOfShortSide = 0.12f;

    static float RadiusFor(glm::vec2 frameSize);

    // A pointer went down at `position`; it steers unless another pointer already does.
    void Down(int pointer, glm::vec2 position, float radius);
    // The same for a stick that stays at `origin` (the fixed stick): the knob starts at the finger.
    void Down(int pointer, glm::vec2 position, float radius, glm::vec2 origin);
    void Move(int pointer, glm::vec2 position);
    void Up(int pointer);
    // Lets go of the steering pointer (the switch went off, the UI turned out to own it).
    void Release();

    bool Active() const { return _active; }
    int Pointer() const { return _pointer; }
    glm::vec2 Origin() const { return _origin; }
    // The knob's centre, never further than Radius from Origin.
    glm::vec2 Knob() const { return _knob; }
    float Radius() const { return _radius; }
    // (0, 0) while nothing steers.
    glm::vec2 Value() const;

private:
    bool _active = false;
    int _pointer = 0;
    float _radius = 1.0f;
    glm::vec2 _origin{0.0f};
    glm::vec2 _knob{0.0f};
};

}  // namespace shark
