#pragma once
// Records that jobs hand back to the main thread (kills, crowd reports). Each worker thread appends to its
// own stream without locks; Drain merges the streams ordered by the sort key each record was given (the
// job's entity index), so the main thread sees the same sequence whatever the worker count or timing.
// Records with the same key keep the order their one job recorded them in. Streams and the merge list
// keep their capacity, so a queue used every frame stops allocating once warm.

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/ecs/Jobs.h"
#include "platform/ecs/ThreadStreams.h"

namespace shark {

template <typename T>
class ParallelQueue {
    static_assert(std::is_copy_constructible_v<T>);

public:
    // A handle that may be copied into job lambdas.
    class Writer {
    public:
        explicit Writer(ParallelQueue& queue) : _queue(&queue) {}
        void Enqueue(std::int64_t sortKey, const T& value) const {
            const std::size_t reserve = _queue->_streamReserve;
            _queue->_streams.With([&](Stream& s) {
                if (s.Items.capacity() < reserve) s.Items.reserve(reserve);
                s.Items.push_back({sortKey, static_cast<std::uint32_t>(s.Items.size()), value});
            });
        }

    private:
        ParallelQueue* _queue;
    };

    ParallelQueue() = default;
    ParallelQueue(const ParallelQueue&) = delete;
    ParallelQueue& operator=(const ParallelQueue&) = delete;

    Writer AsWriter() { return Writer(*this); }

    // Capacity up front, so a warm queue does not allocate in a frame that records more than any
    // before: perStream for each thread's stream (a thread's first record reserves it), total for the
    // merge list and for out in Drain.
    // Every worker's stream is made and reserved here, on the owning thread outside jobs.
    void Reserve(std::size_t perStream, std::size_t total) {
        _streamReserve = std::max(_streamReserve, perStream);
        _streams.EnsureSlots(Jobs::WorkerCount());
        _streams.ForEach([&](Stream& s) { s.Items.reserve(_streamReserve); });
        _merge.reserve(total);
    }

    // Main thread, after the jobs: every record in key order into out (cleared first); the queue is
    // empty afterwards.
    void Drain(std::vector<T>& out) {
        out.clear();
        _merge.clear();
        _streams.ForEach([&](const Stream& s) {
            for (const Item& item : s.Items) _merge.push_back(&item);
        });
        std::sort(_merge.begin(), _merge.end(), [](const Item* a, const Item* b) {
            return a->Key != b->Key ? a->Key < b->Key : a->Sequence < b->Sequence;
        });
        out.reserve(_merge.size());
        for (const Item* item : _merge) out.push_back(item->Value);
        Clear();
    }

    void Clear() {
        _streams.ForEach([](Stream& s) { s.Items.clear(); });
        _merge.clear();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        _streams.ForEach([&](const Stream& s) { n += s.Items.size(); });
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Item {
        std::int64_t Key;
        std::uint32_t Sequence;
        T Value;
    };
    struct Stream {
        std::vector<Item> Items;
    };

    ThreadStreams<Stream> _streams;
    std::vector<const Item*> _merge;
    std::size_t _streamReserve = 0;
};

}  // namespace shark
