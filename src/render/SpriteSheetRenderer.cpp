// The eight-lane helpers keep their 32-byte vectors inside this file (always inlined into the AVX2
// functions), so the compiler's note that passing them without AVX changes the calling convention does
// not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "render/SpriteSheetRenderer.h"

#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/Cpu.h"
#include "platform/FastAtan2.h"
#include "platform/Statics.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/Textures.h"
#include "render/Atlas.h"
#include "render/PositionComparer.h"
#include "render/SpriteDraw.h"
#include "render/SpritePose.h"

namespace shark {

float SpriteSheetRenderer::TimeScale = 1.0f;
float SpriteSheetRenderer::Scale = 1.0f;
bool SpriteSheetRenderer::ForcePortable = false;

namespace {

const Statics::Registrar registrar("SpriteSheetRenderer", &SpriteSheetRenderer::Reset);

static_assert(sizeof(QuadInstance) == 32 && alignof(QuadInstance) <= 32);
static_assert(offsetof(QuadInstance, UvHalves) == 16 && offsetof(QuadInstance, ScaleHalves) == 24 &&
              offsetof(QuadInstance, Rgba) == 28);

// Writes a fish's instance record, packed by QuadInstance's own conversions. Where the target can, the
// record goes past the caches: two records share a line and nothing of it is read first.
template <typename PlacementT>
inline void WriteInstance(QuadInstance* to, const PlacementT& placement, const SpriteDraw& sprite,
                          float scale) {
    static_assert(sizeof(PlacementT) == 16);
    QuadInstance q;
    float head[4];  // position and heading, however the placement names them
    std::memcpy(head, &placement.Position.x, sizeof head);
    q.Position = glm::vec3(head[0], head[1], head[2]);
    q.Angle = head[3];
    q.UvHalves = sprite.UvHalves;
    q.SetScale(glm::vec2(sprite.Size.x * scale, sprite.Size.y * scale));
    q.Rgba = sprite.Rgba;
#if defined(__SSE2__)
    __m128i* dst = reinterpret_cast<__m128i*>(to);
    _mm_stream_si128(dst, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&q)));
    _mm_stream_si128(dst + 1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&q) + 1));
#else
    *to = q;
#endif
}

// Sprite rows the fill fetches ahead of the one it writes.
constexpr int FillAhead = 8;

// The instance records of one run's visible fish, in storage order: the sprite rows stream, and every
// write fills one whole line of its place in draw order, which needs nothing read from memory first.
// ByRow: the placements are the run's poses, by row; otherwise the cull's, one per visible fish.
template <bool ByRow, typename PlacementT>
void FillRunPortable(const PlacementT* placements, const std::uint32_t* rows, const std::uint32_t* rank,
                     int visible, const SpriteDraw* sprites, QuadInstance* instances, float scale) {
    for (int v = 0; v < visible; ++v) {
        if (v + FillAhead < visible) {
            const SpriteDraw& next = sprites[rows[v + FillAhead]];
            __builtin_prefetch(&next.UvHalves);
            __builtin_prefetch(&next.Rgba);
        }
        WriteInstance(instances + rank[v], placements[ByRow ? rows[v] : v], sprites[rows[v]], scale);
    }
}

// DepthOrder and PositionComparer::SortKey in every lane of float and int vectors F and M of one width,
// operation for operation, so the keys are the same bits as theirs.
template <typename F, typename M>
[[gnu::always_inline]] inline F DepthOrderLanes(F y, F z) {
    const F h = 0.1f * y;
    const F absH = reinterpret_cast<F>(reinterpret_cast<M>(h) & 0x7fffffff);
    return -0.5f * z - absH;
}
template <typename F, typename M>
[[gnu::always_inline]] inline M SortKeyLanes(F order) {
    const M bits = reinterpret_cast<M>(order);
    const M flip = (bits >> 31) | static_cast<std::int32_t>(0x80000000u);
    return ~(bits ^ flip);
}

using Histograms = SpriteDepthSort::Histograms;

// Where the cull of one run puts what it keeps of its visible fish, packed from the run's start.
struct CullOut {
    std::uint32_t* Keys;
    std::uint32_t* Rows;
    float* Placed;       // four floats a fish: position, then heading angle
    Histograms* Counts;  // null: the keys are counted later
};

