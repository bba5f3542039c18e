// The cost of one world step in a level-sized room: a few thousand blocks and a body
// that falls, lands and probes the floor every step, as play does.
#include <benchmark/benchmark.h>

#include "bench/support/bench_setup.h"

using namespace ritmo;

namespace {

constexpr int block_kind = 1, body_kind = 2;

using bench::BenchGlobals;

class Block : public Kind<Block, Instance> {
public:
    void on_create() override {
        sprite_index = 0;
        solid = true;
    }
};

class Body : public Kind<Body, Instance> {
public:
    int landed = 0;
    void on_create() override {
        sprite_index = 1;
        hspeed = 10;
        gravity = 1;
    }
    void on_step() override {
        if (!world().place_free(*this, x, y + 1)) vspeed = -12;
        if (x > world().room().width) x = 0;
    }
    static void add_collisions(CollisionTable& t) {
        t.on(block_kind, [](Instance& self, Instance&) {
            self.vspeed = 0;
            static_cast<Body&>(self).landed++;
        });
    }
};

struct Level {
    KindTable kinds;
    SpriteRegistry sprites;
    SoundRegistry sounds;
    RoomTable rooms;
    Services services = Services::null();
    std::unique_ptr<World> world;

    explicit Level(int blocks, bool drawing) {
        kinds.add(block_kind, "BLOCK", no_kind, &make_kind_instance<Block>);
        kinds.add(body_kind, "BODY", no_kind, &make_kind_instance<Body>);
        kinds.finish();
        sprites.add(SpriteInfo{"S_BLOCK", 50, 50, 0, 0, 1, full_mask(50, 50), 0});
        sprites.add(SpriteInfo{"S_BODY", 30, 30, 15, 15, 1, full_mask(30, 30), 0});
        RoomDesc d;
        d.name = "LEVEL";
        d.width = blocks * 50.0;
        d.height = 800;
        for (int i = 0; i < blocks; ++i) {
            PlacedInstance p;
            p.kind = block_kind;
            p.x = i * 50.0;
            p.y = (i % 7 == 0) ? 600 : 700;
            d.instances.push_back(p);
        }
        PlacedInstance body;
        body.kind = body_kind;
        body.x = 100;
        body.y = 300;
        d.instances.push_back(body);
        rooms.add(std::move(d));
        WorldParts parts{&kinds, &sprites, &sounds, nullptr, &rooms, &services, std::make_unique<BenchGlobals>(), 1};
        world = std::make_unique<World>(std::move(parts));
        world->drawing_enabled = drawing;
        world->start("LEVEL");
    }
};

// Counters: steps_per_s, the steps a second of the timed loop; instances, those in the
// room (the blocks and the body); awake, those of them awake at the end. The timed loop
// begins after the first step, which lays the room's boxes into the broad phase.
void BM_WorldStep(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), state.range(1) != 0);
    level.world->step();
    for (auto _ : state) level.world->step();
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instances"] = static_cast<double>(level.world->count_including_inactive(all_kinds));
    state.counters["awake"] = static_cast<double>(level.world->instance_count());
}
BENCHMARK(BM_WorldStep)->ArgNames({"blocks", "drawing"})->Args({500, 1})->Args({3000, 1})->Args({3000, 0})->Args({10000, 1});

// A save state of the whole room and its restore, then the step that carries it out.
void BM_SaveRestoreState(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), false);
    level.world->step();
    for (auto _ : state) {
        level.world->save_state("practica");
        level.world->restore_state("practica");
        level.world->step();
    }
}
BENCHMARK(BM_SaveRestoreState)->ArgName("blocks")->Arg(3000);

}  // namespace
