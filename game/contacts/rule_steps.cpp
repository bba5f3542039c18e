// The steps every contact rule is built from.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/startup/pointer.h"
#include "game/state/globals.h"
#include "game/state/kinds.h"
#include "game/visuals/effects.h"

namespace ritmo {

int rule_rate(const Globals& g) {
    const double rate = play_rate_setting(g);
    if (real_eq(rate, 60)) return 60;
    if (real_eq(rate, 30)) return 30;
    return 0;
}

int gravity_sign(const Globals& g) {
    if (real_eq(g.gravedad[0], 1)) return 1;
    if (real_eq(g.gravedad[0], -1)) return -1;
    return 0;
}

bool jump_pressed(const World& w) { return Touch_AnyPressed(w, 2) || Touch_AnyPressed(w, 1); }

void burst_at(World& w, const Instance& element) {
    if (real_eq(globals_of(w).particulitas[0], 1)) w.create_instance(k::O_DECO_ORBE_AMARILLA, element.x, element.y);
}

void ray_at(World& w, const Instance& element) { w.create_instance(k::O_RAYITO_XD, element.x, element.y); }

void ring_at(World& w, const Instance& element) { w.create_instance(k::O_ONDA, element.x, element.y); }

void glow_replay(World& w) { replay_glow(w); }

void kill_body(Instance& body) {
    // The body's fields stay readable after its destruction, until this rule returns.
    body.destroy();
    body.world().create_instance(k::O_MUERTE_01, body.x, body.y);
}

void settle_on_floor(Instance& body, double down, double along) {
    World& w = body.world();
    if (body.vspeed > 0) w.move_contact_solid(body, 270, down);
    w.move_contact_solid(body, body.direction, along);
    body.vspeed = 0;
}

bool blocked_ahead(const Instance& body, double ahead, int kind) {
    const double d = globals_of(body).dimension[0];
    double side = 0;
    if (real_eq(d, 0)) side = 1;
    else if (real_eq(d, 1)) side = -1;
    else return false;
    return body.world().place_meeting(body, body.x + side * ahead, body.y, kind);
}

int body_of_vehicle(double vehicle) {
    static constexpr int bodies[] = {k::O_PLAYER_01, k::O_PLAYER_02, k::O_PLAYER_03, k::O_PLAYER_04,
                                     k::O_PLAYER_05, k::O_PLAYER_06, k::O_PLAYER_07};
    for (int n = 1; n <= 7; ++n)
        if (real_eq(vehicle, n)) return bodies[n - 1];
    return -1;
}

const Instance* runner_of(const World& w) { return w.first(k::object294); }

}  // namespace ritmo
