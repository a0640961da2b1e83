/*
 * Follows one pointer's drag and turns the knob's offset from its origin into a stick value. The
 * first pointer down owns the stick until Up or Release; others are ignored.
 */
#include "platform/input/TouchStick.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace shark {

float TouchStick::RadiusFor(glm::vec2 frameSize) {
    // A degenerate frame still gets a usable stick rather than a division by zero.
    return std::max(RadiusOfShortSide * std::min(frameSize.x, frameSize.y), 1.0f);
}

void TouchStick::Down(int pointer, glm::vec2 position, float radius) {
    if (_active) return;
    _active = true;
    _pointer = pointer;
    _radius = std::max(radius, 1.0f);
    _origin = _knob = position;
}

void TouchStick::Down(int pointer, glm::vec2 position, float radius, glm::vec2 origin) {
    if (_active) return;
    // Starting at the origin and then moving makes a press away from the centre steer at once.
    Down(pointer, origin, radius);
    Move(pointer, position);
}

void TouchStick::Move(int pointer, glm::vec2 position) {
    if (!_active || pointer != _pointer) return;
    glm::vec2 offset = position - _origin;
    const float length = glm::length(offset);
    // Keeps the direction: with radius 100, an offset of (300, 0) becomes (100, 0).
    if (length > _radius) offset *= _radius / length;
    _knob = _origin + offset;
}

void TouchStick::Up(int pointer) {
    if (_active && pointer == _pointer) Release();
}

void TouchStick::Release() {
    _active = false;
    _knob = _origin;
}

glm::vec2 TouchStick::Value() const {
    if (!_active) return glm::vec2(0.0f);
    const glm::vec2 v = (_knob - _origin) / _radius;
    // Screen y grows downwards, stick y upwards.
    return {v.x, -v.y};
}

}  // namespace shark
