#pragma once
// Draws every entity with a LocalToWorld and a SpriteDraw (every fish) as an instanced quad lying flat
// on the sea plane, turned with the fish's heading.
//
// Each update (simulation phase): cull against the part of the sea plane the camera sees, eight fish at
// a time where the processor has AVX2 (four elsewhere), keeping per visible fish a depth key, its
// position and heading angle (the transform's share of its instance record, taken while the row is in
// cache) and its row, and counting the keys' radix digits on the way (in parallel: one stream over the
// transforms); rank the keys (radix sort, one thread, straight from where the cull left them); then, in
// storage order, join each visible fish's sprite row to its placement and write the whole instance
// record, packed to its 32 bytes, straight to its draw-order place (in parallel: a stream over the sprite
// rows, one 32-byte write per fish). The sprite row is the fish's SpriteDraw, twenty bytes already in the
// record's form but for the size, not its seventy-two-byte Sprite_Data. Draw (draw phase, inside the
// back-end's frame) submits them in slices of DRAW_MESH_INSTANCED_SLICE_COUNT, the most one instanced
// call may draw, each slice one call with the atlas texture and per-instance "_MainTex_UV" and "_Color".
// Every per-frame buffer keeps its capacity, so a warmed-up frame allocates nothing. The eight-wide code
// (cull and fill) and the portable code give the same bits, so the records do not depend on the processor.
//
// Fish that carry a SpritePose (the catalogue's fish; the steering keeps it in step) are culled from it
// instead of from their matrices, a quarter of the bytes, and the fill takes their position and heading
// straight from it; other entities (bridged scene objects, particles) are placed from their matrices.
// Either way a fish gets the same record.
//
// The cull is strict: a fish exactly on an edge of the visible rectangle is not drawn. It looks at
// positions only, so the global Scale changes sizes but never what is culled.

#include <atomic>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "platform/Notification.h"
#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/System.h"
#include "platform/render/CameraRig.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTypes.h"
#include "render/ScratchArray.h"
#include "render/SpriteDepthSort.h"
#include "render/SpriteDraw.h"
#include "render/SpritePose.h"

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
    // Cull and fill with the portable four-wide code even where the eight-wide (AVX2) code could run: for
    // checking that both give the same records, and for measuring one against the other.
    static bool ForcePortable;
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
    // Visible fish of a stretch of one archetype; their keys, rows and placements are packed from its
    // first query index on.
    struct Run {
        std::int32_t FirstIndex;
        std::int32_t Visible;
        const SpriteDraw* Sprites;  // the run's first row
        const SpritePose* Poses;    // the run's first row; null when its fish are placed from matrices
    };
    // What the cull keeps of a visible fish's transform: the first half of its instance record.
    struct Placement {
        glm::vec3 Position;
        float Angle;
    };
    // One worker's key digit counts; Frame tells whether they belong to this cull.
    struct alignas(64) WorkerCounts {
        SpriteDepthSort::Histograms Counts;
        std::uint32_t Frame;
    };

    // False when the run table was too small for this frame; nothing is usable then.
    bool Cull(const PlaneRect& rect);
    // Orders the runs and sums the workers' digit counts.
    void Gather();
    void Fill();

    const CameraRig* _camera = nullptr;
    Subscription<IRenderBackend&, const CameraRig&> _worldPass;
    EntityQuery _query;
    // Of every visible fish, by query index (each run packs its fish at the start of its range): its
    // depth key, its placement and its row in the run, so the fill reads no transform again and only the
    // sprite rows of visible fish, in storage order.
    ScratchArray<std::uint32_t, 64> _keys;
    ScratchArray<Placement, 64> _placements;
    ScratchArray<std::uint32_t, 64> _rows;
    // Draw-order place of each visible fish, by the same index.
    ScratchArray<std::uint32_t, 64> _rank;
    // Filled by the cull's workers through one atomic counter, so no worker ever allocates.
    ScratchArray<Run> _runs;
    std::atomic<int> _runCount{0};
    int _gatheredRuns = 0;
    ScratchArray<SpriteDepthSort::KeySpan> _spans;
    // Grown only when the worker count grows.
    std::vector<WorkerCounts> _workerCounts;
    std::uint32_t _frame = 0;
    // Set when a chunk ran on a thread without a table of its own: the keys are counted after the cull.
    std::atomic<bool> _countsLost{false};
    SpriteDepthSort::Histograms _histograms{};
    SpriteDepthSort _sort;
    ScratchArray<QuadInstance, 64> _instances;
};

}  // namespace shark
