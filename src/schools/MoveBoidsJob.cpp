#include "schools/MoveBoidsJob.h"

#include <algorithm>
#include <cmath>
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
        V4 hs = Zero(), ps = Zero(), tp = Zero(), po = Zero();
        F4 nf{}, speed{}, centerX{}, centerZ{}, centerArea{}, qd{}, band{};
        I4 n{}, target{}, obstacle{};
        int rows[Lanes];
        // Short runs repeat their last fish in the spare lanes; those results are dropped.
        for (int l = 0; l < Lanes; ++l) rows[l] = base + std::min(l, lanes - 1);
        const V4 p = LoadColumn(transforms.data(), rows, 3);
        const V4 f = LoadColumn(transforms.data(), rows, 2);
        for (int l = 0; l < Lanes; ++l) {
            const int row = rows[l];
            const int i = chunk.FirstIndex() + row;
            const BoidGroup& g = groups[static_cast<std::size_t>(row)];
            const int c = cellIndices[i];
            n[l] = cellCount[c];
            nf[l] = static_cast<float>(cellCount[c]);
            const glm::vec3 h = cellAlignment[c];
            const glm::vec3 s = cellPositions[c];
            hs.x[l] = h.x, hs.y[l] = h.y, hs.z[l] = h.z;
            ps.x[l] = s.x, ps.y[l] = s.y, ps.z[l] = s.z;
            speed[l] = g.speed, centerX[l] = g.centerX, centerZ[l] = g.centerZ, centerArea[l] = g.centerArea;
            target[l] = cellClosestTargetsIndices[c];
            const glm::vec3 t = target[l] >= 0 ? targetsPositions[target[l]] : glm::vec3(0.0f);
            tp.x[l] = t.x, tp.y[l] = t.y, tp.z[l] = t.z;
            obstacle[l] = cellClosestObstaclesIndices[c];
            qd[l] = cellClosestObstaclesSqDistances[c];
            const glm::vec3 o = obstacle[l] >= 0 ? obstaclesPositions[obstacle[l]] : glm::vec3(0.0f);
            po.x[l] = o.x, po.y[l] = o.y, po.z[l] = o.z;
        }
        {
            const F4 sx4 = p.x * Splat(k.perlinNoiseScale);
            const F4 sz4 = p.z * Splat(k.perlinNoiseScale);
            float sx[Lanes], sz[Lanes], noise[Lanes];
            for (int l = 0; l < Lanes; ++l) sx[l] = sx4[l], sz[l] = sz4[l];
            PerlinNoise2x4(sx, sz, noise);
            for (int l = 0; l < Lanes; ++l) band[l] = (noise[l] + 0.2f) * k.yLength;
        }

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
