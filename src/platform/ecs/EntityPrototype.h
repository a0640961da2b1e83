#pragma once
// The component set and starting values of a kind of entity, for creating many at once: the world finds
// the archetype once per batch and fills each column with repeated copies of the value, so spawning
// thousands of fish costs a few memcpys and one id per fish. Buffers start empty. A prototype belongs to
// no world and may be reused for any number of batches.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/ecs/ComponentType.h"
#include "platform/ecs/SharedComponentStore.h"

namespace shark {

class EntityPrototype {
public:
    // A data component with its value, a tag, or (for a buffer element type) an empty buffer. Adding a
    // type again replaces its value.
    template <ColumnComponent T>
    EntityPrototype& Add(const T& value = T{}) {
        Entry entry{ComponentInfo::Of<T>(), {}};
        if constexpr (DataComponent<T>) {
            entry.Value.resize(sizeof(T));
            std::memcpy(entry.Value.data(), &value, sizeof(T));
        }
        Replace(_entries, std::move(entry));
        return *this;
    }

    template <SharedComponent T>
    EntityPrototype& AddShared(const T& value) {
        SharedEntry entry{
            ComponentInfo::Of<T>(), std::make_shared<const T>(value),
            [] { return std::unique_ptr<ISharedComponentStore>(new SharedComponentStore<T>()); },
            [](ISharedComponentStore& store, const void* v) {
                return static_cast<SharedComponentStore<T>&>(store).Intern(*static_cast<const T*>(v));
            },
            [](const ISharedComponentStore& store, const void* v) {
                return static_cast<const SharedComponentStore<T>&>(store).Find(*static_cast<const T*>(v));
            }};
        Replace(_shared, std::move(entry));
        return *this;
    }

    template <EntityComponent T>
    bool Has() const {
        for (const Entry& e : _entries) {
            if (e.Info.Key == TypeKeyOf<T>()) return true;
        }
        for (const SharedEntry& e : _shared) {
            if (e.Info.Key == TypeKeyOf<T>()) return true;
        }
        return false;
    }

    struct Entry {
        ComponentInfo Info;
        std::vector<std::byte> Value;  // empty for tags and buffers
    };
    struct SharedEntry {
        ComponentInfo Info;
        std::shared_ptr<const void> Value;
        std::unique_ptr<ISharedComponentStore> (*MakeStore)();
        std::uint32_t (*Intern)(ISharedComponentStore& store, const void* value);
        std::uint32_t (*Find)(const ISharedComponentStore& store, const void* value);
    };
    const std::vector<Entry>& Entries() const { return _entries; }
    const std::vector<SharedEntry>& SharedEntries() const { return _shared; }

private:
    template <typename E>
    static void Replace(std::vector<E>& list, E entry) {
        for (E& e : list) {
            if (e.Info.Key == entry.Info.Key) {
                e = std::move(entry);
                return;
            }
        }
        list.push_back(std::move(entry));
    }

    std::vector<Entry> _entries;
    std::vector<SharedEntry> _shared;
};

}  // namespace shark
