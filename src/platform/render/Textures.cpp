/*
 * Keeps each texture's pixels in memory and hands them to a back-end only when Resolve is asked
 * for a handle. All entries live in one shared State, and an id is a position in its list plus
 * one. Load, Create, White and Missing append through Add, and Load also remembers the outcome per
 * path. Update swaps the pixels and raises the entry's version; Resolve compares that with the
 * uploaded version to decide whether to reuse, update or create the back-end's texture.
 */
#include "platform/render/Textures.h"

#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/render/ImageFile.h"

namespace shark {

namespace {
struct Entry {
    std::string Name;
    RgbaImage Image;
    bool Missing = false;
    // Starts above UploadedVersion's 0, so a new entry counts as not uploaded. After one upload
    // and one Update it stands at 2 against 1.
    std::uint32_t Version = 1;
    // The upload: which back-end has which version under which handle.
    IRenderBackend* Backend = nullptr;
    TextureHandle Handle;
    std::uint32_t UploadedVersion = 0;
};

struct State {
    std::vector<Entry> Entries;  // id = index + 1
    std::unordered_map<std::string, TextureId> ByPath;
    TextureId White = 0;
    TextureId Missing = 0;
};

State& S() {
    static State s;
    return s;
}

Statics::Registrar reg("Textures", &Textures::Reset);

RgbaImage Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {1, 1, {r, g, b, 255}};
}

// Null for 0 and for ids past the end. The pointer holds only until the next Add, which may move
// the entries.
Entry* Find(TextureId id) {
    return id >= 1 && id <= S().Entries.size() ? &S().Entries[id - 1] : nullptr;
}

TextureId Add(std::string name, RgbaImage image, bool missing) {
    Entry e;
    e.Name = std::move(name);
    e.Image = std::move(image);
    e.Missing = missing;
    S().Entries.push_back(std::move(e));
    return static_cast<TextureId>(S().Entries.size());
}
}  // namespace

TextureId Textures::White() {
    if (!S().White) S().White = Add("white", Solid(255, 255, 255), false);
    return S().White;
}

TextureId Textures::Missing() {
    if (!S().Missing) S().Missing = Add("missing", Solid(255, 0, 255), true);
    return S().Missing;
}

TextureId Textures::Load(std::string_view path) {
    const std::string key(path);
    if (auto it = S().ByPath.find(key); it != S().ByPath.end()) return it->second;
    TextureId id = 0;
    std::string why = "no such file";
    if (const auto file = Resources::Find(path, {".png"})) {
        if (auto image = LoadImageFile(*file, &why)) id = Add(key, std::move(*image), false);
    }
    if (!id) {
        // Remembered under its path, so the line appears once however often the texture is asked for.
        Log::Error(Str("[render] texture \"", key, "\" not loaded (", why, "): drawing it magenta"));
        id = Missing();
    }
    S().ByPath.emplace(key, id);
    return id;
}

TextureId Textures::Create(std::string name, RgbaImage image) {
    // The cast widens the product before it can overflow an int. A 2 × 3 image must bring 2 * 3 *
    // 4 = 24 bytes.
    if (image.Empty() || image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4) {
        Log::Error(Str("[render] texture \"", name, "\" has no valid pixels: drawing it magenta"));
        return Missing();
    }
    return Add(std::move(name), std::move(image), false);
}

bool Textures::Update(TextureId id, RgbaImage image) {
    Entry* e = Find(id);
    // The magenta entry is refused because every failed load shares its id.
    if (!e || e->Missing || image.Empty() ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
        return false;
    e->Image = std::move(image);
    ++e->Version;
    return true;
}

glm::ivec2 Textures::Size(TextureId id) {
    const Entry* e = Find(id);
    return e ? glm::ivec2(e->Image.Width, e->Image.Height) : glm::ivec2(0);
}

bool Textures::IsMissing(TextureId id) {
    const Entry* e = Find(id);
    return !e || e->Missing;
}

TextureHandle Textures::Resolve(TextureId id, IRenderBackend& backend) {
    Entry* e = Find(id);
    // Missing() may append an entry, so the pointer is taken only after it returns.
    if (!e) e = Find(Missing());
    if (e->Backend == &backend && e->UploadedVersion == e->Version) return e->Handle;
    // When the back-end declines to update in place, control falls through and a new texture
    // replaces the handle.
    if (e->Backend == &backend && e->Handle.Valid() &&
        backend.UpdateTexture(e->Handle, e->Image.Width, e->Image.Height, e->Image.Pixels)) {
        e->UploadedVersion = e->Version;
        return e->Handle;
    }
    e->Backend = &backend;
    e->Handle = backend.CreateTexture(e->Image.Width, e->Image.Height, e->Image.Pixels);
    e->UploadedVersion = e->Version;
    return e->Handle;
}

// Entries recognise a back-end by its address alone. A new one allocated at the same address would
// otherwise be given the old one's handles.
void Textures::ForgetBackend(IRenderBackend& backend) {
    for (Entry& e : S().Entries) {
        if (e.Backend != &backend) continue;
        e.Backend = nullptr;
        e.Handle = {};
        e.UploadedVersion = 0;
    }
}

void Textures::Reset() {
    S() = State{};
}

}  // namespace shark
