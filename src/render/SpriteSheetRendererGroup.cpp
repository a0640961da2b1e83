/*
 * Builds the sprite group and keeps the renderer's address, so Renderer() may be called only after
 * OnCreate has run.
 */
#include "render/SpriteSheetRendererGroup.h"

#include "render/LifetimeAlphaSystem.h"
#include "render/SpriteSheetAnimation_Animate.h"
#include "render/SpriteSheetRenderer.h"

namespace shark {

void SpriteSheetRendererGroup::OnCreate() {
    AddSystem<SpriteSheetAnimation_Animate>();
    AddSystem<LifetimeAlphaSystem>();
    _renderer = &AddSystem<SpriteSheetRenderer>();
}

}  // namespace shark
