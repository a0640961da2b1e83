#include "render/SpriteSheetRenderer.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Statics.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/Textures.h"
#include "render/Atlas.h"
#include "render/FastAtan2.h"
#include "render/PositionComparer.h"
#include "schools/Sprite_Data.h"

namespace shark {

float SpriteSheetRenderer::TimeScale = 1.0f;
float SpriteSheetRenderer::Scale = 1.0f;

namespace {

const Statics::Registrar registrar("SpriteSheetRenderer", &SpriteSheetRenderer::Reset);

static_assert(sizeof(QuadInstance) == 64 && alignof(QuadInstance) <= 64);

// Writes a fish's instance record past the caches where the target can: its line is written whole, so
// fetching it first would only double the memory traffic.
template <typename PlacementT>
inline void WriteInstance(QuadInstance* to, const PlacementT& placement, const Sprite_Data& sprite,
                          float scale) {
    static_assert(sizeof(PlacementT) == 16);
#if defined(__SSE2__)
    float* dst = reinterpret_cast<float*>(to);
    const __m128 head = _mm_load_ps(&placement.Position.x);
    const __m128 uv = _mm_loadu_ps(&sprite.uv.x);
    const __m128 color = _mm_loadu_ps(&sprite.color.x);
    // x and y of the sprite's scale, then the record's two reserved zeros.
    const __m128 size = _mm_mul_ps(_mm_set_ps(0.0f, 0.0f, sprite.scale.y, sprite.scale.x),
                                   _mm_set_ps(0.0f, 0.0f, scale, scale));
    _mm_stream_ps(dst, head);
    _mm_stream_ps(dst + 4, uv);
    _mm_stream_ps(dst + 8, color);
    _mm_stream_ps(dst + 12, size);
#else
    to->Position = placement.Position;
    to->Angle = placement.Angle;
    to->UvRect = sprite.uv;
    to->Color = sprite.color;
    to->Scale = glm::vec2(sprite.scale.x, sprite.scale.y) * scale;
    to->Reserved = glm::vec2(0.0f);
#endif
}

// DepthOrder and PositionComparer::SortKey over four fish, operation for operation, so the keys are
// the same bits as theirs.
inline Float4 DepthOrder4(Float4 y, Float4 z) {
    const Float4 h = 0.1f * y;
    const Float4 absH = reinterpret_cast<Float4>(reinterpret_cast<Mask4>(h) & 0x7fffffff);
    return -0.5f * z - absH;
}
inline Mask4 SortKey4(Float4 order) {
    const Mask4 bits = reinterpret_cast<Mask4>(order);
    const Mask4 flip = (bits >> 31) | static_cast<std::int32_t>(0x80000000u);
    return ~(bits ^ flip);
}

}  // namespace

void SpriteSheetRenderer::Reset() {
    TimeScale = 1.0f;
    Scale = 1.0f;
}

float SpriteSheetRenderer::DepthOrder(const glm::vec3& position) {
    return -0.5f * position.z - std::abs(0.1f * position.y);
}

glm::mat4 SpriteSheetRenderer::InstanceMatrix(const QuadInstance& instance) {
    const float c = std::cos(instance.Angle);
    const float s = std::sin(instance.Angle);
    // The quad has no thickness: its z axis keeps unit length.
    return glm::mat4(glm::vec4(c * instance.Scale.x, 0.0f, s * instance.Scale.x, 0.0f),
                     glm::vec4(-s * instance.Scale.y, 0.0f, c * instance.Scale.y, 0.0f),
                     glm::vec4(0.0f, -1.0f, 0.0f, 0.0f), glm::vec4(instance.Position, 1.0f));
}

void SpriteSheetRenderer::OnCreate() {
    _query = GetWorld().Query().Read<LocalToWorld>().Read<Sprite_Data>().Build();
    _worldPass = Subscription<IRenderBackend&, const CameraRig&>(
        Graphics::WorldPass(), [this](IRenderBackend& backend, const CameraRig&) { Draw(backend); });
}

void SpriteSheetRenderer::OnDestroy() {
    _worldPass.Reset();
    _query = EntityQuery();
}

void SpriteSheetRenderer::Prepare(const PlaneRect& rect) {
    // A run table found too small has grown: cull again (only ever on a frame with more fish than any
    // before it).
    while (!Cull(rect)) {
    }
    Gather();
    _sort.Sort(_order.Span(), _histograms);
    Fill();
}

bool SpriteSheetRenderer::Cull(const PlaneRect& rect) {
    const int total = _query.CalculateEntityCount();
    _culled.Resize(static_cast<std::size_t>(total));
    _placements.Resize(static_cast<std::size_t>(total));
    _rows.Resize(static_cast<std::size_t>(total));
    _rank.Resize(static_cast<std::size_t>(total));
    _runCount.store(0, std::memory_order_relaxed);
    // Ranges of the job are at least half a batch long, so this bounds the runs the chunks make; a
    // frame that still finds the table full grows it and culls again.
    const std::size_t bound =
        2 * static_cast<std::size_t>(total) / CullBatchSize + GetWorld().Archetypes().size() + 2;
    _runs.Resize(std::max(bound, _runs.Size()));
    if (total == 0) return true;

    DepthSortItem* culled = _culled.Data();
    Placement* placements = _placements.Data();
    std::uint32_t* rowsOut = _rows.Data();
    Run* runs = _runs.Data();
    const float xMin = rect.XMin;
    const float xMax = rect.XMax;
    const float zMin = rect.ZMin;
    const float zMax = rect.ZMax;
    const int capacity = static_cast<int>(_runs.Size());
    std::atomic<bool> overflow{false};
    constexpr int CullAhead = 24;
    _query.ParallelForChunks(CullBatchSize, [&](const ChunkView& chunk) {
        const LocalToWorld* transforms = chunk.Read<LocalToWorld>().data();
        const Sprite_Data* sprites = chunk.Read<Sprite_Data>().data();
        const int count = chunk.Count();
        const int first = chunk.FirstIndex();
        DepthSortItem* out = culled + first;
        Placement* placed = placements + first;
        std::uint32_t* placedRows = rowsOut + first;
        int visible = 0;
        for (int begin = 0; begin < count; begin += CullBlockRows) {
            const int end = std::min(count, begin + CullBlockRows);
            const int blockFirst = visible;
            // Written whether visible or not and kept only when visible: half the fish of a frame may be
            // in view in no predictable order, and a branch would guess wrong.
            int i = begin;
            for (; i + 4 <= end; i += 4) {
                if (i + CullAhead + 4 <= count) {
                    const char* t = reinterpret_cast<const char*>(transforms + i + CullAhead);
                    for (int line = 0; line < 4; ++line) __builtin_prefetch(t + 64 * line);
                }
                const glm::vec4* p0 = &transforms[i].Value[3];
                const Float4 x = {p0[0].x, p0[4].x, p0[8].x, p0[12].x};
                const Float4 y = {p0[0].y, p0[4].y, p0[8].y, p0[12].y};
                const Float4 z = {p0[0].z, p0[4].z, p0[8].z, p0[12].z};
                // Strict at every edge, as PlaneRect::Contains, without its early outs.
                const Mask4 inside = (xMin < x) & (x < xMax) & (zMin < z) & (z < zMax);
                const Mask4 keys = SortKey4(DepthOrder4(y, z));
                for (int l = 0; l < 4; ++l) {
                    out[visible] = {static_cast<std::uint32_t>(keys[l]), static_cast<std::uint32_t>(i + l)};
                    visible -= inside[l];
                }
            }
            for (; i < end; ++i) {
                const glm::vec4& p = transforms[i].Value[3];
                const bool inside = (xMin < p.x) & (p.x < xMax) & (zMin < p.z) & (p.z < zMax);
                out[visible] = {PositionComparer::SortKey(DepthOrder(glm::vec3(p))),
                                static_cast<std::uint32_t>(i)};
                visible += static_cast<int>(inside);
            }
            // The visible rows of the block, whose transforms are still in L1. Headings four at a time;
            // a short last group repeats its last row in the spare lanes.
            for (int v = blockFirst; v < visible; v += 4) {
                const int lanes = std::min(4, visible - v);
                int rows[4];
                for (int l = 0; l < 4; ++l) rows[l] = static_cast<int>(out[v + std::min(l, lanes - 1)].Index);
                // The turn about the vertical axis from the right and forward axes' z components: the
                // quad's top then points along the fish's heading.
                const Float4 rightZ = {transforms[rows[0]].Value[0].z, transforms[rows[1]].Value[0].z,
                                       transforms[rows[2]].Value[0].z, transforms[rows[3]].Value[0].z};
                const Float4 forwardZ = {transforms[rows[0]].Value[2].z, transforms[rows[1]].Value[2].z,
                                         transforms[rows[2]].Value[2].z, transforms[rows[3]].Value[2].z};
                const Float4 angles = FastAtan2x4(rightZ, forwardZ);
                for (int l = 0; l < lanes; ++l) {
                    placed[v + l] = {glm::vec3(transforms[rows[l]].Value[3]), angles[l]};
                    placedRows[v + l] = static_cast<std::uint32_t>(rows[l]);
                    out[v + l].Index = static_cast<std::uint32_t>(first + v + l);
                }
            }
        }
        if (visible == 0) return;
        const int slot = _runCount.fetch_add(1, std::memory_order_relaxed);
        if (slot >= capacity) {
            overflow.store(true, std::memory_order_relaxed);
            return;
        }
        runs[slot] = {first, visible, sprites};
    });
    if (overflow.load()) {
        _runs.Resize(_runs.Size() * 2);
        return false;
    }
    return true;
}

void SpriteSheetRenderer::Gather() {
    // Runs in query order, so the sort sees the same input whatever the worker count or timing.
    const int runCount = std::min(_runCount.load(std::memory_order_relaxed), static_cast<int>(_runs.Size()));
    Run* runs = _runs.Data();
    std::sort(runs, runs + runCount, [](const Run& a, const Run& b) { return a.FirstIndex < b.FirstIndex; });

    _gatheredRuns = runCount;
    std::size_t n = 0;
    for (int r = 0; r < runCount; ++r) n += static_cast<std::size_t>(runs[r].Visible);
    _order.Resize(n);
    for (auto& h : _histograms) h.fill(0);
    DepthSortItem* out = _order.Data();
    const DepthSortItem* culled = _culled.Data();
    for (int r = 0; r < runCount; ++r) {
        const DepthSortItem* from = culled + runs[r].FirstIndex;
        for (int i = 0; i < runs[r].Visible; ++i) {
            SpriteDepthSort::Count(_histograms, from[i].Key);
            *out++ = from[i];
        }
    }
}

void SpriteSheetRenderer::Fill() {
    const int n = static_cast<int>(_order.Size());
    _instances.Resize(static_cast<std::size_t>(n));
    if (n == 0) return;
    const DepthSortItem* order = _order.Data();
    std::uint32_t* rank = _rank.Data();
    Jobs::ParallelFor(n, FillBatchSize, [=](int begin, int end) {
        for (int i = begin; i < end; ++i) rank[order[i].Index] = static_cast<std::uint32_t>(i);
    });
    // Each visible fish in storage order: the sprite rows stream, and every write fills one whole line
    // of its place in draw order, which needs nothing read from memory first.
    const Placement* placements = _placements.Data();
    const std::uint32_t* rows = _rows.Data();
    QuadInstance* instances = _instances.Data();
    const Run* runs = _runs.Data();
    const int runCount = _gatheredRuns;
    const float scale = Scale;
    Jobs::ParallelFor(runCount, 1, [=](int begin, int end) {
        constexpr int Ahead = 8;
        for (int r = begin; r < end; ++r) {
            const int first = runs[r].FirstIndex;
            const int visible = runs[r].Visible;
            const Sprite_Data* sprites = runs[r].Sprites;
            for (int v = 0; v < visible; ++v) {
                const int from = first + v;
                if (v + Ahead < visible) {
                    const Sprite_Data& next = sprites[rows[from + Ahead]];
                    __builtin_prefetch(&next.uv);
                    __builtin_prefetch(&next.scale.z);
                }
                const Sprite_Data& sprite = sprites[rows[from]];
                WriteInstance(instances + rank[from], placements[from], sprite, scale);
            }
        }
#if defined(__SSE2__)
        // Streamed writes are weakly ordered: publish this worker's before the job counts as done.
        _mm_sfence();
#endif
    });
}

std::span<const QuadInstance> SpriteSheetRenderer::Slice(int i) const {
    const std::size_t begin = static_cast<std::size_t>(i) * DRAW_MESH_INSTANCED_SLICE_COUNT;
    if (i < 0 || begin >= _instances.Size()) return {};
    const std::size_t count =
        std::min<std::size_t>(DRAW_MESH_INSTANCED_SLICE_COUNT, _instances.Size() - begin);
    return _instances.Span().subspan(begin, count);
}

void SpriteSheetRenderer::OnUpdate() {
    const CameraRig& camera = _camera ? *_camera : Graphics::MainCamera();
    Prepare(camera.VisibleRect());
}

int SpriteSheetRenderer::Draw(IRenderBackend& backend, TextureHandle texture) const {
    const int slices = SliceCount();
    for (int i = 0; i < slices; ++i) backend.DrawInstanced(texture, Slice(i));
    return slices;
}

int SpriteSheetRenderer::Draw(IRenderBackend& backend) const {
    if (_instances.Size() == 0) return 0;
    // Every fish shares the atlas material whatever its animation; an atlas without sprites has none,
    // and the missing-texture colour then shows the fault instead of hiding the fish.
    const AtlasMaterial* material = Atlas::Instance().GetMaterial(0);
    const TextureId texture = material ? Textures::Load(Atlas::UnitsPath) : Textures::Missing();
    return Draw(backend, Textures::Resolve(texture, backend));
}

}  // namespace shark
