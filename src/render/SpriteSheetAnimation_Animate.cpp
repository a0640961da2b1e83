#include "render/SpriteSheetAnimation_Animate.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "render/SpriteFrameTables.h"
#include "render/SpriteFrames.h"
#include "render/SpriteSheetAnimationFinished.h"
#include "render/SpriteSheetRenderer.h"

namespace shark {

bool SpriteSheetAnimation_Animate::AnimateJob::Step(SpriteSheetAnimation_Data& animation, Sprite_Data& sprite,
                                                    SpriteDraw* draw,
                                                    std::span<const UvBuffer> frames) const {
    if (animation.frameCount < 1) return false;
    animation.frameTimer += DeltaTime;

    if (sprite.scaleAnim > 0.0f) {
        const float s =
            sprite.scaleBase + sprite.scaleAnim * std::sin(animation.frameTimer * sprite.scaleSpeed);
        sprite.scale = glm::vec3(s);
        if (draw) draw->SetScale(sprite.scale);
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
    if (animation.currentFrame >= 0 && static_cast<std::size_t>(animation.currentFrame) < frames.size()) {
        sprite.uv = frames[static_cast<std::size_t>(animation.currentFrame)].Uv;
        if (draw) draw->SetUv(sprite.uv);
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

    // The frame table is read per chunk rather than required, so an entity without one still keeps
    // time and pulses; it just has no frames to show. An entity's own UvBuffer wins over a shared table.
    _query.ParallelForChunks(BatchSize, [&job](const ChunkView& chunk) {
        const auto animations = chunk.Write<SpriteSheetAnimation_Data>();
        const auto sprites = chunk.Write<Sprite_Data>();
        const auto draws = chunk.Write<SpriteDraw>();
        const auto tables = chunk.Read<UvBuffer>();
        const auto shared = chunk.Read<SpriteFrames>();
        const auto entities = chunk.Entities();
        for (std::size_t i = 0; i < animations.size(); ++i) {
            const std::span<const UvBuffer> frames = !tables.empty() ? tables[i].AsSpan()
                                                     : !shared.empty()
                                                         ? SpriteFrameTables::Frames(shared[i].Table)
                                                         : std::span<const UvBuffer>();
            if (job.Step(animations[i], sprites[i], draws.empty() ? nullptr : &draws[i], frames)) {
                job.CommandBuffer->AddTag<SpriteSheetAnimationFinished>(
                    chunk.FirstIndex() + static_cast<int>(i), entities[i]);
            }
        }
    });

    if (!_buffer) _ownBuffer.Playback(GetWorld());
}

void SpriteSheetAnimation_Animate::OnDestroy() {
    _ownBuffer.Clear();
    _buffer = nullptr;
}

}  // namespace shark
