/*
 * Keeps a list of enabled renderers and turns them into quads of a sprite batch on request.
 * Enabling adds a renderer; disabling or destroying it takes it off, so the raw pointers do not
 * outlive their objects. Textures are loaded at the first submit, not on enabling.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/Statics.h"
#include "platform/scene/GameObject.h"

namespace shark {

namespace {
std::vector<SpriteRenderer*>& Listed() {
    static std::vector<SpriteRenderer*> list;
    return list;
}

Statics::Registrar reg("SpriteRenderer", &SpriteRenderer::Reset);

void Unlist(SpriteRenderer* r) {
    std::erase(Listed(), r);
}
}  // namespace

SHARK_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer")

void SpriteRenderer::Describe(ComponentFields<SpriteRenderer>& f) {
    f.Add("Sprite", &SpriteRenderer::Sprite)
        .Add("UvRect", &SpriteRenderer::UvRect)
        .Add("Color", &SpriteRenderer::Color)
        .Add("SortingOrder", &SpriteRenderer::SortingOrder)
        .Add("Size", &SpriteRenderer::Size)
        .Add("TintFrom", &SpriteRenderer::TintFrom);
}

SpriteRenderer::~SpriteRenderer() {
    Unlist(this);
}

void SpriteRenderer::OnEnable() {
    // A second entry would queue the same quad twice.
    if (std::find(Listed().begin(), Listed().end(), this) == Listed().end()) Listed().push_back(this);
}

void SpriteRenderer::OnDisable() {
    Unlist(this);
}

void SpriteRenderer::SubmitAll(SpriteBatch& batch) {
    for (SpriteRenderer* r : Listed())
        if (r->IsActiveAndEnabled()) r->Submit(batch);
}

std::size_t SpriteRenderer::EnabledCount() {
    return Listed().size();
}

void SpriteRenderer::Reset() {
    Listed().clear();
}

glm::vec4 SpriteRenderer::DrawnColor() const {
    const SpriteRenderer* source = TintFrom.Get();
    // Reads the source's own Color, not its DrawnColor, so tints do not chain and two renderers
    // naming each other cannot recurse.
    return source && source != this ? Color * source->Color : Color;
}

void SpriteRenderer::Submit(SpriteBatch& batch) {
    // Loads again when the path changes, and also retries on each submit while a non-empty path
    // has no texture.
    if (Sprite != _loadedPath || (!_texture && !Sprite.empty())) {
        _loadedPath = Sprite;
        _texture = Sprite.empty() ? 0 : Textures::Load(Sprite);
    }
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    const glm::vec2 h = Size * 0.5f;
    // The fourth component 1 lets the matrix's translation apply.
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    batch.DrawQuad(_texture, {at(-h.x, -h.y), at(h.x, -h.y), at(h.x, h.y), at(-h.x, h.y)}, UvRect, DrawnColor(),
                   SortingOrder);
}

}  // namespace shark
