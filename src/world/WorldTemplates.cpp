/*
 * Exposes the Templates list as a component field and, on waking, instantiates its paths in list
 * order; a path listed twice gives two copies.
 */
#include "world/WorldTemplates.h"

#include "core/CResources.h"
#include "platform/scene/ComponentRegistry.h"

SHARK_REGISTER_COMPONENT(shark::WorldTemplates, "WorldTemplates")

namespace shark {

void WorldTemplates::Describe(ComponentFields<WorldTemplates>& f) {
    f.Add("Templates", &WorldTemplates::Templates);
}

void WorldTemplates::Awake() {
    for (const std::string& path : Templates) CResources::Instantiate(path);
}

}  // namespace shark
