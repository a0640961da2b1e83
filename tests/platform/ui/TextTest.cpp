/*
 * Follows text from a tagged string to drawn quads in three stages. Strings are parsed into runs
 * of one size and colour, runs are laid out into lines with made-up letter metrics so that
 * positions can be worked out by hand, and labels on a canvas are drawn through UiSystem into a
 * recorder whose quads are then measured. The parsing and layout tests need neither canvas nor
 * font file. Two of the label tests compare the font's glyph atlas before and after a draw, so the
 * order of draws and readings matters there.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {
const glm::vec4 White(1.0f);
// Expected colours are compared for equality, so they are written as byte / 255 quotients: #F9D041
// is 249, 208 and 65 over 255, with full alpha.
const glm::vec4 Gold(0xF9 / 255.0f, 0xD0 / 255.0f, 0x41 / 255.0f, 1.0f);
const glm::vec4 Red(1.0f, 0.0f, 0.0f, 1.0f);

// Runs stand in reading order; an empty list means that the markup leaves nothing to draw.
struct ParseCase {
    const char* Text;
    std::vector<TextRun> Runs;
};

// Every letter half its size wide; ascent 0.8 and descent 0.2 of the size, no gap.
class FixedMetrics : public ITextMetrics {
public:
    // The code point is ignored, so spaces are as wide as letters: "one two" at size 20 is 7 × 10
    // = 70 units.
    float Advance(std::uint32_t, float size) const override { return size * 0.5f; }
    // Ascent and descent add up to the size, so with no gap a line is exactly as high as its
    // largest size.
    float Ascent(float size) const override { return size * 0.8f; }
    float Descent(float size) const override { return size * 0.2f; }
    float LineGap(float) const override { return 0.0f; }
};

// Turns each line back into a string for comparison. Each code point is cut down to one char, so
// this suits ASCII text only. Spaces kept inside a line show up in the result.
std::vector<std::string> LineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.Lines) {
        std::string s;
        for (const LaidGlyph& g : l.Glyphs) s += static_cast<char>(g.Codepoint);
        out.push_back(s);
    }
    return out;
}

// Parses at size 20 in white and lays out in a box 200 units high, so the tests vary only the
// text, width, alignment and wrapping.
TextLayoutResult Lay(std::string_view text, float width, TextAnchor align = TextAnchor::UpperLeft,
                     bool wrap = true) {
    static const FixedMetrics metrics;
    return LayoutText(RichText::Parse(text, 20.0f, White), metrics, UiRect{{0.0f, 0.0f}, {width, 200.0f}},
                      {align, wrap, 1.0f});
}
using Strings = std::vector<std::string>;
}  // namespace

TEST(UiRichText, SizesAndColoursNestAndBadTagsShowAsText) {
    // A tag counts only as part of a matching pair. In the wrong-order case </size> meets the
    // still open colour tag and becomes text, then </color> closes the colour; <size=10> is never
    // closed, so it is shown at the base size and "a</size>" comes out red. Text with no style
    // change between its pieces stays one run, and eight hex digits carry alpha in the last two:
    // 80 is 128 / 255.
    const std::vector<ParseCase> cases = {
        {"plain", {{"plain", 20.0f, White}}},
        {"<size=10>Coming soon</size>", {{"Coming soon", 10.0f, White}}},
        {"<color=#F9D041>Score: 12</color>\n<size=8>Fish: 3</size>",
         {{"Score: 12", 20.0f, Gold}, {"\n", 20.0f, White}, {"Fish: 3", 8.0f, White}}},
        {"<size=25>Best: <color=#FF0000>9</color>!</size>",
         {{"Best: ", 25.0f, White}, {"9", 25.0f, Red}, {"!", 25.0f, White}}},
        {"<color=#ff000080>a</color>", {{"a", 20.0f, {1.0f, 0.0f, 0.0f, 128 / 255.0f}}}},
        // Malformed values, unknown tags and stray brackets are text.
        {"<size=abc>x</size>", {{"<size=abc>x</size>", 20.0f, White}}},
        {"<color=#GG0000>x</color> <b>y</b> 3 < 4",
         {{"<color=#GG0000>x</color> <b>y</b> 3 < 4", 20.0f, White}}},
        // Never closed: shown as written.
        {"<color=#FF0000>red", {{"<color=#FF0000>red", 20.0f, White}}},
        // Closed in the wrong order: only the pair that matches counts.
        {"<size=10><color=#FF0000>a</size></color>", {{"<size=10>", 20.0f, White}, {"a</size>", 20.0f, Red}}},
        {"</size>end", {{"</size>end", 20.0f, White}}},
        {"<size=10></size>", {}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(RichText::Parse(c.Text, 20.0f, White), c.Runs) << c.Text;
    }
    // With the last argument false even a well-formed pair is plain text in a single run.
    EXPECT_EQ(RichText::Parse("<size=10>a</size>", 20.0f, White, false),
              (std::vector<TextRun>{{"<size=10>a</size>", 20.0f, White}}));
    // Only the tags the parser knows are removed, so <b> stays.
    EXPECT_EQ(RichText::StripTags("<color=#F9D041>Score: </color><b>5"), "Score: <b>5");
}

TEST(UiRichText, UpperCasingKeepsTagsAndAccents) {
    EXPECT_EQ(ToUpper("Day 12 – café, naïve"), "DAY 12 – CAFÉ, NAÏVE");
    // The ß has no single upper-case letter here and passes through unchanged.
    EXPECT_EQ(ToUpper("straße"), "STRAßE");
    // The hex digits stay in lower case, which shows that the tag itself is skipped and not just
    // its name.
    EXPECT_EQ(ToUpperKeepTags("<color=#f9d041>boss fight</color> <size=10>day</size>"),
              "<color=#f9d041>BOSS FIGHT</color> <size=10>DAY</size>");
    // An unknown tag is ordinary text, so it is upper-cased along with the rest.
    EXPECT_EQ(ToUpperKeepTags("<bad>x"), "<BAD>X");
}

TEST(UiTextLines, BreaksAtNewlinesAndWrapsAtWordsThenLetters) {
    // 10 units a letter at size 20.
    EXPECT_EQ(LineTexts(Lay("Best: 12\nScore", 1000.0f)), (Strings{"Best: 12", "Score"}));
    // "one two" takes 70 of the 75 units; with " three" it would take 130, so the break falls at
    // the last space that fits.
    EXPECT_EQ(LineTexts(Lay("one two three", 75.0f)), (Strings{"one two", "three"}));
    // At 40 units "three" needs 50 even on a line of its own, so it is split after its fourth
    // letter.
    EXPECT_EQ(LineTexts(Lay("one two three", 40.0f)), (Strings{"one", "two", "thre", "e"}));
    // Two newlines in a row keep an empty line between them.
    EXPECT_EQ(LineTexts(Lay("a\n\nb", 100.0f)), (Strings{"a", "", "b"}));
    // Without wrapping the 130 units simply run past the 40-unit box.
    EXPECT_EQ(LineTexts(Lay("one two three", 40.0f, TextAnchor::UpperLeft, false)),
              (Strings{"one two three"}));
    // Spaces at the break are dropped, so a wrapped line does not end in a gap.
    const auto wrapped = Lay("ab    cd", 45.0f);
    EXPECT_EQ(LineTexts(wrapped), (Strings{"ab", "cd"}));
    // Only the two letters count, 2 × 10; with the four spaces the width would be 60 and centred
    // or right-aligned text would sit off its place.
    EXPECT_FLOAT_EQ(wrapped.Lines[0].Width, 20.0f);
}

TEST(UiTextLines, LinesTakeTheHeightOfTheirLargestSizeAndAlign) {
    static const FixedMetrics metrics;
    const UiRect rect{{0.0f, 0.0f}, {200.0f, 100.0f}};
    const auto r = LayoutText(RichText::Parse("<size=25>Best: 3</size>\n<size=40>12</size>", 20.0f, White),
                              metrics, rect, {TextAnchor::UpperCenter, true, 1.0f});
    ASSERT_EQ(r.Lines.size(), 2u);
    // The y axis points up, so lines are placed downwards from the top edge at 100: this baseline
    // is at 80 and the next at 43.
    EXPECT_FLOAT_EQ(r.Lines[0].Baseline, 100.0f - 20.0f);          // ascent of 25
    EXPECT_FLOAT_EQ(r.Lines[1].Baseline, 100.0f - 25.0f - 32.0f);  // first line's height, ascent of 40
    EXPECT_FLOAT_EQ(r.Size.y, 25.0f + 40.0f);
    // Two letters of size 40 are 40 units wide, which leaves 80 on either side.
    EXPECT_FLOAT_EQ(r.Lines[1].Glyphs[0].Pen.x, (200.0f - 40.0f) / 2);  // centred
    EXPECT_FLOAT_EQ(r.Lines[0].Glyphs[0].Size, 25.0f);

    const auto right =
        LayoutText(RichText::Parse("ab", 20.0f, White), metrics, rect, {TextAnchor::LowerRight, true, 1.0f});
    // Two letters of size 20 are 20 units wide and end at the right edge, 200.
    EXPECT_FLOAT_EQ(right.Lines[0].Glyphs[0].Pen.x, 180.0f);
    EXPECT_FLOAT_EQ(right.Lines[0].Baseline, 20.0f * 0.2f);  // the descent sits on the bottom edge
    const auto middle =
        LayoutText(RichText::Parse("ab", 20.0f, White), metrics, rect, {TextAnchor::MiddleLeft, true, 1.0f});
    // The block is 20 high around the middle at 50, so its top is at 60 and the baseline one
    // ascent of 16 lower, at 44.
    EXPECT_FLOAT_EQ(middle.Lines[0].Baseline, 50.0f + 10.0f - 16.0f);
}

namespace {
class UiLabel : public UiFixture {
protected:
    Text* MakeText(std::string text, glm::vec2 size = {400.0f, 100.0f}) {
        RectTransform* r = Make("Label", glm::vec2(0.5f), glm::vec2(0.5f), {}, size);
        auto* t = r->GetGameObject().AddComponent<Text>();
        t->SetText(std::move(text));
        return t;
    }
    // Horizontal extent in pixels of the drawn glyphs.
    static float DrawnWidth(const RecordingUiRenderer& rec) {
        // Takes the extremes over all four corners of every recorded quad, so it does not depend
        // on corner order. It needs at least one quad: with none the start values would give a
        // negative width.
        float lo = 1e9f, hi = -1e9f;
        for (const auto& c : rec.Calls())
            for (const UiQuad& q : c.Quads)
                for (const glm::vec2& p : q.Pos) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        return hi - lo;
    }
};
}  // namespace

TEST_F(UiLabel, TheShippedFontDrawsGlyphsFromItsAtlas) {
    ASSERT_NE(Fonts::Get(Fonts::Default), nullptr) << "resources/Fonts/DejaVuSans.ttf";
    Text* t = MakeText("<color=#F9D041>GOLD</color> 12");
    RecordingUiRenderer rec;
    UiSystem::DrawAll(rec);
    ASSERT_EQ(rec.Calls().size(), 1u);
    const auto& call = rec.Calls()[0];
    EXPECT_TRUE(call.Glyphs);
    ASSERT_EQ(call.Quads.size(), 6u);  // the space draws nothing
    // Four letters and two digits make six quads in reading order: the first is the tagged G, the
    // last the untagged 2 in the label's own colour.
    EXPECT_EQ(call.Quads[0].Color, Gold);
    EXPECT_EQ(call.Quads[5].Color, t->Color);
    for (const UiQuad& q : call.Quads) {
        EXPECT_LT(q.Uv[0].x, q.Uv[2].x);
        EXPECT_GE(q.Uv[0].x, 0.0f);
        EXPECT_LE(q.Uv[2].y, 1.0f);
    }
    // Fading the label fades its tagged words too.
    t->Color.a = 0.5f;
    rec.Clear();
    UiSystem::DrawAll(rec);
    // The tag's alpha of 1 is multiplied by the label's 0.5.
    EXPECT_FLOAT_EQ(rec.Calls()[0].Quads[0].Color.a, 0.5f);
}

TEST_F(UiLabel, TextIsRasterisedAtTheSizeItAppearsOnScreen) {
    MakeText("Swimming");
    Font* font = Fonts::Get(Fonts::Default);
    ASSERT_NE(font, nullptr);
    RecordingUiRenderer small, large;
    UiDisplay::SetSize({540.0f, 960.0f});
    UiSystem::DrawAll(small);
    // Read between the two draws: both use the same font, so afterwards the earlier value would be
    // gone.
    const std::uint64_t version = font->Atlas().Version();
    UiDisplay::SetSize({1080.0f, 1920.0f});
    UiSystem::DrawAll(large);
    // Same layout, twice the pixels, and new glyphs rasterised for the larger size.
    EXPECT_NEAR(DrawnWidth(large) / DrawnWidth(small), 2.0f, 0.05f);
    EXPECT_GT(font->Atlas().Version(), version);
    const auto& q = large.Calls()[0].Quads[0];
    const float pixelsWide = q.Pos[2].x - q.Pos[0].x;
    // Texture coordinates are fractions of the atlas, so their span times its width gives texels.
    const float texelsWide = (q.Uv[2].x - q.Uv[0].x) * GlyphAtlas::Width;
    EXPECT_NEAR(pixelsWide, texelsWide, 1e-3f);  // one texel per pixel: crisp
}

TEST_F(UiLabel, AScaleAnimationStretchesGlyphsInsteadOfRasterisingNewOnes) {
    Text* t = MakeText("Watch");
    Font* font = Fonts::Get(Fonts::Default);
    ASSERT_NE(font, nullptr);
    RecordingUiRenderer rec;
    UiSystem::DrawAll(rec);
    // Taken after the first draw, when the letters of the word are already in the atlas; later
    // growth could only come from scaling.
    const std::size_t glyphs = font->Atlas().Count();
    const float width = DrawnWidth(rec);
    for (float s : {1.1f, 1.2f, 1.3f, 1.4f}) {
        t->GetComponent<RectTransform>()->SetScale(s);
        // DrawnWidth spans everything recorded, so the previous scale's quads have to go first.
        rec.Clear();
        UiSystem::DrawAll(rec);
        EXPECT_NEAR(DrawnWidth(rec), width * s, 0.01f * width);
    }
    EXPECT_EQ(font->Atlas().Count(), glyphs);
}

TEST_F(UiLabel, ALabelShownScaledUpForGoodCanBeRasterisedAtThatScale) {
    Text* t = MakeText("Fish caught: 9", {200.0f, 40.0f});
    t->FontSize = 8.0f;
    t->SharpAtOwnScale = true;
    t->GetComponent<RectTransform>()->SetScale(3.0f);
    RecordingUiRenderer rec;
    UiSystem::DrawAll(rec);
    ASSERT_FALSE(rec.Calls().empty());
    // A glyph rasterised at the unscaled size and stretched would cover about three pixels per
    // texel and fail the comparison below.
    const auto& q = rec.Calls()[0].Quads[0];
    const float pixelsWide = q.Pos[2].x - q.Pos[0].x;
    const float texelsWide = (q.Uv[2].x - q.Uv[0].x) * GlyphAtlas::Width;
    EXPECT_NEAR(pixelsWide, texelsWide, 1e-3f);  // one texel per pixel at three times the size
}

TEST_F(UiLabel, AMissingFontIsReportedOnceAndDrawsNothing) {
    // Capturing starts before the first draw and two draws follow, so a message repeated per frame
    // would be counted twice.
    LogCapture log;
    Text* t = MakeText("x");
    t->FontName = "NoSuchFont";
    RecordingUiRenderer rec;
    UiSystem::DrawAll(rec);
    UiSystem::DrawAll(rec);
    EXPECT_TRUE(rec.Calls().empty());
    EXPECT_EQ(log.Count("[ui] font not found: Fonts/NoSuchFont"), 1);
}
