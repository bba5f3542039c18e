#include "bench/support/level.h"

#include <cmath>
#include <random>

#include "engine/base/real.h"

namespace ritmo::bench {

namespace {

constexpr double block_side = 30;
constexpr double floor_top = 480;                       // the ground's top row
constexpr double body_start_x = 120, body_start_y = floor_top - block_side;
constexpr double lap_end_margin = 600;                  // the body starts over this far before the end
constexpr double culling_band = 300;                    // active beyond the view's edges, each side

struct Sprites {
    int block = no_sprite, spike = no_sprite, saw = no_sprite, glow = no_sprite, body = no_sprite,
        background = no_sprite;
};
Sprites sprites;

class LEVEL_BLOCK : public Kind<LEVEL_BLOCK, Instance> {
public:
    void on_create() override {
        sprite_index = sprites.block;
        solid = true;
    }
};

class LEVEL_SPIKE : public Kind<LEVEL_SPIKE, Instance> {
public:
    void on_create() override { sprite_index = sprites.spike; }
};

// A spinning saw: a hazard with an animated picture.
class LEVEL_SAW : public Kind<LEVEL_SAW, LEVEL_SPIKE> {
public:
    void on_create() override {
        sprite_index = sprites.saw;
        image_speed = at_rate(bench_globals(*this), 0.25, 0.5);
    }
};

// A light behind the blocks; no collision rectangle.
class LEVEL_GLOW : public Kind<LEVEL_GLOW, Instance> {
public:
    void on_create() override {
        sprite_index = sprites.glow;
        image_alpha = 0.6;
        image_blend = 0x66CCFF;
        depth = 20;
    }
};

// Runs right at a fixed speed under gravity. It jumps when it stands and a block or a
// hazard is just ahead, lands on blocks snapped down to touch them, and counts the
// hazards it runs into instead of dying; at the end of the level it starts over.
class LEVEL_BODY : public Kind<LEVEL_BODY, Instance> {
public:
    BodyCounts counts;

    void on_create() override {
        const BenchGlobals& g = bench_globals(*this);
        sprite_index = sprites.body;
        depth = -10;
        gravity = at_rate(g, 1.4, 5.6);
        gravity_direction = 270;
    }
    // The run forward happens here rather than in the motion, so that a landing, which
    // puts the body back where it stood before the motion, keeps the step's run.
    void on_step() override {
        const BenchGlobals& g = bench_globals(*this);
        x = x + at_rate(g, 10, 20);
        if (x > world().room().width - lap_end_margin) {
            x = xstart;
            y = ystart;
            vspeed = 0;
            counts.laps += 1;
        }
        World& w = world();
        const bool grounded = !w.place_free(*this, x, y + 1);
        const double ahead = x + at_rate(g, 45, 90);
        if (grounded && (w.place_meeting(*this, ahead, y, lk::LEVEL_BLOCK) || w.place_meeting(*this, ahead, y, lk::LEVEL_SPIKE))) {
            vspeed = at_rate(g, -19, -38);
            counts.jumps += 1;
        }
    }
    static void add_collisions(CollisionTable& t) {
        t.on(lk::LEVEL_BLOCK, [](Instance& self, Instance&) {
            auto& body = static_cast<LEVEL_BODY&>(self);
            if (body.vspeed > 0) {
                body.counts.landings += 1;
                body.world().move_contact_solid(body, 270, at_rate(bench_globals(body), 20, 40));
            }
            body.vspeed = 0;
        });
        t.on(lk::LEVEL_SPIKE, [](Instance& self, Instance&) { static_cast<LEVEL_BODY&>(self).counts.hazards += 1; });
    }
};

// Keeps the instances within a band around the view active and suspends the rest, every
// step, as the runner does on long levels.
class LEVEL_CULLING : public Kind<LEVEL_CULLING, Instance> {
public:
    Handle body;

