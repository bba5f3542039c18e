// The runner's horizontal speed: the one place it is set (timer 11), the walk of free
// movement, the push-back from floor pieces and the contact with solid blocks.
#include <array>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/runner/object294.h"
#include "game/startup/save_file.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

struct SpeedRow {
    double factor, at_60, at_30;
};
// Not doubled by rule: each rate has its own column.
constexpr std::array<SpeedRow, 8> speed_table = {{
    {0, 0, 0},
    {0.25, 5, 10},
    {0.5, 7.5, 15},
    {1, 10, 20},
    {2, 12.5, 25},
    {3, 15, 30},
    {4, 17.5, 35},
    {5, 20, 40},
}};

constexpr std::array<double, 7> walking_table = {0.25, 0.5, 1, 2, 3, 4, 5};   // tiers 1 to 7

// While fewer than this many of each exist, a speed recompute at 30 steps per second
// adds one more ambient particle of that kind.
constexpr int view_particles_at_30 = 2;

void top_up_view_particles(World& w) {
    const View& v = w.room().view;
    for (int kind : {k::particula_view_xdd, k::particula_view_xdd2}) {
        if (w.count(kind) >= view_particles_at_30) continue;
        const double px = w.rng().real(v.x, v.x + v.width), py = w.rng().real(v.y, v.y + v.height);
        w.create_instance(kind, px, py);
    }
}

}  // namespace

std::optional<double> runner_speed(double factor, double direction, double rate) {
    const bool right = real_eq(direction, 0), left = real_eq(direction, 1);
    const bool at_60 = real_eq(rate, 60), at_30 = real_eq(rate, 30);
    if (!(right || left) || !(at_60 || at_30)) return std::nullopt;
    for (const SpeedRow& row : speed_table) {
        if (!real_eq(factor, row.factor)) continue;
        const double v = at_60 ? row.at_60 : row.at_30;
        return left ? -v : v;
    }
    return std::nullopt;
}

std::optional<double> walking_factor(double tier) {
    for (std::size_t i = 0; i < walking_table.size(); ++i)
        if (real_eq(tier, static_cast<double>(i + 1))) return walking_table[i];
    return std::nullopt;
}

void object294::recompute_speed() {
    World& w = world();
    Globals& g = globals_of(w);
    if (editing(g)) {
        hspeed = 0;
        return;
    }
    if (!test_running(g)) return;
    force_low_detail_theme(w);
    const double rate = play_steps_per_second(g);
    if (real_eq(rate, 30) && !real_eq(g.pobre[0], 1)) top_up_view_particles(w);
    if (const auto v = runner_speed(g.velocidad[0], g.dimension[0], rate)) hspeed = *v;
}

// The collision shape follows the body: the body's size in auto-run, the vehicle's own
// proportions in free movement.
void object294::set_scale_from_body() {
    World& w = world();
    const Globals& g = globals_of(w);
    if (real_eq(g.mododejuego, 1)) {
        image_xscale = image_yscale = g.teni[0];
    } else if (real_eq(g.mododejuego, 2)) {
        // The first body of the rows that exists, of those with a scale of their own.
        for (const VehicleRow& v : vehicles()) {
            if (v.free_yscale == 0 || !w.exists(v.body)) continue;
            image_xscale = 1;
            image_yscale = v.free_yscale;
            break;
        }
    }
}

void object294::walk() {
    World& w = world();
    Globals& g = globals_of(w);
    const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
    if (!body || !real_eq(g.ya[0], 1) || w.exists(k::O_MUERTE_01) || !real_eq(g.mododejuego, 2)) return;
    // A held A wins over D.
    const Input& in = w.input();
    double side = 0;
    if (in.key_held(Key::a)) side = -1;
    else if (in.key_held(Key::d)) side = 1;
    if (side == 0) {
        g.velocidad[0] = 0;
    } else if (!w.place_meeting(*this, body->x + side * runner_probe_ahead, body->y, k::O_PISO_01)) {
        g.dimension[0] = side < 0 ? 1 : 0;
        if (const auto f = walking_factor(g.valocidad[1])) g.velocidad[0] = *f;
    } else {
        g.velocidad[0] = 0;
    }
    alarm[11] = 1;
}

void object294::on_begin_step() {
    Globals& g = globals_of(*this);
    // Counters past the top are cut before anything of this step reads them.
    if (g.monedasdo > 50) g.monedasdo = 50;
    if (g.monedasxd > 50) g.monedasxd = 50;
    set_scale_from_body();
    walk();
}

// A falling cube meets a floor piece just ahead: the runner steps back from it.
void object294::push_back() {
    World& w = world();
    const Globals& g = globals_of(w);
    const Instance* cube = w.first(k::O_PLAYER_01);
    if (!cube || !(cube->vspeed > 0.5) || !real_eq(g.modo[0], 0)) return;
    if (real_eq(g.dimension[0], 0)) {
        if (w.place_meeting(*this, x + runner_probe_ahead, y, k::O_PISO_01)) x -= runner_push_back;
    } else if (real_eq(g.dimension[0], 1)) {
        if (w.place_meeting(*this, x - runner_probe_ahead, y, k::O_PISO_01)) x += runner_push_back;
    }
}

// Each held input pushes on its own, so one step can move the runner back more than once.
void object294::on_key_held(Key key) {
    if (key == Key::a || key == Key::d) push_back();
}

void object294::on_global_pointer_held(int button) {
    if (button == 1) push_back();
}

void object294::add_collisions(CollisionTable& t) {
    // The engine has put the runner back where it stood before its motion.
    t.on(k::OBJ_0_SOLID, [](Instance& self, Instance&) {
        Globals& g = globals_of(self);
        if (real_eq(g.mododejuego, 2)) g.velocidad[0] = 0;
        else if (real_eq(g.mododejuego, 1)) self.alarm[11] = 1;
    });
}

}  // namespace ritmo
