#include "game/visuals/vehicle_icons.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"

namespace ritmo {

namespace {

// The ball, robot and spider icons start at the normal size, whatever the vehicle's.
constexpr double normal_size = 0.5;

bool playing(const Globals& g) { return real_eq(g.pause, 0); }

}  // namespace

std::optional<double> ball_roll(double velocidad, double rate) {
    struct Row {
        double factor, at_60, at_30;
    };
    static constexpr Row rows[] = {{0, 0, 0},   {0.25, 8, 16}, {0.5, 9, 18}, {1, 10, 20},
                                   {2, 11, 22}, {3, 12, 24},   {4, 13, 26},  {5, 14, 28}};
    for (const Row& r : rows)
        if (real_eq(velocidad, r.factor)) return at_rate_fps(rate, r.at_60, r.at_30);
    return std::nullopt;
}

int roll_sense(double dimension, double gravedad) {
    const bool right = real_eq(dimension, 0), left = real_eq(dimension, 1);
    const bool normal = real_eq(gravedad, 1), reversed = real_eq(gravedad, -1);
    if ((right && normal) || (left && reversed)) return -1;
    if ((right && reversed) || (left && normal)) return 1;
    return 0;
}

// ---- ship ----

void O_NAVE_PRIMARIO::on_create() {
    sprite_index = spr::S_PLAYER_02;
    take_angle();
    take_size();
    follow(k::O_PLAYER_02);
    transform(IconMirror::both);
    take_picture(2, globals_of(*this).navesnew[0]);
}

void O_NAVE_PRIMARIO::on_begin_step() {
    take_angle();
    take_size();
    follow(k::O_PLAYER_02);
}

void O_NAVE_PRIMARIO::on_step() {
    take_picture(2, globals_of(*this).navesnew[0]);
    take_angle();
    take_size();
    if (follow_or_remove(k::O_PLAYER_02)) return;
    transform(IconMirror::both);
}

void O_NAVE_PRIMARIO::on_end_step() {
    take_angle();
    take_size();
    follow(k::O_PLAYER_02);
}

// ---- UFO ----

void O_UFO_PRIMARIO::on_create() {
    sprite_index = spr::S_PLAYER_03;
    take_size();
    follow(k::O_PLAYER_03);
    transform(IconMirror::both);
    take_picture(3, globals_of(*this).ufosnew[0]);
}

void O_UFO_PRIMARIO::on_step() {
    take_picture(3, globals_of(*this).ufosnew[0]);
    take_size();
    follow(k::O_PLAYER_03);
    transform(IconMirror::both);
}

// ---- ball ----

void O_GRAVITY_PRIMARIO::on_create() {
    sprite_index = spr::S_PLAYER_04;
    image_angle = 0;
    tamano = normal_size;
    transform(IconMirror::none);
    take_picture(4, globals_of(*this).ballsnew[0]);
}

// The roll turns whether or not a ball body exists; only the pause holds it.
void O_GRAVITY_PRIMARIO::on_begin_step() {
    const Globals& g = globals_of(*this);
    take_size();
    if (!playing(g)) return;
    follow(k::O_PLAYER_04);
    if (const auto turn = ball_roll(g.velocidad[0], play_rate_setting(g)))
        image_angle += roll_sense(g.dimension[0], g.gravedad[0]) * *turn;
}

void O_GRAVITY_PRIMARIO::on_step() {
    take_picture(4, globals_of(*this).ballsnew[0]);
    take_size();
    follow(k::O_PLAYER_04);
    transform(IconMirror::none);
}

void O_GRAVITY_PRIMARIO::on_end_step() {
    take_size();
    follow(k::O_PLAYER_04);
}

// ---- swing ----

void O_SWING_PRIMARIO::frame_pair() { take_picture(6, globals_of(*this).swingnew[0]); }

void O_SWING_PRIMARIO::on_create() {
    sprite_index = spr::S_PLAYER_06;
    take_angle();
    take_size();
    follow(k::O_PLAYER_06);
    transform(IconMirror::horizontal);
    frame_pair();
}

void O_SWING_PRIMARIO::on_begin_step() {
    take_angle();
    take_size();
    follow(k::O_PLAYER_06);
}

void O_SWING_PRIMARIO::on_step() {
    take_angle();
    take_size();
    if (follow_or_remove(k::O_PLAYER_06)) return;
    transform(IconMirror::horizontal);
}

// A gravity turn shows here, as the swap to the pair's other frame; the icon itself is
// never flipped.
void O_SWING_PRIMARIO::on_end_step() {
    take_angle();
    take_size();
    follow(k::O_PLAYER_06);
    frame_pair();
}

// ---- robot ----

void O_ROBOT_PRIMARIO::on_create() {
    sprite_index = spr::S_ROBOT_01;
    image_speed = 0;
    image_angle = 0;
    tamano = normal_size;
    transform(IconMirror::both);
}

void O_ROBOT_PRIMARIO::on_begin_step() {
    World& w = world();
    const Globals& g = globals_of(w);
    take_size();
    if (!playing(g) || !w.first_including_inactive(k::O_PLAYER_07)) return;
    if (real_gt(g.velocidad[0], 0)) {
        // 30 frames a second at both rates.
        image_speed = at_rate(g, 0.5, 1);
    } else {
        image_index = 0;
        image_speed = 0;
    }
    follow(k::O_PLAYER_07);
}

// The frame runs on across the change of picture.
void O_ROBOT_PRIMARIO::on_step() {
    take_size();
    sprite_index = real_eq(globals_of(*this).vuela[0], 0) ? spr::S_ROBOT_01 : spr::S_ROBOT_01_VUELA;
    follow(k::O_PLAYER_07);
    transform(IconMirror::both);
}

void O_ROBOT_PRIMARIO::on_end_step() {
    take_size();
    follow(k::O_PLAYER_07);
}

// ---- spider ----

void O_ARANA_PRIMARIO::on_create() {
    sprite_index = spr::S_ARANA_01;
    image_speed = 0;
    image_angle = 0;
    tamano = normal_size;
    transform(IconMirror::none);
}

void O_ARANA_PRIMARIO::on_begin_step() {
    const Globals& g = globals_of(*this);
    take_size();
    if (!playing(g)) return;
    follow(k::O_PLAYER_04);
    image_angle += roll_sense(g.dimension[0], g.gravedad[0]) * at_rate(g, 8, 16);
}

void O_ARANA_PRIMARIO::on_step() {
    take_size();
    follow(k::O_PLAYER_04);
    transform(IconMirror::none);
}

void O_ARANA_PRIMARIO::on_end_step() {
    take_size();
    follow(k::O_PLAYER_04);
}

}  // namespace ritmo
