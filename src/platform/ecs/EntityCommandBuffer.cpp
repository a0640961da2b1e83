/*
 * Records structural changes as small commands, each a function pointer, a target entity and an
 * offset into a byte payload, and later replays them on a world. Record appends to the calling
 * thread's stream; Playback gathers pointers to the commands of every stream, sorts them, applies
 * them and empties the buffer. Playback also notes how much was recorded and Reserve how much was
 * asked for. ReleaseSpare compares those figures with the capacities held to decide whether to
 * shrink, so it belongs after Playback, when the buffer is empty.
 */
#include "platform/ecs/EntityCommandBuffer.h"

#include <algorithm>

#include "platform/ecs/Jobs.h"

namespace shark {

void EntityCommandBuffer::ParallelWriter::Record(int sortKey, Entity entity, ApplyFn apply,
                                                 const void* payload, std::size_t size) {
    // The room asked for by Reserve is applied again here, so a stream that lacks it gets it in
    // one allocation at its first command.
    const std::size_t commands = _buffer->_streamCommands;
    const std::size_t payloadBytes = _buffer->_streamPayload;
    _buffer->_streams.With([&](Stream& s) {
        if (s.Commands.capacity() < commands) s.Commands.reserve(commands);
        // An offset, not a pointer, because the payload vector may move when it grows.
        const auto offset = static_cast<std::uint32_t>(s.Payload.size());
        if (size > 0) {
            if (s.Payload.capacity() < payloadBytes) s.Payload.reserve(payloadBytes);
            s.Payload.resize(s.Payload.size() + size);
            std::memcpy(s.Payload.data() + offset, payload, size);
        }
        // The stream's size before the push serves as the sequence number, so it rises in
        // recording order until Clear starts it again at 0.
        s.Commands.push_back({sortKey, static_cast<std::uint32_t>(s.Commands.size()), entity, apply, offset});
    });
}

void EntityCommandBuffer::Reserve(std::size_t perStream, std::size_t total, std::size_t payloadBytes) {
    _streamCommands = std::max(_streamCommands, perStream);
    _streamPayload = std::max(_streamPayload, perStream * payloadBytes);
    _streams.EnsureSlots(Jobs::WorkerCount());
    _streams.ForEach([&](Stream& s) {
        s.Commands.reserve(_streamCommands);
        s.Payload.reserve(_streamPayload);
    });
    _order.reserve(total);
    _asked.Commands = std::max(_asked.Commands, perStream);
    _asked.Payload = std::max(_asked.Payload, perStream * payloadBytes);
    _asked.Total = std::max(_asked.Total, total);
}

namespace {
// Below these a buffer keeps its room: shrinking it would save little and cost an allocation.
constexpr std::size_t MinStreamCommands = 64;
constexpr std::size_t MinStreamPayload = 1024;
constexpr std::size_t MinMergeCommands = 256;

template <typename T>
void Recapacity(std::vector<T>& v, std::size_t capacity) {
    // Drops the contents, so v must hold nothing that is still needed. Swapping in a fresh vector
    // is what lowers the capacity; clear() would keep it.
    std::vector<T> fresh;
    fresh.reserve(capacity);
    v.swap(fresh);
}
// Room for 1000 is sparse at a need of 249 but not at 250; at or below the floor it never is.
bool Sparse(std::size_t held, std::size_t need, std::size_t floor) {
    return held > floor && need < held / 4;
}
}  // namespace

bool EntityCommandBuffer::ReleaseSpare(int patience) {
    if (!Empty()) return false;
    Need asked = _asked;
    Need used = _used;
    // Each call judges only what happened since the one before. A call refused above for pending
    // commands leaves these figures and the count of sparse calls as they were.
    _asked = _used = Need{};
    std::size_t heldCommands = 0;
    std::size_t heldPayload = 0;
    _streams.ForEach([&](const Stream& s) {
        heldCommands = std::max(heldCommands, s.Commands.capacity());
        heldPayload = std::max(heldPayload, s.Payload.capacity());
    });
    const bool sparse = Sparse(heldCommands, std::max(asked.Commands, used.Commands), MinStreamCommands) ||
                        Sparse(heldPayload, std::max(asked.Payload, used.Payload), MinStreamPayload) ||
                        Sparse(_order.capacity(), std::max(asked.Total, used.Total), MinMergeCommands);
    if (!sparse) {
        _sparseCalls = 0;
        _stretchAsked = _stretchUsed = Need{};
        return false;
    }
    const auto most = [](Need& into, const Need& n) {
        into.Commands = std::max(into.Commands, n.Commands);
        into.Payload = std::max(into.Payload, n.Payload);
        into.Total = std::max(into.Total, n.Total);
    };
    // The peaks of the whole stretch decide the new size, not just those of the last call, which
    // may have been unusually quiet.
    most(_stretchAsked, asked);
    most(_stretchUsed, used);
    if (++_sparseCalls < patience) return false;
    _sparseCalls = 0;
    asked = _stretchAsked;
    used = _stretchUsed;
    _stretchAsked = _stretchUsed = Need{};
    // A stretch that recorded at most 100 commands per stream and reserved 300 keeps 300; had it
    // recorded 200, it would keep 400.
    const std::size_t keepCommands = std::max({2 * used.Commands, asked.Commands, MinStreamCommands});
    const std::size_t keepPayload = std::max({2 * used.Payload, asked.Payload, MinStreamPayload});
    const std::size_t keepTotal = std::max({2 * used.Total, asked.Total, MinMergeCommands});
    // Without lowering these too, Record would grow a shrunken stream back to the old size at its
    // next command.
    _streamCommands = std::min(_streamCommands, asked.Commands);
    _streamPayload = std::min(_streamPayload, asked.Payload);
    _streams.ForEach([&](Stream& s) {
        if (s.Commands.capacity() > keepCommands) Recapacity(s.Commands, keepCommands);
        if (s.Payload.capacity() > keepPayload) Recapacity(s.Payload, keepPayload);
    });
    if (_order.capacity() > keepTotal) Recapacity(_order, keepTotal);
    return true;
}

std::size_t EntityCommandBuffer::RetainedBytes() const {
    std::size_t bytes = _order.capacity() * sizeof(Pending);
    _streams.ForEach(
        [&](const Stream& s) { bytes += s.Commands.capacity() * sizeof(Command) + s.Payload.capacity(); });
    return bytes;
}

void EntityCommandBuffer::ApplyDestroy(World& world, Entity entity, const std::byte*) {
    world.DestroyEntity(entity);
}

void EntityCommandBuffer::Playback(World& world) {
    // Refused inside jobs; the commands stay for a later playback.
    if (!world.CheckStructuralChange()) return;
    _order.clear();
    _streams.ForEach([&](const Stream& s) {
        // The entries point into the streams, so nothing may be recorded into this buffer until
        // the apply loop is done.
        for (const Command& c : s.Commands) _order.push_back({&c, &s});
        // Measured before the streams are emptied; commands dropped by calling Clear directly
        // never count as used.
        _used.Commands = std::max(_used.Commands, s.Commands.size());
        _used.Payload = std::max(_used.Payload, s.Payload.size());
    });
    _used.Total = std::max(_used.Total, _order.size());
    // std::sort is not stable, so the comparison itself has to settle ties. Under one key,
    // commands are grouped by entity, and Sequence orders those for the same entity: recorded for
    // entities 9, 2, 9, they run as 2, 9, 9.
    std::sort(_order.begin(), _order.end(), [](const Pending& a, const Pending& b) {
        if (a.Cmd->SortKey != b.Cmd->SortKey) return a.Cmd->SortKey < b.Cmd->SortKey;
        if (a.Cmd->Target != b.Cmd->Target) return a.Cmd->Target < b.Cmd->Target;
        return a.Cmd->Sequence < b.Cmd->Sequence;
    });
    for (const Pending& p : _order) {
        // A command without payload bytes also gets a pointer, possibly one past the end, which
        // its apply function must not read.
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
