// The runner's per-step services: the step rate, the pointer, silence, the view's eased
// zoom, the culling around the view, the body's height, the view's turn, the theme
// colour value, the companions a level keeps alive and practice music.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/levelflow/level_music.h"
#include "game/runner/object294.h"
#include "game/startup/save_file.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/touch_zones.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"
#include "game/visuals/theme_colours.h"

namespace ritmo {

namespace {

// The view's size at zoom factor 1, and the factor the editor shows while editing.
constexpr double view_width_at_1 = 889, view_height_at_1 = 500;
constexpr double editing_zoom = 1.6;
// The culling band: instances this close to the view's right edge are put to sleep
// unless the wake rectangle, which reaches this far above the view, covers them.
constexpr double cull_right_margin = 150, wake_above = 300;
// Where the jump zone is made, from the view's left edge.
constexpr double jump_zone_x = 960;
// The view's turn every two steps while a rotation trigger spins it, at both rates.
constexpr double view_turn_step = 0.5;

// One that the cull has put to sleep still counts: in the editor the view jumps back to
// the start after a test's start or a death, and the cull of that step, made at the old
// view, would otherwise add a second one at every start.
void create_if_missing(World& w, int kind, double x, double y) {
    if (!w.exists_including_inactive(kind)) w.create_instance(kind, x, y);
}

}  // namespace

std::optional<double> zoom_target(double zoom) {
    if (real_eq(zoom, 1)) return 1;
    if (real_eq(zoom, 2)) return 1.2;
    if (real_eq(zoom, 3)) return 0.7;
    if (real_eq(zoom, 4)) return 1.6;
    return std::nullopt;
}

void object294::on_step() {
    World& w = world();
    Globals& g = globals_of(w);
    View& v = w.room().view;
    if (editing(g)) {
        zoom_factor = editing_zoom;
        v.width = view_width_at_1 * editing_zoom;
        v.height = view_height_at_1 * editing_zoom;
        g.zoomalv = editing_zoom;
        speed = 0;
        w.cursor_visible = true;
    }
    // The room file's rate comes back at every room start; play's rate is the setting's.
    w.room().speed = play_steps_per_second(g);
    if (!editing(g)) w.cursor_visible = false;
    if (real_eq(g.sonido[0], 1)) w.audio().stop_all();
    if (real_eq(g.ya[0], 0)) {
        // The warm-up stays silent to its end.
        w.audio().stop_all();
        return;
    }
    if (!real_eq(g.ya[0], 1)) return;

    // The size takes the factor before this step's easing: the view follows the factor
    // one step late.
    v.width = view_width_at_1 * zoom_factor;
    v.height = view_height_at_1 * zoom_factor;
    ease_zoom();
    g.zoomalv = zoom_factor;
    if (test_running(g)) cull_around_view();
    if (editing(g)) w.activate_all();
    if (real_eq(g.particulitas[0], 1)) {
        for (int kind : {k::particula_view_xdd, k::particula_view_xdd2}) {
            if (w.exists(kind)) continue;
            const double px = w.rng().real(v.x, v.x + v.width), py = w.rng().real(v.y, v.y + v.height);
            w.create_instance(kind, px, py);
        }
    }
    create_if_missing(w, k::O_PAUSE, x, y);
    take_body_height();
}

// Every move between two targets is a whole number of steps, so the factor lands on it.
void object294::ease_zoom() {
    const auto target = zoom_target(globals_of(*this).zoom[0]);
    if (!target) return;
    if (real_lt(zoom_factor, *target)) zoom_factor += zoom_factor_step;
    else if (real_gt(zoom_factor, *target)) zoom_factor -= zoom_factor_step;
}

// Asleep: what lies right of the view's last 150 px or left of the view. Awake again:
// what the wake rectangle touches (the world does both as one, changing only what ends
// in another state). Its width is the view's right edge, not its width, so
// it reaches as far beyond the view as the view is from the room's left edge.
// The teleport exits never sleep: one that once lay ahead and now lies more than 300 px
// above the view would never wake, and its carrier would wait for ever with no body.
// The pictures that live only to fade or run out (the trail squares, the view particles,
// the body's ghost, the ray) end where they would be put to sleep: out of the wake
// rectangle, which holds the view, they would stand unseen for the rest of the level,
// thousands of them by a long level's end, and no rule counts one that sleeps.
void object294::cull_around_view() {
    World& w = world();
    const Room& room = w.room();
    const View& v = room.view;
    w.cull_regions({Region{v.x + v.width - cull_right_margin, 0, room.width, room.height}, Region{0, 0, v.x, room.height}},
                   Region{v.x, v.y - wake_above, v.x + v.width, v.y + v.height + wake_above}, this,
                   {k::o_cuadrado_blanco_2, k::o_cuadrado_blanco_xddd, k::particula_view_xdd, k::particula_view_xdd2,
                    k::O_ESTELA_XD, k::O_RAYITO_XD},
                   {k::OBJ_47_TELEPORT_A_EXIT, k::OBJ_49_TELEPORT_B_EXIT});
}

// The cube's own height, or while another vehicle plays, its icon's: the first of the
// rows that exists. The voider's is not among them: while it plays the runner keeps
// its height.
void object294::take_body_height() {
    for (const VehicleRow& v : vehicles()) {
        if (v.vehicle == Vehicle::voider) continue;
        const int kind = v.vehicle == Vehicle::cube ? v.body : v.icon;
        if (kind == k::NONE) continue;
        if (const Instance* source = world().first(kind)) {
            y = source->y;
            return;
        }
    }
}

void object294::turn_view() {
    Globals& g = globals_of(*this);
    View& v = world().room().view;
    alarm[2] = 2;
    if (real_eq(g.rotacion[0], 0)) {
        v.angle = g.angle;
    } else if (real_eq(g.rotacion[0], 1)) {
        g.angle += view_turn_step;
        v.angle = g.angle;
    } else if (real_eq(g.rotacion[0], -1)) {
        g.angle -= view_turn_step;
        v.angle = g.angle;
    }
}

void object294::on_end_step() {
    World& w = world();
    Globals& g = globals_of(w);
    // Indices 13 and 14 repeat 9 and 10; nothing sets them.
    std::optional<Colour> theme = theme_colour(g.color[0]);
    if (real_eq(g.color[0], 13)) theme = theme_colour(9);
    else if (real_eq(g.color[0], 14)) theme = theme_colour(10);
    if (theme) g.colorrealxd = *theme;

    keep_companions();
    // A sleeping view target is still the one: a test in the editor whose body has run far
    // past the room's end would otherwise make a target and a camera at every step.
    if (!w.exists_including_inactive(k::O_VIEW_1)) create_camera_target();
    if (real_eq(g.practixd[0], 1) && real_eq(g.sonido[0], 0)) keep_practice_music(w);
}

void object294::keep_companions() {
    World& w = world();
    const Globals& g = globals_of(w);
    if (editing(g)) {
        for (int kind : {k::O_CONTROLANDROID, k::O_CONTROL, k::O_BARRA_UNI, k::O_CREA_PARTICULA, k::O_FONDO_ANI})
            w.destroy_all(kind);
        return;
    }
    if (!test_running(g)) return;
    const double jump_zone_left = w.room().view.x + jump_zone_x;
    if (real_eq(play_steps_per_second(g), 60)) create_if_missing(w, k::O_CONTROL, jump_zone_left, y);
    else create_if_missing(w, k::O_CONTROLANDROID, jump_zone_left, y);
    if (w.services().settings.os == OsKind::mobile) {
        create_if_missing(w, k::O_A, x, y);
        create_if_missing(w, k::O_D, x, y);
    }
    create_if_missing(w, k::O_BARRA_UNI, x, y);
    create_if_missing(w, k::O_CREA_PARTICULA, x, y);
}

}  // namespace ritmo