    void on_room_start() override {
        if (Instance* b = world().first(lk::LEVEL_BODY)) body = b->handle();
    }
    void on_step() override {
        World& w = world();
        const Instance* b = w.get(body);
        if (!b) return;
        // The view follows the body, centred, and is placed in this step's drawing: a band
        // around the body is a band around the view the step will show, even on the step
        // the body starts over.
        const View& v = w.room().view;
        const double left = b->x - v.width / 2 - culling_band, width = v.width + 2 * culling_band;
        const double top = -w.room().height, height = 3 * w.room().height;
        w.deactivate_region(left, top, width, height, false, this);
        w.activate_region(left, top, width, height, true);
    }
};

void place(RoomDesc& room, int kind, double x, double y) {
    PlacedInstance p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    room.instances.push_back(p);
}

RoomDesc level_room(const char* name, double width, int fps) {
    RoomDesc room;
    room.name = name;
    room.width = width;
    room.height = floor_top + 2 * block_side;
    room.speed = fps;
    room.colour = 0x1A2240;
    room.view.width = 889;
    room.view.height = 500;
    room.view.follow_name = "LEVEL_BODY";
    return room;
}

// Rows of blocks from x0 (inclusive) to x1 (exclusive) at the given tops.
void block_row(RoomDesc& room, double x0, double x1, double top) {
    for (double x = x0; x < x1; x += block_side) place(room, lk::LEVEL_BLOCK, x, top);
}

}  // namespace

void add_level_parts(BenchWorld& b) {
#define KIND(number, name, parent) b.kinds.add(number, #name, lk::parent);
#define KIND_CLASS(number, name, parent) b.kinds.add(number, #name, lk::parent, &make_kind_instance<name>);
#include "bench/support/level_kinds.def"
#undef KIND
#undef KIND_CLASS
    // The names choose the painters' looks in the frame benchmark.
    sprites.block = b.sprites.add(SpriteInfo{"S_BLOCK", 30, 30, 0, 0, 1, full_mask(30, 30), 0});
    sprites.spike = b.sprites.add(SpriteInfo{"S_SPIKE", 30, 30, 0, 0, 1, SpriteMask{10, 12, 20, 30}, 0});
    sprites.saw = b.sprites.add(SpriteInfo{"S_SAW", 60, 60, 30, 30, 4, SpriteMask{18, 18, 42, 42}, 0});
    sprites.glow = b.sprites.add(SpriteInfo{"S_GLOW", 24, 24, 12, 12, 1, SpriteMask{0, 0, 0, 0}, 0});
    sprites.body = b.sprites.add(SpriteInfo{"S_CUBE_PLAYER", 30, 30, 0, 0, 1, full_mask(30, 30), 0});
    sprites.background = b.sprites.add(SpriteInfo{"S_BACKGROUND", 256, 256, 0, 0, 1, full_mask(256, 256), 0});
}

RoomDesc long_level(int fps) {
    RoomDesc room = level_room("LONG_LEVEL", long_level_width, fps);
    // The culling object first, as a level's control object comes first: it settles what
    // is active before anything else's step.
    place(room, lk::LEVEL_CULLING, 0, 0);
    std::minstd_rand rng(11);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    const double ground = floor_top - block_side;   // the top of whatever stands on the floor
    // The room is written left to right, as the level generator writes levels: for each
    // stretch its floor and fill, then what stands on it, then the ceiling above.
    constexpr double stretch = 300;
    for (double x0 = 0; x0 < long_level_width; x0 += stretch) {
        block_row(room, x0, x0 + stretch, floor_top);
        block_row(room, x0, x0 + stretch, floor_top + block_side);
        if (x0 < 900 || x0 + stretch > long_level_width - lap_end_margin) continue;
        // Two things to meet in each stretch, then a ceiling over half the stretches.
        for (double at : {x0 + block_side * pick(0, 2), x0 + 150 + block_side * pick(0, 2)}) {
            switch (pick(0, 4)) {
                case 0:   // a row of spikes
                    for (int i = pick(1, 3); i > 0; --i) place(room, lk::LEVEL_SPIKE, at + block_side * i, ground);
                    break;
                case 1:   // a step with a spike behind it
                    block_row(room, at, at + block_side * pick(2, 4), ground);
                    place(room, lk::LEVEL_SPIKE, at + block_side * 4, ground);
                    break;
                case 2:   // a pillar of two
                    place(room, lk::LEVEL_BLOCK, at, ground);
                    place(room, lk::LEVEL_BLOCK, at, ground - block_side);
                    break;
                case 3:   // a platform overhead with a saw on it
                    block_row(room, at, at + block_side * pick(3, 5), ground - 4 * block_side);
                    place(room, lk::LEVEL_SAW, at + 2 * block_side, ground - 5 * block_side);
                    break;
                default:   // a saw high over the floor and a spike under it
                    place(room, lk::LEVEL_SAW, at + block_side, ground - 3 * block_side);
                    place(room, lk::LEVEL_SPIKE, at + block_side, ground);
                    break;
            }
        }
        // Out of the body's reach.
        if (pick(0, 1) == 0) block_row(room, x0, x0 + stretch, 0);
    }
    place(room, lk::LEVEL_BODY, body_start_x, body_start_y);
    return room;
}

int steps_per_lap(int fps) {
    const double speed = at_rate_fps(fps, 10, 20);
    return static_cast<int>((long_level_width - lap_end_margin - body_start_x) / speed) + 1;
}

RoomDesc busy_screen() {
    RoomDesc room = level_room("BUSY_SCREEN", 889, 60);
    room.background.picture_name = "S_BACKGROUND";
    std::minstd_rand rng(5);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    const double ground = floor_top - block_side;
    // A deep ground and a ceiling band, both across the view.
    for (int row = 0; row < 2; ++row) block_row(room, 0, 900, floor_top + row * block_side);
    for (int row = 0; row < 4; ++row) block_row(room, 0, 900, ground - row * block_side);
    for (int row = 0; row < 3; ++row) block_row(room, 0, 900, row * block_side);
    // Stairs, platforms and pillars in between.
    for (double x = 60; x < 860; x += 150) {
        const int high = pick(2, 4);
        for (int i = 0; i < high; ++i) block_row(room, x, x + 60, ground - (4 + i) * block_side);
        block_row(room, x + 60, x + 150, 150 + pick(0, 2) * block_side);
        place(room, lk::LEVEL_SAW, x + 105, 120);
    }
    for (double x = 0; x < 880; x += 60) place(room, lk::LEVEL_SPIKE, x + 30, 3 * block_side);
    // Spikes on the ground between the pillars.
    for (double x = 0; x < 889; x += block_side) {
        const bool pillar = x >= 60 && x < 860 && std::fmod(x - 60, 150) < 60;
        if (!pillar) place(room, lk::LEVEL_SPIKE, x, ground - 4 * block_side);
    }
    for (int i = 0; i < 120; ++i) {
        const double x = pick(0, 888);   // one statement each: the order of the picks is fixed
        place(room, lk::LEVEL_GLOW, x, pick(100, 380));
    }
    place(room, lk::LEVEL_BODY, body_start_x, ground - 4 * block_side);
    return room;
}

BodyCounts body_counts(const World& world) {
    const auto* body = static_cast<const LEVEL_BODY*>(world.first(lk::LEVEL_BODY));
    return body ? body->counts : BodyCounts{};
}

}  // namespace ritmo::bench