inline void CountKeys(Histograms* counts, const std::uint32_t* keys, int begin, int end) {
    if (!counts) return;
    for (int v = begin; v < end; ++v) SpriteDepthSort::Count(*counts, keys[v]);
}

// One fish, as the vector paths would treat it, for the rows they leave over.
inline int CullRow(const LocalToWorld& transform, int row, const PlaneRect& rect, const CullOut& out,
                   int visible) {
    const glm::vec4& p = transform.Value[3];
    const bool inside = (rect.XMin < p.x) & (p.x < rect.XMax) & (rect.ZMin < p.z) & (p.z < rect.ZMax);
    out.Keys[visible] = PositionComparer::SortKey(SpriteSheetRenderer::DepthOrder(glm::vec3(p)));
    out.Rows[visible] = static_cast<std::uint32_t>(row);
    float* placed = out.Placed + 4 * visible;
    placed[0] = p.x;
    placed[1] = p.y;
    placed[2] = p.z;
    placed[3] = FastAtan2(transform.Value[0].z, transform.Value[2].z);
    return visible + static_cast<int>(inside);
}

// Rows culled before the block's visible keys are counted (and, eight wide, its visible fish placed):
// the keys and transforms are still in L1 then.
constexpr int CullBlockRows = 256;
// How many rows ahead the transforms are prefetched: far enough to cover a trip to memory.
constexpr int CullAhead = 192;
// The same distance in poses, four to a line.
constexpr int PoseAhead = 4 * CullAhead;

// One fish with a pose, as the vector paths would treat it. Fish with poses need no placement: the fill
// reads their poses, which are the first half of their records as they stand.
inline int CullRow(const SpritePose& pose, int row, const PlaneRect& rect, const CullOut& out, int visible) {
    const glm::vec3& p = pose.Position;
    const bool inside = (rect.XMin < p.x) & (p.x < rect.XMax) & (rect.ZMin < p.z) & (p.z < rect.ZMax);
    out.Keys[visible] = PositionComparer::SortKey(SpriteSheetRenderer::DepthOrder(p));
    out.Rows[visible] = static_cast<std::uint32_t>(row);
    return visible + static_cast<int>(inside);
}

// The placements of a block's visible fish [first, end): positions and heading angles from the
// matrices the block's cull has just brought into L1.
inline void PlacePortable(const LocalToWorld* transforms, const CullOut& out, int first, int end) {
    // Headings four at a time; a short last group repeats its last row in the spare lanes.
    for (int v = first; v < end; v += 4) {
        const int lanes = std::min(4, end - v);
        int rows[4];
        for (int l = 0; l < 4; ++l) rows[l] = static_cast<int>(out.Rows[v + std::min(l, lanes - 1)]);
        // The turn about the vertical axis from the right and forward axes' z components: the quad's
        // top then points along the fish's heading.
        const Float4 rightZ = {transforms[rows[0]].Value[0].z, transforms[rows[1]].Value[0].z,
                               transforms[rows[2]].Value[0].z, transforms[rows[3]].Value[0].z};
        const Float4 forwardZ = {transforms[rows[0]].Value[2].z, transforms[rows[1]].Value[2].z,
                                 transforms[rows[2]].Value[2].z, transforms[rows[3]].Value[2].z};
        const Float4 angles = FastAtan2x4(rightZ, forwardZ);
        for (int l = 0; l < lanes; ++l) {
            const glm::vec4& p = transforms[rows[l]].Value[3];
            float* placed = out.Placed + 4 * (v + l);
            placed[0] = p.x;
            placed[1] = p.y;
            placed[2] = p.z;
            placed[3] = angles[l];
        }
    }
}

// Where a row's position starts, as three consecutive floats.
inline const float* PositionOf(const LocalToWorld& transform) {
    return &transform.Value[3].x;
}
inline const float* PositionOf(const SpritePose& pose) {
    return &pose.Position.x;
}

