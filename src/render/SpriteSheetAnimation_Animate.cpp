#include "render/SpriteSheetAnimation_Animate.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "render/SpriteSheetRenderer.h"
#include "schools/SpriteSheetAnimationFinished.h"

namespace shark {

bool SpriteSheetAnimation_Animate::AnimateJob::Step(SpriteSheetAnimation_Data& animation, Sprite_Data& sprite,
                                                    const DynamicBuffer<UvBuffer>& uvBuffer) const {
    if (animation.frameCount < 1) return false;
    animation.frameTimer += DeltaTime;

    if (sprite.scaleAnim > 0.0f) {
        const float s =
            sprite.scaleBase + sprite.scaleAnim * std::sin(animation.frameTimer * sprite.scaleSpeed);
        sprite.scale = glm::vec3(s);
        return false;
    }

    if (animation.frameTimer < animation.frameTimerMax) return false;
    animation.frameTimer -= animation.frameTimerMax;

    bool finished = false;
    const int next = animation.currentFrame + 1;
    if (animation.repetition == RepetitionType::Loop || next < animation.frameCount) {
        // A negative start frame would stay negative under %, so fold it into range.
        int frame = next % animation.frameCount;
        if (frame < 0) frame += animation.frameCount;
        animation.currentFrame = frame;
    } else {
        finished = true;
    }

    // Frame tables shorter than the animation (or a Once animation started past its end) keep the
    // rectangle they show rather than reading past the table.
    if (animation.currentFrame >= 0 && animation.currentFrame < uvBuffer.Length()) {
        sprite.uv = uvBuffer[animation.currentFrame].Uv;
    }
    return finished;
}

EntityCommandBufferSystem* SpriteSheetAnimation_Animate::FindBuffer() const {
    SystemGroup* group = Group();
    if (!group) return nullptr;
    return group->Root().GetSystem<EndSimulationEntityCommandBufferSystem>();
}

void SpriteSheetAnimation_Animate::OnCreate() {
    _buffer = FindBuffer();
    _query = GetWorld()
                 .Query()
                 .Write<SpriteSheetAnimation_Data>()
                 .Write<Sprite_Data>()
                 .Read<UvBuffer>()
                 .Without<SpriteSheetAnimationFinished>()
                 .Build();
}

void SpriteSheetAnimation_Animate::OnUpdate() {
    // The end-of-simulation system may have been added after this one.
    if (!_buffer) _buffer = FindBuffer();
    EntityCommandBuffer& buffer = _buffer ? _buffer->CommandBuffer() : _ownBuffer;
    EntityCommandBuffer::ParallelWriter writer = buffer.AsParallelWriter();

    AnimateJob job;
    job.DeltaTime = Time::DeltaTime() * SpriteSheetRenderer::TimeScale;
    job.CommandBuffer = &writer;

    _query.ParallelFor<SpriteSheetAnimation_Data, Sprite_Data, const UvBuffer>(
        BatchSize, [&job](int index, Entity entity, SpriteSheetAnimation_Data& animation, Sprite_Data& sprite,
                          const DynamicBuffer<UvBuffer>& uvBuffer) {
            if (job.Step(animation, sprite, uvBuffer)) {
                job.CommandBuffer->AddTag<SpriteSheetAnimationFinished>(index, entity);
            }
        });

    if (!_buffer) _ownBuffer.Playback(GetWorld());
}

void SpriteSheetAnimation_Animate::OnDestroy() {
    _ownBuffer.Clear();
    _buffer = nullptr;
}

}  // namespace shark
