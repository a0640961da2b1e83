#pragma once
// Set on an entity whose Once animation has shown its last frame; the animation skips it from then on.

namespace shark {

struct SpriteSheetAnimationFinished {};

}  // namespace shark
