#include "schools/MoveBoidsJob.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/LocalToWorld.h"
#include "schools/BoidGroup.h"
#include "schools/BoidSystem.h"
#include "schools/PerlinNoise.h"

namespace shark {

namespace {

constexpr int Lanes = 4;
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));
using D4 = double __attribute__((vector_size(32)));

constexpr float MinNormalSq = 1.1754944e-38f;
constexpr int RecordAhead = 16;

// The home fields are read as one row of four floats from speed on.
static_assert(offsetof(BoidGroup, centerX) == offsetof(BoidGroup, speed) + 4 &&
              offsetof(BoidGroup, centerZ) == offsetof(BoidGroup, speed) + 8 &&
              offsetof(BoidGroup, centerArea) == offsetof(BoidGroup, speed) + 12);

inline F4 Splat(float v) {
    return F4{v, v, v, v};
}
inline F4 Select(I4 mask, F4 a, F4 b) {
    return mask ? a : b;
}
inline F4 Sqrt(F4 v) {
#if defined(__SSE__)
    return __builtin_ia32_sqrtps(v);
#else
    return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
inline F4 Abs(F4 v) {
    const I4 bits = __builtin_bit_cast(I4, v) & I4{0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff};
    return __builtin_bit_cast(F4, bits);
}
inline bool Any(I4 mask) {
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
}

struct V4 {
    F4 x, y, z;
};
inline V4 operator+(const V4& a, const V4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V4 operator-(const V4& a, const V4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V4 operator*(F4 s, const V4& v) {
    return {s * v.x, s * v.y, s * v.z};
}
inline V4 operator*(const V4& v, F4 s) {
    return {v.x * s, v.y * s, v.z * s};
}
inline V4 operator/(const V4& v, F4 s) {
    return {v.x / s, v.y / s, v.z / s};
}
inline F4 Dot(const V4& a, const V4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V4 Select(I4 mask, const V4& a, const V4& b) {
    return {mask ? a.x : b.x, mask ? a.y : b.y, mask ? a.z : b.z};
}
inline V4 Zero() {
    return {Splat(0.0f), Splat(0.0f), Splat(0.0f)};
}
// v / |v| as v × (1 / |v|), zero where |v|² is not above the smallest normal float.
inline V4 NormalizeSafe(const V4& v) {
    const F4 sq = Dot(v, v);
    const I4 ok = sq > Splat(MinNormalSq);
    const F4 inv = Splat(1.0f) / Sqrt(Select(ok, sq, Splat(1.0f)));
    return Select(ok, v * inv, Zero());
}

#if defined(__SSE__)
// Column `column` of four fish's matrices as x, y, z lanes.
inline V4 LoadColumn(const LocalToWorld* transforms, const int* rows, int column) {
    __m128 c0 = _mm_loadu_ps(&transforms[rows[0]].Value[column][0]);
    __m128 c1 = _mm_loadu_ps(&transforms[rows[1]].Value[column][0]);
    __m128 c2 = _mm_loadu_ps(&transforms[rows[2]].Value[column][0]);
    __m128 c3 = _mm_loadu_ps(&transforms[rows[3]].Value[column][0]);
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    return {F4(c0), F4(c1), F4(c2)};
}

// Writes x, y, z lanes (and w) as column `column` of the first `lanes` matrices.
inline void StoreColumn(LocalToWorld* transforms, int lanes, int column, const V4& v, F4 w) {
    __m128 c0 = __m128(v.x), c1 = __m128(v.y), c2 = __m128(v.z), c3 = __m128(w);
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    const __m128 out[4] = {c0, c1, c2, c3};
    for (int l = 0; l < lanes; ++l) _mm_storeu_ps(&transforms[l].Value[column][0], out[l]);
}
// Floats offset .. offset + 3 of four cell records, transposed: out[j] holds float offset + j of each.
inline void LoadRows(const CellRecord* const* records, int offset, F4* out) {
    __m128 r0 = _mm_load_ps(reinterpret_cast<const float*>(records[0]) + offset);
    __m128 r1 = _mm_load_ps(reinterpret_cast<const float*>(records[1]) + offset);
    __m128 r2 = _mm_load_ps(reinterpret_cast<const float*>(records[2]) + offset);
    __m128 r3 = _mm_load_ps(reinterpret_cast<const float*>(records[3]) + offset);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    out[0] = F4(r0), out[1] = F4(r1), out[2] = F4(r2), out[3] = F4(r3);
}

// Four consecutive floats from each of four places, transposed.
inline void LoadUnaligned(const float* const* from, F4* out) {
    __m128 r0 = _mm_loadu_ps(from[0]);
    __m128 r1 = _mm_loadu_ps(from[1]);
    __m128 r2 = _mm_loadu_ps(from[2]);
    __m128 r3 = _mm_loadu_ps(from[3]);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    out[0] = F4(r0), out[1] = F4(r1), out[2] = F4(r2), out[3] = F4(r3);
}
#else
// Column `column` of four fish's matrices as x, y, z lanes.
inline V4 LoadColumn(const LocalToWorld* transforms, const int* rows, int column) {
    V4 v;
    for (int l = 0; l < Lanes; ++l) {
        const glm::vec4& c = transforms[rows[l]].Value[column];
        v.x[l] = c.x, v.y[l] = c.y, v.z[l] = c.z;
    }
    return v;
}

// Writes x, y, z lanes (and w) as column `column` of the first `lanes` matrices.
inline void StoreColumn(LocalToWorld* transforms, int lanes, int column, const V4& v, F4 w) {
    for (int l = 0; l < lanes; ++l) transforms[l].Value[column] = glm::vec4(v.x[l], v.y[l], v.z[l], w[l]);
}

// Four consecutive floats from each of four places, transposed.
inline void LoadUnaligned(const float* const* from, F4* out) {
    for (int j = 0; j < 4; ++j) {
        for (int l = 0; l < Lanes; ++l) {
            float v;
            std::memcpy(&v, from[l] + j, sizeof v);
            out[j][l] = v;
        }
    }
}
// Floats offset .. offset + 3 of four cell records, transposed.
inline void LoadRows(const CellRecord* const* records, int offset, F4* out) {
    const float* from[Lanes];
    for (int l = 0; l < Lanes; ++l) from[l] = reinterpret_cast<const float*>(records[l]) + offset;
    LoadUnaligned(from, out);
}
#endif

}  // namespace

void MoveBoidsJob::Execute(const ChunkView& chunk) const {
    const auto transforms = chunk.Write<LocalToWorld>();
    const auto groups = chunk.Read<BoidGroup>();
    const auto entities = chunk.Entities();
    const int count = chunk.Count();
    const MoveBoidsParams& k = *params;
    const float cellSizeSq = k.cellSize * k.cellSize;
    const float avoidSq = k.startAvoidingObstacleAtDistance * k.startAvoidingObstacleAtDistance;
    const float killSq = k.obstacleKillRadius * k.obstacleKillRadius;
    const F4 one = Splat(1.0f);
    const F4 zero = Splat(0.0f);

    for (int base = 0; base < count; base += Lanes) {
        const int lanes = std::min(Lanes, count - base);
        int rows[Lanes];
        // Short runs repeat their last fish in the spare lanes; those results are dropped.
        for (int l = 0; l < Lanes; ++l) rows[l] = base + std::min(l, lanes - 1);
        const V4 p = LoadColumn(transforms.data(), rows, 3);
        const V4 f = LoadColumn(transforms.data(), rows, 2);
        // Cell records are where the fish's cell put them, not in fish order: ask for the lines of the
        // fish a few steps on while this step computes.
        if (base + RecordAhead + Lanes <= count) {
            const int* ahead = cellIndices + chunk.FirstIndex() + base + RecordAhead;
            for (int l = 0; l < Lanes; ++l) __builtin_prefetch(cells + ahead[l]);
        }
        const CellRecord* cell[Lanes];
        const float* home[Lanes];
        for (int l = 0; l < Lanes; ++l) {
            cell[l] = &cells[cellIndices[chunk.FirstIndex() + rows[l]]];
            home[l] = &groups[static_cast<std::size_t>(rows[l])].speed;
        }
        F4 row[4];
        LoadRows(cell, 0, row);
        const V4 hs{row[0], row[1], row[2]};
        const F4 nf = row[3];
        const I4 n = __builtin_convertvector(nf, I4);
        LoadRows(cell, 4, row);
        const V4 ps{row[0], row[1], row[2]};
        const F4 qd = row[3];
        LoadRows(cell, 8, row);
        const V4 tp{row[0], row[1], row[2]};
        const I4 target = __builtin_bit_cast(I4, row[3]);
        LoadRows(cell, 12, row);
        const V4 po{row[0], row[1], row[2]};
        const I4 obstacle = __builtin_bit_cast(I4, row[3]);
        LoadUnaligned(home, row);
        const F4 speed = row[0], centerX = row[1], centerZ = row[2], centerArea = row[3];
        const F4 noise = perlin::Noise4(p.x * Splat(k.perlinNoiseScale), p.z * Splat(k.perlinNoiseScale));
        const F4 band = (noise + Splat(0.2f)) * Splat(k.yLength);

        // Alignment, separation, cohesion: the cell's other fish, none for a fish alone in its cell.
        const I4 several = n >= I4{2, 2, 2, 2};
        const F4 others = Select(several, nf - one, one);
        const V4 alignment =
            Select(several, Splat(k.alignmentWeight) * NormalizeSafe((hs - f) / others), Zero());
        const V4 mean = (ps - p) / others;
        const V4 pm = p - mean;
        const F4 d2 = Dot(pm, pm);
        const V4 towards = NormalizeSafe(pm);
        const V4 separation =
            Select(several, ((one - d2 / Splat(cellSizeSq)) * Splat(k.separationWeight)) * towards, Zero());
        // m - p is exactly -(p - m), and so is its normalised form.
        const V4 cohesion = Select(several, Splat(k.cohesionWeight) * (Zero() - towards), Zero());

        // Home pull, growing with the fourth power beyond half the home radius. A fish without a home
        // area (radius 0) feels none instead of an infinite pull.
        const V4 toHome = V4{centerX, zero, centerZ} - p;
        const F4 homeRadius = Splat(k.sphereBoundarySize) * centerArea;
        const I4 hasHome = homeRadius > zero;
        const F4 r = Sqrt(Dot(toHome, toHome)) / Select(hasHome, homeRadius, one);
        const I4 pulled = hasHome & (r >= Splat(0.5f));
        // (x²)² in double is the correctly rounded fourth power of a float.
        const D4 x = __builtin_convertvector(r, D4) - 0.5;
        const D4 x2 = x * x;
        const F4 pull = Select(pulled, __builtin_convertvector(x2 * x2, F4), zero);
        const V4 boundary = Select(pulled, toHome * pull, Zero());

        // Height keeping inside the noisy band around the sea plane.
        const F4 dy = zero - p.y;
        const F4 ady = Abs(dy);
        const I4 outside = ~(ady < band);
        const F4 keepY = Select(outside, dy * Splat(k.maintainYWeight) * (ady - band) * Splat(0.1f), zero);

        const I4 hasTarget = target >= I4{0, 0, 0, 0};
        const V4 toTarget = Select(hasTarget, Splat(k.goToTargetsWeight) * NormalizeSafe(tp - p), Zero());

        // Flight from the cell's nearest obstacle, kills and crowd reports.
        const I4 flees = (obstacle >= I4{0, 0, 0, 0}) & (qd <= Splat(avoidSq));
        V4 flee = Zero();
        if (Any(flees)) {
            const V4 away = p - po;
            const F4 own = Dot(away, away);
            const I4 killed = flees & (own <= Splat(killSq));
            const I4 crowded =
                flees & (n >= I4{6, 6, 6, 6}) &
                (obstacle == I4{k.obstacleCheck, k.obstacleCheck, k.obstacleCheck, k.obstacleCheck});
            if (Any(killed | crowded)) {
                for (int l = 0; l < lanes; ++l) {
                    const int row = base + l;
                    const int i = chunk.FirstIndex() + row;
                    const glm::vec3 pl(p.x[l], p.y[l], p.z[l]);
                    if (killed[l]) {
                        const BoidGroup& g = groups[static_cast<std::size_t>(row)];
                        diedPositions.Enqueue(i, BoidKilled{g.group, g.type, pl});
                        commandBuffer.DestroyEntity(i, entities[static_cast<std::size_t>(row)]);
                    }
                    if (crowded[l])
                        maxBoids.Enqueue(i, MaxBoids{n[l], pl, glm::vec3(po.x[l], po.y[l], po.z[l])});
                }
            }
            const F4 near = one - qd / Splat(avoidSq);
            const F4 fall = near * near;
            flee = Select(flees, (fall * Splat(k.avoidObstaclesWeight)) * NormalizeSafe(away), Zero());
            const F4 height = Abs(po.y - p.y);
            const I4 high = flees & (height > Splat(k.avoidXZwhileHeightBiggerThan));
            if (Any(high)) {
                F4 fade =
                    (height - Splat(k.avoidXZwhileHeightBiggerThan)) / Splat(k.avoidXZwhileHeightBiggerFade);
                fade = Select(fade < zero, zero, Select(one < fade, one, fade));
                const V4 flat = NormalizeSafe(V4{p.x - po.x, zero, p.z - po.z});
                flee = flee + Select(high, ((fade * fall) * Splat(k.avoidObstaclesWeight)) * flat, Zero());
            }
        }

        // Push up from the terrain.
        const F4 e = Abs(p.y - Splat(k.terrainY));
        F4 terrain = zero;
        if (k.distanceToAvoidTerrain > 0.0f) {
            const F4 ratio = e / Splat(k.distanceToAvoidTerrain);
            const I4 near = Splat(k.distanceToAvoidTerrain) >= e;
            const D4 x = 1.0 - __builtin_convertvector(ratio, D4);
            const F4 cube = __builtin_convertvector(x * x * x, F4);
            terrain = Select(near, Splat(k.avoidTerrainWeight) * cube, zero);
        }

        V4 force = alignment + separation;
        force = force + cohesion;
        force = force + boundary * Splat(k.sphereBoundaryWeight);
        force = force + V4{zero, keepY, zero};
        force = force + toTarget;
        force = force + flee;
        force = force + V4{zero, terrain, zero};
        const F4 dt = Splat(k.dt);
        const V4 d = NormalizeSafe(f + force * dt);
        const V4 moved = p + dt * (speed * (Splat(k.moveSpeed) * d));

        // Rotation towards d with the up axis as near world up as it goes; identity when d is zero or
        // vertical. Unit scale: whatever scale the fish had is dropped.
        const V4 side{d.z, zero, zero - d.x};
        const F4 sideSq = side.x * side.x + side.z * side.z;
        const I4 turned = sideSq > Splat(MinNormalSq);
        const F4 inv = one / Sqrt(Select(turned, sideSq, one));
        const V4 right = Select(turned, side * inv, V4{one, zero, zero});
        const V4 fwd = Select(turned, d, V4{zero, zero, one});
        const V4 up{fwd.y * right.z - fwd.z * right.y, fwd.z * right.x - fwd.x * right.z,
                    fwd.x * right.y - fwd.y * right.x};
        StoreColumn(transforms.data() + base, lanes, 0, right, zero);
        StoreColumn(transforms.data() + base, lanes, 1, up, zero);
        StoreColumn(transforms.data() + base, lanes, 2, fwd, zero);
        StoreColumn(transforms.data() + base, lanes, 3, moved, one);
    }
}

}  // namespace shark
