#pragma once
// RectMask: clips everything below it to its rectangle (the screen-aligned box around it when it is
// rotated), for drawing and for touches alike, so a scroll list's hidden pages can neither show nor
// be tapped.

#include "platform/scene/ComponentRegistry.h"

namespace shark {

class RectMask : public Component {};

}  // namespace shark
