#pragma once
// Rich-text markup of labels: <size=N>…</size> and <color=#RRGGBB>…</color> (also #RRGGBBAA), nested
// to any depth. A tag that is malformed, unknown, closed in the wrong order or never closed is shown
// as the text it is, so a typo in a label is visible instead of silently eating the rest of it.
//
// Text is UTF-8; runs keep it as it is.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace shark {

struct TextRun {
    std::string Text;
    float Size = 0.0f;
    glm::vec4 Color{1.0f};
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Splits text into runs of one size and colour. Neighbouring runs of the same style are merged;
    // empty runs are left out. With richText false the whole text is one run.
    static std::vector<TextRun> Parse(std::string_view text, float baseSize, glm::vec4 baseColor,
                                      bool richText = true);
    // The text without its (well-formed) tags.
    static std::string StripTags(std::string_view text);
};

// Upper case for labels: ASCII and the Latin-1 letters (à → À, ß stays); other text is kept.
std::string ToUpper(std::string_view text);
// The same, leaving the rich-text tags as they are ("<color=#f9d041>" keeps its hex digits).
std::string ToUpperKeepTags(std::string_view text);

}  // namespace shark
