#pragma once
// What the world needs to know about a component type: its kind, a stable key and how to build, copy and
// drop values inside a column.
//
// Kinds are declared on the type itself and never need registration:
//   - data: any trivially copyable struct with fields (the default);
//   - tag: an empty struct; only its presence counts and it takes no storage;
//   - shared: `static constexpr ComponentKind Kind = ComponentKind::Shared;` plus `operator==` and
//     `std::size_t Hash() const`. Entities with equal values are stored together, so a query can be
//     narrowed to one value and the distinct values can be listed;
//   - buffer element: `static constexpr ComponentKind Kind = ComponentKind::Buffer;` and
//     `static constexpr int InlineCapacity = N;`. Each entity then owns a DynamicBuffer of elements.
//
// The key is a hash of the compiler's spelling of the type, so there is no process-wide id counter to
// keep in step between worlds or to reset between runs.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/ecs/DynamicBuffer.h"

namespace shark {

enum class ComponentKind : std::uint8_t { Data, Tag, Shared, Buffer };

using TypeKey = std::uint64_t;

template <typename T>
consteval ComponentKind KindOf() {
    if constexpr (requires { T::Kind; }) {
        return T::Kind;
    } else if constexpr (std::is_empty_v<T>) {
        return ComponentKind::Tag;
    } else {
        return ComponentKind::Data;
    }
}

template <typename T>
consteval std::string_view TypeNameOf() {
    return std::string_view(__PRETTY_FUNCTION__);
}

template <typename T>
consteval TypeKey TypeKeyOf() {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : TypeNameOf<std::remove_cv_t<T>>()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

template <typename T>
concept DataComponent = KindOf<T>()
== ComponentKind::Data&& std::is_trivially_copyable_v<T>&& std::is_default_constructible_v<T>;

template <typename T>
concept TagComponent = KindOf<T>()
== ComponentKind::Tag;

template <typename T>
concept SharedComponent = KindOf<T>()
== ComponentKind::Shared&& std::is_default_constructible_v<T>&& std::is_copy_constructible_v<T>&& requires(
       const T& a) {
    { a.Hash() } -> std::convertible_to<std::size_t>;
    { a == a } -> std::convertible_to<bool>;
};

template <typename T>
concept BufferComponent = KindOf<T>()
== ComponentKind::Buffer&& BufferElement<T>;

// Anything that can sit in a column (or, for tags, in an archetype's signature without a column).
template <typename T>
concept ColumnComponent = DataComponent<T> || TagComponent<T> || BufferComponent<T>;

template <typename T>
concept EntityComponent = ColumnComponent<T> || SharedComponent<T>;

// Column operations. Every column type is trivially relocatable (data is trivially copyable and a
// DynamicBuffer keeps no pointer into itself), so moving rows is a memcpy; only buffers need the hooks.
struct ComponentInfo {
    TypeKey Key = 0;
    ComponentKind Kind = ComponentKind::Data;
    std::uint32_t Size = 0;  // bytes per row in the column; 0 for tags and shared components
    std::uint32_t Align = 1;
    void (*Construct)(void* dst, std::size_t count) = nullptr;  // null: zero-fill
    void (*Copy)(void* dst, const void* src) = nullptr;         // null: memcpy
    void (*Destroy)(void* dst, std::size_t count) = nullptr;    // null: nothing to free
    std::string_view Name;

    bool HasColumn() const { return Size != 0; }

    template <EntityComponent T>
    static ComponentInfo Of() {
        ComponentInfo info;
        info.Key = TypeKeyOf<T>();
        info.Kind = KindOf<T>();
        info.Name = TypeNameOf<T>();
        if constexpr (DataComponent<T>) {
            info.Size = sizeof(T);
            info.Align = alignof(T);
            info.Construct = [](void* dst, std::size_t count) {
                T* p = static_cast<T*>(dst);
                for (std::size_t i = 0; i < count; ++i) new (p + i) T{};
            };
        } else if constexpr (BufferComponent<T>) {
            using B = DynamicBuffer<T>;
            info.Size = sizeof(B);
            info.Align = alignof(B);
            info.Construct = [](void* dst, std::size_t count) {
                B* p = static_cast<B*>(dst);
                for (std::size_t i = 0; i < count; ++i) new (p + i) B();
            };
            info.Copy = [](void* dst, const void* src) { new (dst) B(*static_cast<const B*>(src)); };
            info.Destroy = [](void* dst, std::size_t count) {
                B* p = static_cast<B*>(dst);
                for (std::size_t i = 0; i < count; ++i) p[i].~B();
            };
        }
        return info;
    }
};

// The type a column of T holds.
template <typename T>
struct ColumnTypeOf {
    using Type = T;
};
template <BufferComponent T>
struct ColumnTypeOf<T> {
    using Type = DynamicBuffer<T>;
};
template <typename T>
using ColumnType = typename ColumnTypeOf<T>::Type;

}  // namespace shark
