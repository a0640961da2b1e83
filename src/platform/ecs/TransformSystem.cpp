/*
 * Builds its query on the first update, or again after a write-group member is added, then
 * composes a matrix per entity in parallel batches.
 */
#include "platform/ecs/TransformSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/NonUniformScale.h"
#include "platform/ecs/Rotation.h"
#include "platform/ecs/Translation.h"

namespace shark {

void TransformSystem::OnUpdate() {
    if (!_query.Valid()) {
        // Rotation and scale are optional, so they are read per chunk rather than required.
        QueryBuilder builder = GetWorld().Query();
        builder.Write<LocalToWorld>().Read<Translation>();
        for (std::uint32_t type : _writeGroup) builder.WithoutType(type);
        _query = builder.Build();
    }
    _query.ParallelForChunks(BatchSize, [](const ChunkView& chunk) {
        const auto matrices = chunk.Write<LocalToWorld>();
        const auto positions = chunk.Read<Translation>();
        const auto rotations = chunk.Read<Rotation>();
        const auto scales = chunk.Read<NonUniformScale>();
        for (std::size_t i = 0; i < matrices.size(); ++i) {
            // An empty span means the chunk has no such component, so rotation falls back to
            // identity.
            glm::mat4 m = rotations.empty() ? glm::mat4(1.0f) : glm::mat4_cast(rotations[i].Value);
            if (!scales.empty()) {
                // Scaling columns gives rotation times scale, so scale acts along the entity's own
                // axes: (2, 1, 1) doubles only the first column and leaves the position alone.
                m[0] *= scales[i].Value.x;
                m[1] *= scales[i].Value.y;
                m[2] *= scales[i].Value.z;
            }
            m[3] = glm::vec4(positions[i].Value, 1.0f);
            matrices[i].Value = m;
        }
    });
}

}  // namespace shark
