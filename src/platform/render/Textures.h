#pragma once
// Textures by resource path ("Atlas/Units" reads resources/Atlas/Units.png) and textures made in code
// (glyph atlases, generated patterns). The pixels stay in memory and reach a back-end on first use, so
// sprites can name their textures in headless runs and tests, and a new back-end (a recreated window)
// gets every texture again.
//
// A texture that cannot be loaded is logged once per path and draws magenta, so it is seen at once.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/RenderBackend.h"

namespace shark {

// Index of a texture in this cache; 0 is "none".
using TextureId = std::uint32_t;

class Textures {
public:
    // The texture of a resource path, loaded on first call; the magenta texture when it is missing.
    static TextureId Load(std::string_view path);
    // A texture from pixels (rows bottom to top); the name is for logs.
    static TextureId Create(std::string name, RgbaImage image);
    // New pixels for a texture; uploaded again before its next draw. False for an unknown id.
    static bool Update(TextureId id, RgbaImage image);

    // 1 × 1 white (untextured quads) and 1 × 1 magenta (missing textures).
    static TextureId White();
    static TextureId Missing();

    // Size in pixels; (0, 0) for an unknown id.
    static glm::ivec2 Size(TextureId id);
    static bool IsMissing(TextureId id);

    // The back-end's handle for the texture, uploading it first when the back-end has not got its
    // current pixels; an unknown id gives the magenta texture.
    static TextureHandle Resolve(TextureId id, IRenderBackend& backend);
    // Forgets every upload (the back-end is going away): the next Resolve uploads again.
    static void ForgetBackend(IRenderBackend& backend);

    static void Reset();
};

}  // namespace shark
