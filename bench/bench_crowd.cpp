// The collision phase of a crowded room: every instance has a rule against its own kind
// and touches a few neighbours, and each meeting moves it back, as a body carried into a
// solid is. A step should cost in proportion to the instances, not to their square.
#include <benchmark/benchmark.h>

#include "bench/support/bench_setup.h"

using namespace ritmo;

namespace {

constexpr int crowd_kind = 1;

class Crowd : public Kind<Crowd, Instance> {
public:
    int met = 0;
    void on_create() override {
        sprite_index = 0;
        solid = true;
    }
    // Each one rocks a pixel either way, so every step its box moves in the broad phase.
    void on_step() override { x += (world().step_count() & 1) ? 1 : -1; }
    static void add_collisions(CollisionTable& t) {
        t.on(crowd_kind, [](Instance& self, Instance&) { static_cast<Crowd&>(self).met++; });
    }
};

// `count` of them in rows of 200, 30 px apart, each 40 px wide: it overlaps the one on
// either side in its row and the ones above and below.
struct CrowdRoom : bench::BenchWorld {
    explicit CrowdRoom(int count) {
        kinds.add(crowd_kind, "CROWD", no_kind, &make_kind_instance<Crowd>);
        sprites.add(SpriteInfo{"S_CROWD", 40, 40, 20, 20, 1, full_mask(40, 40), 0});
        constexpr int per_row = 200;
        const int rows = (count + per_row - 1) / per_row;
        RoomDesc d;
        d.name = "CROWD";
        d.width = per_row * 30.0 + 60;
        d.height = rows * 30.0 + 60;
        for (int i = 0; i < count; ++i) {
            PlacedInstance p;
            p.kind = crowd_kind;
            p.x = 30.0 + (i % per_row) * 30.0;
            p.y = 30.0 + (i / per_row) * 30.0;
            d.instances.push_back(p);
        }
        rooms.add(std::move(d));
        start("CROWD");
        world->drawing_enabled = false;
    }
};

// One iteration is one step, so the time column is the mean step. Counters: instances;
// meetings, the handler calls a step.
void BM_CrowdStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CrowdRoom room(count);
    room.world->step();   // lays the room's boxes into the broad phase
    long long steps = 0;
    for (auto _ : state) {
        room.world->step();
        ++steps;
    }
    long long met = 0;
    room.world->with(crowd_kind, [&](Instance& i) { met += static_cast<Crowd&>(i).met; });
    state.counters["instances"] = count;
    state.counters["meetings"] = steps > 0 ? static_cast<double>(met) / static_cast<double>(steps + 1) : 0;
}
BENCHMARK(BM_CrowdStep)->ArgName("instances")->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
