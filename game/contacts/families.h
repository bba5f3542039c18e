// game/contacts/families.h
// What the collision parent's rule families share: the registration function of each
// family (called in a fixed order by collision_parent.cpp) and the steps every rule is
// built from. No family file includes another.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;
struct Globals;

// ---- the families, in the order the parent registers them ----
void register_solids_hazards(CollisionTable& t);
void register_portals(CollisionTable& t);
void register_speed(CollisionTable& t);
void register_orbs(CollisionTable& t);
void register_pads(CollisionTable& t);
void register_rewards(CollisionTable& t);
void register_teleports(CollisionTable& t);
void register_view_triggers(CollisionTable& t);
void register_colour_triggers(CollisionTable& t);
void register_spawn(CollisionTable& t);

// The collision parent's free-view-off rule (58): the camera target holds its x from now
// on, and the trigger is gone. The ship, UFO, ball and wave carry the same as their own.
void free_view_off(Instance& body, Instance& element);

// ---- shared rule steps ----

// The frame-rate branch: the rate whose constants a rule with a pair takes, 60 or 30;
// 0 when g.sistemafps (or the run's override) is neither, and such a rule then runs no
// branch at all.
int rule_rate(const Globals& g);

// The orbs' press test: a press of button 2 anywhere, or failing that of button 1.
bool jump_pressed(const World& w);
// The same test, telling which of its two questions answered: 1 for button 2, 2 for
// button 1 (either on a touch), 0 for neither.
int press_test(const World& w);

// The effects a rule starts at the element; each decides from the graphics settings
// whether it stays. The burst is made only while particles are on.
void burst_at(World& w, const Instance& element);
void ray_at(World& w, const Instance& element);
void ring_at(World& w, const Instance& element);
// Every full-screen flash plays its picture again from the first frame (glow replay).
void glow_replay(World& w);
// The same at a frame speed of its own, whatever the rate.
void glow_replay_at(World& w, double frame_speed);

// The runner takes up g.velocidad[0] and g.dimension[0] at its next step (its timer 11).
void runner_takes_speed(World& w);

// The pose of the rise and the dash: with the fourth special cube chosen, every cube icon
// holds one of its frames 8, 45, 11 or 113, drawn anew each time; any other choice
// leaves the icon alone.
void pose_cube_icon(World& w);
// The flame of the rise and the dash at the body, unless one burns already.
void light_flame(World& w, const Instance& body);

// The body dies: it is destroyed first, then the death object stands where it was.
void kill_body(Instance& body);

// The contact moves of a landing: while falling, down into contact at most `down` px;
// then along the body's direction of motion at most `along` px; then it stands still.
void settle_on_floor(Instance& body, double down, double along);

// A frontal probe: the body's shape put `ahead` px on in the running direction, at its
// own y, overlaps an instance of `kind` (a direction other than 0 and 1 probes nothing).
bool blocked_ahead(const Instance& body, double ahead, int kind);

// The body a carrier makes for a vehicle number: the first vehicle row with it, and the
// ball for 9 and 10; -1 for any other number.
int body_of_vehicle(double vehicle);

// The runner as a rule reads it; nothing while none exists.
const Instance* runner_of(const World& w);

}  // namespace ritmo
