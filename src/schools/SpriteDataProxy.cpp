/*
 * Copies the authored sprite fields onto an entity as two components, the full Sprite_Data and the
 * SpriteDraw derived from it. The second is computed once, when the components are added, so later
 * edits of the proxy's fields reach neither.
 */
#include "schools/SpriteDataProxy.h"

#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "render/SpriteDraw.h"
#include "render/Sprite_Data.h"

namespace shark {

void SpriteDataProxy::AddTo(World& world, Entity entity) const {
    // The values are matched by position, so their order must follow the members of Sprite_Data;
    // swapping two floats would still compile.
    const Sprite_Data sprite{uv,    offsetX, offsetY,   offsetZ,   material,
                             color, scale,   scaleAnim, scaleBase, scaleSpeed};
    world.AddComponent(entity, sprite);
    // What the renderer reads of it.
    world.AddComponent(entity, SpriteDraw::Of(sprite));
}

void SpriteDataProxy::RemoveFrom(World& world, Entity entity) const {
    world.RemoveComponent<Sprite_Data>(entity);
    world.RemoveComponent<SpriteDraw>(entity);
}

void SpriteDataProxy::Describe(ComponentFields<SpriteDataProxy>& f) {
    // The strings are the names the fields are registered under, so renaming a member need not
    // change its string.
    f.Add("uv", &SpriteDataProxy::uv)
        .Add("offsetX", &SpriteDataProxy::offsetX)
        .Add("offsetY", &SpriteDataProxy::offsetY)
        .Add("offsetZ", &SpriteDataProxy::offsetZ)
        .Add("material", &SpriteDataProxy::material)
        .Add("color", &SpriteDataProxy::color)
        .Add("scale", &SpriteDataProxy::scale)
        .Add("scaleAnim", &SpriteDataProxy::scaleAnim)
        .Add("scaleBase", &SpriteDataProxy::scaleBase)
        .Add("scaleSpeed", &SpriteDataProxy::scaleSpeed);
}

SHARK_REGISTER_COMPONENT(SpriteDataProxy, "SpriteDataProxy")

}  // namespace shark
