#pragma once
// Two-dimensional classic (gradient) Perlin noise, values roughly in [-1, 1], 0 at integer lattice
// points. The steering samples it once per fish per frame to vary the height band, so it is a small
// branch-free function over a fixed permutation table rather than a general noise library.

namespace shark {

float PerlinNoise2(float x, float y);
// Four samples at once, each equal to PerlinNoise2(x[i], y[i]).
void PerlinNoise2x4(const float* x, const float* y, float* out);

}  // namespace shark
