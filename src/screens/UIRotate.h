#pragma once
// UIRotate: turns its element about the screen's axis at a constant `Speed` (degrees per second,
// counter-clockwise for positive values), each frame after all updates: a spinning ray or halo.

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace shark {

class RectTransform;

class UIRotate : public Component {
public:
    float Speed = 0.0f;

    static void Describe(ComponentFields<UIRotate>& f);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<RectTransform> _rect;
};

}  // namespace shark
