/*
 * Runs every countdown kind through one template: OnCreate builds a query from the components the
 * kind names, and OnUpdate steps each matched entity's time in parallel batches. Survivors may
 * have their time shown; the rest are recorded for destruction between the barrier's Begin and
 * End.
 */
#include "schools/LifetimeSystem.h"

#include "platform/Time.h"
#include "platform/ecs/World.h"

namespace shark {

namespace {

// Tests for Shown alone, yet OnUpdate then also uses AlsoShown and Show, so a kind naming Shown
// must supply all three.
template <typename K>
concept ShowsItsTime = requires {
    typename K::Shown;
};

template <typename K>
concept CountsOnlyAmong = requires {
    typename K::Among;
};

}  // namespace

template <LifetimeKind Kind>
void LifetimeCountdown<Kind>::OnCreate() {
    QueryBuilder query = GetWorld().Query();
    if constexpr (ShowsItsTime<Kind>) query.Write<typename Kind::Shown>();
    query.Write<Component>();
    // Only narrows the match; OnUpdate never reads this component.
    if constexpr (CountsOnlyAmong<Kind>) query.Read<typename Kind::Among>();
    _query = query.Build();
}

template <LifetimeKind Kind>
void LifetimeCountdown<Kind>::OnUpdate() {
    const float step = Time::DeltaTime() * Kind::Rate;
    EntityCommandBuffer::ParallelWriter commands = _barrier.Begin(*this);
    if constexpr (ShowsItsTime<Kind>) {
        using Shown = typename Kind::Shown;
        using AlsoShown = typename Kind::AlsoShown;
        _query.ParallelForChunks(BatchSize, [step, &commands](const ChunkView& chunk) {
            const auto shown = chunk.Write<Shown>();
            // AlsoShown is not in the query, so a chunk may lack it and the span comes back empty.
            const auto also = chunk.Write<AlsoShown>();
            const auto lifetimes = chunk.Write<Component>();
            const auto entities = chunk.Entities();
            for (std::size_t i = 0; i < lifetimes.size(); ++i) {
                if (Step(lifetimes[i], step)) {
                    Kind::Show(shown[i], also.empty() ? nullptr : &also[i], Kind::Left(lifetimes[i]));
                } else {
                    // Entity 3 of a chunk starting at 2048 records under index 2051.
                    commands.DestroyEntity(chunk.FirstIndex() + static_cast<int>(i), entities[i]);
                }
            }
        });
    } else {
        _query.ParallelFor<Component>(BatchSize,
                                      [step, &commands](int index, Entity entity, Component& lifetime) {
                                          if (!Step(lifetime, step)) commands.DestroyEntity(index, entity);
                                      });
    }
    _barrier.End(GetWorld());
}

// The member bodies live in this file, so a new kind needs its instantiation here.
template class LifetimeCountdown<EntityLifetimeKind>;
template class LifetimeCountdown<ParticleLifetimeKind>;
template class LifetimeCountdown<FishFadeKind>;

}  // namespace shark
