/*
 * Ages the stored points on each late update, drops expired ones from the front and, while
 * emitting, appends the object's local position once it lies far enough from the newest point.
 */
#include "world/GlobeTrail.h"

#include <glm/geometric.hpp>

#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

SHARK_REGISTER_COMPONENT(shark::GlobeTrail, "GlobeTrail")

namespace shark {

void GlobeTrail::Describe(ComponentFields<GlobeTrail>& f) {
    f.Add("Time", &GlobeTrail::Time)
        .Add("Width", &GlobeTrail::Width)
        .Add("WidthMultiplier", &GlobeTrail::WidthMultiplier)
        .Add("MinVertexDistance", &GlobeTrail::MinVertexDistance)
        .Add("Color", &GlobeTrail::Color)
        .Add("Emitting", &GlobeTrail::Emitting);
}

void GlobeTrail::LateUpdate() {
    const float dt = shark::Time::DeltaTime();
    for (Point& p : _points) p.Age += dt;
    while (!_points.empty() && _points.front().Age > Time) _points.pop_front();
    // Comes after the ageing and dropping, so a trail that has stopped emitting still fades out
    // and empties.
    if (!Emitting) return;
    const glm::vec3 here = GetTransform().LocalPosition();
    if (_points.empty() || glm::length(here - _points.back().Position) >= MinVertexDistance)
        _points.push_back({here, 0.0f});
}

}  // namespace shark
