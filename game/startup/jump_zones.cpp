#include "game/startup/jump_zones.h"

#include <cstring>

#include "engine/base/real.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "game/startup/pointer.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/visuals/o_cube_primario.h"

namespace ritmo {

namespace {

// How far toward the floor side a body may stand off it and still count as standing:
// the cube has a little room, the ball none.
constexpr double cube_floor_reach = 3;
constexpr double ball_floor_reach = 1;

// Each question is asked of button 2 first and of button 1 only when that fails, so a
// pair acts once a step.
bool held_on(const Instance& zone) { return Touch_HeldOnSelf(zone, 2, 0) || Touch_HeldOnSelf(zone, 1, 0); }
bool pressed_on(const Instance& zone) { return Touch_PressedOnSelf(zone, 2, 0) || Touch_PressedOnSelf(zone, 1, 0); }
bool released_on(const Instance& zone) { return Touch_ReleasedOnSelf(zone, 2, 0) || Touch_ReleasedOnSelf(zone, 1, 0); }

int gravity_sign(const Globals& g) {
    if (real_eq(g.gravedad[0], 1)) return 1;
    if (real_eq(g.gravedad[0], -1)) return -1;
    return 0;
}

// The body stands on the floor side: its shape, moved `reach` px toward it, meets a
// solid (below under normal gravity, above under reversed).
bool on_floor_side(const Instance& body, double reach) {
    const int sign = gravity_sign(globals_of(body));
    if (sign == 0) return false;
    return !body.world().place_free(body, body.x, body.y + sign * reach);
}

bool vehicle_is(const Globals& g, int n) { return real_eq(g.playtes, n); }

// A kind's own field by name (the ball's latch), read through its field list; nothing
// when the kind has no such field.
class FieldFinder : public FieldVisitor {
public:
    explicit FieldFinder(const char* name) : name_(name) {}
    double* found = nullptr;
    void field(const char* name, double& value) override {
        if (!found && std::strcmp(name, name_) == 0) found = &value;
    }
    void field(const char*, int&) override {}
    void field(const char*, bool&) override {}
    void field(const char*, std::string&) override {}

private:
    const char* name_;
};

double* field_of(Instance& inst, const char* name) {
    FieldFinder finder(name);
    inst.visit_fields(finder);
    return finder.found;
}

void make_invisible(Instance& zone) {
    zone.sprite_index = spr::S_ZONA_TACTIL;
    zone.image_alpha = 0;
}

}  // namespace

std::optional<double> platformer_zone_offset(double zoom) {
    if (real_eq(zoom, 0) || real_eq(zoom, 1)) return 250;
    if (real_eq(zoom, 2)) return 300;
    if (real_eq(zoom, 3)) return 175;
    if (real_eq(zoom, 4)) return 400;
    return std::nullopt;
}

void O_CONTROL::on_create() {
    make_invisible(*this);
    place(jump_zone_at_60);
}

void O_CONTROLANDROID::on_create() {
    make_invisible(*this);
    place(jump_zone_at_30);
}

void JumpZone::place(const JumpZoneConstants& c) {
    const Globals& g = globals_of(*this);
    const View& v = world().room().view;
    if (real_eq(g.android, 1)) {
        image_xscale = c.platformer_xscale;
        image_yscale = c.platformer_yscale;
        y = v.y;
        if (const auto offset = platformer_zone_offset(g.zoom[0])) x = v.x + *offset;
        image_alpha = 0;
    }
    // With both layouts set this one holds.
    if (real_eq(g.windows, 1)) {
        image_xscale = classic_zone_xscale;
        image_yscale = classic_zone_yscale;
        x = v.x + classic_zone_offset;
        y = v.y + classic_zone_offset;
        image_alpha = 0;
    }
}

// Placement, then the ship's lift.
void JumpZone::zone_step(const JumpZoneConstants& c) {
    World& w = world();
    const Globals& g = globals_of(w);
    place(c);
    if (!vehicle_is(g, 2)) return;
    const int sign = gravity_sign(g);
    // Both buttons in turn; with both held the same pull is set twice.
    for (int button : {2, 1}) {
        if (!Touch_HeldOnSelf(*this, button, 0)) continue;
        w.with(k::O_PLAYER_02, [&](Instance& ship) {
            if (sign == 0) return;
            ship.gravity = c.ship_lift;
            ship.gravity_direction = sign == 1 ? 90 : 270;
        });
    }
}

void JumpZone::zone_begin_step(const JumpZoneConstants& c) {
    World& w = world();
    Globals& g = globals_of(w);
    const int sign = gravity_sign(g);
    if (vehicle_is(g, 1) && w.exists(k::O_PLAYER_01)) {
        if (released_on(*this)) {
            reset_cube_icon_on_release(w);
            // A rise or a dash that an orb began ends with the touch.
            g.modo[0] = 0;
        }
    } else if (vehicle_is(g, 3) && w.exists(k::O_PLAYER_03)) {
        // In the air as on the floor.
        if (pressed_on(*this) && sign != 0)
            w.with(k::O_PLAYER_03, [&](Instance& ufo) { ufo.vspeed = c.ufo_jump * sign; });
        if (released_on(*this)) g.modo[0] = 0;
    } else if (vehicle_is(g, 4) && w.exists(k::O_PLAYER_04)) {
        // One flip a touch, at the first moment in it that the ball stands on a floor.
        if (held_on(*this)) {
            w.with(k::O_PLAYER_04, [&](Instance& ball) {
                double* salto = field_of(ball, "salto");
                if (!salto || !real_eq(*salto, 0) || sign == 0 || !on_floor_side(ball, ball_floor_reach)) return;
                *salto = 1;
                ball.vspeed = c.ball_flip * sign;
                g.gravedad[0] = -sign;
            });
        }
        if (released_on(*this)) {
            w.with(k::O_PLAYER_04, [](Instance& ball) {
                if (double* salto = field_of(ball, "salto")) *salto = 0;
            });
            g.modo[0] = 0;
        }
    } else if (vehicle_is(g, 6) && w.exists(k::O_PLAYER_06)) {
        // In auto-run the swing flips itself on a press anywhere.
        if (real_eq(g.mododejuego, 2) && pressed_on(*this) && sign != 0) g.gravedad[0] = -sign;
    }
}

// The hold, not the press: a cube that lands while the zone is held jumps again at once.
// The speed takes effect in the next step's motion.
void JumpZone::zone_end_step(const JumpZoneConstants& c) {
    World& w = world();
    const Globals& g = globals_of(w);
    if (!vehicle_is(g, 1) || !held_on(*this)) return;
    const int sign = gravity_sign(g);
    if (sign == 0) return;
    w.with(k::O_PLAYER_01, [&](Instance& cube) {
        if (on_floor_side(cube, cube_floor_reach)) cube.vspeed = c.cube_jump * sign;
    });
}

}  // namespace ritmo
