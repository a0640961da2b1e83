#pragma once
// Frame animation of every sprite: advances SpriteSheetAnimation_Data and writes the frame shown into
// Sprite_Data.uv (and the renderer's SpriteDraw, where the entity has one) from the entity's own UvBuffer or,
// for the fish, from the frame table of its look (SpriteFrames, one table shared by every fish of a look), so
// the job never touches the atlas. Sprites with size pulsing (puffers) pulse their scale instead and never
// change frames.
//
// At most one frame step per update: a slow frame slows the animation down instead of skipping frames,
// which keeps fish tails readable when the frame rate drops. A Once animation that reaches its last frame
// gets SpriteSheetAnimationFinished through the end-of-simulation command buffer and is skipped from then
// on. The frame time is scaled by SpriteSheetRenderer::TimeScale (the boosters slow every fish down).

#include <span>

#include "platform/ecs/EntityCommandBuffer.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "render/SpriteDraw.h"
#include "render/SpriteSheetAnimation_Data.h"
#include "render/Sprite_Data.h"
#include "render/UvBuffer.h"

namespace shark {

class SpriteSheetAnimation_Animate : public SystemBase {
public:
    static constexpr int BatchSize = 1024;

    // One entity's step; DeltaTime is already scaled. Public so the step can be exercised without a world.
    struct AnimateJob {
        float DeltaTime = 0.0f;
        EntityCommandBuffer::ParallelWriter* CommandBuffer = nullptr;

        // True when the Once animation has just ended and the finished tag must be recorded. frames is
        // the entity's frame table (empty for an entity without one); draw is the entity's SpriteDraw,
        // null when it has none.
        bool Step(SpriteSheetAnimation_Data& animation, Sprite_Data& sprite, SpriteDraw* draw,
                  std::span<const UvBuffer> frames) const;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    EntityCommandBufferSystem* FindBuffer() const;

    // The end-of-simulation buffer of the root group. A world run without one (tools, tests of this
    // system alone) gets _ownBuffer, played back at the end of each update instead.
    EntityCommandBufferSystem* _buffer = nullptr;
    EntityCommandBuffer _ownBuffer;
    EntityQuery _query;
};

}  // namespace shark
