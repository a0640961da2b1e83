// The committed Units sheet is what the game runs with on machines that cannot rebuild it, so it must
// hold every frame of the frame list, inside its texture, without overlaps, beside a PNG of the size the
// table claims.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "render/Atlas.h"

namespace shark {
namespace {

// Blank lines and lines starting with # are skipped. A file that cannot be opened gives an empty
// list, which the test rejects before using it.
std::vector<std::string> FrameList() {
    std::vector<std::string> names;
    std::ifstream in(SHARK_FISH_ART "/frames.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') names.push_back(line);
    }
    return names;
}

// Width and height from a PNG's header chunk.
bool PngSize(const std::filesystem::path& file, int& width, int& height) {
    // A PNG opens with an 8-byte signature, then the header chunk's length and type, which puts
    // the width at byte 16 and the height at 20. A missing or shorter file returns false and
    // leaves both outputs untouched.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    const auto be32 = [&](int at) {
        // PNG stores numbers high byte first: 00 00 04 00 is 1024. Widening to unsigned before the
        // shift keeps a high byte of 128 or more from overflowing int.
        return static_cast<int>((std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
                                (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]));
    };
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return false;
    width = be32(16);
    height = be32(20);
    return true;
}

TEST(UnitsSheetTest, EveryListedFrameIsInsideTheTextureAndNoTwoOverlap) {
    Resources::SetRoot(SHARK_RESOURCES);
    const Atlas& atlas = Atlas::Instance();
    const std::vector<std::string> names = FrameList();
    ASSERT_FALSE(names.empty());

    const AtlasMaterial* material = atlas.GetMaterial();
    ASSERT_NE(material, nullptr);
    int width = 0, height = 0;
    ASSERT_TRUE(PngSize(material->MainTexture->File, width, height)) << material->MainTexture->File;
    EXPECT_EQ(width, material->MainTexture->Width);
    EXPECT_EQ(height, material->MainTexture->Height);
    EXPECT_LE(width, 1024);
    EXPECT_LE(height, 1024);

    std::vector<const AtlasSprite*> sprites;
    for (const std::string& name : names) {
        const AtlasSprite* sprite = atlas.GetUnits(name);
        // Not fatal, so one run names every missing frame; the null is skipped before anything
        // reads it.
        EXPECT_NE(sprite, nullptr) << "frame " << name << " is missing from resources/Atlas/Units";
        if (!sprite) {
            continue;
        }
        EXPECT_EQ(sprite->Width, sprite->Height) << name << ": fish quads are square";
        EXPECT_GE(sprite->X, 0) << name;
        EXPECT_GE(sprite->Y, 0) << name;
        EXPECT_LE(sprite->X + sprite->Width, width) << name;
        EXPECT_LE(sprite->Y + sprite->Height, height) << name;
        sprites.push_back(sprite);
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            const AtlasSprite& a = *sprites[i];
            const AtlasSprite& b = *sprites[j];
            // Rectangles that only touch count as apart: one ending at 64 and one starting at 64
            // share no pixel. A name listed twice would fetch the same rectangle twice and fail
            // here.
            const bool apart = a.X + a.Width <= b.X || b.X + b.Width <= a.X || a.Y + a.Height <= b.Y ||
                               b.Y + b.Height <= a.Y;
            EXPECT_TRUE(apart) << a.Name << " overlaps " << b.Name;
        }
    }
}

}  // namespace
}  // namespace shark
