/*
 * Keeps the left stick of one gamepad as a raw vector and applies the dead zone when it is read.
 */
#include "platform/input/GamepadStick.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace shark {

glm::vec2 GamepadStick::ApplyDeadZone(glm::vec2 raw) {
    const float length = glm::length(raw);
    if (length <= DeadZone) return glm::vec2(0.0f);
    // A length of 0.62 gives (0.62 − 0.24) / 0.76 = 0.5. The cap matters in the corners, where raw
    // (1, 1) is 1.41 long.
    const float scaled = std::min((length - DeadZone) / (1.0f - DeadZone), 1.0f);
    return raw * (scaled / length);
}

void GamepadStick::Seen(std::int32_t pad) {
    if (!_pad) _pad = pad;
}

void GamepadStick::Axis(std::int32_t pad, int axis, int value) {
    Seen(pad);
    if (!IsFirst(pad) || (axis != 0 && axis != 1)) return;
    // −32768 would reach just past −1.
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    if (axis == 0) {
        _raw.x = v;
    } else {
        _raw.y = -v;
    }
}

void GamepadStick::Removed(std::int32_t pad) {
    if (!IsFirst(pad)) return;
    _pad.reset();
    // Otherwise the lost pad's last push would keep steering.
    _raw = glm::vec2(0.0f);
}

}  // namespace shark
