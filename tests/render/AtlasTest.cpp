/*
 * Tests the shared sprite atlas against a small fixture sheet: how names become keys, how
 * rectangles come out as fractions of the texture, and how animations are registered and turned
 * into component records. Atlas::Instance builds the atlas from the resource root on first use and
 * then keeps it, so the root, and any log capture, has to be in place before a test's first call.
 * A missing sprite gives the whole texture from the rectangle lookups, but a null pointer or an
 * empty optional from GetUnits and GetSpriteData.
 */
#include "render/Atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace shark {
namespace {

// The fixture sheet is 256 × 128 and holds a sprite and its copy-marked twin, a doubly marked name, a
// malformed entry and a three-frame animation.
class AtlasTest : public testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(SHARK_RENDER_FIXTURES); }
};

void ExpectRect(const glm::vec4& actual, const glm::vec4& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}

// Rectangles hold width and height in x and y and the offset in z and w, so this is scale 1 at
// offset 0: the answer for a sprite that is not there.
constexpr glm::vec4 Whole{1.0f, 1.0f, 0.0f, 0.0f};

// The cut is made at the last marker and takes along whatever follows it, so "a(Clone)b" gives "a"
// and a doubly marked name keeps its first marker. An unclosed "(Clone" is no marker, and a name
// that is just the marker gives an empty key.
TEST(AtlasKeyTest, TextBeforeTheLastCopyMarker) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"simple_0", "simple_0"},
        {"simple_0(Clone)", "simple_0"},
        {"x(Clone)(Clone)", "x(Clone)"},
        {"(Clone)", ""},
        {"a(Clone)b", "a"},
        {"(Clone", "(Clone"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Atlas::KeyOf(c.name), c.key) << c.name;
    }
}

TEST_F(AtlasTest, CopyMarkedTwinsCountOnceAndTheFirstWins) {
    Atlas& atlas = Atlas::Instance();
    // "a(Clone)" comes first in the sheet, so its rectangle is the one "a" answers with.
    ExpectRect(atlas.GetUnitsUv("a"), {32.0f / 256, 16.0f / 128, 0.0f, 0.0f});
    // The sheet's doubly marked name loses one marker and is stored as "c(Clone)". The lookup
    // takes the asked name as it stands, without KeyOf, which is why this marked name is found and
    // "a(Clone)" below is not.
    ExpectRect(atlas.GetUnitsUv("c(Clone)"), {64.0f / 256, 64.0f / 128, 128.0f / 256, 32.0f / 128});
    // Marked names are not keys of their own.
    ExpectRect(atlas.GetUnitsUv("a(Clone)"), Whole);
    // a, b, c(Clone), f_0, f_1, f_2: the twin and the malformed entry are not sprites.
    EXPECT_EQ(atlas.SpriteCount(), 6u);
}

TEST_F(AtlasTest, RectanglesAreFractionsOfTheTextureAndMissingSpritesAreTheWholeTexture) {
    // The capture comes before Instance because the malformed entry is logged while the atlas is
    // built.
    LogCapture log;
    Atlas& atlas = Atlas::Instance();
    EXPECT_TRUE(log.Contains("sprite 4 needs a name"));
    ExpectRect(atlas.GetUnitsUv("b"), {16.0f / 256, 16.0f / 128, 32.0f / 256, 64.0f / 128});
    ExpectRect(Atlas::GetSpriteUv(atlas.GetUnits("b")), atlas.GetUnitsUv("b"));
    ExpectRect(atlas.GetUnitsUv("nope"), Whole);
    ExpectRect(Atlas::GetSpriteUv(nullptr), Whole);
    EXPECT_EQ(atlas.GetUnits("nope"), nullptr);

    const std::vector<std::string> names{"b", "nope", "f_2"};
    // One rectangle per name, in the given order. A missing name keeps its place, so the frames
    // after it keep their numbers.
    const auto rects = atlas.GetAnimationUvArray(names);
    ASSERT_EQ(rects.size(), 3u);
    ExpectRect(rects[1], Whole);
    ExpectRect(rects[2], {32.0f / 256, 32.0f / 128, 64.0f / 256, 96.0f / 128});
    ASSERT_EQ(atlas.GetAnimationUvArray("b").size(), 1u);
}

TEST_F(AtlasTest, SpriteDataCarriesPixelSizeAndAMissingNameIsAnError) {
    Atlas& atlas = Atlas::Instance();
    const auto data = atlas.GetSpriteData("c(Clone)");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Size, glm::vec3(64.0f, 64.0f, 1.0f));
    EXPECT_EQ(data->Material, 0);
    ExpectRect(data->Uv, atlas.GetUnitsUv("c(Clone)"));
    EXPECT_FALSE(atlas.GetSpriteData("missing").has_value());
}

