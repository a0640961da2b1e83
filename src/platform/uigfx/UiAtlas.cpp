/*
 * Reads a sprite table from JSON and turns its pixel rectangles into texture fractions. Load
 * fetches the JSON and hands it to Parse, which refuses a bad table as a whole but drops bad
 * entries singly. UvRect divides by the sheet size, which Parse has checked to be positive.
 */
#include "platform/uigfx/UiAtlas.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace shark {

namespace {

// Leaves `out` untouched on failure. A value written as 12.0 counts as a float and is refused.
bool ReadInt(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}

// Keeps the slash so a file name can follow: "Atlas/UI" gives "Atlas/", and "UI" gives an empty
// string.
std::string Folder(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

UiAtlas UiAtlas::Load(std::string_view path) {
    std::string why;
    auto table = Resources::LoadJson(path, why);
    if (!table) {
        Log::Error(Str("[ui] no UI atlas at \"", path, "\" (", why, "): sprites draw as plain quads"));
        return {};
    }
    return Parse(*table, path);
}

UiAtlas UiAtlas::Parse(const nlohmann::json& table, std::string_view file) {
    UiAtlas atlas;
    auto texture = table.is_object() ? table.find("texture") : table.end();
    auto sprites = table.is_object() ? table.find("sprites") : table.end();
    if (!table.is_object() || texture == table.end() || !texture->is_string() || sprites == table.end() ||
        !sprites->is_array() || !ReadInt(table, "width", atlas.Size.x) ||
        !ReadInt(table, "height", atlas.Size.y) || atlas.Size.x <= 0 || atlas.Size.y <= 0) {
        Log::Error(Str("[ui] UI atlas \"", file, "\" is not a sprite table"));
        return {};
    }
    std::string png = texture->get<std::string>();
    if (png.size() > 4 && png.compare(png.size() - 4, 4, ".png") == 0) png.resize(png.size() - 4);
    atlas.TexturePath = Folder(file) + png;
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const nlohmann::json& s = (*sprites)[i];
        Sprite sprite;
        auto name = s.is_object() ? s.find("name") : s.end();
        // The tests run left to right, so the name's type is known before anything reads it. On a
        // sheet 64 wide, X 60 with Width 4 passes and Width 5 does not.
        const bool ok = s.is_object() && name != s.end() && name->is_string() && ReadInt(s, "x", sprite.X) &&
                        ReadInt(s, "y", sprite.Y) && ReadInt(s, "w", sprite.Width) &&
                        ReadInt(s, "h", sprite.Height) && sprite.Width > 0 && sprite.Height > 0 &&
                        sprite.X >= 0 && sprite.Y >= 0 && sprite.X + sprite.Width <= atlas.Size.x &&
                        sprite.Y + sprite.Height <= atlas.Size.y;
        if (!ok) {
            Log::Warning(Str("[ui] UI atlas \"", file, "\": sprite ", i, " skipped (bad entry)"));
            continue;
        }
        sprite.Name = name->get<std::string>();
        atlas.Sprites.push_back(std::move(sprite));
    }
    return atlas;
}

const UiAtlas::Sprite* UiAtlas::Find(std::string_view name) const {
    for (const Sprite& s : Sprites)
        if (s.Name == name) return &s;
    return nullptr;
}

glm::vec4 UiAtlas::UvRect(const Sprite& s) const {
    const glm::vec2 size(Size);
    // The origin moves in by half a texel and the size shrinks by a whole one: on a sheet 100
    // wide, X 10 and Width 20 give x 0.105 and w 0.19, ending at 0.295.
    return {(static_cast<float>(s.Width) - 1.0f) / size.x, (static_cast<float>(s.Height) - 1.0f) / size.y,
            (static_cast<float>(s.X) + 0.5f) / size.x, (static_cast<float>(s.Y) + 0.5f) / size.y};
}

}  // namespace shark
