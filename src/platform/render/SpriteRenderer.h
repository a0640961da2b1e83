#pragma once
// A sprite on a scene object: a textured quad in the object's local X–Y plane, centred on it and
// following its full transform (an object turned 90° about X lies flat on the sea, its top towards +Z).
// Enabled renderers put themselves on a list, so drawing reads that list instead of walking the scene.
//
// Fields in scene files: "Sprite" (texture resource path, "" for plain colour), "UvRect" (w, h, x, y in
// the texture), "Color", "SortingOrder", "Size" (world units before the object's scale), "TintFrom"
// (another renderer whose colour multiplies this one's: the jaw and tail of a model take the tint that
// the game puts on the body).

#include <string>
#include <vector>

#include "platform/render/SpriteBatch.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace shark {

class SpriteRenderer : public Component {
public:
    std::string Sprite;
    glm::vec4 UvRect{1.0f, 1.0f, 0.0f, 0.0f};
    glm::vec4 Color{1.0f};
    int SortingOrder = 0;
    glm::vec2 Size{1.0f};
    Ref<SpriteRenderer> TintFrom;

    // The colour drawn: Color, times TintFrom's colour while that renderer exists.
    glm::vec4 DrawnColor() const;

    static void Describe(ComponentFields<SpriteRenderer>& f);

    ~SpriteRenderer() override;

    // Adds the quad of every enabled renderer on an active object, in the order they were enabled.
    static void SubmitAll(SpriteBatch& batch);
    static std::size_t EnabledCount();
    static void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Submit(SpriteBatch& batch);

    std::string _loadedPath;
    TextureId _texture = 0;
};

}  // namespace shark
