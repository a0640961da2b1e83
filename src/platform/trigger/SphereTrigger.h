#pragma once
// SphereTrigger: a trigger sphere on a GameObject. While the component is active and enabled, every
// frame's Triggers phase pairs it with the other triggers it overlaps, and the components of both objects
// hear OnTriggerEnter / OnTriggerStay / OnTriggerExit with the other object's trigger (TriggerSystem.h
// has the exact rules).
//
// Center is local to the object: the sphere sits at the object's transform applied to it, so it turns and
// scales with the object. Radius is in the object's units too and grows with the largest axis of the
// object's world scale. Turning the component off (or its object, or destroying either) ends its pairs
// with an Exit; TriggerSystem.h says who hears it and when.

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/trigger/TriggerWorld.h"

namespace shark {

template <typename T>
class ComponentFields;

class SphereTrigger final : public Component {
public:
    float Radius = 0.5f;
    glm::vec3 Center{0.0f};

    ~SphereTrigger() override;

    // Where the sphere is now, in world space.
    glm::vec3 WorldCenter() const;
    float WorldRadius() const;

    // Its entry in TriggerSystem's world; empty until first enabled.
    TriggerId Id() const { return _id; }

    static void Describe(ComponentFields<SphereTrigger>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class TriggerSystem;
    TriggerId _id;
};

}  // namespace shark
