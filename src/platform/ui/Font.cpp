/*
 * Turns TrueType bytes into text metrics and glyph bitmaps, and keeps the loaded fonts by name.
 * Font::FromData parses the bytes once; the metric methods then scale the font's own design units
 * to the requested size, while GetGlyph asks the atlas first and rasterises only on a miss. Fonts
 * owns the fonts in one shared map, so a pointer from Get holds until Reset.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <map>

#include <stb/stb_truetype.h>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Statics.h"

namespace shark {

// Defined here so that Font.h need not include stb_truetype.
struct Font::Info {
    stbtt_fontinfo Value;
};

std::unique_ptr<Font> Font::FromData(std::vector<unsigned char> ttf) {
    if (ttf.empty()) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0) return nullptr;
    std::unique_ptr<Font> font(new Font());
    // The stb font info keeps a pointer into these bytes, so they move into the font before it is
    // initialised and must not be changed or reallocated while the font lives.
    font->_data = std::move(ttf);
    font->_info = std::make_unique<Info>();
    if (!stbtt_InitFont(&font->_info->Value, font->_data.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(&font->_info->Value, &font->_ascent, &font->_descent, &font->_lineGap);
    return font;
}

// Must stay in this file: destroying the unique_ptr needs the complete Info type.
Font::~Font() = default;

float Font::Scale(float size) const {
    // In a font with 2048 units per em, size 32 gives a scale of 1/64, so an advance of 1024 units
    // becomes 16.
    return stbtt_ScaleForMappingEmToPixels(&_info->Value, size);
}

float Font::Advance(std::uint32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_info->Value, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(size);
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, float size) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&_info->Value, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           Scale(size);
}

float Font::Ascent(float size) const {
    return static_cast<float>(_ascent) * Scale(size);
}
float Font::Descent(float size) const {
    // The font's descent is normally negative, below the baseline; the sign is flipped to return a
    // distance.
    return static_cast<float>(-_descent) * Scale(size);
}
float Font::LineGap(float size) const {
    return static_cast<float>(_lineGap) * Scale(size);
}

const GlyphAtlas::Glyph* Font::GetGlyph(std::uint32_t codepoint, int pixelSize) {
    if (const GlyphAtlas::Glyph* g = _atlas.Find(codepoint, pixelSize)) return g;
    const float scale = Scale(static_cast<float>(pixelSize));
    GlyphAtlas::Glyph g;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline with y down, so y0 is negative for a glyph
    // that rises above the baseline.
    stbtt_GetCodepointBitmapBox(&_info->Value, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    g.W = x1 - x0;
    g.H = y1 - y0;
    g.OffsetX = x0;
    g.OffsetY = y0;
    std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(std::max(g.W, 0) * std::max(g.H, 0)));
    if (g.W > 0 && g.H > 0) {
        stbtt_MakeCodepointBitmap(&_info->Value, bitmap.data(), g.W, g.H, g.W, scale, scale,
                                  static_cast<int>(codepoint));
    } else {
        // Blanks such as the space are stored too, with a zero size, so the next request finds
        // them in the atlas.
        g.W = g.H = 0;
    }
    return _atlas.Add(codepoint, pixelSize, g, bitmap.data());
}

namespace {
// A function-local static is built on first use, whatever the order of static initialisation. The
// transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}
const Statics::Registrar registrar("Fonts", &Fonts::Reset);
}  // namespace

Font* Fonts::Get(std::string_view name) {
    auto& fonts = Loaded();
    if (auto it = fonts.find(name); it != fonts.end()) return it->second.get();
    std::unique_ptr<Font> font;
    const std::string path = "Fonts/" + std::string(name);
    if (const auto file = Resources::Find(path, {".ttf"})) {
        if (const auto text = ReadFile(*file)) font = Font::FromData({text->begin(), text->end()});
        if (!font) Log::Error("[ui] font unreadable: " + path);
    } else {
        Log::Error("[ui] font not found: " + path);
    }
    // A missing font is remembered as missing, so the error shows once and not every frame.
    return (fonts[std::string(name)] = std::move(font)).get();
}

void Fonts::Reset() {
    // Destroys the fonts with their atlases, so earlier Font and Glyph pointers dangle. Names
    // remembered as missing are forgotten as well and will be tried again.
    Loaded().clear();
}

}  // namespace shark
