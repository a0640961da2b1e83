/*
 * Turns label markup into styled runs in two steps. Tokenize cuts the text into plain pieces and
 * recognised tags, then pairs the tags like brackets; Parse walks the tokens with one stack of
 * sizes and one of colours, and a paired tag pushes or pops a style while everything else is
 * appended as text. The tokens are views into the caller's string, so that string must outlive
 * them. Upper-casing works on UTF-8 bytes, and the variant that keeps tags uses the same
 * tokenizer, so it agrees with Parse on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace shark {

namespace {
enum class TagKind { Size, Color };

struct Token {
    std::string_view Text;  // the tag as written, or plain text
    bool IsTag = false;
    bool Closing = false;
    TagKind Kind = TagKind::Size;
    float Size = 0.0f;
    glm::vec4 Color{1.0f};
    // Set on both tags of a pair by Tokenize. A tag without it is treated as plain text by Parse
    // and by ToUpperKeepTags.
    bool Matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes exactly '#' plus 6 or 8 hex digits, so v[i + 1] stays in range. Without the alpha pair,
// alpha keeps its initial 1. Example: "#f9d041" gives 249/255, 208/255, 65/255, 1.
std::optional<glm::vec4> ParseColor(std::string_view v) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
        const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return glm::vec4(c[0], c[1], c[2], c[3]);
}

std::optional<float> ParseSize(std::string_view v) {
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole value must be a number from 1 to 1000: "12px" leaves characters unread, and an
    // overflowing number sets ec. Either one makes the tag plain text.
    if (ec != std::errc() || end != v.data() + v.size() || n <= 0 || n > 1000) return std::nullopt;
    return static_cast<float>(n);
}

// The tag at the start of `s` (which begins with '<'), if it is one we know.
std::optional<Token> ReadTag(std::string_view s) {
    // The tag runs to the first '>', even across another '<'. In "a < b <size=20>" the first '<'
    // therefore reads " b <size=20", which is no known tag; Tokenize moves on one character at a
    // time and still finds the real tag.
    const std::size_t close = s.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view inner = s.substr(1, close - 1);
    Token t;
    t.Text = s.substr(0, close + 1);
    t.IsTag = true;
    if (inner == "/size" || inner == "/color") {
        t.Closing = true;
        t.Kind = inner == "/size" ? TagKind::Size : TagKind::Color;
        return t;
    }
    if (inner.starts_with("size=")) {
        const auto size = ParseSize(inner.substr(5));
        if (!size) return std::nullopt;
        t.Kind = TagKind::Size;
        t.Size = *size;
        return t;
    }
    if (inner.starts_with("color=")) {
        const auto color = ParseColor(inner.substr(6));
        if (!color) return std::nullopt;
        t.Kind = TagKind::Color;
        t.Color = *color;
        return t;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t plainStart = 0;
    auto flushPlain = [&](std::size_t end) {
        if (end > plainStart) tokens.push_back({text.substr(plainStart, end - plainStart)});
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        if (auto tag = ReadTag(text.substr(i))) {
            flushPlain(i);
            tokens.push_back(*tag);
            // Stops on the '>' because the loop's ++i steps past it; the next plain piece starts
            // right after the tag.
            i += tag->Text.size() - 1;
            plainStart = i + 1;
        }
    }
    flushPlain(text.size());

    // Pair the tags like brackets; whatever does not pair up stays text.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.IsTag) continue;
        if (!t.Closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].Kind == t.Kind) {
            // Only the innermost open tag can be closed. In "<size=20>a<color=#ff0000>b</size>"
            // the closing tag meets the colour on top of the stack, so nothing pairs and all three
            // tags are shown as text.
            tokens[open.back()].Matched = true;
            t.Matched = true;
            open.pop_back();
        }
    }
    return tokens;
}

void Append(std::vector<TextRun>& runs, std::string_view text, float size, glm::vec4 color) {
    if (text.empty()) return;
    // Styles are compared exactly, so a size tag that repeats the base size starts no new run.
    if (!runs.empty() && runs.back().Size == size && runs.back().Color == color) {
        runs.back().Text += text;
        return;
    }
    runs.push_back({std::string(text), size, color});
}

// Decodes one UTF-8 sequence; bad bytes come back as themselves so nothing is lost.
std::uint32_t Decode(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // Only two-byte sequences are decoded, which covers the Latin-1 letters: C3 A9 gives (3 << 6)
    // | 0x29 = 0xE9, é.
    if ((b & 0xE0) == 0xC0 && i + 1 < s.size()) {
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if ((b1 & 0xC0) == 0x80) {
            i += 2;
            return ((b & 0x1Fu) << 6) | (b1 & 0x3Fu);
        }
    }
    ++i;
    return 0xFFFFFFFFu;  // anything longer is kept byte for byte by the caller
}

// Writes two bytes, so it is valid only for code points 0x80 to 0x7FF. É (0xC9) becomes C3 89.
void EncodeLatin(std::uint32_t cp, std::string& out) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}
}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize, glm::vec4 baseColor,
                                     bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        Append(runs, text, baseSize, baseColor);
        return runs;
    }
    // The base style sits at the bottom of each stack. Only paired tags push and pop, so the base
    // is never popped and back() is valid throughout.
    std::vector<float> sizes{baseSize};
    std::vector<glm::vec4> colors{baseColor};
    for (const Token& t : Tokenize(text)) {
        if (!t.IsTag || !t.Matched) {
            Append(runs, t.Text, sizes.back(), colors.back());
        } else if (t.Kind == TagKind::Size) {
            if (t.Closing) {
                sizes.pop_back();
            } else {
                sizes.push_back(t.Size);
            }
        } else if (t.Closing) {
            colors.pop_back();
        } else {
            colors.push_back(t.Color);
        }
    }
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    // The size and colour passed here don't matter, since only the text of the runs is joined.
    for (const TextRun& r : Parse(text, 1.0f, glm::vec4(1.0f))) out += r.Text;
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const std::uint32_t cp = Decode(text, i);
        if (cp == 0xFFFFFFFFu) {
            out += text[at];
        } else if (cp >= 'a' && cp <= 'z') {
            out += static_cast<char>(cp - 32);
        } else if (cp < 0x80) {
            // Comes after the a to z test, so this branch copies the remaining ASCII unchanged.
            out += static_cast<char>(cp);
        } else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) {
            EncodeLatin(cp - 0x20, out);
        } else if (cp == 0xFF) {
            out += "\xC5\xB8";  // ÿ → Ÿ lives outside Latin-1
        } else {
            out.append(text.substr(at, i - at));
        }
    }
    return out;
}

std::string ToUpperKeepTags(std::string_view text) {
    std::string out;
    for (const Token& t : Tokenize(text))
        out += (t.IsTag && t.Matched) ? std::string(t.Text) : ToUpper(t.Text);
    return out;
}

}  // namespace shark
