#pragma once
// Font: a TrueType font read with stb_truetype, giving layout metrics (in units of the font size, so
// layout is the same at every window size) and glyphs rasterised on demand into its GlyphAtlas at
// the pixel sizes labels are drawn at. Sizes are em sizes: a size of 32 is a 32-unit em square.
//
// Fonts are loaded by name from resources/Fonts/<name>.ttf and kept for the whole run (Fonts::Get).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"

namespace shark {

class Font : public ITextMetrics {
public:
    // Null when the data is no TrueType font.
    static std::unique_ptr<Font> FromData(std::vector<unsigned char> ttf);
    ~Font() override;

    float Advance(std::uint32_t codepoint, float size) const override;
    float Kerning(std::uint32_t left, std::uint32_t right, float size) const override;
    float Ascent(float size) const override;
    float Descent(float size) const override;
    float LineGap(float size) const override;

    // The glyph at a pixel size, rasterised on first use; null when the atlas is full.
    const GlyphAtlas::Glyph* GetGlyph(std::uint32_t codepoint, int pixelSize);
    const GlyphAtlas& Atlas() const { return _atlas; }

private:
    Font() = default;
    float Scale(float size) const;

    struct Info;
    std::vector<unsigned char> _data;
    std::unique_ptr<Info> _info;
    int _ascent = 0, _descent = 0, _lineGap = 0;
    GlyphAtlas _atlas;
};

class Fonts {
public:
    static constexpr std::string_view Default = "DejaVuSans";
    // The font resources/Fonts/<name>.ttf; null (logged once per name) when it is missing or broken.
    static Font* Get(std::string_view name);
    static void Reset();
};

}  // namespace shark
