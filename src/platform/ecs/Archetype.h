#pragma once
// Storage of every entity with one exact set of component types and one value per shared component type.
// Each column is one contiguous array for one component type, all indexed by the same row, so a system
// walks plain arrays. Rows stay packed: removing a row moves the last row into the hole.
//
// Internal to the world; systems see archetypes only through queries and chunk views.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ecs/ComponentType.h"
#include "platform/ecs/Entity.h"

namespace shark {

struct ArchetypeColumn {
    std::uint32_t Type = 0;  // world type id
    const ComponentInfo* Info = nullptr;
    std::byte* Data = nullptr;
};

class Archetype {
public:
    // Types: sorted world type ids of every component, shared ones included. SharedTypes and SharedValues
    // are parallel and sorted by type.
    Archetype(std::uint32_t index, std::vector<std::uint32_t> types, std::vector<std::uint32_t> sharedTypes,
              std::vector<std::uint32_t> sharedValues, const std::vector<const ComponentInfo*>& infoOfType);
    ~Archetype();
    Archetype(const Archetype&) = delete;
    Archetype& operator=(const Archetype&) = delete;

    std::uint32_t Index() const { return _index; }
    int Count() const { return _count; }
    const std::vector<std::uint32_t>& Types() const { return _types; }
    const std::vector<std::uint32_t>& SharedTypes() const { return _sharedTypes; }
    const std::vector<std::uint32_t>& SharedValues() const { return _sharedValues; }

    bool Has(std::uint32_t type) const;
    // Index of type's value in its shared store, or UINT32_MAX when the archetype has no such type.
    std::uint32_t SharedValueOf(std::uint32_t type) const;

    // Column of a type, or null when the archetype has no column for it (absent, tag or shared).
    const ArchetypeColumn* Column(std::uint32_t type) const {
        if (type >= _columnOfType.size() || _columnOfType[type] < 0) return nullptr;
        return &_columns[static_cast<std::size_t>(_columnOfType[type])];
    }
    std::byte* ColumnData(std::uint32_t type) const {
        const ArchetypeColumn* c = Column(type);
        return c ? c->Data : nullptr;
    }
    const std::vector<ArchetypeColumn>& Columns() const { return _columns; }

    Entity* Entities() { return _entities; }
    const Entity* Entities() const { return _entities; }

    int Capacity() const { return _capacity; }

    void Reserve(int capacity);
    // Gives storage back once the archetype has stayed below a quarter of its capacity for `patience`
    // calls in a row: a wave of fish that is gone should not keep its peak size for the rest of the run,
    // while a count that wobbles from frame to frame never reallocates. Keeps twice the count, at least
    // MinCapacity. Rows move, so only at a point where no pointer into the columns is held. True when it
    // reallocated.
    bool ReleaseSpareCapacity(int patience);
    static constexpr int MinCapacity = 16;
    // Appends count rows with unset bytes; the caller constructs them. Returns the first new row.
    int AppendUninitialised(int count);
    // Drops a row whose values were already moved out (or destroyed) and fills the hole with the last row.
    // Returns the entity that moved into the row, or a null id when the row was the last.
    Entity RemoveRowMoved(int row);
    // Destroys the row's values first.
    Entity RemoveRow(int row);
    // Destroys every row.
    void Clear();

    // Transitions to neighbouring archetypes, cached so structural changes need no signature lookups.
    struct Edge {
        std::uint64_t Key;
        std::uint32_t Target;
    };
    std::uint32_t FindEdge(std::uint64_t key) const;
    void AddEdge(std::uint64_t key, std::uint32_t target) { _edges.push_back({key, target}); }

private:
    void Reallocate(int capacity);
    void DestroyRows(int first, int count);

    std::uint32_t _index;
    std::vector<std::uint32_t> _types;
    std::vector<std::uint32_t> _sharedTypes;
    std::vector<std::uint32_t> _sharedValues;
    std::vector<ArchetypeColumn> _columns;
    std::vector<std::int16_t> _columnOfType;
    std::vector<Edge> _edges;
    Entity* _entities = nullptr;
    int _count = 0;
    int _capacity = 0;
    int _sparseCalls = 0;  // calls in a row of ReleaseSpareCapacity that found the storage sparse
};

}  // namespace shark
