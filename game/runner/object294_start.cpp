// The runner's level start: the fresh entry with its warm-up, the playing entry and the
// room start.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/camera.h"
#include "game/runner/object294.h"
#include "game/startup/particle_set.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/runner.h"
#include "game/state/sprites/play.h"
#include "game/visuals/effects.h"
#include "game/visuals/theme_colours.h"
#include "game/visuals/theme_objects.h"
#include "game/visuals/tiles.h"

namespace ritmo {

void force_low_detail_theme(World& w) {
    Globals& g = globals_of(w);
    if (!real_eq(g.pobre[0], 1)) return;
    g.color[0] = low_detail_theme;
    tint_themed_tiles(w, *theme_colour(low_detail_theme));
}

void object294::on_create() {
    visible = false;
    sprite_index = spr::S_object294;
    build_shared_particles(world());
    const Globals& g = globals_of(*this);
    if (real_eq(g.ya[0], 0)) fresh_entry();
    else if (real_eq(g.ya[0], 1)) playing_entry();
}

void object294::fresh_entry() {
    World& w = world();
    show_background_image(w, 3);
    w.audio().stop_all();
    alarm[0] = runner_warm_up_steps;
    w.destroy_all(k::O_MUSICA_DARKNESS);
}

void object294::playing_entry() {
    World& w = world();
    Globals& g = globals_of(w);
    show_background_image(w, static_cast<int>(w.rng().integer(0, 2)));
    alarm[11] = 2;
    alarm[2] = 2;
    g.flip = 0;
    g.xxx = 1;
    zoom_factor = w.room().name == "R_EDITOR" ? 1.6 : 1;
    g.zoomalv = 1;
    g.angle = 0;
    g.rotacion[0] = 0;
    w.room().view.angle = 0;
    force_low_detail_theme(w);
    w.create_instance(k::O_PLAYER_01, x, y);
    w.create_instance(k::O_BARRA_UNI, x, y);
    if (real_eq(g.mododejuego, 1)) image_xscale = image_yscale = 1;
    create_camera_target();
    w.create_instance(k::O_MUSICA_DARKNESS, x, y);
}

// Everything made here leaves with the restart; what outlasts it is the globals and
// whatever the creations themselves did (the level music's first start among them).
void object294::end_warm_up() {
    World& w = world();
    Globals& g = globals_of(w);
    g.ya[0] = 1;
    force_low_detail_theme(w);
    g.flip = 0;
    g.xxx = 1;
    zoom_factor = 1;
    g.angle = 0;
    g.rotacion[0] = 0;
    w.room().view.angle = 0;
    w.create_instance(k::O_PLAYER_01, x, y);
    w.create_instance(k::O_BARRA_UNI, x, y);
    w.create_instance(k::O_MUSICA_DARKNESS, x, y);
    if (real_eq(g.mododejuego, 1)) image_xscale = image_yscale = 1;
    create_camera_target();
    alarm[2] = 2;
    alarm[11] = 2;
    w.restart_room();
}

// Where the target's look-ahead starts: ahead of the runner in the running direction.
// With no direction, no target.
void object294::create_camera_target() {
    const double d = globals_of(*this).dimension[0];
    if (real_eq(d, 0)) world().create_instance(k::O_VIEW_1, x + camera_look_ahead, y);
    else if (real_eq(d, 1)) world().create_instance(k::O_VIEW_1, x - camera_look_ahead, y);
}

void object294::on_room_start() {
    world().create_instance(k::O_ONDA, x, y);
    world().create_instance(k::O_DECO_ORBE_AMARILLA, x, y);
    replay_glow(world());
}

void object294::on_timer(int n) {
    if (n == 0) end_warm_up();
    else if (n == 2) turn_view();
    else if (n == 11) recompute_speed();
}


}  // namespace ritmo
