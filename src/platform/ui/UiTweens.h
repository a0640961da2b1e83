#pragma once
// Tweens of UI elements through the tween service. Each one's target key is the animated component
// (Tweens::Kill(&rect) ends that element's layout tweens, Tweens::Kill(&image) its colour and fill
// tweens); scale tweens are transform tweens keyed by the game object, as TweenTransform's are. All
// of them end silently once their element is destroyed.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/Tween.h"

namespace shark {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    static Tween AnchorPos(RectTransform& rect, glm::vec2 end, float duration);
    static Tween AnchorPosX(RectTransform& rect, float end, float duration);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration);
    static Tween AnchorMin(RectTransform& rect, glm::vec2 end, float duration);
    static Tween AnchorMax(RectTransform& rect, glm::vec2 end, float duration);
    // Both anchors to one point.
    static Tween Anchors(RectTransform& rect, glm::vec2 end, float duration);
    static Tween SizeDelta(RectTransform& rect, glm::vec2 end, float duration);
    static Tween Scale(RectTransform& rect, float end, float duration);

    // Alpha of a group, or of a graphic's colour.
    static Tween Fade(CanvasGroup& group, float end, float duration);
    static Tween Fade(Graphic& graphic, float end, float duration);
    static Tween Color(Graphic& graphic, glm::vec4 end, float duration);
    static Tween Fill(Image& image, float end, float duration);

    // Shakes the anchored position (x, y of the strength; z is ignored) and returns to it; see
    // Tweens::Shake.
    static Tween ShakeAnchorPos(RectTransform& rect, float duration, glm::vec3 strength, int vibrato = 10,
                                float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // Moves the anchored position to `end` in `jumps` hops of `power` units up.
    static Tween JumpAnchorPos(RectTransform& rect, glm::vec2 end, float power, int jumps, float duration);
};

}  // namespace shark
