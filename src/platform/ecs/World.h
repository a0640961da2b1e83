#pragma once
// The entity world: entities, their components and the archetype storage behind them.
//
// Storage. Entities with the same set of component types (and the same value of each shared component)
// live in one archetype, whose columns are contiguous arrays, one per component type. Queries hand
// systems those arrays, so a system's inner loop is a plain indexed loop with no lookups.
//
// Thread-safety rule. Structural changes (create, destroy, add or remove a component, change a shared
// value) happen only on the thread that made the world, never while a job runs and never inside a query's
// ForEach; inside jobs and passes they go through an EntityCommandBuffer. Reading and writing component
// values of different entities from jobs is fine. A structural change in the wrong place asserts in debug
// builds and is refused (with a log line) in release builds. GetComponent/SetComponent/GetBuffer are not
// structural and may be used from jobs on the job's own entities.

#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/ecs/Archetype.h"
#include "platform/ecs/ComponentType.h"
#include "platform/ecs/DynamicBuffer.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/SharedComponentStore.h"

namespace shark {

class EntityPrototype;
class EntityQuery;
class QueryBuilder;

class World {
public:
    static constexpr std::uint32_t NoType = UINT32_MAX;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Entities -------------------------------------------------------------------------------

    // An entity without components.
    Entity CreateEntity();
    // count entities with the prototype's components and values at once; their ids are appended to out.
    void CreateEntities(const EntityPrototype& prototype, int count, std::vector<Entity>* out = nullptr);
    // count copies of source with all its components, buffers and shared values.
    void Instantiate(Entity source, int count, std::vector<Entity>* out = nullptr);
    // False for a stale or null id.
    bool DestroyEntity(Entity entity);
    void DestroyEntities(std::span<const Entity> entities);
    // Every entity the query matches (its shared filter included).
    void DestroyEntities(const EntityQuery& query);
    void DestroyAllEntities();

    bool Exists(Entity entity) const;
    int EntityCount() const { return _liveCount; }

    // ---- Components -----------------------------------------------------------------------------

    template <EntityComponent T>
    bool HasComponent(Entity entity) const {
        const std::uint32_t type = FindTypeId<T>();
        const Archetype* a = ArchetypeOf(entity);
        return a && type != NoType && a->Has(type);
    }

    // The value, or a default value when the entity is gone or lacks the component.
    template <DataComponent T>
    T GetComponent(Entity entity) const {
        const T* p = ComponentPtr<T>(entity);
        return p ? *p : T{};
    }

    // Direct access to the stored value; null when the entity is gone or lacks the component. Valid
    // until the next structural change.
    template <DataComponent T>
    T* ComponentPtr(Entity entity) const {
        int row = 0;
        const Archetype* a = ArchetypeOf(entity, &row);
        if (!a) return nullptr;
        std::byte* data = a->ColumnData(FindTypeId<T>());
        return data ? reinterpret_cast<T*>(data) + row : nullptr;
    }

    // False (and nothing written) when the entity is gone or lacks the component.
    template <DataComponent T>
    bool SetComponent(Entity entity, const T& value) {
        T* p = ComponentPtr<T>(entity);
        if (!p) return false;
        *p = value;
        return true;
    }

    // Adds a data component with the value, a tag, or an empty buffer. An existing data component
    // just takes the value.
    template <ColumnComponent T>
    bool AddComponent(Entity entity, const T& value = T{}) {
        if (!CheckStructuralChange() || !Exists(entity)) return false;
        const std::uint32_t type = TypeId<T>();
        if (!AddType(entity, type)) return false;
        if constexpr (DataComponent<T>) *ComponentPtr<T>(entity) = value;
        return true;
    }

    // Adds the shared component, or moves the entity to the partition of the new value.
    template <SharedComponent T>
    bool SetSharedComponent(Entity entity, const T& value) {
        if (!CheckStructuralChange() || !Exists(entity)) return false;
        const std::uint32_t type = TypeId<T>();
        return SetShared(entity, type, SharedStore<T>().Intern(value));
    }
    template <SharedComponent T>
    bool AddSharedComponent(Entity entity, const T& value) {
        return SetSharedComponent(entity, value);
    }

