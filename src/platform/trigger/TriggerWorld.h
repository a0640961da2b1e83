#pragma once
// The trigger spheres of one world and the pairs among them, with no knowledge of scenes: entries are
// plain spheres with an owner key. Each Step finds the overlapping pairs through TriggerGrid and compares
// them with the previous step's pairs.
//
// Rules, which the scene's SphereTrigger passes on unchanged:
// - Two spheres overlap when the distance between their centres is at most the sum of their radii, so
//   spheres that just touch count as overlapping.
// - Spheres with the same owner never pair (two triggers on one object do not notice each other).
// - Enter is reported on the first step of an overlap; Stay on every later step while it lasts, not on
//   the step of the Enter; Exit on the first step without it.
// - Disabling or destroying a sphere ends its pairs at once. Those pairs are reported as Exit by the next
//   Step, unless the caller takes them earlier with TakeEnded (to tell both sides while they still exist).
//   A re-enabled sphere that still overlaps is reported as Enter again.
// - Every list is sorted by (lower id, higher id), with the lower id first in each pair, so a seeded run
//   reports the same events in the same order every time.
//
// Ids are slot plus generation: an id kept after its sphere was destroyed is recognised as stale, and
// every call given a stale or empty id does nothing. Only the main thread uses a world.

#include <compare>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/trigger/TriggerGrid.h"

namespace shark {

struct TriggerId {
    static constexpr std::uint32_t NoIndex = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t Index = NoIndex;
    std::uint32_t Generation = 0;

    bool IsEmpty() const { return Index == NoIndex; }
    auto operator<=>(const TriggerId&) const = default;
};

// Defaults for a new sphere.
struct TriggerDef {
    glm::vec3 Center{0.0f};  // world position
    float Radius = 0.5f;
    std::uint64_t Owner = 0;
    bool Enabled = true;
};

// A reported pair; A is the lower id.
struct TriggerPair {
    TriggerId A;
    TriggerId B;
    auto operator<=>(const TriggerPair&) const = default;
};

struct TriggerEvents {
    std::vector<TriggerPair> Enter;
    std::vector<TriggerPair> Stay;
    std::vector<TriggerPair> Exit;
};

class TriggerWorld {
public:
    TriggerId Create(const TriggerDef& def);
    // Ends the sphere's pairs (see TakeEnded) and frees its id.
    void Destroy(TriggerId id);
    bool IsAlive(TriggerId id) const;
    // Destroys every sphere without reporting anything. Ids handed out before stay stale for good, and
    // slots are handed out again from the lowest, as in a new world.
    void Clear();

    void SetCenter(TriggerId id, const glm::vec3& center);
    // A negative or non-finite radius keeps the sphere out of every pair.
    void SetRadius(TriggerId id, float radius);
    // Disabling ends the sphere's pairs at once.
    void SetEnabled(TriggerId id, bool enabled);

    // Zero, false or an empty vector for a stale id.
    glm::vec3 Center(TriggerId id) const;
    float Radius(TriggerId id) const;
    bool Enabled(TriggerId id) const;
    std::uint64_t Owner(TriggerId id) const;

    // Finds this step's pairs and reports how they changed since the last step. The lists stay valid until
    // the next Step.
    const TriggerEvents& Step();
    // The lists of the last Step.
    const TriggerEvents& Events() const { return _events; }

    // True while the two spheres form a current pair (from the last Step, minus pairs ended since).
    bool IsTouching(TriggerId a, TriggerId b) const;

    // Moves the pairs ended by SetEnabled(false) or Destroy since the last Step to the end of `out`, in
    // the order of the lists above; the next Step does not report them again.
    void TakeEnded(std::vector<TriggerPair>& out);

    std::size_t Count() const { return _alive; }
    std::size_t PairCount() const { return _current.size(); }
    const TriggerGrid& Grid() const { return _grid; }

private:
    // Hot data (read by every Step) apart from the bookkeeping of ids.
    struct Sphere {
        glm::vec3 Center{0.0f};
        float Radius = 0.0f;
        std::uint64_t Owner = 0;
    };
    struct Slot {
        std::uint32_t Generation = 1;
        bool Alive = false;
        bool Enabled = false;
    };

    bool Valid(TriggerId id) const;
    TriggerId IdOf(std::uint32_t slot) const { return {slot, _slots[slot].Generation}; }
    TriggerPair PairOf(std::uint64_t key) const;
    void EndPairsOf(std::uint32_t slot);

    std::vector<Sphere> _spheres;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::size_t _alive = 0;

    TriggerGrid _grid;
    std::vector<TriggerGrid::Proxy> _proxies;
    std::vector<std::uint64_t> _current;  // sorted pair keys of the last Step
    std::vector<std::uint64_t> _found;    // this Step's pair keys
    std::vector<TriggerPair> _ended;      // sorted
    TriggerEvents _events;
};

}  // namespace shark
