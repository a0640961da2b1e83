#pragma once
// Gives its object's entity a Sprite_Data with the authored values, and the SpriteDraw the renderer reads of
// it.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "schools/EntityBridge.h"

namespace shark {

template <typename T>
class ComponentFields;

class SpriteDataProxy : public EntityProxy {
public:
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

    void AddTo(World& world, Entity entity) const override;
    void RemoveFrom(World& world, Entity entity) const override;
    static void Describe(ComponentFields<SpriteDataProxy>& f);
};

}  // namespace shark
