#pragma once
// GlyphAtlas: one alpha-only texture that collects rasterised glyphs of one font, at every pixel size
// a label asks for, packed in shelves. It grows (doubling its height) when full, up to MaxHeight; past
// that new glyphs are refused once with a log line and drawn as nothing.
//
// Version() changes whenever the pixels do, so a renderer uploads the texture only then.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace shark {

class GlyphAtlas {
public:
    static constexpr int Width = 1024;
    static constexpr int InitialHeight = 512;
    static constexpr int MaxHeight = 4096;

    struct Glyph {
        int W = 0, H = 0;              // bitmap size in pixels (0 for blanks)
        int OffsetX = 0, OffsetY = 0;  // bitmap's top-left relative to the pen, y down
        int X = 0, Y = 0;              // place in the atlas
    };

    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    std::uint64_t Version() const { return _version; }
    // Texture coordinates of a glyph: (u0, v0, u1, v1), v down from the atlas's first row.
    glm::vec4 Uv(const Glyph& g) const;

    const Glyph* Find(std::uint32_t codepoint, int pixelSize) const;
    // Reserves room for a w × h bitmap and copies it in; null when the atlas is full.
    const Glyph* Add(std::uint32_t codepoint, int pixelSize, Glyph metrics, const std::uint8_t* bitmap);
    std::size_t Count() const { return _glyphs.size(); }

private:
    bool Reserve(int w, int h, int& x, int& y);

    std::vector<std::uint8_t> _pixels =
        std::vector<std::uint8_t>(static_cast<std::size_t>(Width) * InitialHeight, 0);
    int _height = InitialHeight;
    int _shelfX = 0, _shelfY = 0, _shelfH = 0;
    std::uint64_t _version = 1;
    bool _fullLogged = false;
    std::map<std::pair<std::uint32_t, int>, Glyph> _glyphs;
};

}  // namespace shark