    // The entity's value; the default value when it has none.
    template <SharedComponent T>
    T GetSharedComponent(Entity entity) const {
        const std::uint32_t type = FindTypeId<T>();
        const Archetype* a = ArchetypeOf(entity);
        if (!a || type == NoType) return T{};
        const std::uint32_t value = a->SharedValueOf(type);
        if (value == UINT32_MAX) return T{};
        return static_cast<const SharedComponentStore<T>&>(*_sharedStores[type]).Value(value);
    }

    template <EntityComponent T>
    bool RemoveComponent(Entity entity) {
        if (!CheckStructuralChange() || !Exists(entity)) return false;
        const std::uint32_t type = FindTypeId<T>();
        return type != NoType && RemoveType(entity, type);
    }

    // The entity's buffer; null when the entity is gone or has none. Valid until the next structural change.
    template <BufferComponent T>
    DynamicBuffer<T>* GetBuffer(Entity entity) const {
        int row = 0;
        const Archetype* a = ArchetypeOf(entity, &row);
        if (!a) return nullptr;
        std::byte* data = a->ColumnData(FindTypeId<T>());
        return data ? reinterpret_cast<DynamicBuffer<T>*>(data) + row : nullptr;
    }

    // ---- Shared component partitions ------------------------------------------------------------

    // The distinct values some entity carries, in order of first use, with the default value always
    // first (whether or not an entity carries it). out is cleared first and keeps its capacity.
    template <SharedComponent T>
    void GetUniqueSharedValues(std::vector<T>& out) {
        out.clear();
        out.push_back(T{});
        const std::uint32_t type = FindTypeId<T>();
        if (type == NoType) return;
        CollectSharedValueIndices(type, _scratchIndices);
        const auto& store = static_cast<const SharedComponentStore<T>&>(*_sharedStores[type]);
        for (std::uint32_t index : _scratchIndices) {
            if (index != 0) out.push_back(store.Value(index));
        }
    }

    template <SharedComponent T>
    SharedComponentStore<T>& SharedStore() {
        const std::uint32_t type = TypeId<T>();
        return static_cast<SharedComponentStore<T>&>(*_sharedStores[type]);
    }
    template <SharedComponent T>
    const SharedComponentStore<T>* FindSharedStore() const {
        const std::uint32_t type = FindTypeId<T>();
        return type == NoType ? nullptr
                              : static_cast<const SharedComponentStore<T>*>(_sharedStores[type].get());
    }

    // ---- Queries --------------------------------------------------------------------------------

    QueryBuilder Query();

    // ---- Types ----------------------------------------------------------------------------------

    // The world's id of a component type, registering it on first use (main thread).
    template <EntityComponent T>
    std::uint32_t TypeId() {
        const std::uint32_t found = FindType(TypeKeyOf<T>());
        if (found != NoType) {
            // Keys come from type names, so two types must not share a qualified name (beware equal
            // names in anonymous namespaces of different files).
            assert(Info(found).Size == ComponentInfo::Of<T>().Size && "two component types share one name");
            return found;
        }
        return RegisterType(ComponentInfo::Of<T>(), MakeSharedStore<T>());
    }
    // NoType when the type was never used in this world. Safe from jobs.
    template <EntityComponent T>
    std::uint32_t FindTypeId() const {
        return FindType(TypeKeyOf<T>());
    }
    std::uint32_t FindType(TypeKey key) const;
    std::uint32_t RegisterType(const ComponentInfo& info, std::unique_ptr<ISharedComponentStore> shared);
    const ComponentInfo& Info(std::uint32_t type) const { return *_infoOfType[type]; }

    // ---- Structure ------------------------------------------------------------------------------

    // True on the world's own thread while no job runs.
    bool CanChangeStructure() const;
    // CanChangeStructure, asserting in debug builds and logging in release builds when it is false.
    bool CheckStructuralChange() const;

    // Lets archetypes that stayed far below their capacity for SparePatience calls give memory back.
    // Called once a frame after the frame's structural changes; rows may move, like any structural change.
    void ReleaseSpareStorage();
    static constexpr int SparePatience = 300;  // five seconds of frames
    // After storage was given back: asks the allocator to hand its free pages to the system.
    static void ReturnFreedMemory();

