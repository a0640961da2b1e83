// The land test on the shipped coastlines for random points over the whole globe (the way chunk
// generation and the player's shark ask), next to the plain walk over every polygon it must agree with,
// so one run gives the ratio. The goal is at most 20 µs per test; "ns_per_test" reports it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/Random.h"
#include "platform/Resources.h"
#include "world/GlobeGeometry.h"
#include "world/GlobeLand.h"

namespace shark {
namespace {

std::shared_ptr<const GlobeLand> Land() {
    static const auto land = [] {
        Resources::SetRoot(Resources::DefaultRoot());
        auto l = GlobeLand::Load("geo/land");
        if (!l) std::abort();
        return l;
    }();
    return land;
}

std::vector<glm::vec2> Points(int n) {
    Rng rng(11);
    std::vector<glm::vec2> points(static_cast<std::size_t>(n));
    // Longitudes over several turns, as a long voyage reaches them.
    for (auto& p : points) p = {rng.Range(-90.0f, 90.0f), rng.Range(-720.0f, 720.0f)};
    return points;
}

void BM_InsideLand(benchmark::State& state) {
    const auto land = Land();
    const auto points = Points(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec2& p = points[i++ & 4095];
        benchmark::DoNotOptimize(land->InsideLand(p.x, p.y));
    }
    // Seconds per (iterations × 1e-9) is nanoseconds per test.
    state.counters["ns_per_test"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["points"] = static_cast<double>(land->PointCount());
}
BENCHMARK(BM_InsideLand);

// Every polygon, every edge: what the indexed test replaces.
void BM_InsideLandPlainWalk(benchmark::State& state) {
    const auto land = Land();
    const auto points = Points(256);
    std::size_t i = 0;
    for (auto _ : state) {
        glm::vec2 p = points[i++ & 255];
        p.y -= 360.0f * std::floor((p.y + 180.0f) / 360.0f);
        bool inside = false;
        for (const auto& poly : land->Polygons())
            if (GlobeGeometry::IsInsidePolygon(poly.Points, p, GlobeGeometry::LandMargin)) {
                inside = true;
                break;
            }
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_InsideLandPlainWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace shark
