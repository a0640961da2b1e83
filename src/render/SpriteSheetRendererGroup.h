#pragma once
// The sprite systems of the simulation phase, in the order a frame needs them: frame animation and the
// colour fade write each fish's Sprite_Data and SpriteDraw, then the renderer culls, sorts and fills from
// the SpriteDraw. Added after the steering, so the renderer sees this frame's positions.

#include "platform/ecs/SystemGroup.h"

namespace shark {

class SpriteSheetRenderer;

class SpriteSheetRendererGroup : public SystemGroup {
public:
    void OnCreate() override;

    SpriteSheetRenderer& Renderer() const { return *_renderer; }

private:
    SpriteSheetRenderer* _renderer = nullptr;
};

}  // namespace shark
