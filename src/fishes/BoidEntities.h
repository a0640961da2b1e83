#pragma once
// A scene component that becomes a field of decorative fish sprites (or bubbles) when the scene comes
// up: spriteCount sprites scattered over 600 × 600 units around the origin, animated and drawn like
// fish. They carry no BoidGroup, so the steering leaves them where they are and group removal never
// touches them.
//
// Type selects the look: 1 bubbles ("buble"), 2 marlins, anything else plain fish.

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace shark {

template <typename T>
class ComponentFields;

class BoidEntities : public Component {
public:
    int spriteCount = 500;
    int Type = 0;
    glm::vec2 spawnArea{100.0f, 100.0f};

    struct Rect {
        float X = 0.0f;  // lower-left corner
        float Y = 0.0f;
        float Width = 0.0f;
        float Height = 0.0f;
    };

    // spawnArea centred on the object's (x, y); only outlines the area for whoever edits the scene.
    Rect GetSpawnArea() const;

    // Makes the sprites; Awake does it once. Returns how many were made (0 when the first frame is
    // missing from the atlas).
    int Convert();

    void Awake() override;
    static void Describe(ComponentFields<BoidEntities>& f);
};

}  // namespace shark
