#pragma once
// GamepadStick: the left stick of the first gamepad. The first gamepad is the earliest one that spoke
// (was connected or moved) and is still there; when it goes, the next one that speaks takes over.
//
// The dead zone is radial, and the travel beyond it is rescaled to 0 … 1, so a resting stick that
// drifts reads exactly 0 and the full push still reads 1.

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

namespace shark {

class GamepadStick {
public:
    // Share of the stick's travel that reads as rest; worn sticks drift by up to about a fifth.
    static constexpr float DeadZone = 0.24f;

    static glm::vec2 ApplyDeadZone(glm::vec2 raw);

    // A gamepad was connected (or sent anything): it becomes the first one if there is none.
    void Seen(std::int32_t pad);
    // SDL's left-stick axes: 0 horizontal, 1 vertical (down positive); raw values −32768 … 32767.
    void Axis(std::int32_t pad, int axis, int value);
    void Removed(std::int32_t pad);
    bool IsFirst(std::int32_t pad) const { return _pad && *_pad == pad; }

    // y up, length ≤ 1.
    glm::vec2 Value() const { return ApplyDeadZone(_raw); }

private:
    std::optional<std::int32_t> _pad;
    glm::vec2 _raw{0.0f};  // x right, y up, each −1 … 1
};

}  // namespace shark
