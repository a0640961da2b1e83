#pragma once
// A per-frame array of plain records that only ever grows: Resize keeps the block when it is big enough
// and never writes the elements, so a renderer that refills it each frame allocates nothing once warm
// and pays no clearing pass over memory it is about to overwrite.

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace shark {

// Alignment: at least T's; 64 puts every 64-byte record on a cache line of its own.
template <typename T, std::size_t Alignment = alignof(T)>
class ScratchArray {
    static constexpr std::size_t Align = Alignment > alignof(T) ? Alignment : alignof(T);
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    ScratchArray() = default;
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    // The old contents are not kept when the block grows.
    void Resize(std::size_t size) {
        if (size > _capacity) {
            std::size_t capacity = _capacity ? _capacity : 256;
            while (capacity < size) capacity *= 2;
            _data.reset(static_cast<T*>(::operator new(capacity * sizeof(T), std::align_val_t(Align))));
            _capacity = capacity;
        }
        _size = size;
    }
    void Clear() { _size = 0; }

    std::size_t Size() const { return _size; }
    std::size_t Capacity() const { return _capacity; }
    T* Data() { return _data.get(); }
    const T* Data() const { return _data.get(); }
    T& operator[](std::size_t i) { return _data.get()[i]; }
    const T& operator[](std::size_t i) const { return _data.get()[i]; }
    std::span<T> Span() { return {_data.get(), _size}; }
    std::span<const T> Span() const { return {_data.get(), _size}; }

private:
    struct Free {
        void operator()(T* p) const { ::operator delete(p, std::align_val_t(Align)); }
    };
    std::unique_ptr<T, Free> _data;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

}  // namespace shark
