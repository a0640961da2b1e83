/*
 * Builds an image's quads in local space, moves their corners through the object's world matrix
 * and hands them to the renderer with the sprite name. Draw builds a plain image's single quad
 * itself, while a filled one goes through LocalQuads, so a change to the plain quad belongs in
 * both places.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

namespace shark {

void Image::Describe(ComponentFields<Image>& f) {
    DescribeGraphic(f);
    f.Add("Sprite", &Image::Sprite)
        .Add("Type", &Image::Type)
        .Add("FillMethod", &Image::Method)
        .Add("FillOrigin", &Image::FillOrigin)
        .Add("FillAmount", &Image::FillAmount)
        .Add("FillClockwise", &Image::FillClockwise);
}
SHARK_REGISTER_COMPONENT(Image, "Image")

std::vector<UiQuad> Image::LocalQuads(float groupAlpha) const {
    const RectTransform* r = Rect();
    if (!r) return {};
    const UiRect rect = r->Rect();
    const glm::vec4 color = DrawColor(groupAlpha);
    if (Type == ImageType::Filled)
        return FillQuads(rect, Method, FillOrigin, FillAmount, FillClockwise, color);
    return {RectQuad(rect, color)};
}

void Image::Draw(IUiRenderer& renderer, const UiDrawState& state, float groupAlpha) {
    if (Type != ImageType::Filled) {
        // One quad, kept off the heap: most images of every frame are plain ones.
        const RectTransform* r = Rect();
        if (!r) return;
        UiQuad quad = RectQuad(r->Rect(), DrawColor(groupAlpha));
        const glm::mat4 m = GetTransform().LocalToWorldMatrix();
        // With w = 1 the matrix's translation applies too, and the canvas root's scale and
        // centring bring the corners to screen pixels.
        for (glm::vec2& p : quad.Pos) p = glm::vec2(m * glm::vec4(p, 0.0f, 1.0f));
        // The span points at a local quad, so it is valid only during this call.
        renderer.DrawQuads(Sprite, std::span<const UiQuad>(&quad, 1), state);
        return;
    }
    std::vector<UiQuad> quads = LocalQuads(groupAlpha);
    if (quads.empty()) return;
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    for (UiQuad& q : quads)
        for (glm::vec2& p : q.Pos) p = glm::vec2(m * glm::vec4(p, 0.0f, 1.0f));
    renderer.DrawQuads(Sprite, quads, state);
}

}  // namespace shark