// Four fish at a time, for any target. Row is LocalToWorld (the block's visible fish are placed from
// their matrices) or SpritePose (the fill reads the poses). Returns the number of visible fish.
template <typename Row>
int CullPortable(const Row* transforms, int count, const PlaneRect& rect, const CullOut& out) {
    constexpr bool FromPoses = std::is_same_v<Row, SpritePose>;
    constexpr int Ahead = FromPoses ? PoseAhead : CullAhead;
    constexpr int LinesPerFour = static_cast<int>(4 * sizeof(Row) / 64);
    const float xMin = rect.XMin;
    const float xMax = rect.XMax;
    const float zMin = rect.ZMin;
    const float zMax = rect.ZMax;
    int visible = 0;
    for (int begin = 0; begin < count; begin += CullBlockRows) {
        const int end = std::min(count, begin + CullBlockRows);
        const int blockFirst = visible;
        // Written whether visible or not and kept only when visible: half the fish of a frame may be in
        // view in no predictable order, and a branch would guess wrong.
        int i = begin;
        for (; i + 4 <= end; i += 4) {
            if (i + Ahead + 4 <= count) {
                const char* t = reinterpret_cast<const char*>(transforms + i + Ahead);
                for (int line = 0; line < LinesPerFour; ++line) __builtin_prefetch(t + 64 * line);
            }
            const float* p0 = PositionOf(transforms[i]);
            const float* p1 = PositionOf(transforms[i + 1]);
            const float* p2 = PositionOf(transforms[i + 2]);
            const float* p3 = PositionOf(transforms[i + 3]);
            const Float4 x = {p0[0], p1[0], p2[0], p3[0]};
            const Float4 y = {p0[1], p1[1], p2[1], p3[1]};
            const Float4 z = {p0[2], p1[2], p2[2], p3[2]};
            // Strict at every edge, as PlaneRect::Contains, without its early outs.
            const Mask4 inside = (xMin < x) & (x < xMax) & (zMin < z) & (z < zMax);
            const Mask4 keys = SortKeyLanes<Float4, Mask4>(DepthOrderLanes<Float4, Mask4>(y, z));
            for (int l = 0; l < 4; ++l) {
                out.Keys[visible] = static_cast<std::uint32_t>(keys[l]);
                out.Rows[visible] = static_cast<std::uint32_t>(i + l);
                visible -= inside[l];
            }
        }
        for (; i < end; ++i) visible = CullRow(transforms[i], i, rect, out, visible);
        if constexpr (!FromPoses) PlacePortable(transforms, out, blockFirst, visible);
        CountKeys(out.Counts, out.Keys, blockFirst, visible);
    }
    return visible;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define SHARK_HAS_WIDE_PATH 1
#define SHARK_WIDE __attribute__((target("avx2,popcnt")))
#define SHARK_WIDE_INLINE __attribute__((target("avx2,popcnt"), always_inline)) inline

// Per 8-bit lane mask, the indices of its set lanes in lane order, a byte each from the lowest up.
constexpr std::array<std::uint64_t, 256> PackedLanes = [] {
    std::array<std::uint64_t, 256> table{};
    for (int mask = 0; mask < 256; ++mask) {
        int n = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if ((mask >> lane) & 1) table[mask] |= static_cast<std::uint64_t>(lane) << (8 * n++);
        }
    }
    return table;
}();

// The four-lane heading and key steps over eight lanes, the very same operations, so the bits match.
SHARK_WIDE_INLINE __m256 FastAtan2x8(__m256 y, __m256 x) {
    return __m256(FastAtan2Lanes<Float8, Mask8>(Float8(y), Float8(x)));
}
SHARK_WIDE_INLINE __m256i SortKeys8(__m256 y, __m256 z) {
    return __m256i(SortKeyLanes<Float8, Mask8>(DepthOrderLanes<Float8, Mask8>(Float8(y), Float8(z))));
}

SHARK_WIDE_INLINE __m256 LoadHalves(const float* low, const float* high) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}

