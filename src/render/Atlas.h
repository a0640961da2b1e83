#pragma once
// The fish sprite atlas "Atlas/Units": one texture with every fish frame, its sprites by name, the one
// instanced material all fish are drawn with, and the registry of named frame animations that the fish
// catalogue puts on new fish.
//
// Texture rectangles are float4 (w, h, x, y) in fractions of the texture, x and y being the rectangle's
// lower-left corner with the origin at the texture's lower-left corner. "No sprite" is (1, 1, 0, 0): the
// whole texture, so a fish with a missing frame still draws something visible instead of vanishing.
//
// The atlas is made on first use of Instance() and lives until the process ends (or a Statics reset).
// Animations are never replaced: the first registration of a name wins for the rest of the run, which is
// what fixes the pace of the "fish" animation that several fish types share.
//
// Main thread only. Jobs read frames from the fish's shared frame tables (SpriteFrameTables), never from
// here.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/SpriteSheetAnimation_Data.h"

namespace shark {

// The image a sprite atlas draws from.
struct AtlasTexture {
    std::filesystem::path File;  // the PNG, ready to load
    int Width = 0;               // pixels
    int Height = 0;
};

// One sprite of a loaded atlas: its name as stored and its rectangle in pixels, origin lower-left.
struct AtlasSprite {
    std::string Name;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    std::shared_ptr<const AtlasTexture> Texture;
};

// A sprite atlas resource: the sprite table beside its texture (see tools/atlas/README.md). Loading
// never throws: a missing or malformed table gives an empty sheet and one log line; a malformed sprite
// entry is skipped with a log line.
struct SpriteSheet {
    std::vector<AtlasSprite> Sprites;

    static SpriteSheet Load(std::string_view resourcePath);
};

// What the fish renderer draws with. The renderer turns it into GPU state; the atlas only says which
// shader, whether instancing is on and which texture.
struct AtlasMaterial {
    static constexpr const char* InstancedSpriteShader = "Shaders/InstancedSprite";

    std::string Shader;
    bool EnableInstancing = false;
    std::shared_ptr<const AtlasTexture> MainTexture;
};

// A named frame animation. Every frame is taken to have the size of the first.
class AnimationData {
public:
    std::string Name;
    int Index = 0;           // position in the registry
    float FrameTime = 0.0f;  // seconds per frame
    float Width = 0.0f;      // texture-space size of the first frame
    float Height = 0.0f;
    std::vector<glm::vec2> Uv;  // lower-left corner of each frame, in frame order
};

class Atlas {
public:
    static constexpr const char* UnitsPath = "Atlas/Units";
    static constexpr std::string_view CopyMarker = "(Clone)";

    // A sprite's rectangle and size as new sprites take them.
    class SpriteData {
    public:
        glm::vec4 Uv{1.0f, 1.0f, 0.0f, 0.0f};
        int Material = 0;
        glm::vec3 Size{0.0f, 0.0f, 1.0f};  // rectangle width and height in pixels, and 1
    };

    // The atlas, loading "Atlas/Units" on first use.
    static Atlas& Instance();
    static bool Exists() { return _instance != nullptr; }

    // The key a sprite is stored under: its name up to the last copy marker, or the whole name.
    static std::string_view KeyOf(std::string_view spriteName);

    // Null when the atlas has no such sprite: asking for it is an error the caller handles.
    const AtlasSprite* GetUnits(std::string_view name) const;
    glm::vec4 GetUnitsUv(std::string_view name) const;
    static glm::vec4 GetUnitsUv(const AtlasSprite* sprite) { return GetSpriteUv(sprite); }
    static glm::vec4 GetSpriteUv(const AtlasSprite* sprite);

    std::vector<glm::vec4> GetAnimationUvArray(std::span<const std::string> uvNames) const;
    std::vector<glm::vec4> GetAnimationUvArray(std::string_view name) const;

    int FindAnimation(std::string_view name) const;
    bool HasAnimation(std::string_view name) const { return FindAnimation(name) != -1; }
    const AnimationData* GetAnimation(std::string_view name) const;
    // A name already registered is left as it is.
    void AddAnimation(std::string_view name, std::span<const std::string> uvNames, float frameTime);
    const std::vector<std::unique_ptr<AnimationData>>& Animations() const { return _animations; }

    // A looping record starting at startFrame; an unregistered name gives a record with no frames (never
    // advanced) that shows the sprite of that name, or the whole texture.
    SpriteSheetAnimation_Data GetSpriteSheetAnimationData(std::string_view name, int startFrame) const;

    // Nothing when the atlas has no sprite of that name.
    std::optional<SpriteData> GetSpriteData(std::string_view bloodName) const;

    // The one material, whatever the index; null when the atlas has no sprite at all.
    const AtlasMaterial* GetMaterial(int curAnimation = 0) const;

    std::size_t SpriteCount() const { return _unitsSprites.size(); }

    static void Reset();

    explicit Atlas(SpriteSheet units);

private:
    static inline std::unique_ptr<Atlas> _instance;

    SpriteSheet _units;
    std::optional<AtlasMaterial> _unitsMaterial;
    std::unordered_map<std::string, const AtlasSprite*> _unitsSprites;
    // unique_ptr so GetAnimation's answers stay valid as the registry grows.
    std::vector<std::unique_ptr<AnimationData>> _animations;
};

}  // namespace shark