TEST_F(AtlasTest, TheFirstRegistrationOfANameWins) {
    Atlas& atlas = Atlas::Instance();
    const std::vector<std::string> frames{"f_0", "f_1", "f_2"};
    const std::vector<std::string> other{"b"};
    atlas.AddAnimation("fish", frames, 0.42f / 3);
    // Ignored as a whole: the frame time stays 0.42 / 3 = 0.14 rather than 0.1, the three frames
    // stay, and no index is used up, so "round" gets 1.
    atlas.AddAnimation("fish", other, 0.3f / 3);
    atlas.AddAnimation("round", other, 0.5f);

    ASSERT_EQ(atlas.Animations().size(), 2u);
    EXPECT_EQ(atlas.FindAnimation("fish"), 0);
    EXPECT_EQ(atlas.FindAnimation("round"), 1);
    EXPECT_EQ(atlas.FindAnimation("Fish"), -1);  // names compare exactly
    EXPECT_FALSE(atlas.HasAnimation("eel"));
    EXPECT_EQ(atlas.GetAnimation("eel"), nullptr);

    const AnimationData* fish = atlas.GetAnimation("fish");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->Index, 0);
    EXPECT_FLOAT_EQ(fish->FrameTime, 0.14f);
    // One width and height serve the whole animation, and Uv holds just an offset for each frame;
    // the frames of one animation therefore have to be the same size.
    EXPECT_FLOAT_EQ(fish->Width, 32.0f / 256);
    EXPECT_FLOAT_EQ(fish->Height, 32.0f / 128);
    ASSERT_EQ(fish->Uv.size(), 3u);
    EXPECT_EQ(fish->Uv[1], glm::vec2(32.0f / 256, 96.0f / 128));
    EXPECT_EQ(atlas.GetAnimation("round")->Index, 1);

    // Records made from the animation: looping, from the asked frame, with the first frame's rectangle.
    const SpriteSheetAnimation_Data record = atlas.GetSpriteSheetAnimationData("fish", 2);
    EXPECT_EQ(record.repetition, RepetitionType::Loop);
    EXPECT_EQ(record.currentFrame, 2);
    EXPECT_EQ(record.frameCount, 3);
    EXPECT_FLOAT_EQ(record.frameTimer, 0.0f);
    EXPECT_FLOAT_EQ(record.frameTimerMax, 0.14f);
    ExpectRect(record.uv, {32.0f / 256, 32.0f / 128, 0.0f, 96.0f / 128});
    EXPECT_EQ(record.material, 0);
}

// A name without an animation falls back to the sprite of that name, then to the whole texture.
// The asked frame is kept even though there are no frames; with a frame count of 0,
// SpriteSheetAnimation_Animate leaves such a record alone.
TEST_F(AtlasTest, UnregisteredAnimationsGiveARecordWithoutFrames) {
    Atlas& atlas = Atlas::Instance();
    const struct {
        const char* name;
        glm::vec4 uv;
    } cases[] = {
        {"b", {16.0f / 256, 16.0f / 128, 32.0f / 256, 64.0f / 128}},
        {"x", Whole},
    };
    for (const auto& c : cases) {
        const SpriteSheetAnimation_Data record = atlas.GetSpriteSheetAnimationData(c.name, 3);
        EXPECT_EQ(record.repetition, RepetitionType::Loop) << c.name;
        EXPECT_EQ(record.currentFrame, 3) << c.name;
        EXPECT_EQ(record.frameCount, 0) << c.name;
        EXPECT_FLOAT_EQ(record.frameTimerMax, 0.0f) << c.name;
        ExpectRect(record.uv, c.uv);
    }
}

TEST_F(AtlasTest, AnAnimationOfMissingFramesShowsTheWholeTextureInEveryFrame) {
    Atlas& atlas = Atlas::Instance();
    const std::vector<std::string> frames{"gone_0", "gone_1"};
    atlas.AddAnimation("ghost", frames, 0.1f);
    const AnimationData* ghost = atlas.GetAnimation("ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_FLOAT_EQ(ghost->Width, 1.0f);
    EXPECT_FLOAT_EQ(ghost->Height, 1.0f);
    ASSERT_EQ(ghost->Uv.size(), 2u);
    for (const glm::vec2& corner : ghost->Uv) {
        EXPECT_EQ(corner, glm::vec2(0.0f));
    }
}

TEST_F(AtlasTest, OneInstancedMaterialOnTheSheetTexture) {
    // The index passed in does not choose anything here: 7 and 0 give the same material.
    const AtlasMaterial* material = Atlas::Instance().GetMaterial(7);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material, Atlas::Instance().GetMaterial(0));
    EXPECT_TRUE(material->EnableInstancing);
    EXPECT_EQ(material->Shader, AtlasMaterial::InstancedSpriteShader);
    ASSERT_NE(material->MainTexture, nullptr);
    EXPECT_EQ(material->MainTexture->Width, 256);
    EXPECT_EQ(material->MainTexture->File,
              std::filesystem::path(SHARK_RENDER_FIXTURES) / "Atlas" / "Units.png");
}

TEST_F(AtlasTest, AMissingSheetIsLoggedAndLeavesAnEmptyAtlas) {
    // Replaces the root from SetUp. The atlas path is relative to it, so the lookup goes to
    // Atlas/Atlas/Units.json under the fixtures.
    Resources::SetRoot(std::filesystem::path(SHARK_RENDER_FIXTURES) / "Atlas");  // no Atlas/Units there
    LogCapture log;
    Atlas& atlas = Atlas::Instance();
    // The line names the file that should be there.
    const std::filesystem::path expected =
        std::filesystem::path(SHARK_RENDER_FIXTURES) / "Atlas" / "Atlas" / "Units.json";
    EXPECT_TRUE(log.Contains("[render] atlas \"Atlas/Units\": no sprite table (" + expected.string() +
                             " does not exist)"))
        << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_EQ(atlas.SpriteCount(), 0u);
    EXPECT_EQ(atlas.GetMaterial(), nullptr);
    ExpectRect(atlas.GetUnitsUv("a"), Whole);
    // Made once: asking again neither reloads nor logs again.
    log.Clear();
    EXPECT_EQ(&Atlas::Instance(), &atlas);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AtlasTest, AResetDropsTheAtlasAndItsAnimations) {
    const std::vector<std::string> frames{"f_0"};
    Atlas::Instance().AddAnimation("fish", frames, 1.0f);
    ASSERT_TRUE(Atlas::Exists());
    Atlas::Reset();
    // Has to come before the next Instance call, which builds a new atlas and would make Exists
    // true again.
    EXPECT_FALSE(Atlas::Exists());
    EXPECT_FALSE(Atlas::Instance().HasAnimation("fish"));
}

}  // namespace
}  // namespace shark
