#pragma once
// The crowd report a steering frame raises: of every crowded fish next to the obstacle whose turn it
// is, the one closest to that obstacle within the flight range (ties: the lowest fish index). Workers
// keep their own closest as they go, so a frame with thousands of crowded fish hands back one record per
// worker instead of a list to gather and sort; which worker saw which fish never changes the answer.

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "platform/ecs/ThreadStreams.h"
#include "schools/MaxBoids.h"

namespace shark {

class ClosestCrowd {
public:
    // A handle that may be copied into job lambdas.
    class Writer {
    public:
        explicit Writer(ClosestCrowd& crowd) : _crowd(&crowd) {}
        // The crowded fish with query index `index`.
        void Offer(std::int64_t index, const MaxBoids& record) const {
            const glm::vec3 d = record.pos - record.opos;
            const float sq = glm::dot(d, d);
            _crowd->_slots.With([&](Best& best) { best.Offer(sq, index, record); });
        }

    private:
        ClosestCrowd* _crowd;
    };

    Writer AsWriter() { return Writer(*this); }

    // Every worker's slot made up front, on the owning thread outside jobs.
    void Reserve(int workers) { _slots.EnsureSlots(workers); }

    // Main thread, after the jobs: the closest offer strictly within sqrt(rangeSq), if any; forgets
    // every offer.
    bool Take(float rangeSq, MaxBoids& out) {
        Best all;
        _slots.ForEach([&](const Best& best) {
            if (best.Has) all.Offer(best.Sq, best.Index, best.Record);
        });
        Clear();
        if (!all.Has || !(all.Sq < rangeSq)) return false;
        out = all.Record;
        return true;
    }
    void Clear() {
        _slots.ForEach([](Best& best) { best = Best{}; });
    }

private:
    struct Best {
        bool Has = false;
        float Sq = 0.0f;
        std::int64_t Index = 0;
        MaxBoids Record;
        void Offer(float sq, std::int64_t index, const MaxBoids& record) {
            if (std::isnan(sq)) return;  // closer than nothing, as every comparison with it says
            if (!Has || sq < Sq || (sq == Sq && index < Index))
                Has = true, Sq = sq, Index = index, Record = record;
        }
    };
    ThreadStreams<Best> _slots;
};

}  // namespace shark
