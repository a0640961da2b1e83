/*
 * Turns recorded calls into a function pointer, a target and an offset into the stream's payload
 * bytes. Record fills the calling thread's stream; Playback gathers pointers to the commands of
 * all streams, sorts those, runs each against the world and clears the lot. The pointers lead into
 * the streams' own vectors, so nothing may be recorded into this buffer while a playback runs.
 */
#include "platform/ecs/EntityCommandBuffer.h"

#include <algorithm>

#include "platform/ecs/Jobs.h"

namespace shark {

void EntityCommandBuffer::ParallelWriter::Record(int sortKey, Entity entity, ApplyFn apply,
                                                 const void* payload, std::size_t size) {
    const std::size_t commands = _buffer->_streamCommands;
    const std::size_t payloadBytes = _buffer->_streamPayload;
    _buffer->_streams.With([&](Stream& s) {
        if (s.Commands.capacity() < commands) s.Commands.reserve(commands);
        // An offset rather than a pointer, because later records may reallocate the payload.
        const auto offset = static_cast<std::uint32_t>(s.Payload.size());
        if (size > 0) {
            if (s.Payload.capacity() < payloadBytes) s.Payload.reserve(payloadBytes);
            s.Payload.resize(s.Payload.size() + size);
            std::memcpy(s.Payload.data() + offset, payload, size);
        }
        // The command's position in its stream serves as its sequence number, so it restarts at 0
        // after Clear and orders commands only within one stream.
        s.Commands.push_back({sortKey, static_cast<std::uint32_t>(s.Commands.size()), entity, apply, offset});
    });
}

void EntityCommandBuffer::Reserve(std::size_t perStream, std::size_t total, std::size_t payloadBytes) {
    // Hints only grow: 100 commands of 16 bytes ask for 1600 payload bytes per stream, and a later
    // smaller request leaves that in place.
    _streamCommands = std::max(_streamCommands, perStream);
    _streamPayload = std::max(_streamPayload, perStream * payloadBytes);
    _streams.EnsureSlots(Jobs::WorkerCount());
    _streams.ForEach([&](Stream& s) {
        s.Commands.reserve(_streamCommands);
        s.Payload.reserve(_streamPayload);
    });
    _order.reserve(total);
}

void EntityCommandBuffer::ApplyDestroy(World& world, Entity entity, const std::byte*) {
    world.DestroyEntity(entity);
}

void EntityCommandBuffer::Playback(World& world) {
    // Refused inside jobs; the commands stay for a later playback.
    if (!world.CheckStructuralChange()) return;
    _order.clear();
    _streams.ForEach([&](const Stream& s) {
        for (const Command& c : s.Commands) _order.push_back({&c, &s});
    });
    std::sort(_order.begin(), _order.end(), [](const Pending& a, const Pending& b) {
        if (a.Cmd->SortKey != b.Cmd->SortKey) return a.Cmd->SortKey < b.Cmd->SortKey;
        // Target ranks before sequence: under one key, a command for entity index 9 recorded
        // before one for index 4 plays after it. Sequence then keeps the recorded order for one
        // entity, which std::sort alone would not.
        if (a.Cmd->Target != b.Cmd->Target) return a.Cmd->Target < b.Cmd->Target;
        return a.Cmd->Sequence < b.Cmd->Sequence;
    });
    for (const Pending& p : _order) {
        // A command without payload may get the end of the bytes here; its apply function doesn't
        // read them.
        const std::byte* payload = p.From->Payload.data() + p.Cmd->PayloadOffset;
        p.Cmd->Apply(world, p.Cmd->Target, payload);
    }
    Clear();
}

void EntityCommandBuffer::Clear() {
    _streams.ForEach([](Stream& s) {
        s.Commands.clear();
        s.Payload.clear();
    });
    _order.clear();
}

int EntityCommandBuffer::CommandCount() const {
    std::size_t n = 0;
    _streams.ForEach([&](const Stream& s) { n += s.Commands.size(); });
    return static_cast<int>(n);
}

}  // namespace shark
