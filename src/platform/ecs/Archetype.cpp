/*
 * Keeps the rows of one archetype in parallel raw blocks, one per column plus one for the entity
 * ids, all sharing one row count and one capacity. Rows enter through AppendUninitialised, which
 * only makes room, and leave through RemoveRow or RemoveRowMoved, which keep them packed. Growing
 * and shrinking both end in Reallocate, so either one invalidates pointers into the columns.
 * Ending values and freeing memory are separate steps: DestroyRows runs the per-type hooks, while
 * FreeColumn only returns a block.
 */
#include "platform/ecs/Archetype.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace shark {

namespace {
// Cache-line alignment keeps every column start on its own line and suits any vector type we store.
constexpr std::size_t ColumnAlign = 64;

std::byte* AllocateColumn(std::size_t bytes) {
    return static_cast<std::byte*>(::operator new(bytes, std::align_val_t(ColumnAlign)));
}
void FreeColumn(void* p) {
    if (p) ::operator delete(p, std::align_val_t(ColumnAlign));
}
}  // namespace

Archetype::Archetype(std::uint32_t index, std::vector<std::uint32_t> types,
                     std::vector<std::uint32_t> sharedTypes, std::vector<std::uint32_t> sharedValues,
                     const std::vector<const ComponentInfo*>& infoOfType)
    : _index(index),
      _types(std::move(types)),
      _sharedTypes(std::move(sharedTypes)),
      _sharedValues(std::move(sharedValues)) {
    for (std::uint32_t type : _types) {
        const ComponentInfo* info = infoOfType[type];
        if (!info->HasColumn()) continue;
        // Indexed by type id, with -1 for a type without a column. Columns for types 2 and 5 give
        // the table -1, -1, 0, -1, -1, 1.
        if (type >= _columnOfType.size()) _columnOfType.resize(type + 1, -1);
        _columnOfType[type] = static_cast<std::int16_t>(_columns.size());
        _columns.push_back({type, info, nullptr});
    }
}

Archetype::~Archetype() {
    Clear();
    for (ArchetypeColumn& c : _columns) FreeColumn(c.Data);
    FreeColumn(_entities);
}

bool Archetype::Has(std::uint32_t type) const {
    return std::binary_search(_types.begin(), _types.end(), type);
}

std::uint32_t Archetype::SharedValueOf(std::uint32_t type) const {
    for (std::size_t i = 0; i < _sharedTypes.size(); ++i) {
        if (_sharedTypes[i] == type) return _sharedValues[i];
    }
    return UINT32_MAX;
}

void Archetype::Reserve(int capacity) {
    if (capacity <= _capacity) return;
    Reallocate(capacity);
}

void Archetype::Reallocate(int capacity) {
    // Rows are relocated with memcpy, as every stored type (buffers included) allows.
    const auto cap = static_cast<std::size_t>(capacity);
    for (ArchetypeColumn& c : _columns) {
        std::byte* block = AllocateColumn(cap * c.Info->Size);
        // Destroy must not run on the old rows: their values, including any heap block a buffer
        // owns, live on in the new block.
        if (_count > 0) std::memcpy(block, c.Data, static_cast<std::size_t>(_count) * c.Info->Size);
        FreeColumn(c.Data);
        c.Data = block;
    }
    auto* entities = reinterpret_cast<Entity*>(AllocateColumn(cap * sizeof(Entity)));
    if (_count > 0)
        std::memcpy(static_cast<void*>(entities), _entities,
                    static_cast<std::size_t>(_count) * sizeof(Entity));
    FreeColumn(_entities);
    _entities = entities;
    _capacity = capacity;
}

bool Archetype::ReleaseSpareCapacity(int patience) {
    // The smallest blocks are left alone: an archetype that empties and refills now and then would
    // otherwise allocate each time for a few hundred bytes.
    const bool sparse = _capacity > MinCapacity && _count < _capacity / 4;
    if (!sparse) {
        _sparseCalls = 0;
        return false;
    }
    if (++_sparseCalls < patience) return false;
    _sparseCalls = 0;
    // With capacity 256, 40 rows count as sparse (40 < 64) and shrink to 80; 3 rows stop at 16.
    Reallocate(std::max(_count * 2, MinCapacity));
    return true;
}

int Archetype::AppendUninitialised(int count) {
    const int first = _count;
    // Doubling keeps repeated appends cheap: at capacity 16 and full, one more row gives 32, while
    // 40 more give exactly 56.
    if (_count + count > _capacity) Reserve(std::max({_count + count, _capacity * 2, 16}));
    _count += count;
    return first;
}

Entity Archetype::RemoveRowMoved(int row) {
    const int last = _count - 1;
    Entity moved = Entity::Null();
    if (row != last) {
        for (ArchetypeColumn& c : _columns) {
            std::memcpy(c.Data + static_cast<std::size_t>(row) * c.Info->Size,
                        c.Data + static_cast<std::size_t>(last) * c.Info->Size, c.Info->Size);
        }
        _entities[row] = _entities[last];
        moved = _entities[row];
    }
    --_count;
    return moved;
}

Entity Archetype::RemoveRow(int row) {
    // Must come before the move, after which this row holds the last row's live values.
    DestroyRows(row, 1);
    return RemoveRowMoved(row);
}

void Archetype::Clear() {
    // The blocks and the capacity stay for reuse, so the destructor has to free them itself
    // afterwards.
    DestroyRows(0, _count);
    _count = 0;
}

void Archetype::DestroyRows(int first, int count) {
    if (count <= 0) return;
    for (ArchetypeColumn& c : _columns) {
        if (c.Info->Destroy) c.Info->Destroy(c.Data + static_cast<std::size_t>(first) * c.Info->Size, count);
    }
}

std::uint32_t Archetype::FindEdge(std::uint64_t key) const {
    for (const Edge& e : _edges) {
        if (e.Key == key) return e.Target;
    }
    return UINT32_MAX;
}

}  // namespace shark
