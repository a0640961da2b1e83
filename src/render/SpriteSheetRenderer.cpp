#include "render/SpriteSheetRenderer.h"

#include <algorithm>
#include <cmath>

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
}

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
    _runCount.store(0, std::memory_order_relaxed);
    // Ranges of the job are at least half a batch long, so this bounds the runs the chunks make; a
    // frame that still finds the table full grows it and culls again.
    const std::size_t bound = 2 * static_cast<std::size_t>(total) / CullBatchSize +
                              static_cast<std::size_t>(total) / MaxRunRows + GetWorld().Archetypes().size() +
                              2;
    _runs.Resize(std::max(bound, _runs.Size()));
    if (total == 0) return true;

    DepthSortItem* culled = _culled.Data();
    Run* runs = _runs.Data();
    const float xMin = rect.XMin;
    const float xMax = rect.XMax;
    const float zMin = rect.ZMin;
    const float zMax = rect.ZMax;
    const int capacity = static_cast<int>(_runs.Size());
    std::atomic<bool> overflow{false};
    _query.ParallelForChunks(CullBatchSize, [&](const ChunkView& chunk) {
        const auto transforms = chunk.Read<LocalToWorld>();
        const auto sprites = chunk.Read<Sprite_Data>();
        const int count = chunk.Count();
        for (int begin = 0; begin < count; begin += MaxRunRows) {
            const int end = std::min(count, begin + MaxRunRows);
            const int first = chunk.FirstIndex() + begin;
            DepthSortItem* out = culled + first;
            int visible = 0;
            for (int i = begin; i < end; ++i) {
                // Written whether visible or not and kept only when visible: half the fish of a
                // frame may be in view in no predictable order, and a branch would guess wrong.
                const glm::vec4& p = transforms[static_cast<std::size_t>(i)].Value[3];
                // Strict at every edge, as PlaneRect::Contains, without its early outs.
                const bool inside = (xMin < p.x) & (p.x < xMax) & (zMin < p.z) & (p.z < zMax);
                out[visible] = {PositionComparer::SortKey(DepthOrder(glm::vec3(p))),
                                static_cast<std::uint32_t>(i - begin)};
                visible += static_cast<int>(inside);
            }
            if (visible == 0) continue;
            const int slot = _runCount.fetch_add(1, std::memory_order_relaxed);
            if (slot >= capacity) {
                overflow.store(true, std::memory_order_relaxed);
                continue;
            }
            runs[slot] = {first, visible, transforms.data() + begin, sprites.data() + begin};
        }
    });
    if (overflow.load()) {
        _runs.Resize(_runs.Size() * 2);
        return false;
    }
    return true;
}

void SpriteSheetRenderer::Gather() {
    // Runs in query order, so the sort sees the same input whatever the worker count or timing.
    const int runCount =
        std::min({_runCount.load(std::memory_order_relaxed), static_cast<int>(_runs.Size()), MaxRuns});
    Run* runs = _runs.Data();
    std::sort(runs, runs + runCount, [](const Run& a, const Run& b) { return a.FirstIndex < b.FirstIndex; });

    std::size_t n = 0;
    for (int r = 0; r < runCount; ++r) n += static_cast<std::size_t>(runs[r].Visible);
    _order.Resize(n);
    _runTransforms.Resize(static_cast<std::size_t>(runCount));
    _runSprites.Resize(static_cast<std::size_t>(runCount));
    for (auto& h : _histograms) h.fill(0);
    DepthSortItem* out = _order.Data();
    const DepthSortItem* culled = _culled.Data();
    for (int r = 0; r < runCount; ++r) {
        _runTransforms[static_cast<std::size_t>(r)] = runs[r].Transforms;
        _runSprites[static_cast<std::size_t>(r)] = runs[r].Sprites;
        const std::uint32_t tag = static_cast<std::uint32_t>(r) << RowBits;
        const DepthSortItem* from = culled + runs[r].FirstIndex;
        for (int i = 0; i < runs[r].Visible; ++i) {
            const DepthSortItem item{from[i].Key, from[i].Index | tag};
            SpriteDepthSort::Count(_histograms, item.Key);
            *out++ = item;
        }
    }
}

void SpriteSheetRenderer::Fill() {
    const int n = static_cast<int>(_order.Size());
    _instances.Resize(static_cast<std::size_t>(n));
    const DepthSortItem* order = _order.Data();
    const LocalToWorld* const* transforms = _runTransforms.Data();
    const Sprite_Data* const* sprites = _runSprites.Data();
    QuadInstance* instances = _instances.Data();
    const float scale = Scale;
    Jobs::ParallelFor(n, FillBatchSize, [=](int begin, int end) {
        // Sorted by depth, the fish come in no memory order: ask for the rows a few fish ahead so the
        // loads overlap instead of waiting one after another.
        constexpr int Ahead = 12;
        for (int i = begin; i < end; ++i) {
            if (i + Ahead < end) {
                const std::uint32_t ahead = order[i + Ahead].Index;
                const LocalToWorld& t = transforms[ahead >> RowBits][ahead & (MaxRunRows - 1)];
                const Sprite_Data& s = sprites[ahead >> RowBits][ahead & (MaxRunRows - 1)];
                __builtin_prefetch(&t.Value[0]);
                __builtin_prefetch(&t.Value[3].w);
                __builtin_prefetch(&s.uv);
                __builtin_prefetch(&s.scale.z);
            }
            const std::uint32_t index = order[i].Index;
            const glm::mat4& m = transforms[index >> RowBits][index & (MaxRunRows - 1)].Value;
            const Sprite_Data& sprite = sprites[index >> RowBits][index & (MaxRunRows - 1)];
            QuadInstance& out = instances[i];
            out.Position = glm::vec3(m[3]);
            // The turn about the vertical axis from the right and forward axes' z components: the
            // quad's top then points along the fish's heading.
            out.Angle = FastAtan2(m[0].z, m[2].z);
            out.UvRect = sprite.uv;
            out.Color = sprite.color;
            out.Scale = glm::vec2(sprite.scale.x, sprite.scale.y) * scale;
            out.Reserved = glm::vec2(0.0f);
        }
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
