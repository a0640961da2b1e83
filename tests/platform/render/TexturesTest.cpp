/*
 * Loads textures by resource path from a temporary folder and checks the pixels that arrive at a
 * recording back end. Load returns an id, and Resolve turns that id into a handle for one back
 * end, uploading the pixels when needed. A failed load still gives a usable id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/Textures.h"

using namespace shark;

// Covers both ways to fail: Units has no file, and Broken has one that cannot be decoded. The
// failure is remembered, so three loads give the same id and a single log entry.
TEST(Textures, AMissingTextureIsLoggedOnceAndDrawsMagenta) {
    TempDir res;
    Resources::SetRoot(res.Path());
    std::filesystem::create_directories(res.Path() / "Atlas");
    std::ofstream(res.Path() / "Atlas" / "Broken.png") << "not a png";
    LogCapture log;
    for (const char* path : {"Atlas/Units", "Atlas/Broken"}) {
        const TextureId first = Textures::Load(path);
        EXPECT_EQ(Textures::Load(path), first);
        EXPECT_EQ(Textures::Load(path), first);
        EXPECT_TRUE(Textures::IsMissing(first)) << path;
        EXPECT_EQ(log.Count(path), 1) << path;
    }
    RecordingBackend backend;
    const RgbaImage* pixels =
        backend.TexturePixels(Textures::Resolve(Textures::Load("Atlas/Units"), backend));
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->Pixels, (std::vector<std::uint8_t>{255, 0, 255, 255}));
}

TEST(Textures, LoadsAPngByResourcePathWithRowsBottomUp) {
    TempDir res;
    Resources::SetRoot(res.Path());
    std::filesystem::create_directories(res.Path() / "Atlas");
    // A file's first row is the top of the picture: red on top, blue below.
    RgbaImage file{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};
    ASSERT_TRUE(WritePng(res.Path() / "Atlas" / "Units.png", file));
    LogCapture log;
    const TextureId id = Textures::Load("Atlas/Units");
    EXPECT_FALSE(Textures::IsMissing(id));
    EXPECT_EQ(Textures::Size(id), glm::ivec2(1, 2));
    RecordingBackend backend;
    const RgbaImage* pixels = backend.TexturePixels(Textures::Resolve(id, backend));
    ASSERT_NE(pixels, nullptr);
    // Blue, the bottom row of the picture, comes first in memory.
    EXPECT_EQ(pixels->Pixels, (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 0, 0, 255}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Textures, ANewBackEndGetsEveryTextureAgain) {
    const TextureId id = Textures::Create("t", {1, 1, {1, 2, 3, 4}});
    RecordingBackend first, second;
    Textures::Resolve(id, first);
    // Drops the handles kept for the first back end; they would mean nothing to the second, which
    // has to get its own upload.
    Textures::ForgetBackend(first);
    EXPECT_TRUE(Textures::Resolve(id, second).Valid());
    EXPECT_EQ(second.CallsOf(RecordingBackend::CallKind::CreateTexture).size(), 1u);
}
