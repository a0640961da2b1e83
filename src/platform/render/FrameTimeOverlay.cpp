/*
 * Keeps the latest frame times in a ring buffer that Record overwrites oldest first, and Draw
 * replays them in time order as sprites, so the graph scrolls left once the ring is full.
 */
#include "platform/render/FrameTimeOverlay.h"

#include <algorithm>

namespace shark {

namespace {
constexpr float BarWidth = 2.0f;
constexpr float PixelsPerMs = 1.0f;
constexpr float MaxMs = 100.0f;  // a stall should not cover the screen
constexpr glm::vec3 Origin{8.0f, 8.0f, 0.0f};
constexpr int OverlayOrder = 1000000;  // above whatever else the overlay draws
}  // namespace

void FrameTimeOverlay::Record(float seconds) {
    _times[_next] = seconds;
    _next = (_next + 1) % Frames;
    _count = std::min(_count + 1, Frames);
}

void FrameTimeOverlay::Draw(SpriteBatch& overlay) const {
    // Until the ring fills, the index below is simply i. Once it is full with _next at 5, i = 0
    // reads slot 5, the oldest; adding Frames keeps the left side of % from going negative.
    for (int i = 0; i < _count; ++i) {
        // Oldest first, so the newest bar is on the right.
        const float ms = _times[(_next - _count + i + Frames) % Frames] * 1000.0f;
        Sprite bar;
        bar.Pivot = {0.0f, 0.0f};
        bar.Position = Origin + glm::vec3(static_cast<float>(i) * BarWidth, 0.0f, 0.0f);
        // The half pixel taken off the width separates neighbouring bars.
        bar.Size = {BarWidth - 0.5f, std::clamp(ms, 0.5f, MaxMs) * PixelsPerMs};
        bar.Color = ms <= 1000.0f / 59.0f   ? glm::vec4(0.2f, 0.9f, 0.3f, 0.85f)
                    : ms <= 1000.0f / 29.0f ? glm::vec4(1.0f, 0.85f, 0.1f, 0.85f)
                                            : glm::vec4(1.0f, 0.2f, 0.2f, 0.85f);
        bar.SortingOrder = OverlayOrder;
        overlay.Draw(bar);
    }
    Sprite line;
    line.Pivot = {0.0f, 0.0f};
    line.Position = Origin + glm::vec3(0.0f, 1000.0f / 60.0f * PixelsPerMs, 0.0f);
    line.Size = {Frames * BarWidth, 1.0f};
    line.Color = glm::vec4(1.0f, 1.0f, 1.0f, 0.6f);
    line.SortingOrder = OverlayOrder + 1;
    overlay.Draw(line);
}

}  // namespace shark
