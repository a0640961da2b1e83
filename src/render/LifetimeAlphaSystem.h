#pragma once
// Colour fade of particle sprites over their ParticleLifetime: FromColor while the lifetime is full,
// ToColor when it has run out, extrapolated past both ends like the plain linear blend it is.

#include <glm/vec4.hpp>

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "render/LifetimeAlpha.h"

namespace shark {

class LifetimeAlphaSystem : public SystemBase {
public:
    static constexpr int BatchSize = 1024;

    // The colour for a lifetime value. A fade of no length (Max <= 0) shows ToColor rather than the
    // NaN or infinity the division would give.
    static glm::vec4 ColorAt(const LifetimeAlpha& fade, float value);

    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery _query;
};

}  // namespace shark
