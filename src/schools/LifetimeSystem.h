#pragma once
// The countdowns that destroy entities when their time runs out. Every frame a kind's time falls by the
// frame time × the kind's Rate, and an entity whose time has run out is destroyed at the end of the
// simulation phase (EndOfSimulationCommands). One system runs every kind; what differs between them is
// data, said by the kind:
//   Component    the component holding the seconds left, and Left(), the field in it;
//   Rate         the share of the frame time it loses a frame;
//   LastsAtZero  whether the entity lives through the frame in which its time reaches exactly 0;
//   Shown        (optional) a component the survivor's time is written into each frame, by Show(), with
//                AlsoShown, a component that shows the same where the entity has one (null otherwise);
//   Among        (optional) a component the entity must also carry to be counted down.
// A kind is a system of its own (LifetimeSystem, ParticleLifetimeSystem, LifeTimeBoidsSystem), so each
// keeps its place in the fish systems' order.

#include <concepts>

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "render/ParticleLifetime.h"
#include "render/SpriteDraw.h"
#include "render/Sprite_Data.h"
#include "schools/BoidGroup.h"
#include "schools/BoidLifetime.h"
#include "schools/EndOfSimulationCommands.h"
#include "schools/Lifetime.h"

namespace shark {

template <typename K>
concept LifetimeKind = requires(typename K::Component& c) {
    { K::Left(c) } -> std::same_as<float&>;
    { K::Rate } -> std::convertible_to<float>;
    { K::LastsAtZero } -> std::convertible_to<bool>;
};

template <LifetimeKind Kind>
class LifetimeCountdown final : public SystemBase {
public:
    using Component = typename Kind::Component;
    static constexpr int BatchSize = 1024;

    // One entity's frame: its time falls by `step`; false when it has run out and the entity goes.
    static bool Step(Component& lifetime, float step) {
        float& left = Kind::Left(lifetime);
        left -= step;
        const bool out = Kind::LastsAtZero ? left < 0.0f : left <= 0.0f;
        return !out;
    }

    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery _query;
    EndOfSimulationCommands _barrier;
};

// Dropped projectiles and scene-made effects (LifetimeProxy): gone at <= 0, so a lifetime of exactly one
// frame lasts exactly that frame.
struct EntityLifetimeKind {
    using Component = Lifetime;
    static constexpr float Rate = 1.0f;
    static constexpr bool LastsAtZero = false;
    static float& Left(Lifetime& lifetime) { return lifetime.value; }
};

// Particles: the test is strict (gone only below 0), so a particle lives through the frame in which its
// time reaches exactly 0 and its LifetimeAlpha fade gets to show the end colour once.
struct ParticleLifetimeKind {
    using Component = ParticleLifetime;
    static constexpr float Rate = 1.0f;
    static constexpr bool LastsAtZero = true;
    static float& Left(ParticleLifetime& lifetime) { return lifetime.Value; }
};

// Fish marked for removal: the life falls by half the frame time, the alpha follows min(life, 1), and
// the fish goes at life <= 0: two seconds from mark to gone. The steering's TimeScale (the stop booster)
// does not apply: a slowed school still leaves on time. Until it goes the fish keeps swimming and can be
// eaten like any other.
struct FishFadeKind {
    using Component = BoidLifetime;
    using Shown = Sprite_Data;
    using AlsoShown = SpriteDraw;
    using Among = BoidGroup;
    static constexpr float Rate = 0.5f;
    static constexpr bool LastsAtZero = false;
    static float& Left(BoidLifetime& lifetime) { return lifetime.life; }
    static void Show(Sprite_Data& sprite, SpriteDraw* draw, float life) {
        sprite.color.a = life < 1.0f ? life : 1.0f;
        if (draw) draw->SetAlpha(sprite.color.a);
    }
};

using LifetimeSystem = LifetimeCountdown<EntityLifetimeKind>;
using ParticleLifetimeSystem = LifetimeCountdown<ParticleLifetimeKind>;
using LifeTimeBoidsSystem = LifetimeCountdown<FishFadeKind>;

extern template class LifetimeCountdown<EntityLifetimeKind>;
extern template class LifetimeCountdown<ParticleLifetimeKind>;
extern template class LifetimeCountdown<FishFadeKind>;

}  // namespace shark