// The placements of the visible fish [v, v + lanes) of a block, eight at a time: their rows' positions
// and heading angles, from transforms the block's cull has just brought into L1. A separate pass so
// that the headings' long chain of dependent operations overlaps from group to group.
SHARK_WIDE_INLINE void PlaceWide(const float* base, const std::uint32_t* rows, int lanes, float* placed) {
    __m256i index;
    if (lanes == 8) {
        index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows));
    } else {
        // A short group repeats its last row in the spare lanes; its records are copied out one by one.
        alignas(32) std::uint32_t padded[8];
        for (int l = 0; l < 8; ++l) padded[l] = rows[std::min(l, lanes - 1)];
        index = _mm256_load_si256(reinterpret_cast<const __m256i*>(padded));
    }
    index = _mm256_slli_epi32(index, 4);  // sixteen floats a transform
    const __m256 x = _mm256_i32gather_ps(base + 12, index, 4);
    const __m256 y = _mm256_i32gather_ps(base + 13, index, 4);
    const __m256 z = _mm256_i32gather_ps(base + 14, index, 4);
    // The turn about the vertical axis from the right and forward axes' z components: the quad's top
    // then points along the fish's heading.
    const __m256 angle =
        FastAtan2x8(_mm256_i32gather_ps(base + 2, index, 4), _mm256_i32gather_ps(base + 10, index, 4));
    const __m256 xy0 = _mm256_unpacklo_ps(x, y);
    const __m256 xy1 = _mm256_unpackhi_ps(x, y);
    const __m256 za0 = _mm256_unpacklo_ps(z, angle);
    const __m256 za1 = _mm256_unpackhi_ps(z, angle);
    const __m256 r04 = _mm256_shuffle_ps(xy0, za0, 0x44);
    const __m256 r15 = _mm256_shuffle_ps(xy0, za0, 0xEE);
    const __m256 r26 = _mm256_shuffle_ps(xy1, za1, 0x44);
    const __m256 r37 = _mm256_shuffle_ps(xy1, za1, 0xEE);
    if (lanes == 8) {
        _mm256_storeu_ps(placed, _mm256_permute2f128_ps(r04, r15, 0x20));
        _mm256_storeu_ps(placed + 8, _mm256_permute2f128_ps(r26, r37, 0x20));
        _mm256_storeu_ps(placed + 16, _mm256_permute2f128_ps(r04, r15, 0x31));
        _mm256_storeu_ps(placed + 24, _mm256_permute2f128_ps(r26, r37, 0x31));
        return;
    }
    // Writing all eight could reach into the next run's fish, which another worker may be writing.
    alignas(32) float records[32];
    _mm256_store_ps(records, _mm256_permute2f128_ps(r04, r15, 0x20));
    _mm256_store_ps(records + 8, _mm256_permute2f128_ps(r26, r37, 0x20));
    _mm256_store_ps(records + 16, _mm256_permute2f128_ps(r04, r15, 0x31));
    _mm256_store_ps(records + 24, _mm256_permute2f128_ps(r26, r37, 0x31));
    std::memcpy(placed, records, sizeof(float) * 4 * static_cast<std::size_t>(lanes));
}

