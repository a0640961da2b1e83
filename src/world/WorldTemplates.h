#pragma once
// Brings the world's fixed pieces into a scene from their templates (the globe, the sea areas), so the
// scene file names them instead of inlining them. Each template is copied once, at the scene root with
// its own pose, when this component first wakes; a missing template is logged by the resource cache.

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace shark {

template <typename T>
class ComponentFields;

class WorldTemplates : public Component {
public:
    std::vector<std::string> Templates;

    static void Describe(ComponentFields<WorldTemplates>& f);

protected:
    void Awake() override;
};

}  // namespace shark
