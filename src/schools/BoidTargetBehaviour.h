#pragma once
// A wandering target: moves around its starting point on three sine curves and switches its entity
// bridge on and off, present for a life period, absent for a sleep period, and so on. Periods are drawn
// in [L/2, L] each time so several targets drift out of step.

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

class EntityBridge;
class Transform;
template <typename T>
class ComponentFields;

class BoidTargetBehaviour : public Component {
public:
    float TimeLife = 10.0f;
    float TimeSleep = 8.0f;
    float xLength = 10.0f;
    float yLength = 10.0f;
    float zLength = 10.0f;
    float xSpeed = 2.0f;
    float ySpeed = 2.0f;
    float zSpeed = 2.0f;
    float timeSpeed = 1.0f;

    int Mode() const { return _mode; }
    static void Describe(ComponentFields<BoidTargetBehaviour>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<Transform> transform;
    glm::vec3 initialPosition{0.0f};
    float _time = 0.0f;
    float _timeCheck = 0.0f;
    int _mode = 0;  // 0: target present, 1: absent
    Ref<EntityBridge> _gameEntity;
};

}  // namespace shark
