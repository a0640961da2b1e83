#pragma once
// Structural changes recorded during jobs and applied later on the world's thread. Each worker thread
// appends to its own stream without locks; Playback merges the streams and applies the commands ordered
// by their sort key, so the result does not depend on which worker recorded what or when.
//
// The sort key is the index the query gave the job for the entity (its position in query order), so
// playback runs in entity order. Commands with the same sort key keep the order their one job recorded
// them in; two jobs should not record under the same key in one frame.
//
// Streams, payloads and the merge list keep their capacity, so a warmed-up buffer records and plays back
// without touching the heap; ReleaseSpare gives back room that stayed far above what the frames asked
// for and used. Payload values must be trivially copyable (data components and tags).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ecs/ComponentType.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/ThreadStreams.h"

namespace shark {

class World;

class EntityCommandBuffer {
    struct Stream;

public:
    using ApplyFn = void (*)(World& world, Entity entity, const std::byte* payload);

    // A handle that may be copied into job lambdas; every call records into the calling thread's stream.
    class ParallelWriter {
    public:
        explicit ParallelWriter(EntityCommandBuffer& buffer) : _buffer(&buffer) {}

        void DestroyEntity(int sortKey, Entity entity) { Record(sortKey, entity, &ApplyDestroy, nullptr, 0); }

        // A data component with its value, a tag or an empty buffer.
        template <ColumnComponent T>
        void AddComponent(int sortKey, Entity entity, const T& value = T{}) {
            Record(sortKey, entity, &ApplyAdd<T>, &value, DataComponent<T> ? sizeof(T) : 0);
        }
        template <TagComponent T>
        void AddTag(int sortKey, Entity entity) {
            Record(sortKey, entity, &ApplyAdd<T>, nullptr, 0);
        }
        template <EntityComponent T>
        void RemoveComponent(int sortKey, Entity entity) {
            Record(sortKey, entity, &ApplyRemove<T>, nullptr, 0);
        }
        template <DataComponent T>
        void SetComponent(int sortKey, Entity entity, const T& value) {
            Record(sortKey, entity, &ApplySet<T>, &value, sizeof(T));
        }

    private:
        void Record(int sortKey, Entity entity, ApplyFn apply, const void* payload, std::size_t size);
        EntityCommandBuffer* _buffer;
    };

    EntityCommandBuffer() = default;
    EntityCommandBuffer(const EntityCommandBuffer&) = delete;
    EntityCommandBuffer& operator=(const EntityCommandBuffer&) = delete;

    ParallelWriter AsParallelWriter() { return ParallelWriter(*this); }

    // Room up front, on the owning thread outside jobs: perStream commands (and perStream × payloadBytes
    // of payload) in every worker's stream, total commands for the playback's merge. A frame that records
    // no more than that then allocates nothing, whichever worker records what.
    void Reserve(std::size_t perStream, std::size_t total, std::size_t payloadBytes = 0);

    // Once a frame after playback, on the owning thread outside jobs: when for `patience` calls in a row
    // the streams, their payloads or the merge list held more than four times the most any frame since
    // the previous call reserved or recorded, they shrink to twice the most recorded in that stretch, but
    // no less than the most reserved (and a small floor). A size that wobbles never reallocates. True when
    // something was given back; a buffer holding commands is left alone.
    bool ReleaseSpare(int patience);
    // Heap bytes held by the streams, payloads and merge list (capacities).
    std::size_t RetainedBytes() const;

    // Applies every recorded command in sort-key order, then empties the buffer. Commands aimed at
    // entities that no longer exist are skipped. Must run on the world's thread outside jobs.
    void Playback(World& world);
    // Drops every recorded command.
    void Clear();
    int CommandCount() const;
    bool Empty() const { return CommandCount() == 0; }

private:
    struct Command {
        std::int64_t SortKey;
        std::uint32_t Sequence;  // order within the recording stream
        Entity Target;
        ApplyFn Apply;
        std::uint32_t PayloadOffset;
    };
    struct Stream {
        std::vector<Command> Commands;
        std::vector<std::byte> Payload;
    };
    struct Pending {
        const Command* Cmd;
        const Stream* From;
    };

    static void ApplyDestroy(World& world, Entity entity, const std::byte* payload);
    template <ColumnComponent T>
    static void ApplyAdd(World& world, Entity entity, const std::byte* payload);
    template <EntityComponent T>
    static void ApplyRemove(World& world, Entity entity, const std::byte* payload);
    template <DataComponent T>
    static void ApplySet(World& world, Entity entity, const std::byte* payload);

    ThreadStreams<Stream> _streams;
    std::size_t _streamCommands = 0;
    std::size_t _streamPayload = 0;
    std::vector<Pending> _order;
    // The most reserved, and the most recorded, since the last ReleaseSpare: per stream, payload bytes
    // per stream and in all.
    struct Need {
        std::size_t Commands = 0;
        std::size_t Payload = 0;
        std::size_t Total = 0;
    };
    Need _asked;
    Need _used;
    Need _stretchAsked;  // the most over the present stretch of sparse calls
    Need _stretchUsed;
    int _sparseCalls = 0;
};

}  // namespace shark

#include "platform/ecs/World.h"

namespace shark {

template <ColumnComponent T>
void EntityCommandBuffer::ApplyAdd(World& world, Entity entity, const std::byte* payload) {
    if constexpr (DataComponent<T>) {
        T value;
        std::memcpy(&value, payload, sizeof(T));
        world.AddComponent<T>(entity, value);
    } else {
        (void)payload;
        world.AddComponent<T>(entity);
    }
}

template <EntityComponent T>
void EntityCommandBuffer::ApplyRemove(World& world, Entity entity, const std::byte*) {
    world.RemoveComponent<T>(entity);
}

template <DataComponent T>
void EntityCommandBuffer::ApplySet(World& world, Entity entity, const std::byte* payload) {
    T value;
    std::memcpy(&value, payload, sizeof(T));
    world.SetComponent<T>(entity, value);
}

}  // namespace shark
