/*
 * Packs glyph bitmaps into one texture, left to right on shelves stacked downwards. Add has
 * Reserve pick a place, copies the rows there and records the glyph under its codepoint and pixel
 * size for Find.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

namespace shark {

namespace {
constexpr int Padding = 1;  // keeps bilinear filtering from bleeding a neighbour in
}

glm::vec4 GlyphAtlas::Uv(const Glyph& g) const {
    // Coordinates depend on the current height, so growth makes earlier results stale: a glyph at
    // Y 256 has v 0.5 at height 512 but 0.25 at 1024.
    const float w = static_cast<float>(Width), h = static_cast<float>(_height);
    return {g.X / w, g.Y / h, (g.X + g.W) / w, (g.Y + g.H) / h};
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(std::uint32_t codepoint, int pixelSize) const {
    const auto it = _glyphs.find({codepoint, pixelSize});
    return it == _glyphs.end() ? nullptr : &it->second;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + Padding > Width) return false;
    // With the shelf filled to 1000, a glyph 30 wide would need 1031 of 1024 pixels, so a new
    // shelf starts below the tallest glyph of this one.
    if (_shelfX + w + Padding > Width) {
        _shelfY += _shelfH;
        _shelfX = 0;
        _shelfH = 0;
    }
    while (_shelfY + h + Padding > _height) {
        if (_height * 2 > MaxHeight) return false;
        _height *= 2;
        // The width is fixed, so resizing only appends empty rows and placed glyphs keep their X
        // and Y.
        _pixels.resize(static_cast<std::size_t>(Width) * _height, 0);
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + Padding;
    _shelfH = std::max(_shelfH, h + Padding);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Add(std::uint32_t codepoint, int pixelSize, Glyph g,
                                         const std::uint8_t* bitmap) {
    if (g.W > 0 && g.H > 0) {
        if (!Reserve(g.W, g.H, g.X, g.Y)) {
            if (!_fullLogged) Log::Warning("[ui] glyph atlas full; further glyphs are not drawn");
            _fullLogged = true;
            return nullptr;
        }
        for (int row = 0; row < g.H; ++row)
            std::memcpy(&_pixels[static_cast<std::size_t>(g.Y + row) * Width + g.X],
                        bitmap + static_cast<std::size_t>(row) * g.W, static_cast<std::size_t>(g.W));
        ++_version;
    }
    // Map nodes do not move, so the returned pointer survives later additions.
    return &(_glyphs[{codepoint, pixelSize}] = g);
}

}  // namespace shark