// Eight fish at a time with AVX2: every lane's key computed, the visible lanes' keys and rows packed to
// the front with one permutation and stored whole (what lies past them is overwritten later or never
// read); then the block's visible fish are placed. Returns the number of visible fish.
//
// Row is LocalToWorld (placed afterwards from the matrices) or SpritePose (the fill reads the poses).
template <typename Row>
SHARK_WIDE int CullWide(const Row* rows, int count, const PlaneRect& rect, const CullOut& out) {
    constexpr bool FromPoses = std::is_same_v<Row, SpritePose>;
    constexpr int Stride = static_cast<int>(sizeof(Row) / sizeof(float));
    constexpr int At = FromPoses ? 0 : 12;  // the position's first float in a row
    constexpr int Ahead = FromPoses ? PoseAhead : CullAhead;
    constexpr int LinesPerEight = static_cast<int>(8 * sizeof(Row) / 64);
    const __m256 xMin = _mm256_set1_ps(rect.XMin);
    const __m256 xMax = _mm256_set1_ps(rect.XMax);
    const __m256 zMin = _mm256_set1_ps(rect.ZMin);
    const __m256 zMax = _mm256_set1_ps(rect.ZMax);
    const float* base = reinterpret_cast<const float*>(rows);
    int visible = 0;
    for (int begin = 0; begin < count; begin += CullBlockRows) {
        const int end = std::min(count, begin + CullBlockRows);
        const int blockFirst = visible;
        int i = begin;
        for (; i + 8 <= end; i += 8) {
            if (i + Ahead + 8 <= count) {
                const char* t = reinterpret_cast<const char*>(rows + i + Ahead);
                for (int line = 0; line < LinesPerEight; ++line) __builtin_prefetch(t + 64 * line);
            }
            const float* p = base + Stride * i + At;
            // Positions: rows 0-3 in the low halves, 4-7 in the high ones, turned into x, y and z lanes.
            const __m256 p04 = LoadHalves(p, p + 4 * Stride);
            const __m256 p15 = LoadHalves(p + Stride, p + 5 * Stride);
            const __m256 p26 = LoadHalves(p + 2 * Stride, p + 6 * Stride);
            const __m256 p37 = LoadHalves(p + 3 * Stride, p + 7 * Stride);
            const __m256 xy01 = _mm256_unpacklo_ps(p04, p15);
            const __m256 zw01 = _mm256_unpackhi_ps(p04, p15);
            const __m256 xy23 = _mm256_unpacklo_ps(p26, p37);
            const __m256 zw23 = _mm256_unpackhi_ps(p26, p37);
            const __m256 x = _mm256_shuffle_ps(xy01, xy23, 0x44);
            const __m256 y = _mm256_shuffle_ps(xy01, xy23, 0xEE);
            const __m256 z = _mm256_shuffle_ps(zw01, zw23, 0x44);
            // Strict at every edge, as PlaneRect::Contains.
            const __m256 inside = _mm256_and_ps(
                _mm256_and_ps(_mm256_cmp_ps(xMin, x, _CMP_LT_OQ), _mm256_cmp_ps(x, xMax, _CMP_LT_OQ)),
                _mm256_and_ps(_mm256_cmp_ps(zMin, z, _CMP_LT_OQ), _mm256_cmp_ps(z, zMax, _CMP_LT_OQ)));
            const int mask = _mm256_movemask_ps(inside);
            const __m256i pack =
                _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&PackedLanes[mask])));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.Keys + visible),
                                _mm256_permutevar8x32_epi32(SortKeys8(y, z), pack));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.Rows + visible),
                                _mm256_add_epi32(pack, _mm256_set1_epi32(i)));
            visible += __builtin_popcount(static_cast<unsigned>(mask));
        }
        for (; i < end; ++i) visible = CullRow(rows[i], i, rect, out, visible);
        if constexpr (!FromPoses) {
            for (int v = blockFirst; v < visible; v += 8) {
                PlaceWide(base, out.Rows + v, std::min(8, visible - v), out.Placed + 4 * v);
            }
        }
        CountKeys(out.Counts, out.Keys, blockFirst, visible);
    }
    return visible;
}

// Whether the processor converts to half floats itself (F16C; every AVX2 processor has it).
bool HasF16c() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("f16c");
    }();
    return has;
}

// FillRunPortable with the record packed in vector registers (the same bits: F16C rounds to the nearest
// half as ToHalf does, and the tint is clamped, scaled and rounded as PackChannel does it) and one
// 32-byte streamed write.
template <bool ByRow>
__attribute__((target("avx2,popcnt,f16c"))) void FillRunWide(const float* placements,
                                                             const std::uint32_t* rows,
                                                             const std::uint32_t* rank, int visible,
                                                             const SpriteDraw* sprites,
                                                             QuadInstance* instances, float scale) {
    const __m128 scales = _mm_set_ps(0.0f, 0.0f, scale, scale);
    for (int v = 0; v < visible; ++v) {
        if (v + FillAhead < visible) {
            const SpriteDraw& next = sprites[rows[v + FillAhead]];
            __builtin_prefetch(&next.UvHalves);
            __builtin_prefetch(&next.Rgba);
        }
        // The rectangle and tint are already in their record form; only the size is scaled and rounded.
        const SpriteDraw& sprite = sprites[rows[v]];
        const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&sprite));
        const __m128 size = _mm_mul_ps(_mm_castsi128_ps(_mm_srli_si128(row, 8)), scales);
        const __m128i sizeHalves = _mm_cvtps_ph(size, _MM_FROUND_TO_NEAREST_INT);
        const __m128i rgba = _mm_cvtsi32_si128(static_cast<int>(sprite.Rgba));
        const __m128i tail = _mm_unpacklo_epi64(row, _mm_unpacklo_epi32(sizeHalves, rgba));
        const float* placement = placements + 4 * static_cast<std::size_t>(ByRow ? rows[v] : v);
        const __m256 record =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(placement)), _mm_castsi128_ps(tail), 1);
        _mm256_stream_ps(reinterpret_cast<float*>(instances + rank[v]), record);
    }
}

