/*
 * Finds loaded texts and object templates by path, reads them from storage the first time, and
 * creates objects from the cached templates. Load gets an entry from Lookup and fills a new one
 * through LoadFromStorage; the Instantiate forms build on Load. CResources and sharks::CResources
 * keep separate entries, each cleared by its own registered Reset.
 */
#include "core/CResources.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar regGame("CResources", &CResources::Reset);
Statics::Registrar regSharks("sharks::CResources", &sharks::CResources::Reset);

const char* TypeName(std::type_index t) {
    if (t == typeid(TextAsset)) return "text";
    if (t == typeid(Template)) return "object template";
    return t.name();
}
}  // namespace

// A new entry goes in with a null resource before the read, so a failed read leaves it as the
// missing mark. The pointer stays good while other paths are added, because map nodes do not move;
// Clear ends it.
std::pair<ResourceCache::Entry*, bool> ResourceCache::Lookup(std::string_view path, std::type_index type) {
    if (auto it = _entries.find(path); it != _entries.end()) return {&it->second, true};
    auto [it, _] = _entries.emplace(std::string(path), Entry{type, nullptr});
    return {&it->second, false};
}

void ResourceCache::ReportTypeMismatch(std::string_view path, std::type_index cached, std::type_index asked) {
    Log::Error(Str("[platform] resources: \"", path, "\" was loaded as ", TypeName(cached), ", not as ",
                   TypeName(asked)));
}

template <>
std::shared_ptr<const void> ResourceCache::LoadFromStorage<TextAsset>(std::string_view path) {
    auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    return std::make_shared<const TextAsset>(TextAsset{std::move(*text)});
}

template <>
std::shared_ptr<const void> ResourceCache::LoadFromStorage<Template>(std::string_view path) {
    return Template::Load(path).Value;
}

GameObject* ResourceCache::Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                                       Transform* parent) {
    auto t = Load<Template>(path);
    return t ? shark::Instantiate(*t, position, rotation, parent) : nullptr;
}

GameObject* ResourceCache::Instantiate(std::string_view path, const glm::vec3& position) {
    return Instantiate(path, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
}

GameObject* ResourceCache::Instantiate(std::string_view path, Transform* parent) {
    return Instantiate(path, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
}

GameObject* ResourceCache::Instantiate(std::string_view path) {
    auto t = Load<Template>(path);
    return t ? shark::Instantiate(*t) : nullptr;
}

void ResourceCache::Clear() {
    // Resources that callers still hold through a shared_ptr outlive this; the next Load of a path
    // reads storage again.
    _entries.clear();
    _storageLoads = 0;
}

}  // namespace shark
