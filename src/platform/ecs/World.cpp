/*
 * Keeps entities as rows in archetypes and moves a row between archetypes whenever its entity's
 * set of types or shared values changes. An entity id leads to a record, which names the archetype
 * and row; each operation that moves rows must bring the records of the moved entities up to date.
 * Public calls first ask CheckStructuralChange, then find or make the target archetype, then
 * append, copy or remove rows. Archetypes are found by signature and linked by cached edges, and
 * they stay in place until the world is destroyed, so records, edges and the prototype cache can
 * hold plain indices.
 */
#include "platform/ecs/World.h"

#include <algorithm>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Log.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/Jobs.h"

namespace shark {

namespace {
// The values must fit the top two bits of an edge key, so 3 is the highest possible.
enum class EdgeOp : std::uint64_t { Add = 1, Remove = 2, Shared = 3 };

// Packs the operation into bits 62-63, the type into bits 32-61 and the shared value into the low
// 32 bits. Shared with type 2 and value 7 gives 0xC000000200000007, so no two operations on an
// archetype share a key while type ids stay below 2^30.
std::uint64_t EdgeKey(EdgeOp op, std::uint32_t type, std::uint32_t value = 0) {
    return (static_cast<std::uint64_t>(op) << 62) | (static_cast<std::uint64_t>(type & 0x3fffffffu) << 32) |
           value;
}

// Fills count rows starting at dst with copies of the first row, doubling the copied span each step.
void FillRepeated(std::byte* dst, std::size_t size, int count) {
    // The first row must already be written. For count 5 the copies are 1, 2 and 1 rows; n never
    // exceeds done, so source and destination don't overlap, as memcpy demands.
    std::size_t done = 1;
    const auto total = static_cast<std::size_t>(count);
    while (done < total) {
        const std::size_t n = std::min(done, total - done);
        std::memcpy(dst + done * size, dst, n * size);
        done += n;
    }
}
}  // namespace

std::size_t World::SignatureHash::operator()(const std::vector<std::uint32_t>& s) const noexcept {
    // 64-bit FNV-1a on every target; where size_t is 32 bits (WebAssembly) both halves are kept.
    std::uint64_t h = 1469598103934665603ull;
    // Mixes in a whole 32-bit element per step, and the result depends on their order, so equal
    // sets hash alike only when the signature is sorted.
    for (std::uint32_t v : s) {
        h ^= v;
        h *= 1099511628211ull;
    }
    if constexpr (sizeof(std::size_t) < sizeof(std::uint64_t)) h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

// The constructing thread becomes the only one allowed to change structure. The empty archetype is
// made here so that CreateEntity has a home for its rows without a lookup.
World::World() : _owner(std::this_thread::get_id()) {
    _emptyArchetype = GetArchetype({}, {}, {});
}

World::~World() {
    // Archetypes free their own rows; buffers give back their heap blocks there.
    _archetypes.clear();
}

// ---- Types ------------------------------------------------------------------------------------------

std::uint32_t World::FindType(TypeKey key) const {
    auto it = _typeIds.find(key);
    return it == _typeIds.end() ? NoType : it->second;
}

// The type id is the common index into _infos, _infoOfType and _sharedStores, so all three grow
// together, with a null store for types that aren't shared. For a known key the existing id is
// returned and the store passed in is simply dropped.
std::uint32_t World::RegisterType(const ComponentInfo& info, std::unique_ptr<ISharedComponentStore> shared) {
    const std::uint32_t found = FindType(info.Key);
    if (found != NoType) return found;
    assert(CanChangeStructure() && "component types are registered on the world's thread outside jobs");
    const auto id = static_cast<std::uint32_t>(_infos.size());
    // Each info has its own heap block, so the pointers in _infoOfType stay valid when _infos
    // grows.
    _infos.push_back(std::make_unique<ComponentInfo>(info));
    _infoOfType.push_back(_infos.back().get());
    _sharedStores.push_back(std::move(shared));
    _typeIds.emplace(info.Key, id);
    return id;
}

// ---- Structure --------------------------------------------------------------------------------------

bool World::CanChangeStructure() const {
    return std::this_thread::get_id() == _owner && !Jobs::InsideJob() &&
           _iterating.load(std::memory_order_relaxed) == 0;
}

bool World::CheckStructuralChange() const {
    if (CanChangeStructure()) return true;
    // The negated string literal is false, so the assert fires whenever this line is reached and
    // prints the text.
    assert(!"structural change of the entity world inside a job or query pass, or off its thread; use a command buffer");
    // Once per world: a job that tries this usually tries it for every entity it visits.
    if (!_refusalLogged.exchange(true)) {
        Log::Error("[ecs] structural change refused: inside a job or query pass, or off the world's thread");
    }
    return false;
}

// The generation test rejects ids whose slot was freed or reused: once entity 7 of generation 1
// dies, its record holds generation 2. row is written only on success, so callers must test the
// result before using it.
const Archetype* World::ArchetypeOf(Entity entity, int* row) const {
    if (entity.Index >= _records.size()) return nullptr;
    const Record& r = _records[entity.Index];
    if (r.Generation != entity.Generation || r.Archetype < 0) return nullptr;
    if (row) *row = r.Row;
    return _archetypes[static_cast<std::size_t>(r.Archetype)].get();
}

bool World::Exists(Entity entity) const {
    return ArchetypeOf(entity) != nullptr;
}

// types must be sorted and include the shared types, and sharedValues must follow the order of
// sharedTypes; otherwise one set of components would end up in two archetypes.
std::uint32_t World::GetArchetype(std::vector<std::uint32_t> types, std::vector<std::uint32_t> sharedTypes,
                                  std::vector<std::uint32_t> sharedValues) {
    std::vector<std::uint32_t> signature = types;
    // The marker separates types from values: types {1, 4} with shared value 2 become {1, 4,
    // UINT32_MAX, 2}. The shared types need no place of their own, since they are already among
    // the types.
    signature.push_back(UINT32_MAX);
    signature.insert(signature.end(), sharedValues.begin(), sharedValues.end());
    auto it = _archetypeBySignature.find(signature);
    if (it != _archetypeBySignature.end()) return it->second;
    const auto index = static_cast<std::uint32_t>(_archetypes.size());
    _archetypes.push_back(std::make_unique<Archetype>(index, std::move(types), std::move(sharedTypes),
                                                      std::move(sharedValues), _infoOfType));
    _archetypeBySignature.emplace(std::move(signature), index);
    return index;
}

// The first transition builds the sorted type list and asks GetArchetype; the edge stored
// afterwards lets later entities taking the same step skip building a signature.
std::uint32_t World::ArchetypeWithType(std::uint32_t from, std::uint32_t type) {
    Archetype& a = *_archetypes[from];
    if (a.Has(type)) return from;
    const std::uint64_t key = EdgeKey(EdgeOp::Add, type);
    std::uint32_t target = a.FindEdge(key);
    if (target != UINT32_MAX) return target;
    std::vector<std::uint32_t> types = a.Types();
    types.insert(std::upper_bound(types.begin(), types.end(), type), type);
    target = GetArchetype(std::move(types), a.SharedTypes(), a.SharedValues());
    _archetypes[from]->AddEdge(key, target);
    return target;
}

std::uint32_t World::ArchetypeWithoutType(std::uint32_t from, std::uint32_t type) {
    Archetype& a = *_archetypes[from];
    if (!a.Has(type)) return from;
    const std::uint64_t key = EdgeKey(EdgeOp::Remove, type);
    std::uint32_t target = a.FindEdge(key);
    if (target != UINT32_MAX) return target;
    std::vector<std::uint32_t> types = a.Types();
    std::erase(types, type);
    std::vector<std::uint32_t> sharedTypes;
    std::vector<std::uint32_t> sharedValues;
    // Type and value sit at the same index in two arrays, so both are dropped together. For a type
    // that isn't shared, this copies the arrays unchanged.
    for (std::size_t i = 0; i < a.SharedTypes().size(); ++i) {
        if (a.SharedTypes()[i] == type) continue;
        sharedTypes.push_back(a.SharedTypes()[i]);
        sharedValues.push_back(a.SharedValues()[i]);
    }
    target = GetArchetype(std::move(types), std::move(sharedTypes), std::move(sharedValues));
    _archetypes[from]->AddEdge(key, target);
    return target;
}

// The value is part of the edge key because each value of a shared component leads to a different
// archetype.
std::uint32_t World::ArchetypeWithShared(std::uint32_t from, std::uint32_t type, std::uint32_t value) {
    Archetype& a = *_archetypes[from];
    if (a.SharedValueOf(type) == value) return from;
    const std::uint64_t key = EdgeKey(EdgeOp::Shared, type, value);
    std::uint32_t target = a.FindEdge(key);
    if (target != UINT32_MAX) return target;
    std::vector<std::uint32_t> types = a.Types();
    if (!a.Has(type)) types.insert(std::upper_bound(types.begin(), types.end(), type), type);
    std::vector<std::uint32_t> sharedTypes = a.SharedTypes();
    std::vector<std::uint32_t> sharedValues = a.SharedValues();
    auto pos = std::lower_bound(sharedTypes.begin(), sharedTypes.end(), type);
    // Taken as an offset before the insertion, which invalidates pos. With types {2, 6} and values
    // {1, 3}, adding type 4 with value 9 gives at = 1 and the arrays {2, 4, 6} and {1, 9, 3}.
    const auto at = pos - sharedTypes.begin();
    if (pos != sharedTypes.end() && *pos == type) {
        sharedValues[static_cast<std::size_t>(at)] = value;
    } else {
        sharedTypes.insert(pos, type);
        sharedValues.insert(sharedValues.begin() + at, value);
    }
    target = GetArchetype(std::move(types), std::move(sharedTypes), std::move(sharedValues));
    _archetypes[from]->AddEdge(key, target);
    return target;
}

// ---- Entities ---------------------------------------------------------------------------------------

Entity World::AllocateId(std::uint32_t archetype, int row) {
    std::uint32_t index;
    if (!_freeIds.empty()) {
        // The id freed last is reused first. Its record keeps the generation FreeId raised, so the
        // new entity differs from earlier holders of the index.
        index = _freeIds.back();
        _freeIds.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
        // Every free id once was a record, so a free list as large as the records never grows when
        // entities die mid-frame.
        if (_freeIds.capacity() < _records.capacity()) _freeIds.reserve(_records.capacity());
    }
    Record& r = _records[index];
    r.Archetype = static_cast<std::int32_t>(archetype);
    r.Row = row;
    ++_liveCount;
    return {index, r.Generation};
}

// Only for a live entity: a second call would put the index on the free list twice. The row is
// left alone, so the caller must remove it or clear the archetype.
void World::FreeId(Entity entity) {
    Record& r = _records[entity.Index];
    r.Archetype = -1;
    r.Row = -1;
    // Generation 0 is the null id's, so a wrapped counter skips it.
    if (++r.Generation == 0) r.Generation = 1;
    _freeIds.push_back(entity.Index);
    --_liveCount;
}

Entity World::CreateEntity() {
    if (!CheckStructuralChange()) return Entity::Null();
    Archetype& a = *_archetypes[_emptyArchetype];
    const int row = a.AppendUninitialised(1);
    const Entity e = AllocateId(_emptyArchetype, row);
    // The appended row holds no entity until this write; the id can only be made once the row
    // number is known.
    a.Entities()[row] = e;
    return e;
}

bool World::IsArchetypeOf(const EntityPrototype& prototype, const Archetype& archetype) const {
    // Entries are unique per type, so equal counts plus every entry present means the same type set.
    const std::size_t types = prototype.Entries().size() + prototype.SharedEntries().size();
    if (archetype.Types().size() != types) return false;
    for (const EntityPrototype::Entry& e : prototype.Entries()) {
        const std::uint32_t type = FindType(e.Info.Key);
        if (type == NoType || !archetype.Has(type)) return false;
    }
    for (const EntityPrototype::SharedEntry& s : prototype.SharedEntries()) {
        const std::uint32_t type = FindType(s.Info.Key);
        if (type == NoType) return false;
        const std::uint32_t value = archetype.SharedValueOf(type);
        // A shared value changed since the entry was cached fails here, so the prototype gets
        // resolved again.
        if (value == UINT32_MAX || s.Find(*_sharedStores[type], s.Value.get()) != value) return false;
    }
    return true;
}

std::uint32_t World::ResolvePrototype(const EntityPrototype& prototype) {
    // The cache is keyed by address, and a prototype may change or be replaced at the same address, so a
    // hit is checked against the archetype before it is trusted.
    for (const PrototypeCacheEntry& c : _prototypeCache) {
        if (c.Prototype == &prototype && IsArchetypeOf(prototype, *_archetypes[c.Archetype]))
            return c.Archetype;
    }
    std::vector<std::uint32_t> types;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> shared;
    for (const EntityPrototype::Entry& e : prototype.Entries())
        types.push_back(RegisterType(e.Info, nullptr));
    for (const EntityPrototype::SharedEntry& s : prototype.SharedEntries()) {
        const std::uint32_t type = RegisterType(s.Info, s.MakeStore());
        types.push_back(type);
        shared.emplace_back(type, s.Intern(*_sharedStores[type], s.Value.get()));
    }
    // Sorting makes the order in which a prototype lists its components irrelevant. The pairs sort
    // by type and keep each value beside it: (6, 3), (2, 1) become types {2, 6} and values {1, 3}.
    std::sort(types.begin(), types.end());
    std::sort(shared.begin(), shared.end());
    std::vector<std::uint32_t> sharedTypes;
    std::vector<std::uint32_t> sharedValues;
    for (auto [type, value] : shared) {
        sharedTypes.push_back(type);
        sharedValues.push_back(value);
    }
    const std::uint32_t index =
        GetArchetype(std::move(types), std::move(sharedTypes), std::move(sharedValues));
    const PrototypeCacheEntry entry{&prototype, index};
    if (_prototypeCache.size() < PrototypeCacheSize) {
        _prototypeCache.push_back(entry);
    } else {
        // A full cache is overwritten in a ring, oldest entry first; after slot 31 the next is
        // slot 0.
        _prototypeCache[_prototypeCacheNext] = entry;
        _prototypeCacheNext = (_prototypeCacheNext + 1) % PrototypeCacheSize;
    }
    return index;
}

void World::CreateEntities(const EntityPrototype& prototype, int count, std::vector<Entity>* out) {
    if (count <= 0 || !CheckStructuralChange()) return;
    const std::uint32_t index = ResolvePrototype(prototype);
    Archetype& a = *_archetypes[index];
    const int first = a.AppendUninitialised(count);
    for (const ArchetypeColumn& c : a.Columns()) {
        std::byte* dst = c.Data + static_cast<std::size_t>(first) * c.Info->Size;
        const std::byte* value = nullptr;
        for (const EntityPrototype::Entry& e : prototype.Entries()) {
            // Matched by key, since type ids belong to one world and a prototype's entries carry
            // none.
            if (e.Info.Key == c.Info->Key) value = e.Value.data();
        }
        // Only plain data takes the prototype's bytes. Other columns, and data without a value,
        // are constructed or zeroed, so no appended row is left uninitialised.
        if (value && c.Info->Kind == ComponentKind::Data) {
            std::memcpy(dst, value, c.Info->Size);
            FillRepeated(dst, c.Info->Size, count);
        } else if (c.Info->Construct) {
            c.Info->Construct(dst, static_cast<std::size_t>(count));
        } else {
            std::memset(dst, 0, static_cast<std::size_t>(count) * c.Info->Size);
        }
    }
    if (out) out->reserve(out->size() + static_cast<std::size_t>(count));
    Entity* entities = a.Entities();
    for (int i = 0; i < count; ++i) {
        const Entity e = AllocateId(index, first + i);
        entities[first + i] = e;
        if (out) out->push_back(e);
    }
}

void World::Instantiate(Entity source, int count, std::vector<Entity>* out) {
    if (count <= 0 || !CheckStructuralChange()) return;
    if (!Exists(source)) return;
    // A copy, not a reference: AllocateId below can grow _records and move its elements.
    const Record src = _records[source.Index];
    Archetype& a = *_archetypes[static_cast<std::size_t>(src.Archetype)];
    const int first = a.AppendUninitialised(count);
    for (const ArchetypeColumn& c : a.Columns()) {
        // Worked out after the append, which may have moved the column's storage. Shared values
        // need no copying because the new rows join the source's own archetype.
        const std::byte* from = c.Data + static_cast<std::size_t>(src.Row) * c.Info->Size;
        std::byte* dst = c.Data + static_cast<std::size_t>(first) * c.Info->Size;
        // Types with a Copy function are copied one by one, since repeating their bytes would make
        // rows share whatever they own.
        if (c.Info->Copy) {
            for (int i = 0; i < count; ++i)
                c.Info->Copy(dst + static_cast<std::size_t>(i) * c.Info->Size, from);
        } else {
            std::memcpy(dst, from, c.Info->Size);
            FillRepeated(dst, c.Info->Size, count);
        }
    }
    if (out) out->reserve(out->size() + static_cast<std::size_t>(count));
    Entity* entities = a.Entities();
    for (int i = 0; i < count; ++i) {
        const Entity e = AllocateId(static_cast<std::uint32_t>(src.Archetype), first + i);
        entities[first + i] = e;
        if (out) out->push_back(e);
    }
}

void World::RemoveFromArchetype(Record& record) {
    Archetype& a = *_archetypes[static_cast<std::size_t>(record.Archetype)];
    const Entity moved = a.RemoveRow(record.Row);
    // Another entity may have been put into the vacated row; its record must follow, or its id
    // would lead to the wrong row.
    if (!moved.IsNull()) _records[moved.Index].Row = record.Row;
}

bool World::DestroyEntity(Entity entity) {
    if (!CheckStructuralChange() || !Exists(entity)) return false;
    // The row goes first because FreeId overwrites the archetype and row that the removal reads.
    RemoveFromArchetype(_records[entity.Index]);
    FreeId(entity);
    return true;
}

void World::DestroyEntities(std::span<const Entity> entities) {
    // Stale, null and repeated ids are skipped, as DestroyEntity checks each one anew.
    for (Entity e : entities) DestroyEntity(e);
}

void World::DestroyEntities(const EntityQuery& query) {
    if (!CheckStructuralChange() || query._world != this) return;
    query.Refresh();
    for (std::uint32_t index : query._matching) {
        Archetype& a = *_archetypes[index];
        if (!query.PassesFilter(a)) continue;
        // Ids are freed while the entity array is still filled; clearing the whole archetype
        // afterwards saves fixing up records row by row.
        for (int row = 0; row < a.Count(); ++row) FreeId(a.Entities()[row]);
        a.Clear();
    }
}

void World::DestroyAllEntities() {
    if (!CheckStructuralChange()) return;
    // Empty archetypes remain with their indices, so cached edges and prototypes still hold.
    for (auto& a : _archetypes) {
        for (int row = 0; row < a->Count(); ++row) FreeId(a->Entities()[row]);
        a->Clear();
    }
}

void World::ReleaseSpareStorage() {
    if (!CheckStructuralChange()) return;
    bool released = false;
    // The compound assignment doesn't short-circuit, so each archetype gets its call even after
    // one has released memory.
    for (auto& a : _archetypes) released |= a->ReleaseSpareCapacity(SparePatience);
    // Rare: at most once per SparePatience frames per archetype.
    if (released) ReturnFreedMemory();
}

void World::ReturnFreedMemory() {
#if defined(__GLIBC__)
    // glibc keeps freed blocks of once-large storage in its heap (its threshold for giving big blocks
    // their own mapping rises after the first such block is freed), so without this the process would
    // not shrink at all.
    malloc_trim(0);
#endif
}

// ---- Moving between archetypes ----------------------------------------------------------------------

void World::MoveEntity(Entity entity, std::uint32_t target) {
    Record& r = _records[entity.Index];
    const auto sourceIndex = static_cast<std::uint32_t>(r.Archetype);
    // Adding a component the entity already has ends here with its row untouched.
    if (sourceIndex == target) return;
    Archetype& src = *_archetypes[sourceIndex];
    Archetype& dst = *_archetypes[target];
    const int row = dst.AppendUninitialised(1);
    for (const ArchetypeColumn& c : dst.Columns()) {
        std::byte* to = c.Data + static_cast<std::size_t>(row) * c.Info->Size;
        if (const std::byte* from = src.ColumnData(c.Type)) {
            // The bytes are relocated, so a buffer's heap block changes owner without being
            // copied; the source value must not be destroyed afterwards.
            std::memcpy(to, from + static_cast<std::size_t>(r.Row) * c.Info->Size, c.Info->Size);
        } else if (c.Info->Construct) {
            c.Info->Construct(to, 1);
        } else {
            std::memset(to, 0, c.Info->Size);
        }
    }
    for (const ArchetypeColumn& c : src.Columns()) {
        // Only values with no column in the target are destroyed; the rest now live there.
        if (!dst.Column(c.Type) && c.Info->Destroy) {
            c.Info->Destroy(c.Data + static_cast<std::size_t>(r.Row) * c.Info->Size, 1);
        }
    }
    dst.Entities()[row] = entity;
    // RemoveRowMoved, not RemoveRow, because the row's values have all been relocated or destroyed
    // by now.
    const Entity moved = src.RemoveRowMoved(r.Row);
    if (!moved.IsNull()) _records[moved.Index].Row = r.Row;
    // The record is updated last, since r.Row names the source row in the steps above.
    r.Archetype = static_cast<std::int32_t>(target);
    r.Row = row;
}

// Expects a live entity, which AddComponent has checked; true also when the type was already
// there.
bool World::AddType(Entity entity, std::uint32_t type) {
    const auto from = static_cast<std::uint32_t>(_records[entity.Index].Archetype);
    MoveEntity(entity, ArchetypeWithType(from, type));
    return true;
}

bool World::RemoveType(Entity entity, std::uint32_t type) {
    const auto from = static_cast<std::uint32_t>(_records[entity.Index].Archetype);
    if (!_archetypes[from]->Has(type)) return false;
    MoveEntity(entity, ArchetypeWithoutType(from, type));
    return true;
}

bool World::SetShared(Entity entity, std::uint32_t type, std::uint32_t value) {
    const auto from = static_cast<std::uint32_t>(_records[entity.Index].Archetype);
    MoveEntity(entity, ArchetypeWithShared(from, type, value));
    return true;
}

void World::CollectSharedValueIndices(std::uint32_t type, std::vector<std::uint32_t>& out) const {
    out.clear();
    for (const auto& a : _archetypes) {
        // Archetypes outlive their entities, so empty ones are passed over to report only values
        // in use.
        if (a->Count() == 0) continue;
        const std::uint32_t value = a->SharedValueOf(type);
        if (value != UINT32_MAX) out.push_back(value);
    }
    // Several archetypes can carry the same value: {3, 1, 3} becomes {1, 3}.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

QueryBuilder World::Query() {
    return QueryBuilder(*this);
}

}  // namespace shark
