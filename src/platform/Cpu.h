#pragma once
// What the processor offers beyond the build's baseline, asked once. The engine's eight-lane SIMD paths
// (functions built for AVX2 inside otherwise baseline code) run only where this says yes.

namespace shark::cpu {

// AVX2 (with POPCNT, which every AVX2 processor has) on x86-64; false on every other target.
inline bool HasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool has = [] {
        __builtin_cpu_init();  // in case the first caller runs before the runtime's own start-up did
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    }();
    return has;
#else
    return false;
#endif
}

}  // namespace shark::cpu
