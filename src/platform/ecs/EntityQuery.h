#pragma once
// Queries: which entities a system works on and how. A query names required components with their intent
// (Read, Write, or With for presence only) and excluded ones (Without), and may be narrowed to one value of
// a shared component. It walks matching archetypes column by column; the index it passes along is the
// entity's position in the query's order, the same for every pass over an unchanged world.
//
//   EntityQuery q = world.Query().Read<LocalToWorld>().Write<Velocity>().Without<Frozen>().Build();
//   q.ParallelFor<const LocalToWorld, Velocity>(256, [](int i, const LocalToWorld& t, Velocity& v) { ... });
//
// Element callbacks take (index, entity, components...), (index, components...) or (components...); a
// const component type reads, a non-const one writes and must be declared with Write. Buffer element types
// yield their DynamicBuffer. A query keeps its match list and per-pass scratch, so after the first pass it
// allocates nothing; one query object is used by one pass at a time. The world must outlive it.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ecs/Archetype.h"
#include "platform/ecs/ComponentType.h"
#include "platform/ecs/Jobs.h"

namespace shark {

class World;

enum class Access : std::uint8_t { Presence, Read, Write };

// A run of rows of one archetype handed to a chunk callback.
class ChunkView {
public:
    ChunkView(const World& world, Archetype& archetype, int firstRow, int count, int firstIndex)
        : _world(&world),
          _archetype(&archetype),
          _firstRow(firstRow),
          _count(count),
          _firstIndex(firstIndex) {}

    int Count() const { return _count; }
    // Query index of the view's first row.
    int FirstIndex() const { return _firstIndex; }
    std::span<const Entity> Entities() const {
        return {_archetype->Entities() + _firstRow, static_cast<std::size_t>(_count)};
    }

    // Empty when the archetype lacks the component.
    template <ColumnComponent T>
    std::span<ColumnType<T>> Write() const;
    template <ColumnComponent T>
    std::span<const ColumnType<T>> Read() const {
        return Write<T>();
    }
    template <EntityComponent T>
    bool Has() const;
    // The value shared by every row of the view; the default value when there is none.
    template <SharedComponent T>
    T Shared() const;

private:
    const World* _world;
    Archetype* _archetype;
    int _firstRow;
    int _count;
    int _firstIndex;
};

class EntityQuery {
public:
    EntityQuery() = default;

    bool Valid() const { return _world != nullptr; }

    // Only entities whose T equals value. The value is looked up when the filter is set: one no entity
    // had carried by then matches nothing, so set the filter again each frame.
    template <SharedComponent T>
    void SetSharedFilter(const T& value);
    void ResetFilter() { _filterType = UINT32_MAX; }

    int CalculateEntityCount() const;
    bool Matches(Entity entity) const;
    // The matched entities in query order. out is cleared first.
    void ToEntityArray(std::vector<Entity>& out) const;
    // The component values in query order. out is cleared first.
    template <DataComponent T>
    void ToComponentArray(std::vector<T>& out) const;

    // On the calling thread. The world refuses structural changes until it returns.
    template <typename... C, typename Fn>
    void ForEach(Fn&& fn) const;

    // Batches of at least batchSize entities run on the job workers.
    template <typename... C, typename Fn>
    void ParallelFor(int batchSize, Fn&& fn) const {
        const int total = Prepare<C...>();
        Jobs::ParallelFor(total, batchSize, [&](int begin, int end) { RunRange<C...>(begin, end, fn); });
    }

    // fn(const ChunkView&) per archetype run.
    template <typename Fn>
    void ForEachChunk(Fn&& fn) const;
    template <typename Fn>
    void ParallelForChunks(int batchSize, Fn&& fn) const {
        const int total = Prepare<>();
        Jobs::ParallelFor(total, batchSize, [&](int begin, int end) { RunChunks(begin, end, fn); });
    }
    // Fixed blocks of blockSize entities in query order (the last may be short), on the job workers:
    // fn(block, forEachRun), where forEachRun(runFn) calls runFn(const ChunkView&) for the block's
    // archetype runs in order. For work whose result must not depend on how the jobs split it.
    template <typename Fn>
    void ParallelForBlocks(int blockSize, Fn&& fn, Jobs::Affinity* affinity = nullptr) const {
        const int total = Prepare<>();
        const int blocks = (total + blockSize - 1) / blockSize;
        Jobs::ParallelFor(
            blocks, 1,
            [&](int begin, int end) {
                for (int b = begin; b < end; ++b) {
                    const int first = b * blockSize;
                    const int last = std::min(total, first + blockSize);
                    fn(b, [&](auto&& runFn) { RunChunks(first, last, runFn); });
                }
            },
            affinity);
    }

private:
    friend class QueryBuilder;
    friend class World;

