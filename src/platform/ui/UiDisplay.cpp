/*
 * Stores the window size and insets in static state, and the setters announce changes through one
 * notification. SafeRect is computed from both at each call, so it needs no refresh.
 */
#include "platform/ui/UiDisplay.h"

#include <glm/common.hpp>

#include "platform/Log.h"
#include "platform/Statics.h"

namespace shark {

namespace {
const Statics::Registrar registrar("UiDisplay", &UiDisplay::Reset);
}

void UiDisplay::SetSize(glm::vec2 pixels) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f)) {
        Log::Warning(Str("[ui] refused window size ", pixels.x, "x", pixels.y));
        return;
    }
    _size = pixels;
    _changed.Raise();
}

void UiDisplay::SetSafeInsets(glm::vec4 leftBottomRightTop) {
    _insets = glm::max(leftBottomRightTop, glm::vec4(0.0f));
    _changed.Raise();
}

glm::vec4 UiDisplay::SafeRect() {
    glm::vec4 r(_insets.x, _insets.y, _size.x - _insets.z, _size.y - _insets.w);
    // Insets larger than the window leave an empty rectangle in the middle, never an inverted one.
    if (r.z < r.x) r.x = r.z = (r.x + r.z) * 0.5f;
    // Height 100 with insets 80 below and 60 above gives 80 and 40, so both become 60.
    if (r.w < r.y) r.y = r.w = (r.y + r.w) * 0.5f;
    return r;
}

void UiDisplay::Reset() {
    _size = {720.0f, 1280.0f};
    _insets = glm::vec4(0.0f);
    _changed.Clear();
}

}  // namespace shark
