#include "game/visuals/scenery.h"

#include "engine/base/real.h"
#include "engine/base/rng.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/scenery.h"
#include "game/state/sprites/scenery.h"

namespace ritmo {

namespace {

// The turns and pulses, in degrees and in scale a step.
constexpr double wheel_turn = 1.5;    // O_DECO_001
constexpr double effect_turn = 1.6;   // O_RTX_01, O_RTX_02
constexpr double laser_turn = 1;      // O_LASERS_ENSIMA, O_LASERS_RODANDO__V
constexpr double light_lower = 0.17, light_upper = 0.25, light_step = 0.006;   // O_C_QUILLON_04
constexpr double spark_lower = 0.7, spark_upper = 1, spark_step = 0.07;        // O_C_QUILLON_08
// The rising laser's flight once it meets the trigger, in px a step.
constexpr double laser_flight = -30;

// Each kind of scenery, if its setting keeps it, takes its picture behind the course;
// false when the setting removed it.
bool kept(Instance& self, double removing_setting, int sprite) {
    if (real_eq(removing_setting, 1)) {
        self.destroy();
        return false;
    }
    self.sprite_index = sprite;
    self.depth = scenery_depth;
    return true;
}

bool decoration_kept(Instance& self, int sprite) { return kept(self, globals_of(self).quillon[0], sprite); }
bool effect_kept(Instance& self, int sprite) { return kept(self, globals_of(self).rtx[0], sprite); }

// A laser: the random heading is drawn before the setting is looked at, so the room's
// later draws are the same whether the lasers stay or go. Its frame follows the theme
// alone.
void make_laser(Instance& self, int sprite) {
    self.image_angle = decoration_angle(self.world().rng());
    if (effect_kept(self, sprite)) self.image_speed = 0;
}

}  // namespace

double decoration_angle(Rng& rng) {
    const double factor = static_cast<double>(rng.integer(2, 9));
    const double tens = 10.0 * static_cast<double>(rng.integer(1, 36));
    return factor * tens;
}

void apply_theme_frame(Instance& laser, double index) {
    for (int i = 0; i <= 12; ++i) {
        if (!real_eq(index, i)) continue;
        laser.image_index = i < 3 ? 0 : i - 3;
        laser.image_alpha = i < 3 ? 0 : 1;
        return;
    }
}

void pulse_step(double& s, double& entra, double lower, double upper, double step) {
    if (real_eq(entra, 0) && real_gt(s, lower)) s -= step;
    else entra = 1;
    if (real_eq(entra, 1) && real_lt(s, upper)) s += step;
    else entra = 0;
}

// ---- the laser trigger ----

void OBJ_244_LASER_TRIGGER::on_create() {
    sprite_index = element_row(k::OBJ_244_LASER_TRIGGER)->sprite;
    visible = false;
}

// ---- decorations ----

void O_DECO_001::on_create() { decoration_kept(*this, spr::S_DECO_001); }
void O_DECO_001::on_begin_step() { image_angle += wheel_turn; }

void O_08::on_create() { decoration_kept(*this, spr::S_08); }

void O_C_QUILLON_04::on_create() {
    if (decoration_kept(*this, spr::S_C_QUILLON_04)) entra = 0;
}

void O_C_QUILLON_04::on_step() {
    double s = image_xscale;
    pulse_step(s, entra, light_lower, light_upper, light_step);
    image_xscale = image_yscale = s;
}

void O_C_QUILLON_08::on_create() {
    if (decoration_kept(*this, spr::S_C_QUILLON_08)) entra = 0;
}

// The pulse is on the size: a mirrored spark keeps its sign across and stands upright.
void O_C_QUILLON_08::on_step() {
    if (real_eq(image_xscale, 0)) return;
    const double sign = image_xscale > 0 ? 1 : -1;
    double size = image_xscale * sign;
    pulse_step(size, entra, spark_lower, spark_upper, spark_step);
    image_xscale = size * sign;
    image_yscale = size;
}

// ---- lasers ----

void O_LASERS_XD::on_create() { make_laser(*this, spr::S_LASERS_XD); }
void O_LASERS_XD::on_step() { apply_theme_frame(*this, globals_of(*this).color[0]); }

void O_LASERS_ENSIMA::on_create() { make_laser(*this, spr::S_LASERS_ENSIMA); }

void O_LASERS_ENSIMA::on_step() {
    apply_theme_frame(*this, globals_of(*this).color[0]);
    image_angle += laser_turn;
}

// Its own beam, turned with its angle, is what meets the trigger.
void O_LASERS_ENSIMA::add_collisions(CollisionTable& t) {
    t.on(k::OBJ_244_LASER_TRIGGER, [](Instance& self, Instance&) { self.hspeed = laser_flight; });
}

void O_LASERS_RODANDO__V::on_create() { make_laser(*this, spr::S_LASERS_RODANDO__V); }

void O_LASERS_RODANDO__V::on_step() {
    apply_theme_frame(*this, globals_of(*this).color[0]);
    image_angle += laser_turn;
}

// ---- effect pictures ----

void O_RTX_01::on_create() {
    image_angle = decoration_angle(world().rng());
    effect_kept(*this, spr::S_RTX_01);
}
void O_RTX_01::on_begin_step() { image_angle += effect_turn; }

void O_RTX_02::on_create() { effect_kept(*this, spr::S_RTX_02); }
void O_RTX_02::on_begin_step() { image_angle += effect_turn; }

void O_RTX_03::on_create() { effect_kept(*this, spr::S_RTX_03); }

}  // namespace ritmo