    struct Segment {
        Archetype* Arch;
        int Offset;  // query index of the archetype's first row
        int Count;
    };

    template <typename C>
    using Element = std::conditional_t<std::is_const_v<C>, const ColumnType<std::remove_const_t<C>>,
                                       ColumnType<std::remove_const_t<C>>>;

    void Refresh() const;
    bool PassesFilter(const Archetype& archetype) const;
    int BuildSegments() const;
    bool Allows(std::uint32_t type, bool write) const;

    template <typename... C>
    int Prepare() const;

    template <typename... C, std::size_t... I>
    static auto Columns(const Archetype& a, const std::array<std::uint32_t, sizeof...(C)>& types,
                        std::index_sequence<I...>) {
        return std::tuple<Element<C>*...>{reinterpret_cast<Element<C>*>(a.ColumnData(types[I]))...};
    }

    const Segment* FirstSegment(int index) const {
        auto it = std::upper_bound(_segments.begin(), _segments.end(), index,
                                   [](int i, const Segment& s) { return i < s.Offset; });
        return &*(it - 1);
    }

    template <typename... C, typename Fn>
    void RunRange(int begin, int end, Fn& fn) const {
        const std::array<std::uint32_t, sizeof...(C)> types = ColumnTypes<C...>();
        const Segment* s = FirstSegment(begin);
        while (begin < end) {
            const int rowBegin = begin - s->Offset;
            const int rowEnd = std::min(end - s->Offset, s->Count);
            const Entity* entities = s->Arch->Entities();
            const int offset = s->Offset;
            std::apply(
                [&](auto*... columns) {
                    for (int row = rowBegin; row < rowEnd; ++row) {
                        if constexpr (std::is_invocable_v<Fn&, int, Entity, Element<C>&...>) {
                            fn(offset + row, entities[row], columns[row]...);
                        } else if constexpr (std::is_invocable_v<Fn&, int, Element<C>&...>) {
                            fn(offset + row, columns[row]...);
                        } else {
                            fn(columns[row]...);
                        }
                    }
                },
                Columns<C...>(*s->Arch, types, std::index_sequence_for<C...>{}));
            begin = offset + rowEnd;
            ++s;
        }
    }

    template <typename Fn>
    void RunChunks(int begin, int end, Fn& fn) const;

    template <typename... C>
    std::array<std::uint32_t, sizeof...(C)> ColumnTypes() const {
        static_assert(sizeof...(C) <= MaxTypedColumns, "too many components in one callback");
        std::array<std::uint32_t, sizeof...(C)> types{};
        std::copy_n(_columnTypes.begin(), sizeof...(C), types.begin());
        return types;
    }

    static constexpr std::size_t MaxTypedColumns = 16;

    World* _world = nullptr;
    std::vector<std::uint32_t> _all;
    std::vector<Access> _access;
    std::vector<std::uint32_t> _none;
    std::uint32_t _filterType = UINT32_MAX;
    std::uint32_t _filterValue = 0;

    mutable std::vector<std::uint32_t> _matching;
    mutable std::size_t _seenArchetypes = 0;
    mutable std::vector<Segment> _segments;
    mutable std::array<std::uint32_t, MaxTypedColumns> _columnTypes{};
};

class QueryBuilder {
public:
    explicit QueryBuilder(World& world);

    template <EntityComponent T>
    QueryBuilder& Read() {
        return Require(TypeOf<T>(), Access::Read);
    }
    template <ColumnComponent T>
    QueryBuilder& Write() {
        return Require(TypeOf<T>(), Access::Write);
    }
    // Required, values not touched (tags, or filtering by a component).
    template <EntityComponent T>
    QueryBuilder& With() {
        return Require(TypeOf<T>(), Access::Presence);
    }
    template <EntityComponent T>
    QueryBuilder& Without() {
        _query._none.push_back(TypeOf<T>());
        return *this;
    }
    // Excludes by world type id, for lists of types gathered at run time.
    QueryBuilder& WithoutType(std::uint32_t type) {
        _query._none.push_back(type);
        return *this;
    }
    EntityQuery Build() { return std::move(_query); }

private:
    template <EntityComponent T>
    std::uint32_t TypeOf();
    QueryBuilder& Require(std::uint32_t type, Access access);

