#pragma once
// What the fish renderer draws for one entity.
//   uv: the frame shown, (width, height, x, y) as fractions of the atlas, origin at its lower-left corner.
//   offsetX/Y/Z: authoring offset, (-9, 14, 0) at creation; the renderer does not apply it.
//   material: material index; 0, the single atlas material.
//   color: per-instance tint; its alpha fades a fish out.
//   scale: size in world units per axis, before the renderer's global scale.
//   scaleAnim/scaleBase/scaleSpeed: size pulsing (puffers); when scaleAnim > 0 the animation sets every
//   axis of scale to scaleBase + scaleAnim × sin(frameTimer × scaleSpeed) and does not change frames.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace shark {

struct Sprite_Data {
    glm::vec4 uv{0.0f};
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float offsetZ = 0.0f;
    int material = 0;
    glm::vec4 color{0.0f};
    glm::vec3 scale{0.0f};
    float scaleAnim = 0.0f;
    float scaleBase = 0.0f;
    float scaleSpeed = 0.0f;
};

}  // namespace shark
