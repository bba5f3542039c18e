// A fixed workload that is also written for other engines, so that their step rates
// can be set beside ours: 5,000 instances that each count down in their step
// handler, and one body under gravity running over 2,000 solid floor blocks and
// through 396 hazards, for 60 untimed and 6,000 timed steps with drawing off. The
// elements and the body are kinds as the game writes them; the body falls by the
// engine's own gravity and motion, stops on the floor through the engine's solids and
// counts the hazards in its collision handler.
//
// Prints one line:
//   RESULT engine=ritmo steps=6000 secs=S steps_per_s=R realtime_x=X x=.. y=.. hits=.. jumps=.. timersum=..
// The checksum after all 6,060 steps is x=60700.0000 y=605.0000 hits=1075 jumps=151
// timersum=150000. `peer_workload STEPS` changes the number of timed steps.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "bench/support/bench_setup.h"

namespace ritmo {

namespace {

namespace k {
constexpr int NONE = no_kind;
#define KIND(number, name, parent) constexpr int name = number;
#define KIND_CLASS(number, name, parent) constexpr int name = number;
#include "bench/peer_kinds.def"
#undef KIND
#undef KIND_CLASS
}  // namespace k

constexpr double room_width = 100000, room_height = 1000;
constexpr double box_side = 50;
constexpr int floor_count = 2000, hazard_count = 396, decoration_count = 2604;
constexpr int warm_up_steps = 60;
int box_sprite = no_sprite;

// Floor, hazard and decoration alike: a latch that counts 30 steps and starts again.
class PEER_ELEMENT : public Kind<PEER_ELEMENT, Instance> {
public:
    int countdown = 30;

    void on_step() override {
        countdown = countdown - 1;
        if (countdown == 0) countdown = 30;
    }
};

class PEER_FLOOR : public Kind<PEER_FLOOR, PEER_ELEMENT> {
public:
    void on_create() override {
        sprite_index = box_sprite;
        solid = true;
    }
};

// Not solid: the body passes through and counts every one it overlaps.
class PEER_HAZARD : public Kind<PEER_HAZARD, PEER_ELEMENT> {
public:
    void on_create() override { sprite_index = box_sprite; }
};

// Runs right at 10 px a step under gravity and jumps every 40 steps when it stands.
class PEER_PLAYER : public Kind<PEER_PLAYER, Instance> {
public:
    int n = 0;          // steps taken, from the first warm-up step
    int hits = 0;       // hazards overlapped, summed over the steps
    int jumps = 0;
    bool standing = false;

    void on_create() override {
        sprite_index = box_sprite;
        gravity = 1.4;
        gravity_direction = 270;
    }
    // The run forward happens here rather than in the motion, so that a landing, which
    // puts the body back where it stood before the motion, keeps the step's 10 px.
    void on_step() override {
        x = x + 10;
        if (x > room_width - box_side) x = 100;
        standing = false;
    }
    // After the collisions: the landing of this step decides the jump.
    void on_end_step() override {
        if (standing && n % 40 == 0) {
            vspeed = -19;
            jumps = jumps + 1;
        }
        n = n + 1;
    }
    static void add_collisions(CollisionTable& t) {
        // Registered first, so the hazards below are met at the position the floor left.
        t.on(k::PEER_FLOOR, [](Instance& self, Instance&) {
            auto& p = static_cast<PEER_PLAYER&>(self);
            p.standing = p.vspeed > 0;
            p.vspeed = 0;
        });
        t.on(k::PEER_HAZARD, [](Instance& self, Instance&) { static_cast<PEER_PLAYER&>(self).hits += 1; });
    }
};

void register_peer_kinds(KindTable& table) {
#define KIND(number, name, parent) table.add(number, #name, k::parent);
#define KIND_CLASS(number, name, parent) table.add(number, #name, k::parent, &make_kind_instance<name>);
#include "bench/peer_kinds.def"
#undef KIND
#undef KIND_CLASS
}

void place(RoomDesc& room, int kind, double x, double y) {
    PlacedInstance p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    room.instances.push_back(p);
}

RoomDesc peer_room() {
    RoomDesc room;
    room.name = "PEER_ROOM";
    room.width = room_width;
    room.height = room_height;
    room.speed = 60;
    for (int i = 0; i < floor_count; ++i) place(room, k::PEER_FLOOR, 50.0 * i, 750);
    for (int j = 0; j < hazard_count; ++j) place(room, k::PEER_HAZARD, 1000 + 250.0 * j, 700);
    // The "minimal standard" generator, seeded with 1.
    std::minstd_rand lcg;
    for (int d = 0; d < decoration_count; ++d) {
        const double x = static_cast<double>(lcg() % 99951);
        const double y = static_cast<double>(lcg() % 951);
        place(room, k::PEER_DECORATION, x, y);
    }
    place(room, k::PEER_PLAYER, 100, 600);
    return room;
}

}  // namespace

}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    const int steps = argc > 1 ? std::atoi(argv[1]) : 6000;
    if (steps <= 0) {
        std::fprintf(stderr, "usage: peer_workload [TIMED_STEPS]\n");
        return 2;
    }
    bench::BenchWorld b;
    register_peer_kinds(b.kinds);
    box_sprite = b.sprites.add(SpriteInfo{"S_PEER_BOX", 50, 50, 0, 0, 1, full_mask(50, 50), 0});
    b.rooms.add(peer_room());
    if (!b.start("PEER_ROOM")) return 1;
    World& world = *b.world;
    world.drawing_enabled = false;

    for (int i = 0; i < warm_up_steps; ++i) world.step();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) world.step();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const auto* player = static_cast<const PEER_PLAYER*>(world.first(k::PEER_PLAYER));
    long timersum = 0;
    world.with(k::PEER_ELEMENT, [&](Instance& e) { timersum += static_cast<PEER_ELEMENT&>(e).countdown; });
    const double rate = steps / secs;
    std::printf("RESULT engine=ritmo steps=%d secs=%.4f steps_per_s=%.1f realtime_x=%.2f x=%.4f y=%.4f hits=%d "
                "jumps=%d timersum=%ld\n",
                steps, secs, rate, rate / 60, player->x, player->y, player->hits, player->jumps, timersum);
    return 0;
}
