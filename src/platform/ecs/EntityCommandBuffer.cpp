#include "platform/ecs/EntityCommandBuffer.h"

#include <algorithm>

namespace shark {

void EntityCommandBuffer::ParallelWriter::Record(int sortKey, Entity entity, ApplyFn apply,
                                                 const void* payload, std::size_t size) {
    Stream& s = _buffer->_streams.local();
    const auto offset = static_cast<std::uint32_t>(s.Payload.size());
    if (size > 0) {
        s.Payload.resize(s.Payload.size() + size);
        std::memcpy(s.Payload.data() + offset, payload, size);
    }
    s.Commands.push_back({sortKey, static_cast<std::uint32_t>(s.Commands.size()), entity, apply, offset});
}

void EntityCommandBuffer::ApplyDestroy(World& world, Entity entity, const std::byte*) {
    world.DestroyEntity(entity);
}

void EntityCommandBuffer::Playback(World& world) {
    // Refused inside jobs; the commands stay for a later playback.
    if (!world.CheckStructuralChange()) return;
    _order.clear();
    for (const Stream& s : _streams) {
        for (const Command& c : s.Commands) _order.push_back({&c, &s});
    }
    std::sort(_order.begin(), _order.end(), [](const Pending& a, const Pending& b) {
        if (a.Cmd->SortKey != b.Cmd->SortKey) return a.Cmd->SortKey < b.Cmd->SortKey;
        if (a.Cmd->Target != b.Cmd->Target) return a.Cmd->Target < b.Cmd->Target;
        return a.Cmd->Sequence < b.Cmd->Sequence;
    });
    for (const Pending& p : _order) {
        const std::byte* payload = p.From->Payload.data() + p.Cmd->PayloadOffset;
        p.Cmd->Apply(world, p.Cmd->Target, payload);
    }
    Clear();
}

void EntityCommandBuffer::Clear() {
    for (Stream& s : _streams) {
        s.Commands.clear();
        s.Payload.clear();
    }
    _order.clear();
}

int EntityCommandBuffer::CommandCount() const {
    std::size_t n = 0;
    for (const Stream& s : _streams) n += s.Commands.size();
    return static_cast<int>(n);
}

}  // namespace shark
