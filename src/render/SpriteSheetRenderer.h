#pragma once
// Draws every entity with a LocalToWorld and a Sprite_Data (every fish) as an instanced quad lying flat
// on the sea plane, turned with the fish's heading.
//
// Each update (simulation phase): cull against the part of the sea plane the camera sees, keeping only a
// depth key and a row reference per visible fish (in parallel: a light stream over the transforms),
// sort by depth key (radix sort, one thread), then fill the frame's instance records in draw order from
// each fish's components (in parallel). Draw (draw phase, inside the back-end's frame) submits them in
// slices of DRAW_MESH_INSTANCED_SLICE_COUNT, the most one instanced call may draw, each slice one call
// with the atlas texture and per-instance "_MainTex_UV" and "_Color". Every per-frame buffer keeps its
// capacity, so a warmed-up frame allocates nothing.
//
// The cull is strict: a fish exactly on an edge of the visible rectangle is not drawn. It looks at
// positions only, so the global Scale changes sizes but never what is culled.

#include <atomic>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

#include "platform/Notification.h"
#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/System.h"
#include "platform/render/CameraRig.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTypes.h"
#include "render/ScratchArray.h"
#include "render/SpriteDepthSort.h"
#include "schools/Sprite_Data.h"

namespace shark {

class SpriteSheetRenderer : public SystemBase {
public:
    static constexpr int DRAW_MESH_INSTANCED_SLICE_COUNT = 1023;
    static_assert(DRAW_MESH_INSTANCED_SLICE_COUNT <= MaxInstancesPerDraw);
    static constexpr int CullBatchSize = 2048;
    static constexpr int FillBatchSize = 1024;

    // Pace of every sprite animation; the boosters slow fish down with it.
    static float TimeScale;
    // Size factor of every sprite; the fat booster doubles it.
    static float Scale;
    static void Reset();

    // The draw order key: larger first.
    static float DepthOrder(const glm::vec3& position);
    // The instance transform the shader builds from a record: columns right, up, forward, position; the
    // quad's x axis and its top (the fish's nose) turned in the sea plane, its local z pointing down so
    // its front face looks up at the camera.
    static glm::mat4 InstanceMatrix(const QuadInstance& instance);

    // The camera whose view is culled against: the main camera unless another is set (null: the main
    // camera again).
    void SetCamera(const CameraRig* camera) { _camera = camera; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Cull, sort and fill for the given rectangle; Instances() holds the result until the next call.
    void Prepare(const PlaneRect& rect);

    // Submits the last update's fish with the atlas texture; returns the number of draw calls (none
    // without visible fish).
    int Draw(IRenderBackend& backend, TextureHandle texture) const;
    // The same with the atlas material's texture; this is what the world pass of every drawn frame
    // calls, between the sea floor and the sharks.
    int Draw(IRenderBackend& backend) const;

    // The visible fish of the last update, in draw order.
    std::span<const QuadInstance> Instances() const { return _instances.Span(); }
    // How many instanced calls drawing them takes.
    int SliceCount() const {
        const int n = static_cast<int>(_instances.Size());
        return (n + DRAW_MESH_INSTANCED_SLICE_COUNT - 1) / DRAW_MESH_INSTANCED_SLICE_COUNT;
    }
    // Slice i of Instances(): at most DRAW_MESH_INSTANCED_SLICE_COUNT instances.
    std::span<const QuadInstance> Slice(int i) const;

private:
    // Visible fish of a stretch of one archetype. Items refer to their fish as run << RowBits | row, so
    // the fill finds a fish's components with two table reads and no search.
    static constexpr int RowBits = 12;
    static constexpr int MaxRunRows = 1 << RowBits;
    // About a billion fish before this binds.
    static constexpr int MaxRuns = 1 << (32 - RowBits);
    struct Run {
        std::int32_t FirstIndex;  // query index of the run's first row; items are stored from there on
        std::int32_t Visible;
        const LocalToWorld* Transforms;  // the run's first row
        const Sprite_Data* Sprites;
    };

    // False when the run table was too small for this frame; nothing is usable then.
    bool Cull(const PlaneRect& rect);
    void Gather();
    void Fill();

    const CameraRig* _camera = nullptr;
    Subscription<IRenderBackend&, const CameraRig&> _worldPass;
    EntityQuery _query;
    // Keys of the visible fish, by query index: each run packs its items at the start of its range.
    ScratchArray<DepthSortItem> _culled;
    // Filled by the cull's workers through one atomic counter, so no worker ever allocates.
    ScratchArray<Run> _runs;
    std::atomic<int> _runCount{0};
    ScratchArray<const LocalToWorld*> _runTransforms;
    ScratchArray<const Sprite_Data*> _runSprites;
    ScratchArray<DepthSortItem> _order;
    SpriteDepthSort::Histograms _histograms{};
    SpriteDepthSort _sort;
    ScratchArray<QuadInstance, 64> _instances;
};

}  // namespace shark
