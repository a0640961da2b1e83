#pragma once
// Tags the marker object on the globe; the globe view draws a dot where it sits. Registered with the
// globe (GlobeControl.cpp): nothing else refers to this type, so a registration of its own would be
// dropped from programs that link the world library normally.

#include "platform/scene/Component.h"

namespace shark {

class GlobeMarker : public Component {
public:
    ~GlobeMarker() override;
};

}  // namespace shark
