#pragma once
// Placing the glyphs of rich-text runs inside a rectangle: explicit line breaks ('\n'), word wrap at
// the rectangle's width (a word wider than the whole line is broken between letters), line heights
// from the largest size on each line, and the nine alignments.
//
// The metrics come through ITextMetrics, in canvas units for a given font size, so layout does not
// depend on the pixel size the glyphs are rasterised at (a label wraps the same at every window size).

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/RichText.h"
#include "platform/ui/UiRect.h"

namespace shark {

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    virtual float Advance(std::uint32_t codepoint, float size) const = 0;
    virtual float Kerning(std::uint32_t left, std::uint32_t right, float size) const {
        (void)left, (void)right, (void)size;
        return 0.0f;
    }
    // Above the baseline, below it (positive), and the gap between lines.
    virtual float Ascent(float size) const = 0;
    virtual float Descent(float size) const = 0;
    virtual float LineGap(float size) const = 0;
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct LaidGlyph {
    std::uint32_t Codepoint = 0;
    float Size = 0.0f;
    glm::vec4 Color{1.0f};
    glm::vec2 Pen{0.0f};  // baseline origin in the rectangle's space
};

struct TextLine {
    std::vector<LaidGlyph> Glyphs;  // spaces included, trailing ones dropped
    float Width = 0.0f;
    float Baseline = 0.0f;
};

struct TextLayoutResult {
    std::vector<TextLine> Lines;
    glm::vec2 Size{0.0f};  // widest line, total height
};

struct TextLayoutOptions {
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    float LineSpacing = 1.0f;
};

// Decodes UTF-8; an invalid byte becomes U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const ITextMetrics& metrics, const UiRect& rect,
                            const TextLayoutOptions& options);

}  // namespace shark
