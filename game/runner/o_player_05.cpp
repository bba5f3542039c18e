// The wave body's frame and motion: creation, the strokes, the trail it starts and the
// probes of auto-run. Its own contact rules are in o_player_05_contacts.cpp.
#include "game/runner/o_player_05.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/startup/pointer.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"

namespace ritmo {

namespace {

constexpr BodyTraits wave_traits{true, true};

// The probes of auto-run: a floor piece this close ahead as the step begins, a block this
// close ahead as it ends.
constexpr double begin_step_probe = 8;
constexpr double end_step_probe = 10;
// The stroke's speed is the runner's for the same factor, so every stroke runs at 45
// degrees; each rate has its own column.
struct StrokeSpeed {
    double factor, at_60, at_30;
};
constexpr StrokeSpeed stroke_speeds[] = {
    {0, 0, 0}, {0.25, 5, 10}, {0.5, 7.5, 15}, {1, 10, 20}, {2, 12.5, 25}, {3, 15, 30}, {4, 17.5, 35}, {5, 20, 40},
};

// The angle points along the stroke and is kept as written: -215 and 215, not 145 and
// -145, are what the icon and the body's shape are turned by.
struct StrokeRow {
    bool climbing;
    int gravity;
    double down;   // the vertical speed's sign: 1 down the screen
    double angle_right, angle_left;
};
constexpr StrokeRow strokes[] = {
    {true, 1, -1, 35, -215},
    {true, -1, 1, -35, 215},
    {false, 1, 1, -35, 215},
    {false, -1, -1, 35, -215},
};

}  // namespace

std::optional<WaveStroke> wave_stroke(bool climbing, double gravedad, double dimension, double factor, int rate) {
    const bool right = real_eq(dimension, 0), left = real_eq(dimension, 1);
    if (!(right || left) || (rate != 60 && rate != 30)) return std::nullopt;
    for (const StrokeRow& row : strokes) {
        if (row.climbing != climbing || !real_eq(gravedad, row.gravity)) continue;
        WaveStroke s{std::nullopt, right ? row.angle_right : row.angle_left};
        for (const StrokeSpeed& speed : stroke_speeds)
            if (real_eq(factor, speed.factor)) s.vspeed = row.down * (rate == 60 ? speed.at_60 : speed.at_30);
        return s;
    }
    return std::nullopt;
}

void O_PLAYER_05::on_create() {
    take_runner_x();
    create_body(wave_traits);
    // The creation ladder has turned the shape to 0; the running size comes on top.
    running_shape();
    // Always the speeds of 60 steps a second: timer 5 puts the rate's own in a step later.
    take_stroke(false, 60);
    alarm[5] = 1;
}

void O_PLAYER_05::on_destroy() {
    destroy_body(k::O_CUBE_PRIMARIO);
    clear_trail();
}

void O_PLAYER_05::on_begin_step() {
    Globals& g = globals_of(*this);
    // A stroke taken during the last step shows on the icon from now on.
    g.xang[0] = image_angle;
    g.teni[0] = tamano;
    // Whatever g.modo[0] holds: the wave has no rise or dash that would spare it.
    probe(begin_step_probe, k::O_PISO_01);
}

void O_PLAYER_05::on_step() {
    World& w = world();
    const Globals& g = globals_of(w);
    if (!w.exists(k::O_WAVE_LINE)) start_segment();
    take_runner_x();
    // The whole cap for each kind, not the tenth the cube and the ship keep to.
    if (real_eq(g.particulitas[0], 1)) trail_squares(g.contapart);
    running_shape();
    const int rate = rule_rate(g);
    if (rate == 0) return;
    if (Touch_AnyHeld(w, 2) || Touch_AnyHeld(w, 1)) {
        take_stroke(true, rate);
        start_segment();
    }
    // Asked after the hold, so that a release by one pointer while another holds leaves
    // the resting stroke, with a segment for each.
    if (Touch_AnyReleased(w, 2) || Touch_AnyReleased(w, 1)) {
        take_stroke(false, rate);
        start_segment();
    }
}

void O_PLAYER_05::on_end_step() { probe(end_step_probe, k::OBJ_0_SOLID); }

void O_PLAYER_05::on_timer(int n) {
    if (n == 5) {
        running_shape();
        take_stroke(false, rule_rate(globals_of(*this)));
    } else if (n == 10) {
        practice_checkpoint();
    }
}

void O_PLAYER_05::take_stroke(bool climbing, int rate) {
    const Globals& g = globals_of(*this);
    const auto s = wave_stroke(climbing, g.gravedad[0], g.dimension[0], g.velocidad[0], rate);
    if (!s) return;
    if (s->vspeed) vspeed = *s->vspeed;
    image_angle = s->angle;
}

void O_PLAYER_05::clear_trail() { world().destroy_all_including_inactive(k::O_WAVE_LINE); }

void O_PLAYER_05::start_segment() { world().create_instance(k::O_WAVE_LINE, x, y); }

}  // namespace ritmo
