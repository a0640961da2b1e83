#pragma once
// Frame animation state of a sprite. frameTimer accumulates seconds; at frameTimerMax (seconds per
// frame) the animation advances one frame. uv is the first frame's rectangle and material the material
// index, both filled from the atlas.

#include <glm/vec4.hpp>

#include "render/RepetitionType.h"

namespace shark {

struct SpriteSheetAnimation_Data {
    RepetitionType repetition = RepetitionType::Once;
    int currentFrame = 0;
    int frameCount = 0;
    float frameTimer = 0.0f;
    float frameTimerMax = 0.0f;
    glm::vec4 uv{0.0f};
    int material = 0;
};

static_assert(sizeof(RepetitionType) == sizeof(int));

}  // namespace shark