    EntityQuery _query;
};

}  // namespace shark

// ---- Templates that need the full world -------------------------------------------------------------

#include "platform/ecs/World.h"

namespace shark {

template <ColumnComponent T>
std::span<ColumnType<T>> ChunkView::Write() const {
    std::byte* data = _archetype->ColumnData(_world->FindTypeId<T>());
    if (!data) return {};
    return {reinterpret_cast<ColumnType<T>*>(data) + _firstRow, static_cast<std::size_t>(_count)};
}

template <EntityComponent T>
bool ChunkView::Has() const {
    const std::uint32_t type = _world->FindTypeId<T>();
    return type != World::NoType && _archetype->Has(type);
}

template <SharedComponent T>
T ChunkView::Shared() const {
    const std::uint32_t type = _world->FindTypeId<T>();
    const auto* store = _world->FindSharedStore<T>();
    if (!store) return T{};
    const std::uint32_t value = _archetype->SharedValueOf(type);
    return value == UINT32_MAX ? T{} : store->Value(value);
}

template <SharedComponent T>
void EntityQuery::SetSharedFilter(const T& value) {
    if (!_world) return;
    _filterType = _world->TypeId<T>();
    const std::uint32_t found = _world->SharedStore<T>().Find(value);
    // A value never seen cannot be on any archetype; UINT32_MAX is never a stored index.
    _filterValue = found;
}

template <DataComponent T>
void EntityQuery::ToComponentArray(std::vector<T>& out) const {
    out.clear();
    const std::uint32_t type = _world ? _world->FindTypeId<T>() : World::NoType;
    const int total = Prepare<>();
    if (type == World::NoType || total == 0) return;
    out.resize(static_cast<std::size_t>(total));
    for (const Segment& s : _segments) {
        const auto* column = reinterpret_cast<const T*>(s.Arch->ColumnData(type));
        if (column) std::copy(column, column + s.Count, out.begin() + s.Offset);
    }
}

template <typename... C, typename Fn>
void EntityQuery::ForEach(Fn&& fn) const {
    const int total = Prepare<C...>();
    if (total == 0) return;
    World::IterationScope scope(*_world);
    RunRange<C...>(0, total, fn);
}

template <typename Fn>
void EntityQuery::ForEachChunk(Fn&& fn) const {
    const int total = Prepare<>();
    if (total == 0) return;
    World::IterationScope scope(*_world);
    RunChunks(0, total, fn);
}

template <typename... C>
int EntityQuery::Prepare() const {
    if (!_world) return 0;
    static_assert((ColumnComponent<std::remove_const_t<C>> && ...),
                  "callbacks take data or buffer components");
    static_assert(((!TagComponent<std::remove_const_t<C>>)&&...), "tags have no values; use With<T>()");
    std::size_t k = 0;
    ((_columnTypes[k++] = _world->FindTypeId<std::remove_const_t<C>>()), ...);
#ifndef NDEBUG
    constexpr bool writes[] = {!std::is_const_v<C>..., false};
    for (std::size_t i = 0; i < sizeof...(C); ++i) {
        assert(Allows(_columnTypes[i], false) && "the query does not require this component");
        assert(Allows(_columnTypes[i], writes[i]) && "write access needs Write<T>() in the query");
    }
#endif
    return BuildSegments();
}

template <typename Fn>
void EntityQuery::RunChunks(int begin, int end, Fn& fn) const {
    const Segment* s = FirstSegment(begin);
    while (begin < end) {
        const int rowBegin = begin - s->Offset;
        const int rowEnd = std::min(end - s->Offset, s->Count);
        fn(ChunkView(*_world, *s->Arch, rowBegin, rowEnd - rowBegin, s->Offset + rowBegin));
        begin = s->Offset + rowEnd;
        ++s;
    }
}

template <EntityComponent T>
std::uint32_t QueryBuilder::TypeOf() {
    return _query._world->TypeId<T>();
}

}  // namespace shark
