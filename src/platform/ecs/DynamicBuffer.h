#pragma once
// A per-entity list of elements with room for T::InlineCapacity elements inside the entity's own row;
// more spill to one heap block. Fish keep their few animation frames inline, so reading them in a job
// touches no other memory. The buffer never points into itself, so the world may move rows with memcpy.
// Clear keeps a spilled block, so a buffer that is refilled every frame stops allocating once warm.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace shark {

template <typename T>
concept BufferElement = std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> && requires {
    T::InlineCapacity;
} &&(T::InlineCapacity >= 0);

template <BufferElement T>
class DynamicBuffer {
public:
    static constexpr int InlineCapacity = T::InlineCapacity;

    DynamicBuffer() = default;
    DynamicBuffer(const DynamicBuffer& other) { Assign(other.Data(), other._length); }
    DynamicBuffer& operator=(const DynamicBuffer& other) {
        if (this != &other) {
            _length = 0;
            Assign(other.Data(), other._length);
        }
        return *this;
    }
    DynamicBuffer(DynamicBuffer&& other) noexcept { Steal(other); }
    DynamicBuffer& operator=(DynamicBuffer&& other) noexcept {
        if (this != &other) {
            FreeHeap();
            Steal(other);
        }
        return *this;
    }
    ~DynamicBuffer() { FreeHeap(); }

    int Length() const { return _length; }
    int Capacity() const { return _heap ? _capacity : InlineCapacity; }
    bool Empty() const { return _length == 0; }
    // True while the elements live inside the row.
    bool IsInline() const { return _heap == nullptr; }

    T* Data() { return _heap ? _heap : InlineData(); }
    const T* Data() const { return _heap ? _heap : InlineData(); }
    T& operator[](int i) { return Data()[i]; }
    const T& operator[](int i) const { return Data()[i]; }
    T* begin() { return Data(); }
    T* end() { return Data() + _length; }
    const T* begin() const { return Data(); }
    const T* end() const { return Data() + _length; }
    std::span<T> AsSpan() { return {Data(), static_cast<std::size_t>(_length)}; }
    std::span<const T> AsSpan() const { return {Data(), static_cast<std::size_t>(_length)}; }

    int Add(const T& value) {
        if (_length == Capacity()) Reserve(_length * 2 > 4 ? _length * 2 : 4);
        Data()[_length] = value;
        return _length++;
    }

    void Reserve(int capacity) {
        if (capacity <= Capacity()) return;
        auto* block = static_cast<T*>(
            ::operator new(sizeof(T) * static_cast<std::size_t>(capacity), std::align_val_t(alignof(T))));
        std::copy_n(Data(), _length, block);
        FreeHeap();
        _heap = block;
        _capacity = capacity;
    }

    // New elements are value-initialised.
    void Resize(int length) {
        if (length < 0) length = 0;
        Reserve(length);
        for (int i = _length; i < length; ++i) Data()[i] = T{};
        _length = length;
    }

    void RemoveAt(int i) {
        if (i < 0 || i >= _length) return;
        T* d = Data();
        std::memmove(static_cast<void*>(d + i), d + i + 1, sizeof(T) * (_length - i - 1));
        --_length;
    }

    void Clear() { _length = 0; }

private:
    T* InlineData() { return reinterpret_cast<T*>(_inline); }
    const T* InlineData() const { return reinterpret_cast<const T*>(_inline); }

    void Assign(const T* src, int length) {
        Reserve(length);
        std::copy_n(src, length, Data());
        _length = length;
    }

    void Steal(DynamicBuffer& other) {
        std::memcpy(static_cast<void*>(this), &other, sizeof(DynamicBuffer));
        other._heap = nullptr;
        other._length = 0;
        other._capacity = 0;
    }

    void FreeHeap() {
        if (_heap) ::operator delete(_heap, std::align_val_t(alignof(T)));
        _heap = nullptr;
        _capacity = 0;
    }

    T* _heap = nullptr;
    int _length = 0;
    int _capacity = 0;  // of the heap block
    alignas(T) std::byte _inline[sizeof(T) * (InlineCapacity > 0 ? InlineCapacity : 1)];
};

}  // namespace shark
