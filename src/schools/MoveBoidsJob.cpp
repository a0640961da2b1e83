#include "schools/MoveBoidsJob.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SHARK_MOVE_WIDE_LANES 1
// The eight-lane functions keep their 32-byte vectors inside this file (always inlined, or local to it),
// so the compiler's note that passing them without AVX changes the calling convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "platform/Cpu.h"
#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/LocalToWorld.h"
#include "render/SpritePose.h"
#include "schools/BoidGroup.h"
#include "schools/BoidSystem.h"
#include "schools/PerlinNoise.h"

namespace shark {

// The home fields are read as one row of four floats from speed on.
static_assert(offsetof(BoidGroup, centerX) == offsetof(BoidGroup, speed) + 4 &&
              offsetof(BoidGroup, centerZ) == offsetof(BoidGroup, speed) + 8 &&
              offsetof(BoidGroup, centerArea) == offsetof(BoidGroup, speed) + 12);

bool MoveBoidsJob::WideLanes = true;

namespace {

#if defined(__SSE__)
// Four consecutive floats from each of four places, transposed: out[j] holds float j of each.
inline void Transpose4(const float* const* from, __m128* out) {
    __m128 r0 = _mm_loadu_ps(from[0]);
    __m128 r1 = _mm_loadu_ps(from[1]);
    __m128 r2 = _mm_loadu_ps(from[2]);
    __m128 r3 = _mm_loadu_ps(from[3]);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    out[0] = r0, out[1] = r1, out[2] = r2, out[3] = r3;
}
// The four lanes of x, y, z and w as four consecutive floats at each of the first `count` places.
inline void StoreTransposed(__m128 x, __m128 y, __m128 z, __m128 w, float* const* to, int count) {
    _MM_TRANSPOSE4_PS(x, y, z, w);
    const __m128 out[4] = {x, y, z, w};
    for (int l = 0; l < count; ++l) _mm_storeu_ps(to[l], out[l]);
}
#endif

// Four fish at a time: SSE on x86, the compiler's own vectors elsewhere.
namespace four {

constexpr int Lanes = 4;
using F = float __attribute__((vector_size(4 * Lanes)));
using I = int __attribute__((vector_size(4 * Lanes)));
using D = double __attribute__((vector_size(8 * Lanes)));

inline F Sqrt(F v) {
#if defined(__SSE__)
    return __builtin_ia32_sqrtps(v);
#else
    return F{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
inline bool Any(I mask) {
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
}

// Four consecutive floats from each of four places, transposed.
inline void LoadUnaligned(const float* const* from, F* out) {
#if defined(__SSE__)
    __m128 rows[4];
    Transpose4(from, rows);
    for (int j = 0; j < 4; ++j) out[j] = F(rows[j]);
#else
    for (int j = 0; j < 4; ++j) {
        for (int l = 0; l < Lanes; ++l) {
            float v;
            std::memcpy(&v, from[l] + j, sizeof v);
            out[j][l] = v;
        }
    }
#endif
}
// The four lanes of x, y, z and w as four consecutive floats at each of the first `count` places.
inline void StoreUnaligned(F x, F y, F z, F w, float* const* to, int count) {
#if defined(__SSE__)
    StoreTransposed(__m128(x), __m128(y), __m128(z), __m128(w), to, count);
#else
    for (int l = 0; l < count; ++l) {
        const float row[4] = {x[l], y[l], z[l], w[l]};
        std::memcpy(to[l], row, sizeof row);
    }
#endif
}

#include "schools/MoveBoidsLanes.inl"

}  // namespace four

#if SHARK_MOVE_WIDE_LANES
// Eight fish at a time with AVX2 where the processor has it: the same operations in twice the lanes
// (no fused multiply-add, which would round differently). Only the functions in this block are built for
// AVX2; they are called only after the processor was asked.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace eight {

constexpr int Lanes = 8;
using F = float __attribute__((vector_size(4 * Lanes)));
using I = int __attribute__((vector_size(4 * Lanes)));
using D = double __attribute__((vector_size(8 * Lanes)));

inline F Sqrt(F v) {
    return F(_mm256_sqrt_ps(__m256(v)));
}
inline bool Any(I mask) {
    return _mm256_movemask_ps(_mm256_castsi256_ps(__m256i(mask))) != 0;
}
inline F Join(__m128 low, __m128 high) {
    return F(_mm256_set_m128(high, low));
}

// Four consecutive floats from each of eight places, transposed.
inline void LoadUnaligned(const float* const* from, F* out) {
    __m128 low[4], high[4];
    Transpose4(from, low);
    Transpose4(from + 4, high);
    for (int j = 0; j < 4; ++j) out[j] = Join(low[j], high[j]);
}
inline __m128 Low(F v) {
    return _mm256_castps256_ps128(__m256(v));
}
inline __m128 High(F v) {
    return _mm256_extractf128_ps(__m256(v), 1);
}
// The eight lanes of x, y, z and w as four consecutive floats at each of the first `count` places.
inline void StoreUnaligned(F x, F y, F z, F w, float* const* to, int count) {
    StoreTransposed(Low(x), Low(y), Low(z), Low(w), to, std::min(count, 4));
    if (count > 4) StoreTransposed(High(x), High(y), High(z), High(w), to + 4, count - 4);
}

#include "schools/MoveBoidsLanes.inl"

}  // namespace eight
#pragma GCC pop_options

#endif

}  // namespace

void MoveBoidsJob::Execute(const ChunkView& chunk) const {
#if SHARK_MOVE_WIDE_LANES
    if (WideLanes && cpu::HasAvx2()) {
        eight::Move(*this, chunk);
        return;
    }
#endif
    four::Move(*this, chunk);
}

}  // namespace shark
