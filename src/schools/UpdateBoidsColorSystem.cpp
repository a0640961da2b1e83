/*
 * Recolours fish in parallel from one small job value. Recolor stores the settings, MakeJob turns
 * them into a job with a fresh seed, and Run hands each fish in the query to Execute, which picks
 * a base colour by type and multiplies in the tint. Workers share only the read-only job, as a
 * tint depends on nothing but the seed and the fish's index.
 */
#include "schools/UpdateBoidsColorSystem.h"

#include "platform/Random.h"
#include "platform/ecs/World.h"

namespace shark {

namespace {

// SplitMix64: a fixed, well-mixed stream per (seed, fish) pair without any shared state between workers.
std::uint64_t Mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Uniform in [0, 1): the top 24 bits make every value exactly representable and keep 1 out.
float Unit(std::uint64_t bits) {
    return static_cast<float>(bits >> 40) * (1.0f / 16777216.0f);
}

float Tint(std::uint64_t bits) {
    // Unit values of 0, 0.5 and 0.75 give factors of about 0.95, 1.0 and 1.025.
    const float t = 0.95f + 0.1f * Unit(bits);
    // Rounding of the sum may land on the bound itself; keep the range half-open.
    return t < 1.05f ? t : 0.95f;
}

}  // namespace

glm::vec4 UpdateBoidsColorSystem::UpdateColorJob::TintOf(int index) const {
    // The seed fills the high half and the index the low half, so different pairs start from
    // different states. The cast to 32 bits keeps a negative index from sign-extending over the
    // seed.
    std::uint64_t state = Mix((static_cast<std::uint64_t>(Rand) << 32) ^ static_cast<std::uint32_t>(index));
    glm::vec4 R{1.0f};
    // Mixing again for each channel gives red, green and blue separate factors; the fourth stays
    // 1.
    for (int c = 0; c < 3; ++c) {
        state = Mix(state);
        R[c] = Tint(state);
    }
    return R;
}

void UpdateBoidsColorSystem::UpdateColorJob::Execute(int index, const BoidGroup& group, Sprite_Data& sprite,
                                                     SpriteDraw* draw) const {
    const glm::vec4* base = nullptr;
    // Tested first, so the target wins even over random-colour, power and gold types. The check
    // above zero keeps fish of type 0 from matching when no target is set.
    if (Target > 0 && group.type == Target) {
        base = &Yellow;
    } else if (group.type == RandomColorType) {
        return;
    } else if (group.type == PowerType) {
        base = &Power;
    } else if (group.type == GoldType) {
        base = &Gold;
    } else {
        base = &Normal;
    }
    const glm::vec4 R = TintOf(index);
    // Nothing is clamped: a channel of 1.0 with a factor of 1.04 becomes 1.04.
    sprite.color = glm::vec4(base->r * R.r, base->g * R.g, base->b * R.b, base->a);
    if (draw) draw->SetColor(sprite.color);
}

UpdateBoidsColorSystem::UpdateColorJob UpdateBoidsColorSystem::MakeJob(const Settings& colors) {
    UpdateColorJob job;
    job.Rand = static_cast<std::uint32_t>(Random::Range(0, 2147483647));
    job.Target = colors.Target;
    job.Normal = colors.Normal;
    job.Gold = colors.Gold;
    job.Power = colors.Power;
    job.Yellow = TargetYellow;
    return job;
}

void UpdateBoidsColorSystem::OnCreate() {
    // SpriteDraw is left out of the query, so fish without one are still matched and recoloured.
    _boidGroup = GetWorld().Query().Write<Sprite_Data>().Read<BoidGroup>().Build();
}

void UpdateBoidsColorSystem::OnUpdate() {
    Run(MakeJob(_colors));
}

void UpdateBoidsColorSystem::Recolor(const Settings& colors) {
    _colors = colors;
    OnUpdate();
}

void UpdateBoidsColorSystem::Run(const UpdateColorJob& job) {
    _boidGroup.ParallelForChunks(BatchSize, [&job](const ChunkView& chunk) {
        const auto groups = chunk.Read<BoidGroup>();
        const auto sprites = chunk.Write<Sprite_Data>();
        const auto draws = chunk.Write<SpriteDraw>();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // The tint index is the fish's place in the whole query: element 5 of a chunk that
            // starts at 2048 is 2053, whichever worker takes it.
            job.Execute(chunk.FirstIndex() + static_cast<int>(i), groups[i], sprites[i],
                        draws.empty() ? nullptr : &draws[i]);
        }
    });
}

}  // namespace shark
