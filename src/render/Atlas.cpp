/*
 * Reads a JSON sprite table into a SpriteSheet and answers lookups by name with texture
 * rectangles, animations and the shared material. Atlas::Instance loads the units sheet on first
 * use, and the constructor indexes its sprites by key. Animations are then added by name, their
 * frames resolved to rectangles at that moment. Rectangles are vec4s with the size in x, y and the
 * offset in z, w, as fractions of the texture. A missing sprite usually yields the whole texture
 * instead of an error.
 */
#include "render/Atlas.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Statics.h"

namespace shark {

namespace {
// Hands Reset to Statics during static initialisation, before any atlas exists.
const Statics::Registrar registrar("Atlas", &Atlas::Reset);

constexpr glm::vec4 WholeTexture{1.0f, 1.0f, 0.0f, 0.0f};

// Leaves out untouched on failure. A number written as 3.0 is a float to the JSON library and is
// refused like a missing key.
bool ReadInt(const nlohmann::json& j, const char* key, int& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}
}  // namespace

// Failures are logged, not thrown: a bad table gives an empty sheet, while a bad sprite entry is
// skipped and the others kept.
SpriteSheet SpriteSheet::Load(std::string_view resourcePath) {
    SpriteSheet sheet;
    std::string why;
    const auto table = Resources::LoadJson(resourcePath, why);
    if (!table || !table->is_object()) {
        if (table) why = Str(resourcePath, ".json holds no JSON object");
        Log::Error(Str("[render] atlas \"", resourcePath, "\": no sprite table (", why, ")"));
        return sheet;
    }
    // One record shared by all sprites of the sheet, so it lives as long as any sprite still
    // refers to it.
    auto texture = std::make_shared<AtlasTexture>();
    // A texture name of another kind (a number) reads as missing; value() would throw on it.
    const auto textureField = table->find("texture");
    const std::string textureName = textureField != table->end() && textureField->is_string()
                                        ? textureField->get<std::string>()
                                        : std::string();
    // Sizes must be positive because GetSpriteUv divides by them.
    if (!ReadInt(*table, "width", texture->Width) || !ReadInt(*table, "height", texture->Height) ||
        texture->Width <= 0 || texture->Height <= 0 || textureName.empty()) {
        Log::Error(Str("[render] atlas \"", resourcePath,
                       "\": the table needs \"texture\", \"width\" and \"height\""));
        return sheet;
    }
    // The texture sits beside the table, so both move together.
    const auto tableFile = Resources::Find(resourcePath, {".json"});
    texture->File = tableFile ? tableFile->parent_path() / textureName : std::filesystem::path(textureName);

    const auto sprites = table->find("sprites");
    if (sprites == table->end() || !sprites->is_array()) {
        Log::Error(Str("[render] atlas \"", resourcePath, "\": the table has no \"sprites\" list"));
        return sheet;
    }
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const nlohmann::json& s = (*sprites)[i];
        AtlasSprite sprite;
        // The order matters: contains must be checked before s["name"], since indexing a const
        // JSON object with an absent key is undefined.
        const bool ok = s.is_object() && s.contains("name") && s["name"].is_string() &&
                        ReadInt(s, "x", sprite.X) && ReadInt(s, "y", sprite.Y) &&
                        ReadInt(s, "w", sprite.Width) && ReadInt(s, "h", sprite.Height);
        if (!ok || sprite.Width <= 0 || sprite.Height <= 0) {
            Log::Error(
                Str("[render] atlas \"", resourcePath, "\": sprite ", i, " needs a name and x, y, w, h"));
            continue;
        }
        sprite.Name = s["name"].get<std::string>();
        sprite.Texture = texture;
        sheet.Sprites.push_back(std::move(sprite));
    }
    return sheet;
}

// After Reset the next call loads the sheet again; references and pointers taken from the old
// atlas are then dangling.
Atlas& Atlas::Instance() {
    if (!_instance) _instance = std::make_unique<Atlas>(SpriteSheet::Load(UnitsPath));
    return *_instance;
}

void Atlas::Reset() {
    _instance.reset();
}

// Cuts at the last CopyMarker, so copies of a sprite share one key. The result is a view into the
// argument and must not outlive it.
std::string_view Atlas::KeyOf(std::string_view spriteName) {
    const std::size_t marker = spriteName.rfind(CopyMarker);
    return marker == std::string_view::npos ? spriteName : spriteName.substr(0, marker);
}

// The map stores pointers into _units.Sprites, so that vector must not grow or be reassigned
// afterwards.
Atlas::Atlas(SpriteSheet units) : _units(std::move(units)) {
    for (const AtlasSprite& sprite : _units.Sprites) {
        if (!sprite.Texture) continue;
        const std::string key(KeyOf(sprite.Name));
        // The first sprite with a key wins; later copies stay in the sheet but cannot be found by
        // name.
        if (_unitsSprites.contains(key)) continue;
        _unitsSprites.emplace(key, &sprite);
        if (!_unitsMaterial) {
            _unitsMaterial = AtlasMaterial{AtlasMaterial::InstancedSpriteShader, true, sprite.Texture};
        }
    }
}