    const std::vector<std::unique_ptr<Archetype>>& Archetypes() const { return _archetypes; }
    // Archetype and row of a live entity; null for a stale id.
    const Archetype* ArchetypeOf(Entity entity, int* row = nullptr) const;

    // Marks a serial pass over the world's storage, during which rows must not move.
    class IterationScope {
    public:
        explicit IterationScope(const World& world) : _world(world) {
            _world._iterating.fetch_add(1, std::memory_order_relaxed);
        }
        ~IterationScope() { _world._iterating.fetch_sub(1, std::memory_order_relaxed); }
        IterationScope(const IterationScope&) = delete;
        IterationScope& operator=(const IterationScope&) = delete;

    private:
        const World& _world;
    };

private:
    friend class EntityQuery;

    struct Record {
        std::uint32_t Generation = 1;
        std::int32_t Archetype = -1;  // -1: free slot
        std::int32_t Row = -1;
    };

    template <typename T>
    static std::unique_ptr<ISharedComponentStore> MakeSharedStore() {
        if constexpr (SharedComponent<T>) {
            return std::make_unique<SharedComponentStore<T>>();
        } else {
            return nullptr;
        }
    }

    Entity AllocateId(std::uint32_t archetype, int row);
    void FreeId(Entity entity);

    std::uint32_t GetArchetype(std::vector<std::uint32_t> types, std::vector<std::uint32_t> sharedTypes,
                               std::vector<std::uint32_t> sharedValues);
    std::uint32_t ArchetypeWithType(std::uint32_t from, std::uint32_t type);
    std::uint32_t ArchetypeWithoutType(std::uint32_t from, std::uint32_t type);
    std::uint32_t ArchetypeWithShared(std::uint32_t from, std::uint32_t type, std::uint32_t value);

    bool AddType(Entity entity, std::uint32_t type);
    bool RemoveType(Entity entity, std::uint32_t type);
    bool SetShared(Entity entity, std::uint32_t type, std::uint32_t value);
    // Moves the entity's row into another archetype: shared columns are moved, new ones default-built,
    // dropped ones destroyed.
    void MoveEntity(Entity entity, std::uint32_t target);
    void RemoveFromArchetype(Record& record);

    // The archetype of a prototype's entities. Recently used prototypes are remembered, so spawning from
    // the same prototype every frame needs no signature building.
    std::uint32_t ResolvePrototype(const EntityPrototype& prototype);
    bool IsArchetypeOf(const EntityPrototype& prototype, const Archetype& archetype) const;

    void CollectSharedValueIndices(std::uint32_t type, std::vector<std::uint32_t>& out) const;

    std::thread::id _owner;
    mutable std::atomic<bool> _refusalLogged{false};
    mutable std::atomic<int> _iterating{0};
    std::vector<Record> _records;
    std::vector<std::uint32_t> _freeIds;
    int _liveCount = 0;

    std::unordered_map<TypeKey, std::uint32_t> _typeIds;
    std::vector<std::unique_ptr<ComponentInfo>> _infos;
    std::vector<const ComponentInfo*> _infoOfType;
    std::vector<std::unique_ptr<ISharedComponentStore>> _sharedStores;

    std::vector<std::unique_ptr<Archetype>> _archetypes;
    struct SignatureHash {
        std::size_t operator()(const std::vector<std::uint32_t>& s) const noexcept;
    };
    std::unordered_map<std::vector<std::uint32_t>, std::uint32_t, SignatureHash> _archetypeBySignature;
    std::uint32_t _emptyArchetype = 0;

    struct PrototypeCacheEntry {
        const EntityPrototype* Prototype;
        std::uint32_t Archetype;
    };
    static constexpr std::size_t PrototypeCacheSize = 32;
    std::vector<PrototypeCacheEntry> _prototypeCache;
    std::size_t _prototypeCacheNext = 0;

    std::vector<std::uint32_t> _scratchIndices;
};

}  // namespace shark

#include "platform/ecs/EntityQuery.h"
