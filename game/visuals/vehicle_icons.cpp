/*
 * Drives the vehicle icons through a few shared moves (size, angle, place, mirror, picture), and
 * the classes differ in which moves they make and when. Creation sets the first picture, the begin
 * and end steps mostly size and place the icon, and the step also mirrors it. Rolling and walking
 * advance in the begin step alone, so they move once a step and can be held by the pause. The ship
 * and swing can also remove themselves, in their step.
 */
#include "game/visuals/vehicle_icons.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/run_state.h"
#include "game/state/sprites/bodies.h"
#include "game/state/sprites/play.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

// The ball, robot and spider icons start at the normal size, whatever the vehicle's.
constexpr double normal_size = 0.5;

}  // namespace

// The turn at rate 30 is twice that at 60, which keeps the degrees per second equal: factor 1
// gives 60 times 10 or 30 times 20, both 600. Factor 0 is on the table and returns 0, not nothing.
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

// Changing either the direction or the gravity reverses the sense, and changing both restores it.
// A 0 holds the icon's angle, since callers multiply their turn by this.
int roll_sense(double dimension, double gravedad) {
    const bool right = real_eq(dimension, 0), left = real_eq(dimension, 1);
    const bool normal = real_eq(gravedad, 1), reversed = real_eq(gravedad, -1);
    if ((right && normal) || (left && reversed)) return -1;
    if ((right && reversed) || (left && normal)) return 1;
    return 0;
}

// ---- ship ----

void O_NAVE_PRIMARIO::on_create() {
    sprite_index = vehicle_row(Vehicle::ship).sheet;
    take_angle();
    take_size();
    follow(Vehicle::ship);
    transform(IconMirror::both);
    take_picture(Vehicle::ship);
}

void O_NAVE_PRIMARIO::on_begin_step() {
    take_angle();
    take_size();
    follow(Vehicle::ship);
}

void O_NAVE_PRIMARIO::on_step() {
    take_picture(Vehicle::ship);
    take_angle();
    take_size();
    // Once the icon is removed there is nothing left to mirror, so the step ends here.
    if (follow_or_remove(Vehicle::ship)) return;
    transform(IconMirror::both);
}

// Places the icon again after the step's motion, so that it is drawn where its body now is; the
// UFO has no such handler and trails.
void O_NAVE_PRIMARIO::on_end_step() {
    take_angle();
    take_size();
    follow(Vehicle::ship);
}

// ---- UFO ----

void O_UFO_PRIMARIO::on_create() {
    sprite_index = vehicle_row(Vehicle::ufo).sheet;
    take_size();
    follow(Vehicle::ufo);
    transform(IconMirror::both);
    take_picture(Vehicle::ufo);
}

void O_UFO_PRIMARIO::on_step() {
    take_picture(Vehicle::ufo);
    take_size();
    follow(Vehicle::ufo);
    transform(IconMirror::both);
}

// ---- ball ----

void O_GRAVITY_PRIMARIO::on_create() {
    sprite_index = vehicle_row(Vehicle::ball).sheet;
    image_angle = 0;
    // No body is followed at creation; the later handlers place the icon.
    tamano = normal_size;
    transform(IconMirror::none);
    take_picture(Vehicle::ball);
}

// The roll turns whether or not a ball body exists; only the pause holds it.
void O_GRAVITY_PRIMARIO::on_begin_step() {
    const Globals& g = globals_of(*this);
    take_size();
    // The size is taken before this test, so it keeps up during a pause while the roll stands
    // still.
    if (!not_paused(g)) return;
    follow(Vehicle::ball);
    // Moving right under normal gravity at factor 1 and rate 60 adds -1 times 10, a full turn in
    // 36 steps. A factor off the table leaves the angle as it is.
    if (const auto turn = ball_roll(g.velocidad[0], play_rate_setting(g)))
        image_angle += roll_sense(g.dimension[0], g.gravedad[0]) * *turn;
}

