#pragma once
// The renderer's atlas behind AtlasSpritesLink, so the fish world's spawners take their rectangles from
// "Atlas/Units" without the fish world including the renderer. Lives with the game's set-up, which sees
// both and calls Install once at start-up, next to InstallFishLifecycleSystems.

#include "schools/AtlasSpritesLink.h"

namespace shark {

class AtlasSprites final : public IAtlasSprites {
public:
    std::optional<glm::vec4> SpriteUv(std::string_view name) const override;

    static void Install();
};

}  // namespace shark
