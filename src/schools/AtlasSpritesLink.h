#pragma once
// The sprite atlas as far as the fish world's utilities need it: a sprite's texture rectangle by name.
// The atlas lives in the renderer, which the fish world does not include; the game's set-up installs
// an adapter with AtlasSpritesLink::Use.

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/Link.h"

namespace shark {

class IAtlasSprites {
public:
    virtual ~IAtlasSprites() = default;
    // (width, height, x, y) in texture fractions; empty when the atlas has no sprite of that name.
    virtual std::optional<glm::vec4> SpriteUv(std::string_view name) const = 0;
};

using AtlasSpritesLink = Link<IAtlasSprites>;

}  // namespace shark
