// The collision broad and narrow phase at the size of a long level: 2000 instances
// along a 100000 px room, queried the way a step queries them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/base/rng.h"
#include "engine/collide/grid.h"
#include "engine/collide/shape.h"

namespace {

using namespace ritmo;

constexpr int instance_count = 2000;

std::vector<Shape> level(std::uint64_t seed) {
    Rng rng(seed);
    std::vector<Shape> shapes;
    for (int i = 0; i < instance_count; ++i) {
        const double x = rng.integer(0, 3124) * 32.0, y = rng.integer(0, 40) * 32.0;
        const double angle = i % 10 == 0 ? rng.real(0, 360) : 0;
        shapes.push_back(make_shape({0, 0, 32, 32}, 16, 16, x, y, 1, 1, angle));
    }
    return shapes;
}

SpatialGrid filled_grid(const std::vector<Shape>& shapes, double cell) {
    SpatialGrid grid(cell);
    for (std::uint32_t id = 0; id < shapes.size(); ++id) grid.insert(id, shapes[id].bounds);
    return grid;
}

// A body-sized probe: what place_meeting asks once per test.
void BM_GridQueryBody(benchmark::State& state) {
    const std::vector<Shape> shapes = level(1);
    const SpatialGrid grid = filled_grid(shapes, static_cast<double>(state.range(0)));
    Rng rng(2);
    std::vector<Box> probes;
    for (int i = 0; i < 1024; ++i) {
        const double x = rng.real(0, 100000), y = rng.real(0, 1300);
        probes.push_back({x, y, x + 32, y + 32});
    }
    std::vector<std::uint32_t> found;
    std::size_t i = 0;
    for (auto _ : state) {
        grid.query(probes[i++ & 1023], found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_GridQueryBody)->Arg(64)->Arg(128)->Arg(256);

// A view-sized region: what deactivating and activating by region asks.
void BM_GridQueryView(benchmark::State& state) {
    const std::vector<Shape> shapes = level(1);
    const SpatialGrid grid = filled_grid(shapes, 128);
    std::vector<std::uint32_t> found;
    double x = 0;
    for (auto _ : state) {
        grid.query({x, 0, x + 1280, 720}, found);
        benchmark::DoNotOptimize(found.data());
        x = x > 98000 ? 0 : x + 97;
    }
}
BENCHMARK(BM_GridQueryView);

void BM_GridQueryPoint(benchmark::State& state) {
    const std::vector<Shape> shapes = level(1);
    const SpatialGrid grid = filled_grid(shapes, 128);
    std::vector<std::uint32_t> found;
    double x = 0;
    for (auto _ : state) {
        grid.query_point(x, 640, found);
        benchmark::DoNotOptimize(found.data());
        x = x > 99000 ? 0 : x + 13.5;
    }
}
BENCHMARK(BM_GridQueryPoint);

// The grid is refilled every step, so filling counts as much as asking.
void BM_GridRefill(benchmark::State& state) {
    const std::vector<Shape> shapes = level(1);
    SpatialGrid grid(128);
    for (auto _ : state) {
        grid.clear();
        for (std::uint32_t id = 0; id < shapes.size(); ++id) grid.insert(id, shapes[id].bounds);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * instance_count);
}
BENCHMARK(BM_GridRefill);

// Every instance against its candidates, with the exact test: one collision phase.
void BM_CollisionPhase(benchmark::State& state) {
    const std::vector<Shape> shapes = level(1);
    const SpatialGrid grid = filled_grid(shapes, 128);
    std::vector<std::uint32_t> found;
    for (auto _ : state) {
        int pairs = 0;
        for (const Shape& s : shapes) {
            grid.query(s.bounds, found);
            for (std::uint32_t id : found) pairs += shapes_overlap(s, shapes[id]);
        }
        benchmark::DoNotOptimize(pairs);
    }
}
BENCHMARK(BM_CollisionPhase);

void BM_OverlapTurned(benchmark::State& state) {
    const Shape a = make_shape({0, 0, 32, 32}, 16, 16, 100, 100, 1, 1, 30);
    const Shape b = make_shape({0, 0, 64, 8}, 0, 4, 110, 95, -1, 1, 75);
    for (auto _ : state) benchmark::DoNotOptimize(shapes_overlap(a, b));
}
BENCHMARK(BM_OverlapTurned);

}  // namespace