void O_GRAVITY_PRIMARIO::on_step() {
    take_picture(Vehicle::ball);
    take_size();
    follow(Vehicle::ball);
    transform(IconMirror::none);
}

void O_GRAVITY_PRIMARIO::on_end_step() {
    take_size();
    follow(Vehicle::ball);
}

// ---- swing ----

void O_SWING_PRIMARIO::frame_pair() { take_picture(Vehicle::swing); }

void O_SWING_PRIMARIO::on_create() {
    sprite_index = vehicle_row(Vehicle::swing).sheet;
    take_angle();
    take_size();
    follow(Vehicle::swing);
    transform(IconMirror::horizontal);
    frame_pair();
}

void O_SWING_PRIMARIO::on_begin_step() {
    take_angle();
    take_size();
    follow(Vehicle::swing);
}

// The picture is left to the end step, so a gravity change made during this step can still show in
// it.
void O_SWING_PRIMARIO::on_step() {
    take_angle();
    take_size();
    if (follow_or_remove(Vehicle::swing)) return;
    transform(IconMirror::horizontal);
}

// A gravity turn shows here, as the swap to the pair's other frame; the icon itself is
// never flipped.
void O_SWING_PRIMARIO::on_end_step() {
    take_angle();
    take_size();
    follow(Vehicle::swing);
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
    // During a pause, or with no robot body, the frame and its speed stay as they were. A
    // suspended body still counts as present.
    if (!not_paused(g) || !w.first_including_inactive(vehicle_row(Vehicle::robot).body)) return;
    if (real_gt(g.velocidad[0], 0)) {
        // 30 frames a second at both rates.
        image_speed = at_rate(g, 0.5, 1);
    } else {
        // Stopping the speed alone would leave the robot in mid-stride, so the frame goes back to
        // the first as well.
        image_index = 0;
        image_speed = 0;
    }
    follow(Vehicle::robot);
}

// The frame runs on across the change of picture.
void O_ROBOT_PRIMARIO::on_step() {
    take_size();
    sprite_index = real_eq(globals_of(*this).vuela[0], 0) ? spr::S_ROBOT_01 : spr::S_ROBOT_01_VUELA;
    follow(Vehicle::robot);
    transform(IconMirror::both);
}

void O_ROBOT_PRIMARIO::on_end_step() {
    take_size();
    follow(Vehicle::robot);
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
    if (!not_paused(g)) return;
    follow_spider();
    // A fixed 480 degrees a second at both rates, 60 times 8 or 30 times 16. Unlike the ball, it
    // goes on turning at speed factor 0.
    image_angle += roll_sense(g.dimension[0], g.gravedad[0]) * at_rate(g, 8, 16);
}

void O_ARANA_PRIMARIO::on_step() {
    take_size();
    follow_spider();
    transform(IconMirror::none);
}

void O_ARANA_PRIMARIO::on_end_step() {
    take_size();
    follow_spider();
}

// A suspended spider counts, as every followed body does during a pause.
void O_ARANA_PRIMARIO::follow_spider() {
    // Looked up on every call, so the icon changes over to the spider as soon as one exists.
    const int spider = vehicle_row(Vehicle::spider).body;
    follow(world().first_including_inactive(spider) ? Vehicle::spider : Vehicle::ball);
}

// ---- voider ----

void O_VOIDER_PRIMARIO::on_create() {
    sprite_index = spr::S_VOIDER_01;
    image_speed = 0;
    image_angle = 0;
    // Unlike the robot and spider, the voider takes its size and place at creation, before its
    // first step.
    take_size();
    follow(Vehicle::voider);
    transform(IconMirror::vertical);
}

void O_VOIDER_PRIMARIO::on_begin_step() {
    take_size();
    follow(Vehicle::voider);
}

void O_VOIDER_PRIMARIO::on_step() {
    take_size();
    follow(Vehicle::voider);
    transform(IconMirror::vertical);
}

void O_VOIDER_PRIMARIO::on_end_step() {
    take_size();
    follow(Vehicle::voider);
}

}  // namespace ritmo