// The name is looked up as given, without KeyOf, so callers pass the key and not a copy's full
// name.
const AtlasSprite* Atlas::GetUnits(std::string_view name) const {
    const auto it = _unitsSprites.find(std::string(name));
    return it == _unitsSprites.end() ? nullptr : it->second;
}

glm::vec4 Atlas::GetUnitsUv(std::string_view name) const {
    return GetSpriteUv(GetUnits(name));
}

// A 64x32 sprite at (128, 256) in a 512x512 texture gives {0.125, 0.0625, 0.25, 0.5}. A null
// sprite is accepted and gives the whole texture.
glm::vec4 Atlas::GetSpriteUv(const AtlasSprite* sprite) {
    if (!sprite || !sprite->Texture || sprite->Texture->Width <= 0 || sprite->Texture->Height <= 0) {
        return WholeTexture;
    }
    const float w = static_cast<float>(sprite->Texture->Width);
    const float h = static_cast<float>(sprite->Texture->Height);
    return {static_cast<float>(sprite->Width) / w, static_cast<float>(sprite->Height) / h,
            static_cast<float>(sprite->X) / w, static_cast<float>(sprite->Y) / h};
}

// Gives one rectangle per name, unknown names included, so frame numbers match positions in
// uvNames.
std::vector<glm::vec4> Atlas::GetAnimationUvArray(std::span<const std::string> uvNames) const {
    std::vector<glm::vec4> rects;
    rects.reserve(uvNames.size());
    for (const std::string& name : uvNames) rects.push_back(GetUnitsUv(name));
    return rects;
}

std::vector<glm::vec4> Atlas::GetAnimationUvArray(std::string_view name) const {
    return {GetUnitsUv(name)};
}

int Atlas::FindAnimation(std::string_view name) const {
    for (std::size_t i = 0; i < _animations.size(); ++i) {
        if (_animations[i]->Name == name) return static_cast<int>(i);
    }
    return -1;
}

// The object is held by its own unique_ptr, so this pointer survives later AddAnimation calls,
// though not Reset.
const AnimationData* Atlas::GetAnimation(std::string_view name) const {
    const int index = FindAnimation(name);
    return index < 0 ? nullptr : _animations[static_cast<std::size_t>(index)].get();
}

// A name already present is left as it was, with no update of its frames or timing.
void Atlas::AddAnimation(std::string_view name, std::span<const std::string> uvNames, float frameTime) {
    if (FindAnimation(name) != -1) return;
    const std::vector<glm::vec4> rects = GetAnimationUvArray(uvNames);
    auto animation = std::make_unique<AnimationData>();
    animation->Name = std::string(name);
    // Taken before the push_back, so it equals the position FindAnimation will return.
    animation->Index = static_cast<int>(_animations.size());
    animation->FrameTime = frameTime;
    // An animation without frames shows the whole texture, like a missing sprite.
    const glm::vec4 first = rects.empty() ? WholeTexture : rects[0];
    // One size, from the first frame, serves the whole animation; later frames contribute only
    // their offsets and should be equally large.
    animation->Width = first.x;
    animation->Height = first.y;
    animation->Uv.reserve(rects.size());
    for (const glm::vec4& r : rects) animation->Uv.emplace_back(r.z, r.w);
    _animations.push_back(std::move(animation));
}

SpriteSheetAnimation_Data Atlas::GetSpriteSheetAnimationData(std::string_view name, int startFrame) const {
    SpriteSheetAnimation_Data data;
    data.repetition = RepetitionType::Loop;
    data.currentFrame = startFrame;
    data.frameTimer = 0.0f;
    data.material = 0;
    if (const AnimationData* animation = GetAnimation(name)) {
        data.frameCount = static_cast<int>(animation->Uv.size());
        data.frameTimerMax = animation->FrameTime;
        // With no frames the offset is zero and the stored size is 1 by 1, which again shows the
        // whole texture.
        const glm::vec2 first = animation->Uv.empty() ? glm::vec2(0.0f) : animation->Uv[0];
        data.uv = {animation->Width, animation->Height, first.x, first.y};
    } else {
        data.frameCount = 0;
        data.frameTimerMax = 0.0f;
        // An unknown animation falls back to a still sprite of that name, with a frame count of 0.
        data.uv = GetUnitsUv(name);
    }
    return data;
}

// Unlike GetUnitsUv, this reports an unknown name as nullopt. Size is in texture pixels, with 1 as
// its third component.
std::optional<Atlas::SpriteData> Atlas::GetSpriteData(std::string_view bloodName) const {
    const AtlasSprite* sprite = GetUnits(bloodName);
    if (!sprite) return std::nullopt;
    SpriteData data;
    data.Uv = GetSpriteUv(sprite);
    data.Size = {static_cast<float>(sprite->Width), static_cast<float>(sprite->Height), 1.0f};
    data.Material = 0;
    return data;
}

const AtlasMaterial* Atlas::GetMaterial(int curAnimation) const {
    (void)curAnimation;  // one material serves every animation
    // Null when the sheet gave no usable sprite; otherwise it points into this atlas and is valid
    // only as long as it.
    return _unitsMaterial ? &*_unitsMaterial : nullptr;
}

}  // namespace shark
