/*
 * Checks the UI sprite atlas from its JSON table through to the renderer that answers for sprite
 * names. The shipped atlas is held against the names in NamesTheGameUses and the real size of its
 * texture; small tables go to UiAtlas::Parse and broken files to UiAtlas::Load, with the log read
 * for the refusal. The resource root is shared by the tests, so those that read files set it
 * before they load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/Textures.h"
#include "platform/uigfx/GfxUiRenderer.h"
#include "platform/uigfx/UiAtlas.h"

using namespace shark;

namespace {

// Every name the screens ask the UI atlas for.
const std::vector<std::string>& NamesTheGameUses() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            // shapes and icons
            "button", "button_round", "panel", "panel_frame", "circle", "glow", "coin", "energy", "shoal",
            "bonus", "video", "check", "lock", "question", "arrow_left", "arrow_right", "close", "play",
            "boss", "sound_on", "sound_off", "vibrate_on", "vibrate_off", "quality_hi", "quality_lo",
            "settings",
            // mission icons
            "fish", "distance", "puffer", "shark", "eel", "cresc", "flounder", "gold", "blue", "stingray",
            "turtle", "whale", "orca", "manta",
            // creature previews of the level track (the creatures above, and these)
            "squid", "buterfly"};
        for (const char* skin : {"shark", "hammerhead", "bonnethead", "crescshark", "seal", "worca",
                                 "ancient", "dragon", "fang", "croco", "dyno", "tigershark", "whaleshark",
                                 "foxshark", "sawfish", "threshershark", "megalodon"})
            n.push_back(std::string(skin) + "_icon");
        return n;
    }();
    return names;
}

TEST(UiAtlasShipped, EveryNameTheGameUsesResolves) {
    Resources::SetRoot(Resources::DefaultRoot());
    const UiAtlas atlas = UiAtlas::Load();
    // Stops here on an empty atlas: the loop over the sprites below would otherwise pass without
    // checking anything.
    ASSERT_FALSE(atlas.Empty());
    EXPECT_EQ(atlas.TexturePath, "Atlas/UI");
    std::set<std::string> seen;
    for (const UiAtlas::Sprite& s : atlas.Sprites) {
        EXPECT_TRUE(seen.insert(s.Name).second) << "two sprites named " << s.Name;
        EXPECT_EQ(s.Width, 128) << s.Name;
        EXPECT_EQ(s.Height, 128) << s.Name;
    }
    for (const std::string& name : NamesTheGameUses()) EXPECT_NE(atlas.Find(name), nullptr) << name;
    // UvRect divides pixel positions by the table's size, so a sheet enlarged without its table
    // would put the rectangles over the wrong pixels.
    const glm::ivec2 png = Textures::Size(Textures::Load(atlas.TexturePath));
    EXPECT_EQ(png, atlas.Size) << "the table and its sheet belong together";
}

// Each text is valid JSON, since nlohmann::json::parse itself throws on bad syntax; what varies is
// the content Parse has to judge. A bad header refuses the whole table, a bad entry just itself:
// "a" at x 200 with width 128 would end at 328 on a sheet 256 wide and is dropped, while "b" ends
// at exactly 256 and stays.
TEST(UiAtlasParse, BadTablesAndEntriesAreRefusedWithoutThrowing) {
    struct Case {
        const char* Name;
        const char* Json;
        std::size_t Sprites;
    };
    const Case cases[] = {
        {"good",
         R"({"texture":"UI.png","width":256,"height":128,"sprites":[{"name":"a","x":0,"y":0,"w":128,"h":128}]})",
         1},
        {"not an object", "[]", 0},
        {"no texture", R"({"width":256,"height":128,"sprites":[]})", 0},
        {"zero size", R"({"texture":"UI.png","width":0,"height":128,"sprites":[]})", 0},
        {"entry outside the sheet",
         R"({"texture":"UI.png","width":256,"height":128,"sprites":[{"name":"a","x":200,"y":0,"w":128,"h":128},
            {"name":"b","x":128,"y":0,"w":128,"h":128}]})",
         1},
        {"entry of the wrong kinds",
         R"({"texture":"UI.png","width":256,"height":128,"sprites":[{"name":3,"x":0,"y":0,"w":8,"h":8},
            {"name":"c","x":"0","y":0,"w":8,"h":8}, 7]})",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture log;
        const UiAtlas atlas = UiAtlas::Parse(nlohmann::json::parse(c.Json), "Atlas/Test");
        EXPECT_EQ(atlas.Sprites.size(), c.Sprites);
        if (c.Sprites == 0) {
            EXPECT_FALSE(log.Lines().empty()) << "a refusal is logged";
        }
    }
}

// UvRect gives the size in x and y and the offset in z and w. The sprite covers texels 128 to 256
// across, and half a texel comes off each side: 128.5 / 256 to 255.5 / 256, a width of 127 / 256.
// The edges thus fall on texel centres, where linear filtering takes nothing from a neighbouring
// sprite.
TEST(UiAtlasParse, RectanglesStayInsideTheirSpriteByHalfATexel) {
    const UiAtlas atlas =
        UiAtlas::Parse(nlohmann::json::parse(R"({"texture":"UI.png","width":256,"height":128,
                                  "sprites":[{"name":"a","x":128,"y":0,"w":128,"h":128}]})"),
                       "Atlas/Test");
    ASSERT_EQ(atlas.Sprites.size(), 1u);
    const glm::vec4 uv = atlas.UvRect(atlas.Sprites[0]);
    EXPECT_FLOAT_EQ(uv.z, 128.5f / 256.0f);
    EXPECT_FLOAT_EQ(uv.w, 0.5f / 128.0f);
    EXPECT_FLOAT_EQ(uv.z + uv.x, 255.5f / 256.0f);
    EXPECT_FLOAT_EQ(uv.w + uv.y, 127.5f / 128.0f);
}

TEST(UiAtlasRenderer, InstallNamesEverySpriteAndAMissingAtlasIsLoggedOnce) {
    Resources::SetRoot(Resources::DefaultRoot());
    {
        GfxUiRenderer renderer;
        renderer.Install();
        for (const std::string& name : NamesTheGameUses()) EXPECT_TRUE(renderer.HasSprite(name)) << name;
        EXPECT_FALSE(renderer.HasSprite("no_such_sprite"));
    }
    LogCapture log;
    GfxUiRenderer renderer;
    // The root still points at the shipped files, where "coin" exists; that it is not found below
    // shows that Install does not turn to the default atlas after a failed load. The log count
    // covers LoadAtlas and both Install calls together.
    EXPECT_EQ(renderer.LoadAtlas("Atlas/NoSuchAtlas"), 0);
    renderer.Install();
    renderer.Install();
    EXPECT_EQ(log.Count("no UI atlas"), 1);
    EXPECT_FALSE(renderer.HasSprite("coin"));
}

// A missing, unreadable or broken description is named by its file, so whoever looks at the log knows
// which file to restore; the game goes on with plain quads.
TEST(UiAtlasLoad, ADescriptionThatCannotBeUsedIsNamedByItsFile) {
    TempDir res;
    std::filesystem::create_directories(res.Path() / "Atlas");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it. This text breaks off inside a key; the next is valid JSON but an
    // array.
    std::ofstream(res.Path() / "Atlas" / "Cut.json") << R"({"texture": "Cut.png", "wid)";
    std::ofstream(res.Path() / "Atlas" / "List.json") << "[1, 2]";
    Resources::SetRoot(res.Path());
    const std::string folder = (res.Path() / "Atlas").string();
    const struct {
        const char* Path;
        std::string Line;
    } cases[] = {
        {"Atlas/Gone", "[ui] no UI atlas at \"Atlas/Gone\" (" + folder +
                           "/Gone.json does not exist): sprites draw as plain quads"},
        {"Atlas/Cut", "[ui] no UI atlas at \"Atlas/Cut\" (" + folder +
                          "/Cut.json is not JSON): sprites draw as plain quads"},
        {"Atlas/List", "[ui] UI atlas \"Atlas/List\" is not a sprite table"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_TRUE(UiAtlas::Load(c.Path).Empty()) << c.Path;
        EXPECT_EQ(log.Count(c.Line), 1) << c.Line << "\n" << (log.Lines().empty() ? "" : log.Lines().back());
    }
}

}  // namespace
