#pragma once
// The distinct values of one shared component type in a world. Each value gets a small index the first
// time it is seen; archetypes store indices, so entities with equal values (by the type's own equality and
// hash) land in the same storage. Index 0 is always the default value. Values are kept once seen, so a
// value that comes back finds its old index and the order of indices is the order of first use.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace shark {

class ISharedComponentStore {
public:
    virtual ~ISharedComponentStore() = default;
};

template <typename T>
class SharedComponentStore final : public ISharedComponentStore {
public:
    static constexpr std::uint32_t NotFound = UINT32_MAX;

    SharedComponentStore() { Intern(T{}); }

    std::uint32_t Find(const T& value) const {
        auto [it, end] = _byHash.equal_range(static_cast<std::size_t>(value.Hash()));
        for (; it != end; ++it) {
            if (_values[it->second] == value) return it->second;
        }
        return NotFound;
    }

    std::uint32_t Intern(const T& value) {
        const std::uint32_t found = Find(value);
        if (found != NotFound) return found;
        const auto index = static_cast<std::uint32_t>(_values.size());
        _values.push_back(value);
        _byHash.emplace(static_cast<std::size_t>(value.Hash()), index);
        return index;
    }

    const T& Value(std::uint32_t index) const { return _values[index]; }
    std::size_t Count() const { return _values.size(); }

private:
    std::vector<T> _values;
    std::unordered_multimap<std::size_t, std::uint32_t> _byHash;
};

}  // namespace shark
