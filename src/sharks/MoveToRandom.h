#pragma once
// MoveToRandom: a creature wandering from one random point to the next around a centre. It swims
// forward at MoveSpeed and turns towards its target at RotateSpeed (radians per second); it picks a new
// target when it is within 0.1 of the old one or after 10 … 20 s. With a Follow leader it takes the
// leader's target shifted by its own offset from the leader, and the leader's time, so a group keeps
// its formation. Random values come from the shared random source.
//
// RandomSize: a random size of 0.7 … 1.3 when first enabled. SinXSize: the width pulses (1 ± 0.2), which
// replaces any other scale of the object.

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

template <typename T>
class ComponentFields;

class MoveToRandom : public Component {
public:
    static constexpr float ArriveDistance = 0.1f;

    bool AutoCenter = false;
    glm::vec3 Center{0.0f};
    float MoveRadius = 200.0f;
    float MoveSpeed = 1.0f;
    float RotateSpeed = 1.0f;
    Ref<MoveToRandom> Follow;
    bool RandomSize = false;
    bool SinXSize = false;

    static void Describe(ComponentFields<MoveToRandom>& f);

    void ResetTarget();

    glm::vec3 Target() const { return _target; }
    float TimeToMove() const { return _timeToMove; }
    float Timer() const { return _timer; }

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 _target{0.0f};
    glm::vec3 _scale{1.0f};
    float _timer = 0.0f;
    float _timeToMove = 0.0f;
    float _timerSpeed = 1.0f;
    float _shift = 0.0f;
};

}  // namespace shark
