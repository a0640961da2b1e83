#pragma once
// The slot table behind TextureHandle, shared by the back-ends: a handle finds its value only while its
// generation matches, so a destroyed texture's handle stays dead even after the slot is reused.

#include <cstdint>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace shark {

template <typename T>
class TextureSlots {
public:
    TextureHandle Add(T value) {
        std::uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            _slots.push_back({});
            index = static_cast<std::uint32_t>(_slots.size());  // index 0 means "none"
        }
        Slot& s = _slots[index - 1];
        s.Live = true;
        s.Value = std::move(value);
        return {index, s.Generation};
    }

    T* Find(TextureHandle h) {
        if (h.Index == 0 || h.Index > _slots.size()) return nullptr;
        Slot& s = _slots[h.Index - 1];
        return s.Live && s.Generation == h.Generation ? &s.Value : nullptr;
    }

    bool Remove(TextureHandle h) {
        if (!Find(h)) return false;
        Slot& s = _slots[h.Index - 1];
        s.Live = false;
        s.Value = T{};
        ++s.Generation;
        _free.push_back(h.Index);
        return true;
    }

    template <typename Fn>
    void ForEach(Fn&& fn) {
        for (Slot& s : _slots)
            if (s.Live) fn(s.Value);
    }

    std::size_t LiveCount() const { return _slots.size() - _free.size(); }

private:
    struct Slot {
        T Value{};
        std::uint32_t Generation = 1;
        bool Live = false;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
};

}  // namespace shark
