/*
 * Breaks styled runs into lines and places every glyph. A first pass decodes the text and wraps it
 * by summed advances; a second sets baselines and pen positions downwards from y = 0; a last step
 * shifts each line into the rectangle according to the alignment. Font data comes in only through
 * the metrics interface.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace shark {

std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = -1;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            extra = 0;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07u;
        }
        // A stray continuation byte, a sequence cut off by the end or a wrong follow-up byte gives
        // U+FFFD and skips one byte only, so decoding picks up again at the next valid character.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {
struct Item {
    std::uint32_t Codepoint;
    float Size;
    glm::vec4 Color;
    float Advance;
};

float Width(const std::vector<Item>& line) {
    float w = 0.0f;
    for (const Item& i : line) w += i.Advance;
    return w;
}

void TrimTrailingSpaces(std::vector<Item>& line) {
    while (!line.empty() && line.back().Codepoint == ' ') line.pop_back();
}
}  // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const ITextMetrics& metrics, const UiRect& rect,
                            const TextLayoutOptions& options) {
    const float maxWidth = rect.Size.x;
    const bool wrap = options.Wrap && maxWidth > 0.0f;

    // Lines of items, with the size in force at each line's end (empty lines need a height too).
    std::vector<std::vector<Item>> lines(1);
    std::vector<float> lineSizes(1, runs.empty() ? 0.0f : runs.front().Size);
    float width = 0.0f;
    for (const TextRun& run : runs) {
        for (std::uint32_t cp : DecodeUtf8(run.Text)) {
            std::vector<Item>& cur = lines.back();
            lineSizes.back() = std::max(lineSizes.back(), run.Size);
            if (cp == '\n') {
                lines.emplace_back();
                lineSizes.push_back(run.Size);
                width = 0.0f;
                continue;
            }
            // Dropped so that "\r\n" makes a single break.
            if (cp == '\r') continue;
            const Item item{cp, run.Size, run.Color, metrics.Advance(cp, run.Size)};
            // Spaces never start a new line; they may hang over the edge and are trimmed later. A
            // glyph wider than the rectangle stays on an empty line, since breaking there would
            // never help.
            if (wrap && cp != ' ' && !cur.empty() && width + item.Advance > maxWidth) {
                // Break after the last space of the line if there is one, else between letters.
                auto space =
                    std::find_if(cur.rbegin(), cur.rend(), [](const Item& i) { return i.Codepoint == ' '; });
                std::vector<Item> rest;
                if (space != cur.rend()) {
                    const auto at = space.base();  // first item after the space
                    rest.assign(at, cur.end());
                    // Removes the space together with the word that moves down. With advances of
                    // 10 and a width of 50, the 'e' of "ab cdef" doesn't fit: "cd" moves down,
                    // "ab" stays, and width restarts at 20.
                    cur.erase(at - 1, cur.end());
                }
                TrimTrailingSpaces(cur);
                // Growing lines may move its elements, so cur must not be used after this; the
                // code below goes through lines.back().
                lines.emplace_back(std::move(rest));
                lineSizes.push_back(run.Size);
                width = Width(lines.back());
                // The moved word may still leave too little room: 30 units of letters plus a glyph
                // of 30 exceed 50, so it breaks again between letters. The empty check avoids a
                // blank line when nothing moved.
                if (!lines.back().empty() && width + item.Advance > maxWidth) {
                    lines.emplace_back();
                    lineSizes.push_back(run.Size);
                    width = 0.0f;
                }
            }
            lines.back().push_back(item);
            width += item.Advance;
        }
    }

    TextLayoutResult result;
    float top = 0.0f;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        std::vector<Item>& items = lines[li];
        // Trailing spaces go before measuring, so they don't push centred or right-aligned lines
        // off.
        TrimTrailingSpaces(items);
        float ascent = 0.0f, descent = 0.0f, gap = 0.0f;
        float tallest = lineSizes[li];
        // A word moved down by wrapping can hold glyphs larger than the size stored for its new
        // line, so the items are checked too.
        for (const Item& i : items) tallest = std::max(tallest, i.Size);
        ascent = metrics.Ascent(tallest);
        descent = metrics.Descent(tallest);
        gap = metrics.LineGap(tallest);
        TextLine line;
        line.Baseline = top - ascent * options.LineSpacing;
        float x = 0.0f;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const Item& i = items[k];
            // Kerning is looked up for one size, so it applies only between neighbours of equal
            // size.
            if (k > 0 && items[k - 1].Size == i.Size)
                x += metrics.Kerning(items[k - 1].Codepoint, i.Codepoint, i.Size);
            line.Glyphs.push_back({i.Codepoint, i.Size, i.Color, {x, line.Baseline}});
            x += i.Advance;
        }
        line.Width = x;
        // With ascent 30, descent 8, gap 2 and spacing 1, baselines fall at -30 and -70, and two
        // lines are 80 high.
        top -= (ascent + descent + gap) * options.LineSpacing;
        result.Size.x = std::max(result.Size.x, line.Width);
        result.Lines.push_back(std::move(line));
    }
    result.Size.y = -top;

    // Alignment: move the block, then each line, into the rectangle.
    const int a = static_cast<int>(options.Alignment);
    // The alignment value counts row by row, three to a row: the remainder picks left, centre or
    // right, the whole quotient top, middle or bottom. Value 4 gives 0.5 and 0.5.
    const float hx = static_cast<float>(a % 3) * 0.5f;
    const float vy = static_cast<float>(a / 3) * 0.5f;
    // A block 40 high centred in a rectangle 100 high starts 30 below its top. If the text is
    // larger than the rectangle the difference is negative, and centred text sticks out equally on
    // both sides.
    const float blockTop = rect.Max().y - (rect.Size.y - result.Size.y) * vy;
    for (TextLine& line : result.Lines) {
        const float dx = rect.Min.x + (rect.Size.x - line.Width) * hx;
        line.Baseline += blockTop;
        for (LaidGlyph& g : line.Glyphs) g.Pen += glm::vec2(dx, blockTop);
    }
    return result;
}

}  // namespace shark
