// The steps every contact rule is built from.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/startup/pointer.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"
#include "game/state/vehicles.h"
#include "game/visuals/effects.h"

namespace ritmo {

namespace {

// The cube choice whose icon holds a pose while the cube rises or dashes.
constexpr double posing_cube = 4000;

}  // namespace

// The setting is compared with a tolerance but returned as an exact integer, so rules can test the
// result with plain ==.
int rule_rate(const Globals& g) {
    const double rate = play_rate_setting(g);
    if (real_eq(rate, 60)) return 60;
    if (real_eq(rate, 30)) return 30;
    return 0;
}

bool jump_pressed(const World& w) { return press_test(w) != 0; }

// Button 2 is asked first, so pressing both in one step answers 1. Orb 103 depends on the
// difference: turning reversed gravity back, it sets the angle to 0 for 1 and to 180 for 2.
int press_test(const World& w) {
    if (Touch_AnyPressed(w, 2)) return 1;
    if (Touch_AnyPressed(w, 1)) return 2;
    return 0;
}

// Only the element's position is read, which lets the save point call this after destroying its
// element.
void burst_at(World& w, const Instance& element) {
    if (real_eq(globals_of(w).particulitas[0], 1)) w.create_instance(k::O_DECO_ORBE_AMARILLA, element.x, element.y);
}

void ray_at(World& w, const Instance& element) { w.create_instance(k::O_RAYITO_XD, element.x, element.y); }

void ring_at(World& w, const Instance& element) { w.create_instance(k::O_ONDA, element.x, element.y); }

void glow_replay(World& w) { replay_glow(w); }

void glow_replay_at(World& w, double frame_speed) {
    // This restarts glows that already exist and creates none.
    w.with(k::O_RESPLANDOR_XD, [&](Instance& glow) {
        glow.sprite_index = spr::S_RESPLANDOR;
        glow.image_index = 0;
        glow.image_speed = frame_speed;
    });
}

// The alarm defers the work, so a rule may call this before it writes the new direction, as
// take_orb does.
void runner_takes_speed(World& w) {
    if (Instance* runner = w.first(k::object294)) runner->alarm[11] = 1;
}

void pose_cube_icon(World& w) {
    if (!real_eq(globals_of(w).cubosnew[0], posing_cube)) return;
    w.with(k::O_CUBE_PRIMARIO, [&](Instance& icon) {
        static constexpr double poses[] = {8, 45, 11, 113};
        icon.sprite_index = spr::S_CUBO_ESPECIAL_04;
        // The draw is made inside the loop, so two icons can end up with different frames.
        icon.image_index = poses[w.rng().integer(0, 3)];
        icon.image_speed = 0;
    });
}

// The rise pad calls this at every step of contact; without the check each step would add another
// flame.
void light_flame(World& w, const Instance& body) {
    if (!w.exists(k::O_FLAMITA_XD)) w.create_instance(k::O_FLAMITA_XD, body.x, body.y);
}

void kill_body(Instance& body) {
    // The body's fields stay readable after its destruction, until this rule returns.
    body.destroy();
    body.world().create_instance(k::O_MUERTE_01, body.x, body.y);
}

void settle_on_floor(Instance& body, double down, double along) {
    World& w = body.world();
    // Positive vspeed is downward and 270 points straight down. A body moving up, as under
    // reversed gravity, skips this move and reaches its surface through the next one.
    if (body.vspeed > 0) w.move_contact_solid(body, 270, down);
    w.move_contact_solid(body, body.direction, along);
    // Cleared last, because the falling test and the direction of motion above both depend on the
    // speed.
    body.vspeed = 0;
}

bool blocked_ahead(const Instance& body, double ahead, int kind) {
    const double d = globals_of(body).dimension[0];
    double side = 0;
    if (real_eq(d, 0)) side = 1;
    else if (real_eq(d, 1)) side = -1;
    else return false;
    // With x at 100 and ahead at 10, the probe stands at 110 running right and at 90 running left.
    return body.world().place_meeting(body, body.x + side * ahead, body.y, kind);
}

int body_of_vehicle(double vehicle) {
    // The numbers past the rows' are the ball's: 9 is what a voider hands over.
    if (real_eq(vehicle, 9) || real_eq(vehicle, 10)) return vehicle_row(Vehicle::ball).body;
    const VehicleRow* row = vehicle_of_number(vehicle);
    return row ? row->body : -1;
}

// The result can be null and has to be tested, as the landing rules do before they copy its x.
const Instance* runner_of(const World& w) { return w.first(k::object294); }

}  // namespace ritmo
