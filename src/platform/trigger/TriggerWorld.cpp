/*
 * Keeps trigger spheres in reusable slots and turns their overlaps into sorted Enter, Stay and
 * Exit lists. The setters only store state; overlaps are found in Step, which hands the enabled
 * spheres to the grid and compares the sorted keys with those kept from the last Step. Disabling
 * or destroying a sphere moves its pairs from _current to _ended at once, and they wait there
 * until TakeEnded or the next Step collects them.
 */
#include "platform/trigger/TriggerWorld.h"

#include <algorithm>
#include <iterator>

namespace shark {

bool TriggerWorld::Valid(TriggerId id) const {
    return id.Index < _slots.size() && _slots[id.Index].Alive && _slots[id.Index].Generation == id.Generation;
}

TriggerId TriggerWorld::Create(const TriggerDef& def) {
    std::uint32_t slot;
    // A freed slot is reused before the arrays grow. _slots and _spheres grow together, so one
    // index serves both.
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
        _spheres.emplace_back();
    }
    _slots[slot].Alive = true;
    _slots[slot].Enabled = def.Enabled;
    _spheres[slot] = {def.Center, def.Radius, def.Owner};
    ++_alive;
    return IdOf(slot);
}

void TriggerWorld::Destroy(TriggerId id) {
    if (!Valid(id)) return;
    // Must come before the generation goes up: PairOf builds ids from the slot's present
    // generation, and the ended pairs have to carry the id the sphere had.
    EndPairsOf(id.Index);
    Slot& s = _slots[id.Index];
    s.Alive = false;
    s.Enabled = false;
    ++s.Generation;
    _free.push_back(id.Index);
    --_alive;
}

bool TriggerWorld::IsAlive(TriggerId id) const {
    return Valid(id);
}

void TriggerWorld::Clear() {
    _free.clear();
    // Walks down so that the lowest slot ends up at the back of _free, where Create takes from.
    // With three slots the list becomes 2, 1, 0 and the next Create returns slot 0.
    for (std::uint32_t i = static_cast<std::uint32_t>(_slots.size()); i-- > 0;) {
        Slot& s = _slots[i];
        // Slots already free had their generation raised by Destroy, so only live ones need it to
        // make their ids stale.
        if (s.Alive) ++s.Generation;
        s.Alive = false;
        s.Enabled = false;
        _free.push_back(i);
    }
    _alive = 0;
    _current.clear();
    _ended.clear();
    _events.Enter.clear();
    _events.Stay.clear();
    _events.Exit.clear();
}

void TriggerWorld::SetCenter(TriggerId id, const glm::vec3& center) {
    if (Valid(id)) _spheres[id.Index].Center = center;
}

void TriggerWorld::SetRadius(TriggerId id, float radius) {
    if (Valid(id)) _spheres[id.Index].Radius = radius;
}

void TriggerWorld::SetEnabled(TriggerId id, bool enabled) {
    if (!Valid(id) || _slots[id.Index].Enabled == enabled) return;
    _slots[id.Index].Enabled = enabled;
    if (!enabled) EndPairsOf(id.Index);
}

glm::vec3 TriggerWorld::Center(TriggerId id) const {
    return Valid(id) ? _spheres[id.Index].Center : glm::vec3(0.0f);
}
float TriggerWorld::Radius(TriggerId id) const {
    return Valid(id) ? _spheres[id.Index].Radius : 0.0f;
}
bool TriggerWorld::Enabled(TriggerId id) const {
    return Valid(id) && _slots[id.Index].Enabled;
}
std::uint64_t TriggerWorld::Owner(TriggerId id) const {
    return Valid(id) ? _spheres[id.Index].Owner : 0;
}

TriggerPair TriggerWorld::PairOf(std::uint64_t key) const {
    return {IdOf(TriggerGrid::KeyLow(key)), IdOf(TriggerGrid::KeyHigh(key))};
}

void TriggerWorld::EndPairsOf(std::uint32_t slot) {
    const std::size_t before = _ended.size();
    std::erase_if(_current, [&](std::uint64_t key) {
        if (TriggerGrid::KeyLow(key) != slot && TriggerGrid::KeyHigh(key) != slot) return false;
        _ended.push_back(PairOf(key));
        return true;
    });
    // Only the new tail is unsorted. Sorting it and merging it with the older part keeps _ended in
    // the order that Step's own merge relies on.
    if (_ended.size() != before) {
        std::sort(_ended.begin() + static_cast<std::ptrdiff_t>(before), _ended.end());
        std::inplace_merge(_ended.begin(), _ended.begin() + static_cast<std::ptrdiff_t>(before),
                           _ended.end());
    }
}

void TriggerWorld::TakeEnded(std::vector<TriggerPair>& out) {
    out.insert(out.end(), _ended.begin(), _ended.end());
    _ended.clear();
}

bool TriggerWorld::IsTouching(TriggerId a, TriggerId b) const {
    if (!Valid(a) || !Valid(b) || a.Index == b.Index) return false;
    return std::binary_search(_current.begin(), _current.end(), TriggerGrid::PairKey(a.Index, b.Index));
}

const TriggerEvents& TriggerWorld::Step() {
    _proxies.clear();
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].Alive || !_slots[i].Enabled) continue;
        const Sphere& s = _spheres[i];
        _proxies.push_back({s.Center, s.Radius, s.Owner, i});
    }
    _found.clear();
    _grid.FindPairs(_proxies, _found);
    std::sort(_found.begin(), _found.end());

    _events.Enter.clear();
    _events.Stay.clear();
    _events.Exit.clear();
    auto old = _current.begin();
    auto now = _found.begin();
    // Walks both sorted lists once. With old pairs (1,2), (1,3) and new pairs (1,3), (2,3), the
    // result is Exit (1,2), Stay (1,3), Enter (2,3). A pair ended by a disable has already left
    // _current, so if the sphere was enabled again and still overlaps, it shows up as Enter beside
    // its Exit.
    while (old != _current.end() || now != _found.end()) {
        if (now == _found.end() || (old != _current.end() && *old < *now)) {
            _events.Exit.push_back(PairOf(*old++));
        } else if (old == _current.end() || *now < *old) {
            _events.Enter.push_back(PairOf(*now++));
        } else {
            _events.Stay.push_back(PairOf(*now));
            ++old;
            ++now;
        }
    }
    // Pairs ended by a disable or destroy carry the ids they had; both lists are sorted, so merge them.
    if (!_ended.empty()) {
        const std::size_t mid = _events.Exit.size();
        _events.Exit.insert(_events.Exit.end(), _ended.begin(), _ended.end());
        std::inplace_merge(_events.Exit.begin(), _events.Exit.begin() + static_cast<std::ptrdiff_t>(mid),
                           _events.Exit.end());
        _ended.clear();
    }
    // The found keys become the current ones, which IsTouching searches. The old buffer is kept as
    // scratch and cleared by the next Step.
    _current.swap(_found);
    return _events;
}

}  // namespace shark
