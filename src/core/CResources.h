#pragma once
// The resource cache: game data (object templates, texts) loaded by path once per run and kept, so the
// world generator and the screens that create the same few templates again and again read each file
// from storage only once. A path that has no resource is remembered as missing and not looked up again.
//
// The player's shark module keeps a cache of its own (sharks::CResources); both share this code.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/scene/Template.h"

namespace shark {

// A text file of the game's data ("missions", texts).
struct TextAsset {
    std::string Text;
};

// What the cache holds under one path: the loaded resource (or nothing) and the type it was loaded as.
class ResourceCache {
public:
    template <typename T>
    std::shared_ptr<const T> Load(std::string_view path) {
        auto [entry, loaded] = Lookup(path, typeid(T));
        if (!loaded) {
            entry->Resource = LoadFromStorage<T>(path);
            ++_storageLoads;
        }
        if (!entry->Resource) return nullptr;  // remembered as missing
        if (entry->Type != typeid(T)) {
            ReportTypeMismatch(path, entry->Type, typeid(T));
            return nullptr;
        }
        return std::static_pointer_cast<const T>(entry->Resource);
    }

    GameObject* Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent);
    GameObject* Instantiate(std::string_view path, const glm::vec3& position);
    GameObject* Instantiate(std::string_view path, Transform* parent);
    GameObject* Instantiate(std::string_view path);

    // Reads from storage so far (tests check that a second load does not touch storage).
    int StorageLoads() const { return _storageLoads; }
    void Clear();

private:
    struct Entry {
        std::type_index Type = typeid(void);
        std::shared_ptr<const void> Resource;
    };
    // The entry for `path`, created for `type` when new; second: whether it existed.
    std::pair<Entry*, bool> Lookup(std::string_view path, std::type_index type);
    static void ReportTypeMismatch(std::string_view path, std::type_index cached, std::type_index asked);

    template <typename T>
    static std::shared_ptr<const void> LoadFromStorage(std::string_view path);

    std::map<std::string, Entry, std::less<>> _entries;
    int _storageLoads = 0;
};

template <>
std::shared_ptr<const void> ResourceCache::LoadFromStorage<TextAsset>(std::string_view path);
template <>
std::shared_ptr<const void> ResourceCache::LoadFromStorage<Template>(std::string_view path);

// One static face per code module, each with its own cache.
template <int Module>
class ResourceCacheOf {
public:
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return Cache().template Load<T>(path);
    }
    static GameObject* Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) {
        return Cache().Instantiate(path, position, rotation, parent);
    }
    static GameObject* Instantiate(std::string_view path, const glm::vec3& position) {
        return Cache().Instantiate(path, position);
    }
    static GameObject* Instantiate(std::string_view path, Transform* parent) { return Cache().Instantiate(path, parent); }
    static GameObject* Instantiate(std::string_view path) { return Cache().Instantiate(path); }

    static ResourceCache& Cache() {
        static ResourceCache cache;
        return cache;
    }
    static void Reset() { Cache().Clear(); }
};

using CResources = ResourceCacheOf<0>;
namespace sharks {
using CResources = ResourceCacheOf<1>;
}

}  // namespace shark