#endif

}  // namespace

void SpriteSheetRenderer::Reset() {
    TimeScale = 1.0f;
    Scale = 1.0f;
    ForcePortable = false;
}

float SpriteSheetRenderer::DepthOrder(const glm::vec3& position) {
    return -0.5f * position.z - std::abs(0.1f * position.y);
}

glm::mat4 SpriteSheetRenderer::InstanceMatrix(const QuadInstance& instance) {
    const float c = std::cos(instance.Angle);
    const float s = std::sin(instance.Angle);
    const glm::vec2 size = instance.Scale();
    // The quad has no thickness: its z axis keeps unit length.
    return glm::mat4(glm::vec4(c * size.x, 0.0f, s * size.x, 0.0f),
                     glm::vec4(-s * size.y, 0.0f, c * size.y, 0.0f), glm::vec4(0.0f, -1.0f, 0.0f, 0.0f),
                     glm::vec4(instance.Position, 1.0f));
}

void SpriteSheetRenderer::OnCreate() {
    _query = GetWorld().Query().Read<LocalToWorld>().Read<SpriteDraw>().Build();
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
    _sort.Rank(_keys.Data(), _spans.Span(), _histograms, _rank.Data());
    Fill();
}

bool SpriteSheetRenderer::Cull(const PlaneRect& rect) {
    const int total = _query.CalculateEntityCount();
    const std::size_t size = static_cast<std::size_t>(total);
    _keys.Resize(size);
    _placements.Resize(size);
    _rows.Resize(size);
    _rank.Resize(size);
    _runCount.store(0, std::memory_order_relaxed);
    // Ranges of the job are at least half a batch long, so this bounds the runs the chunks make; a
    // frame that still finds the table full grows it and culls again.
    const std::size_t bound =
        2 * static_cast<std::size_t>(total) / CullBatchSize + GetWorld().Archetypes().size() + 2;
    _runs.Resize(std::max(bound, _runs.Size()));
    const std::size_t workers = static_cast<std::size_t>(std::max(1, Jobs::WorkerCount()));
    if (_workerCounts.size() < workers) _workerCounts.resize(workers);
    const std::uint32_t frame = ++_frame;
    _countsLost.store(false, std::memory_order_relaxed);
    if (total == 0) return true;

    std::uint32_t* keys = _keys.Data();
    float* placements = &_placements.Data()->Position.x;
    std::uint32_t* rows = _rows.Data();
    Run* runs = _runs.Data();
    WorkerCounts* workerCounts = _workerCounts.data();
    const int slots = static_cast<int>(_workerCounts.size());
    const int capacity = static_cast<int>(_runs.Size());
    const bool wide = cpu::HasAvx2() && !ForcePortable;
    std::atomic<bool> overflow{false};
    _query.ParallelForChunks(CullBatchSize, [&](const ChunkView& chunk) {
        const LocalToWorld* transforms = chunk.Read<LocalToWorld>().data();
        const SpriteDraw* sprites = chunk.Read<SpriteDraw>().data();
        const int count = chunk.Count();
        const int first = chunk.FirstIndex();
        // Each worker counts into its own table, cleared the first time it culls in a frame; the sums do
        // not depend on which worker took which chunk.
        Histograms* counts = nullptr;
        const int worker = tbb::this_task_arena::current_thread_index();
        if (worker >= 0 && worker < slots) {
            WorkerCounts& mine = workerCounts[worker];
            if (mine.Frame != frame) {
                for (auto& h : mine.Counts) h.fill(0);
                mine.Frame = frame;
            }
            counts = &mine.Counts;
        } else {
            _countsLost.store(true, std::memory_order_relaxed);
        }
        const CullOut out{keys + first, rows + first, placements + 4 * static_cast<std::size_t>(first),
                          counts};
        const auto poseColumn = chunk.Read<SpritePose>();
        const SpritePose* poses = poseColumn.empty() ? nullptr : poseColumn.data();
#if defined(SHARK_HAS_WIDE_PATH)
        const int visible =
            poses ? (wide ? CullWide(poses, count, rect, out) : CullPortable(poses, count, rect, out))
                  : (wide ? CullWide(transforms, count, rect, out)
                          : CullPortable(transforms, count, rect, out));
#else
        (void)wide;
        const int visible =
            poses ? CullPortable(poses, count, rect, out) : CullPortable(transforms, count, rect, out);
#endif
        if (visible == 0) return;
        const int slot = _runCount.fetch_add(1, std::memory_order_relaxed);
        if (slot >= capacity) {
            overflow.store(true, std::memory_order_relaxed);
            return;
        }
        runs[slot] = {first, visible, sprites, poses};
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
    _spans.Resize(static_cast<std::size_t>(runCount));
    for (int r = 0; r < runCount; ++r) {
        _spans[static_cast<std::size_t>(r)] = {static_cast<std::uint32_t>(runs[r].FirstIndex),
                                               static_cast<std::uint32_t>(runs[r].Visible)};
    }

    for (auto& h : _histograms) h.fill(0);
    if (_countsLost.load(std::memory_order_relaxed)) {
        // A chunk ran on a thread outside the job workers: count everything here instead.
        for (const SpriteDepthSort::KeySpan& span : _spans.Span()) {
            CountKeys(&_histograms, _keys.Data(), static_cast<int>(span.First),
                      static_cast<int>(span.First + span.Count));
        }
        return;
    }
    for (const WorkerCounts& worker : _workerCounts) {
        if (worker.Frame != _frame) continue;
        for (std::size_t d = 0; d < _histograms.size(); ++d) {
            std::uint32_t* sum = _histograms[d].data();
            const std::uint32_t* add = worker.Counts[d].data();
            for (int b = 0; b < SpriteDepthSort::Buckets; ++b) sum[b] += add[b];
        }
    }
}

void SpriteSheetRenderer::Fill() {
    std::size_t n = 0;
    for (const SpriteDepthSort::KeySpan& span : _spans.Span()) n += span.Count;
    _instances.Resize(n);
    if (n == 0) return;
    const Placement* placements = _placements.Data();
    const std::uint32_t* rows = _rows.Data();
    const std::uint32_t* rank = _rank.Data();
    QuadInstance* instances = _instances.Data();
    const Run* runs = _runs.Data();
    const int runCount = _gatheredRuns;
    const float scale = Scale;
#if defined(SHARK_HAS_WIDE_PATH)
    const bool wide = cpu::HasAvx2() && HasF16c() && !ForcePortable;
#else
    const bool wide = false;
#endif
    Jobs::ParallelFor(runCount, 1, [=](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            const Run& run = runs[r];
            const std::size_t first = static_cast<std::size_t>(run.FirstIndex);
#if defined(SHARK_HAS_WIDE_PATH)
            if (wide) {
                if (run.Poses) {
                    FillRunWide<true>(&run.Poses->Position.x, rows + first, rank + first, run.Visible,
                                      run.Sprites, instances, scale);
                } else {
                    FillRunWide<false>(&placements[first].Position.x, rows + first, rank + first, run.Visible,
                                       run.Sprites, instances, scale);
                }
                continue;
            }
#else
            (void)wide;
#endif
            if (run.Poses) {
                FillRunPortable<true>(run.Poses, rows + first, rank + first, run.Visible, run.Sprites,
                                      instances, scale);
            } else {
                FillRunPortable<false>(placements + first, rows + first, rank + first, run.Visible,
                                       run.Sprites, instances, scale);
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
