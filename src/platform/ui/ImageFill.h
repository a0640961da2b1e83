#pragma once
// The geometry of a partly filled image: the quads that cover the filled part of a rectangle, with
// texture coordinates that keep the sprite in place (the sprite is cut, not squeezed).
//
// Horizontal and vertical fills grow from one edge. The radial fill sweeps a hand round the centre,
// starting at the origin edge's middle, clockwise or not; the sweep angle is measured as if the
// rectangle were a square, so a quarter of the fill always covers exactly one quarter of the image.
// It comes out as up to four quads, one per quarter of the image; a quarter cut before its corner is
// a triangle with its last two corners on the same point.

#include <vector>

#include "platform/ui/UiRect.h"
#include "platform/ui/UiRenderer.h"

namespace shark {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left.
std::vector<UiQuad> FillQuads(const UiRect& rect, FillMethod method, int origin, float amount, bool clockwise,
                              glm::vec4 color = glm::vec4(1.0f));

// The whole rectangle as one quad.
UiQuad RectQuad(const UiRect& rect, glm::vec4 color = glm::vec4(1.0f));

}  // namespace shark
