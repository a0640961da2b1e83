/*
 * Renders the UI through GfxUiRenderer into a recording back end and checks the calls that come
 * out: batches, textures, scissors and cameras. The fixture installs the renderer as the UI's own,
 * each test builds elements on the canvas, and a rendered frame then carries them through Graphics
 * to the back end. The record is cleared before each frame while the textures stay, so call counts
 * describe the latest frame and texture contents can still be read later. The pixel values
 * expected follow from centred elements on a window of known size.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/Graphics.h"
#include "platform/render/RecordingBackend.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiSystem.h"
#include "platform/uigfx/GfxUiRenderer.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {

using Kind = RecordingBackend::CallKind;
// The same size as the fixture's window, where one canvas unit is one pixel: a centred 200 × 100
// element spans 260 … 460 by 590 … 690.
const glm::ivec2 Frame{720, 1280};

class GfxUi : public UiFixture {
protected:
    // The base set-up comes first because it creates the canvas and the display size that the
    // tests draw with.
    void SetUp() override {
        UiFixture::SetUp();
        Renderer.Install();
    }
    // Clearing first limits the record to this frame; textures sent in earlier frames keep their
    // pixels in the back end.
    void DrawFrame() {
        Backend.ClearCalls();
        Graphics::RenderFrame(Backend, Frame);
    }
    // These point into the back end's record, so fetch them again after each DrawFrame.
    std::vector<const RecordingBackend::Call*> Batches() const { return Backend.CallsOf(Kind::DrawBatch); }
    // Centred like MakeImage, so a label and an image given the same position and size cover the
    // same rectangle.
    Text* MakeText(std::string name, std::string content, glm::vec2 position, glm::vec2 size) {
        RectTransform* r = Make(std::move(name), glm::vec2(0.5f), glm::vec2(0.5f), position, size);
        Text* t = r->GetGameObject().AddComponent<Text>();
        t->Content = std::move(content);
        t->FontSize = 40.0f;
        return t;
    }
    // Textures the renderer sent of the glyph atlas's size, by kind of call.
    int AtlasUploads(Kind kind) const {
        // The glyph atlas is told from the other textures by its width alone. Since the record is
        // cleared per frame, the count covers the last frame only.
        int n = 0;
        for (const auto* c : Backend.CallsOf(kind)) {
            if (c->Size.x == GlyphAtlas::Width) ++n;
        }
        return n;
    }

    RecordingBackend Backend;
    GfxUiRenderer Renderer;
};

}  // namespace

TEST_F(GfxUi, ImageAndTextBecomeTexturedQuadsInDrawingOrder) {
    Image* panel = MakeImage("Panel", {0.0f, 0.0f}, {200.0f, 100.0f});
    panel->Color = {1.0f, 0.0f, 0.0f, 1.0f};
    MakeText("Label", "Hi", {0.0f, 0.0f}, {200.0f, 100.0f})->Color = {0.0f, 0.0f, 1.0f, 1.0f};
    // The cover has the panel's texture, yet joining the two would draw it under the label. So
    // three batches are expected, with the first and last sharing a texture.
    MakeImage("Cover", {0.0f, 0.0f}, {20.0f, 20.0f});  // over the label, so it may not join the panel

    DrawFrame();
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0]->Texture, batches[2]->Texture);
    EXPECT_NE(batches[0]->Texture, batches[1]->Texture);

    // The panel: one white quad at its rectangle, corners bottom-left, bottom-right, top-right, top-left.
    ASSERT_EQ(batches[0]->Count, 1);
    // Count is in quads, and each quad has four vertices.
    const auto& v = batches[0]->Vertices;
    const std::vector<glm::vec2> corners = {
        {260.0f, 590.0f}, {460.0f, 590.0f}, {460.0f, 690.0f}, {260.0f, 690.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(glm::vec2(v[i].Position), corners[i]) << i;
        EXPECT_EQ(v[i].Color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    }
    // An image without a sprite samples a single opaque white texel, so the vertex colour alone
    // decides what is seen.
    const RgbaImage* white = Backend.TexturePixels(batches[0]->Texture);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->Pixels, (std::vector<std::uint8_t>{255, 255, 255, 255}));

    // The label: two glyphs in its colour, inside its rectangle, from the atlas-sized texture.
    ASSERT_EQ(batches[1]->Count, 2);
    for (const BatchVertex& g : batches[1]->Vertices) {
        EXPECT_EQ(g.Color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
        EXPECT_GE(g.Position.x, 260.0f);
        EXPECT_LE(g.Position.x, 460.0f);
        EXPECT_GE(g.Position.y, 590.0f);
        EXPECT_LE(g.Position.y, 690.0f);
    }
    const RgbaImage* glyphs = Backend.TexturePixels(batches[1]->Texture);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(glyphs->Width, GlyphAtlas::Width);

    // Drawn in screen pixels: the last camera before the UI is the pixel projection of the frame.
    const auto& calls = Backend.Calls();
    const auto first =
        std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.Kind == Kind::DrawBatch; });
    // A reverse iterator made from the first batch starts at the call just before it, so the
    // search finds the camera in force when the UI begins to draw, not an earlier one.
    const auto camera = std::find_if(std::make_reverse_iterator(first), calls.rend(),
                                     [](const auto& c) { return c.Kind == Kind::SetCamera; });
    ASSERT_NE(camera, calls.rend());
    // The window's top right corner in pixels has to land on the corner (1, 1) of clip space.
    const glm::vec4 topRight = camera->Projection * camera->View * glm::vec4(720.0f, 1280.0f, 0.0f, 1.0f);
    EXPECT_NEAR(topRight.x, 1.0f, 1e-5f);
    EXPECT_NEAR(topRight.y, 1.0f, 1e-5f);
}

TEST_F(GfxUi, GlyphAtlasIsSentOnceAndAgainOnlyAfterNewGlyphs) {
    Text* label = MakeText("Label", "abc", {0.0f, 0.0f}, {400.0f, 100.0f});
    DrawFrame();
    // The first frame creates the texture with the glyphs already in it, so no separate update
    // follows.
    EXPECT_EQ(AtlasUploads(Kind::CreateTexture), 1);
    EXPECT_EQ(AtlasUploads(Kind::UpdateTexture), 0);

    // The coverage arrives as the alpha of white texels.
    const Font* font = Fonts::Get(Fonts::Default);
    ASSERT_NE(font, nullptr);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    const RgbaImage* pixels = Backend.TexturePixels(batches[0]->Texture);
    ASSERT_NE(pixels, nullptr);
    const std::vector<std::uint8_t>& coverage = font->Atlas().Pixels();
    // The atlas keeps one byte per texel and the texture four, hence the factor of 4 here and the
    // offset of 3 for alpha below.
    ASSERT_EQ(pixels->Pixels.size(), coverage.size() * 4);
    std::size_t covered = 0;
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // Stops at the first wrong texel, as one mismatch often means thousands and would flood
        // the output.
        if (pixels->Pixels[i * 4 + 3] != coverage[i] || pixels->Pixels[i * 4] != 255) {
            ADD_FAILURE() << "texel " << i;
            break;
        }
        covered += coverage[i] > 0;
    }
    // Two blank atlases would also agree texel by texel; this makes sure that glyphs were really
    // drawn.
    EXPECT_GT(covered, 0u);

    DrawFrame();  // the same glyphs
    // The same three letters in another order: the quads change but the atlas does not, so nothing
    // is sent.
    label->Content = "cab";
    DrawFrame();
    EXPECT_EQ(AtlasUploads(Kind::CreateTexture), 0);
    EXPECT_EQ(AtlasUploads(Kind::UpdateTexture), 0);

    // Three new letters are rasterised within one frame, yet the atlas is sent only once, as an
    // update of the existing texture.
    label->Content = "XYZ";
    DrawFrame();
    EXPECT_EQ(AtlasUploads(Kind::CreateTexture), 0);
    EXPECT_EQ(AtlasUploads(Kind::UpdateTexture), 1);
    DrawFrame();
    EXPECT_EQ(AtlasUploads(Kind::UpdateTexture), 0);
}

TEST_F(GfxUi, ClipRectanglesReachTheBackEndAsScissorsAndEndWithTheUi) {
    RectTransform* view = Make("View", glm::vec2(0.5f), glm::vec2(0.5f), {}, {200.0f, 100.0f});
    view->GetGameObject().AddComponent<RectMask>();
    // Both images are wider than the 200-unit mask, so they are cut at its sides. "Outside" hangs
    // directly under the canvas and is not clipped.
    MakeImage("Inside", {0.0f, 0.0f}, {300.0f, 50.0f}, &view->GetGameObject());
    MakeImage("Inside2", {10.0f, 0.0f}, {300.0f, 50.0f}, &view->GetGameObject());
    MakeImage("Outside", {}, {10.0f, 10.0f});

    struct Case {
        glm::ivec2 Window;
        glm::ivec4 Scissor;  // x, y, width, height
    };
    // At 540 x 960 the mask spans 195 … 345 by 442.5 … 517.5 pixels: the rows whose centres lie inside
    // are 442 … 516.
    const std::vector<Case> cases = {{{720, 1280}, {260, 590, 200, 100}}, {{540, 960}, {195, 442, 150, 75}}};
    // The smaller window scales the canvas by 0.75: the mask is 150 × 75 pixels and starts at 270
    // - 75 = 195. Row 442 has its centre at 442.5, on the lower edge, and counts; row 517 has its
    // centre at 517.5, on the upper edge, and does not. That leaves 75 rows.
    for (const Case& c : cases) {
        // The display size and the frame size have to change together, which is why DrawFrame with
        // its fixed size is not used here.
        UiDisplay::SetSize(glm::vec2(c.Window));
        Backend.ClearCalls();
        Graphics::RenderFrame(Backend, c.Window);
        // Only scissors, batches and the frame's end are kept, so camera and texture calls cannot
        // disturb the comparison. The second scissor call switches clipping off before the
        // unclipped image is drawn.
        std::vector<std::pair<Kind, ScissorRect>> seen;
        for (const auto& call : Backend.Calls()) {
            if (call.Kind == Kind::SetScissor || call.Kind == Kind::DrawBatch ||
                call.Kind == Kind::EndFrame) {
                seen.emplace_back(call.Kind, call.Scissor);
            }
        }
        const std::vector<std::pair<Kind, ScissorRect>> expected = {
            {Kind::SetScissor, {true, c.Scissor}},
            {Kind::DrawBatch, {}},
            {Kind::SetScissor, {}},
            {Kind::DrawBatch, {}},
            {Kind::EndFrame, {}},
        };
        EXPECT_EQ(seen, expected) << c.Window.x;
        // Both clipped images share one batch; the unclipped one cannot join it.
        const auto batches = Batches();
        ASSERT_EQ(batches.size(), 2u);
        EXPECT_EQ(batches[0]->Count, 2);
        EXPECT_EQ(batches[1]->Count, 1);
    }
}

TEST_F(GfxUi, AtlasSpritesMapTheirUvIntoTheSpriteRectangle) {
    // 4 × 4 texels of four bytes make 64. The width of 4 later tells this texture from the
    // one-texel white one.
    const TextureId atlas = Textures::Create("atlas", RgbaImage{4, 4, std::vector<std::uint8_t>(64, 7)});
    // The first two numbers are the size and the last two the offset: u runs from 0.5 to 0.5 +
    // 0.25 = 0.75, and v from 0.25 to 0.25 + 0.5 = 0.75.
    Renderer.SetSprite("coin", atlas, {0.25f, 0.5f, 0.5f, 0.25f});
    MakeImage("Coin", {}, {100.0f, 100.0f})->Sprite = "coin";
    MakeImage("Unknown", {}, {100.0f, 100.0f})->Sprite = "not-in-the-atlas";

    DrawFrame();
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    const std::vector<glm::vec2> uv = {{0.5f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(batches[0]->Vertices[i].Uv, uv[i]) << i;
    }
    EXPECT_EQ(Backend.TexturePixels(batches[0]->Texture)->Width, 4);
    // A sprite no atlas has yet still shows its shape, in plain white.
    EXPECT_EQ(Backend.TexturePixels(batches[1]->Texture)->Pixels,
              (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

// "Splash/splash" is the sprite "splash" of Atlas/Splash (packed 1024 x 1024, the frame at (1, 1),
// 1022 pixels wide): that atlas comes in when one of its names is first drawn, not at Install.
TEST_F(GfxUi, ANamedAtlasLoadsWithItsFirstSpriteAndAMissingOneIsLoggedOnce) {
    // The sprite's atlas is read from the resource files, so the root has to be set before the
    // first draw.
    Resources::SetRoot(Resources::DefaultRoot());
    EXPECT_FALSE(Renderer.HasSprite("Splash/splash"));
    MakeImage("Picture", {}, {100.0f, 100.0f})->Sprite = "Splash/splash";
    MakeImage("Lost", {}, {100.0f, 100.0f})->Sprite = "NoSuchAtlas/picture";

    LogCapture log;
    // The second frame asks for the lost sprite again, which would double the log counts below if
    // failures were not remembered.
    DrawFrame();
    DrawFrame();
    EXPECT_TRUE(Renderer.HasSprite("Splash/splash"));
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    const RgbaImage* sheet = Backend.TexturePixels(batches[0]->Texture);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(glm::ivec2(sheet->Width, sheet->Height), glm::ivec2(1024, 1024));
    // The frame covers texels 1 to 1023, and the coordinates lie half a texel inside it at 1.5 and
    // 1022.5. Linear filtering at the edge then does not blend in texels from outside the frame.
    EXPECT_EQ(batches[0]->Vertices[0].Uv, glm::vec2(1.5f / 1024.0f));
    EXPECT_EQ(batches[0]->Vertices[2].Uv, glm::vec2(1022.5f / 1024.0f));
    EXPECT_EQ(Backend.TexturePixels(batches[1]->Texture)->Pixels,
              (std::vector<std::uint8_t>{255, 255, 255, 255}));
    // The missing atlas and the sprite sought in it are reported separately, once each.
    EXPECT_EQ(log.Count("no UI atlas at \"Atlas/NoSuchAtlas\""), 1);
    EXPECT_EQ(log.Count("no atlas sprite \"NoSuchAtlas/picture\""), 1);
}

TEST_F(GfxUi, DrawsOnlyInTheOverlayPassAndOnlyAsTheUisRenderer) {
    MakeImage("Panel", {}, {10.0f, 10.0f});
    const UiQuad quad{};
    // The quad is dropped, not kept for later: the next frame has just the panel's batch.
    Renderer.DrawQuads("", std::span(&quad, 1), {});  // outside a pass: nothing to draw on
    DrawFrame();
    EXPECT_EQ(Batches().size(), 1u);

    // The renderer object still exists here, but the UI no longer draws through it, so the frame
    // stays empty.
    UiSystem::SetRenderer(nullptr);
    DrawFrame();
    EXPECT_TRUE(Batches().empty());

    // Installing again first makes it the UI's renderer once more, so the null check at the end
    // shows that Uninstall is what cleared it.
    Renderer.Install();
    Renderer.Uninstall();
    DrawFrame();
    EXPECT_TRUE(Batches().empty());
    EXPECT_EQ(UiSystem::Renderer(), nullptr);
}
