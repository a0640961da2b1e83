#pragma once
// Recolours every fish with the colours of one request (a theme change, a booster, the switch to a gold
// level; the theme asks one second after its change). The game decides the colours from its theme and
// level and hands them over as Settings; this system only applies them. Each fish takes its type's colour
// with a ±5 % tint per channel so a school never looks flat:
//   - the target type (when the settings name one): the fixed yellow;
//   - random-colour fish (type 5) keep their own colours;
//   - power (4) and gold (3) fish their colours, every other type the normal colour.
// (On a gold level the game gives gold for all three and no target.)
// The alpha comes from the colour too, so a fading fish is opaque again for the moment until the fade
// sets its alpha on the next frame.
//
// Tints come from a generator seeded once per update from the engine's shared random source; each fish
// draws from its own stream (seed and query index), so the result does not depend on how the work is cut
// between workers and a seeded run recolours identically.

#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "render/SpriteDraw.h"
#include "render/Sprite_Data.h"
#include "schools/BoidGroup.h"

namespace shark {

class UpdateBoidsColorSystem final : public SystemBase {
public:
    static constexpr int BatchSize = 1024;
    static constexpr int RandomColorType = 5;
    static constexpr int GoldType = 3;
    static constexpr int PowerType = 4;
    // (250, 238, 69) / 255.
    static constexpr glm::vec4 TargetYellow{0.98039216f, 0.93333334f, 0.27058825f, 1.0f};

    // The colours of one recolouring.
    struct Settings {
        int Target = 0;  // fish type drawn in TargetYellow; 0 for none
        glm::vec4 Normal{1.0f};
        glm::vec4 Gold{1.0f};
        glm::vec4 Power{1.0f};
    };

    struct UpdateColorJob {
        int Target = 0;  // fish type drawn in Yellow; 0 for none
        std::uint32_t Rand = 0;
        glm::vec4 Normal{1.0f};
        glm::vec4 Gold{1.0f};
        glm::vec4 Power{1.0f};
        glm::vec4 Yellow{TargetYellow};

        // The tint factors of the fish at a query index, each in [0.95, 1.05).
        glm::vec4 TintOf(int index) const;
        // draw: the fish's SpriteDraw, which gets the same colour; null when it has none.
        void Execute(int index, const BoidGroup& group, Sprite_Data& sprite, SpriteDraw* draw) const;
    };

    // The job for the given colours, with a fresh tint seed from the engine's shared random source.
    static UpdateColorJob MakeJob(const Settings& colors);

    void OnCreate() override;
    // One recolouring with the colours of the last Recolor (white until then).
    void OnUpdate() override;
    // One recolouring now with these colours, kept for later updates.
    void Recolor(const Settings& colors);
    // One recolouring with the given job.
    void Run(const UpdateColorJob& job);

private:
    EntityQuery _boidGroup;
    Settings _colors;
};

}  // namespace shark
