#pragma once
// UiAtlas: the sprite table of a UI atlas ("Atlas/UI": UI.json beside UI.png, packed by tools/atlas from
// art/ui). Images name their sprite; the renderer maps those names to rectangles of the sheet through
// this table. Rectangles are pixels with the origin at the sheet's lower-left corner, as the packer
// writes them and as textures are uploaded.
//
// Loading never throws: a missing or malformed table gives an empty atlas and one log line; a malformed
// sprite entry is skipped with a log line.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace shark {

class UiAtlas {
public:
    static constexpr const char* DefaultPath = "Atlas/UI";

    struct Sprite {
        std::string Name;
        int X = 0, Y = 0, Width = 0, Height = 0;
    };

    // The table at a resource path without extension ("Atlas/UI" reads resources/Atlas/UI.json).
    static UiAtlas Load(std::string_view path = DefaultPath);
    // The same from parsed JSON; `file` names it in log lines.
    static UiAtlas Parse(const nlohmann::json& table, std::string_view file);

    bool Empty() const { return Sprites.empty(); }
    const Sprite* Find(std::string_view name) const;
    // Texture rectangle (w, h, x, y) in fractions of the sheet, pulled in by half a texel on every side
    // so linear filtering never reaches the neighbouring sprite.
    glm::vec4 UvRect(const Sprite& sprite) const;

    // Resource path of the sheet (the table's "texture" beside it, without extension).
    std::string TexturePath;
    glm::ivec2 Size{0};
    std::vector<Sprite> Sprites;
};

}  // namespace shark
