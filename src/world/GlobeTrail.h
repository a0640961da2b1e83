#pragma once
// The trail behind the globe's marker: the marker's recent places on the globe, oldest first, each
// fading out after Time seconds. The globe view draws it as a line of quads over the sphere. Points are
// kept in the parent's space (the globe), so the trail stays on the sphere wherever the globe is.

#include <deque>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace shark {

template <typename T>
class ComponentFields;

class GlobeTrail : public Component {
public:
    float Time = 30.0f;   // seconds a point stays
    float Width = 0.02f;  // in the globe's units, times WidthMultiplier
    float WidthMultiplier = 1.0f;
    float MinVertexDistance = 0.002f;
    glm::vec4 Color{1.0f, 0.85f, 0.2f, 1.0f};
    bool Emitting = true;

    struct Point {
        glm::vec3 Position;  // in the parent's space
        float Age;
    };
    const std::deque<Point>& Points() const { return _points; }
    void Clear() { _points.clear(); }

    static void Describe(ComponentFields<GlobeTrail>& f);

protected:
    void LateUpdate() override;

private:
    std::deque<Point> _points;
};

}  // namespace shark
