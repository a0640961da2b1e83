/*
 * Looks a sprite name up in the shared atlas and passes on only its rectangle, or nothing when the
 * name is unknown.
 */
#include "app/AtlasSprites.h"

#include "render/Atlas.h"

namespace shark {

namespace {
AtlasSprites instance;
}

std::optional<glm::vec4> AtlasSprites::SpriteUv(std::string_view name) const {
    const std::optional<Atlas::SpriteData> data = Atlas::Instance().GetSpriteData(name);
    if (!data) return std::nullopt;
    return data->Uv;
}

void AtlasSprites::Install() {
    AtlasSpritesLink::Use(&instance);
}

}  // namespace shark
