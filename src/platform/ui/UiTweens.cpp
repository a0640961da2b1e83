/*
 * Builds tweens by handing the tween service a getter and a setter for a property of a UI
 * component. Plain values go through TweenProperty; the shake and the jump work on a vec3 position
 * and share the adapter OnAnchoredPosition, and Scale passes to TweenTransform. The setters write
 * the fields directly, so two tweens of the same field running together overwrite each other.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace shark {

Tween UiTweens::AnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
    return TweenProperty<glm::vec2>(
        rect, [](RectTransform& r) { return r.AnchoredPosition; },
        [](RectTransform& r, glm::vec2 v) { r.AnchoredPosition = v; }, end, duration);
}

// Reads and writes x alone, so it can run beside AnchorPosY, while AnchorPos writes both axes.
Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float duration) {
    return TweenProperty<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition.x; },
        [](RectTransform& r, float v) { r.AnchoredPosition.x = v; }, end, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    return TweenProperty<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition.y; },
        [](RectTransform& r, float v) { r.AnchoredPosition.y = v; }, end, duration);
}

Tween UiTweens::AnchorMin(RectTransform& rect, glm::vec2 end, float duration) {
    return TweenProperty<glm::vec2>(
        rect, [](RectTransform& r) { return r.AnchorMin; },
        [](RectTransform& r, glm::vec2 v) { r.AnchorMin = v; }, end, duration);
}

Tween UiTweens::AnchorMax(RectTransform& rect, glm::vec2 end, float duration) {
    return TweenProperty<glm::vec2>(
        rect, [](RectTransform& r) { return r.AnchorMax; },
        [](RectTransform& r, glm::vec2 v) { r.AnchorMax = v; }, end, duration);
}

Tween UiTweens::Anchors(RectTransform& rect, glm::vec2 end, float duration) {
    // One tween of both, so they move together and one kill stops both. Progress 0 … 1 blends from
    // the anchors read when it starts.
    auto from = std::make_shared<glm::vec4>(0.0f);
    // Tweens a progress number, not the anchors; both lambdas share the start values through the
    // pointer, which keeps them alive after this function returns.
    return TweenProperty<float>(
        rect,
        [from](RectTransform& r) {
            *from = glm::vec4(r.AnchorMin, r.AnchorMax);
            // The getter's real work is saving the start anchors: x, y the minimum, z, w the
            // maximum.
            return 0.0f;
        },
        [from, end](RectTransform& r, float p) {
            // With x anchors 0.2 and 1.0 and end 0.6, progress 0.5 gives 0.4 and 0.8; at 1 both
            // are 0.6.
            r.AnchorMin = glm::vec2(*from) + (end - glm::vec2(*from)) * p;
            r.AnchorMax = glm::vec2(from->z, from->w) + (end - glm::vec2(from->z, from->w)) * p;
        },
        1.0f, duration);
}

Tween UiTweens::SizeDelta(RectTransform& rect, glm::vec2 end, float duration) {
    return TweenProperty<glm::vec2>(
        rect, [](RectTransform& r) { return r.SizeDelta; },
        [](RectTransform& r, glm::vec2 v) { r.SizeDelta = v; }, end, duration);
}

Tween UiTweens::Scale(RectTransform& rect, float end, float duration) {
    return TweenTransform::Scale(rect.GetTransform(), glm::vec3(end), duration);
}

Tween UiTweens::Fade(CanvasGroup& group, float end, float duration) {
    return TweenProperty<float>(
        group, [](CanvasGroup& g) { return g.Alpha; }, [](CanvasGroup& g, float a) { g.Alpha = a; }, end,
        duration);
}

// Only alpha is written, so the other colour channels may be changed meanwhile.
Tween UiTweens::Fade(Graphic& graphic, float end, float duration) {
    return TweenProperty<float>(
        graphic, [](Graphic& g) { return g.Color.a; }, [](Graphic& g, float a) { g.Color.a = a; }, end,
        duration);
}

// Alpha is included, so this competes with Fade on the same graphic.
Tween UiTweens::Color(Graphic& graphic, glm::vec4 end, float duration) {
    return TweenProperty<glm::vec4>(
        graphic, [](Graphic& g) { return g.Color; }, [](Graphic& g, glm::vec4 c) { g.Color = c; }, end,
        duration);
}

Tween UiTweens::Fill(Image& image, float end, float duration) {
    return TweenProperty<float>(
        image, [](Image& i) { return i.FillAmount; }, [](Image& i, float f) { i.FillAmount = f; }, end,
        duration);
}

namespace {
// Presents the 2D anchored position as the vec3 getter and setter that make expects; z reads as 0
// and is dropped on writing. The lambdas hold a Ref, so a destroyed rect reads as zero and ignores
// writes.
template <typename Make>
Tween OnAnchoredPosition(RectTransform& rect, Make make) {
    Ref<RectTransform> ref(rect);
    Tween t = make(
        [ref]() -> glm::vec3 {
            const RectTransform* r = ref.Get();
            return r ? glm::vec3(r->AnchoredPosition, 0.0f) : glm::vec3(0.0f);
        },
        [ref](glm::vec3 v) {
            if (RectTransform* r = ref.Get()) r->AnchoredPosition = glm::vec2(v);
        });
    // The link tells the tween whether the rect still exists.
    return t.SetTarget(&rect).SetLink([ref] { return static_cast<bool>(ref); });
}
}  // namespace

Tween UiTweens::ShakeAnchorPos(RectTransform& rect, float duration, glm::vec3 strength, int vibrato,
                               float randomness, bool snapping, bool fadeOut) {
    strength.z = 0.0f;
    // Capturing by reference works because make runs inside OnAnchoredPosition, while the
    // arguments are still in scope.
    return OnAnchoredPosition(rect, [&](auto get, auto set) {
        return Tweens::Shake(get, set, duration, strength, vibrato, randomness, snapping, fadeOut);
    });
}

Tween UiTweens::JumpAnchorPos(RectTransform& rect, glm::vec2 end, float power, int jumps, float duration) {
    return OnAnchoredPosition(rect, [&](auto get, auto set) {
        return Tweens::Jump(get, set, glm::vec3(end, 0.0f), power, jumps, duration);
    });
}

}  // namespace shark
