#include "game/beatgame/intro.h"

#include "engine/base/real.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/draw/effects.h"
#include "game/beatgame/menus.h"
#include "game/menus/labels.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/sounds.h"
#include "game/state/sprites/beatgame.h"

namespace ritmo {

namespace {

constexpr double first_shape_x = 800, third_shape_x = 1120, shapes_y = 540;
constexpr double prompt_x = 960, prompt_y = 928;
constexpr double emblem_x = 960, emblem_y = 540;
constexpr double spin_end = 360;
// The first shape turns back below x 400 and bursts past x 960, each read at the start
// of its step (where the last motion left it).
constexpr double turn_back_x = 400;
constexpr int burst_size = 2;   // large
constexpr double shape_depth = -10, prompt_depth = -20;

// True on the step a pop-in reaches full size: ten sums of 0.1 land a hair off 1.
bool pop_in(Instance& i, double& vibrar) {
    i.image_yscale = i.image_xscale;
    if (!real_eq(vibrar, 0)) return false;
    i.image_xscale = i.image_xscale + 0.1;
    if (!real_eq(i.image_xscale, 1)) return false;
    vibrar = 1;
    i.alarm[0] = 3;
    return true;
}

}  // namespace

// ---- the intro's controller ----

void O_DECO_MENU_08::on_create() {
    World& w = world();
    // The mini game's music plays whatever the main game's sound setting says.
    w.audio().stop_all();
    w.audio().play(snd::M_A_MENU, 0, true);
    w.create_instance(k::O_INTRO_01, first_shape_x, shapes_y);
    w.create_instance(k::O_INTRO_02, intro_centre_x, shapes_y);
    w.create_instance(k::O_INTRO_03, third_shape_x, shapes_y);
    // After the shapes, so its step reads the inputs after theirs: the emblem made by the
    // first shape's step 168 has armed it by then.
    w.create_instance(k::O_DECO_MENU_07, prompt_x, prompt_y);
}

// ---- the shapes ----

void O_INTRO_01::on_create() {
    sprite_index = spr::S_INTRO_SHAPE;
    image_speed = 0;
    image_xscale = 0;
    image_yscale = 0;
    image_angle = 90;
    depth = shape_depth;
    mueve = 0;
    vibrar = 0;
    alarm[1] = intro_move_step;
}

void O_INTRO_01::pop_in_and_spin() {
    pop_in(*this, vibrar);
    if (real_eq(mueve, 0)) {
        if (real_lt(image_angle, spin_end)) image_angle = image_angle + 10;
    } else {
        image_angle = image_angle - 10;
    }
}

void O_INTRO_01::on_step() {
    pop_in_and_spin();
    if (real_eq(mueve, 1) && x < turn_back_x) mueve = 2;
    if (real_eq(mueve, 2) && x > intro_centre_x) {
        world().create_instance(k::O_INTRO, emblem_x, emblem_y);
        destroy();
        return;
    }
    if (real_eq(mueve, 1)) hspeed = -x / 20;
    else if (real_eq(mueve, 2)) hspeed = x / 20;
}

void O_INTRO_01::on_timer(int n) {
    if (n == 0) {
        const double s = world().rng().pick({1.0, 1.1, 1.0, 0.9});
        image_xscale = s;
        alarm[0] = static_cast<int>(world().rng().integer(1, 3));
    } else if (n == 1) {
        mueve = 1;
    }
}

void O_INTRO_01::on_destroy() {
    world().effects().create(DrawEffect::firework, x, y, burst_size, make_colour_rgb(255, 255, 255), /*above=*/true);
}

void O_INTRO_02::on_step() {
    image_xscale = image_yscale = 1;
    image_angle = 0;
    if (!real_eq(mueve, 0) && real_gt(image_alpha, 0)) image_alpha = image_alpha - 0.1;
}

void O_INTRO_03::on_step() {
    pop_in_and_spin();
    if (!real_eq(mueve, 0) && x < intro_centre_x) {
        destroy();
        return;
    }
    // The first shape has set its speed in this step already: it was made first.
    const Instance* first = world().first(k::O_INTRO_01);
    hspeed = first && first->kind() == k::O_INTRO_01 ? -first->hspeed : 0;
}

// ---- the emblem ----

void O_INTRO::on_create() {
    World& w = world();
    sprite_index = spr::S_INTRO;
    image_speed = 0;
    image_xscale = 0;
    image_yscale = 0;
    vibrar = 0;
    w.with(k::O_DECO_MENU_07, [](Instance& p) { static_cast<O_DECO_MENU_07&>(p).ya = 1; });
    w.room().colour = make_colour_rgb(10, 18, 18);
    // The column each decoration may take besides the seven shared ones.
    constexpr double first_columns[15] = {100, 200, 0, 100, 200, 100, 0, 200, 100, 200, 100, 0, 200, 100, 200};
    for (double a : first_columns) {
        const double dy = static_cast<double>(w.rng().integer(1, 10)) * 100;
        const double dx = w.rng().pick({a, 400.0, 600.0, 800.0, 1000.0, 1200.0, 1400.0, 1600.0, 1800.0});
        w.create_instance(k::O_DECO_MENU_01, dx, dy);
    }
}

void O_INTRO::on_step() { pop_in(*this, vibrar); }

void O_INTRO::on_timer(int n) {
    if (n != 0) return;
    Rng& rng = world().rng();
    if (beat_emblem_small_here(world())) {
        image_xscale = rng.pick({0.9, 0.87, 0.83, 0.85});
        alarm[0] = static_cast<int>(rng.integer(1, 2));
    } else {
        image_xscale = rng.pick({1.0, 1.1, 1.0, 0.9});
        alarm[0] = static_cast<int>(rng.integer(1, 3));
    }
}

// ---- the start prompt ----

void O_DECO_MENU_07::on_create() {
    sprite_index = spr::S_DECO_MENU_07;
    image_speed = 0;
    image_alpha = 0;
    depth = prompt_depth;
    ya = 0;
}

void O_DECO_MENU_07::on_step() {
    if (!real_eq(ya, 1)) return;
    if (real_lt(image_alpha, 1)) image_alpha = image_alpha + 0.01;
    World& w = world();
    const Input& in = w.input();
    bool tap = false;
    for (int d = 0; d < pointer_devices; ++d) tap = tap || in.pointer(d).released[0];
    // No cover and no test of the lock: the intro is over the moment the player asks.
    if (tap || in.key_pressed(Key::space) || in.key_pressed(Key::enter)) w.goto_room(beat_main_menu_room);
}

void O_DECO_MENU_07::on_draw() {
    draw_self();
    const double a = real_lt(image_alpha, 1) ? image_alpha : 1;
    draw_label(world(), Label::beat_start, x, y, 1, 0xFFFFFF, a, true, label_room(*this));
}

// ---- the floating decoration ----

void O_DECO_MENU_01::on_create() {
    Rng& rng = world().rng();
    sprite_index = spr::S_DECO_MENU_01;
    image_speed = 0;
    depth = 10;
    speed = 1;
    direction = static_cast<double>(rng.integer(0, 7)) * 45;
    image_angle = rng.pick({20.0, 30.0, 50.0, 60.0, 70.0, 80.0, 10.0, 3.0, 50.0, 60.0, 40.0, 34.0});
}

void O_DECO_MENU_01::on_step() { image_angle = image_angle + 0.1; }

void O_DECO_MENU_01::on_intersect_boundary() {
    hspeed = -hspeed;
    vspeed = -vspeed;
}

}  // namespace ritmo
