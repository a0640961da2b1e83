/*
 * Cuts a list of instances into consecutive slices that fit one draw, keeping their order.
 */
#include "platform/render/RenderBackend.h"

#include <algorithm>

namespace shark {

int DrawInstances(IRenderBackend& backend, TextureHandle texture, std::span<const QuadInstance> instances) {
    int calls = 0;
    for (std::size_t start = 0; start < instances.size(); start += MaxInstancesPerDraw) {
        // 2500 instances go out as 1023, 1023 and 454.
        const std::size_t len = std::min<std::size_t>(MaxInstancesPerDraw, instances.size() - start);
        backend.DrawInstanced(texture, instances.subspan(start, len));
        ++calls;
    }
    return calls;
}

}  // namespace shark
