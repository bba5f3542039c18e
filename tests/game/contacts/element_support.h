// tests/game/contacts/element_support.h
// What the tests of the speed changers, orbs and pads share: an element put on a body,
// a press of either button, and the bodies as rows of a table. A body is one row: how to
// put it in the air, what its own step does with the speed, gravity and angle that an
// element leaves, and whether it shows the cube's icon.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "tests/game/play_room.h"

namespace ritmo::testing {

// An element of `kind` whose shape is centred on the point (x, y).
Instance& place_centred(World& w, int kind, double x, double y);
// The same on the body, where this step's motion will carry it, so that they overlap in
// this step's collisions.
Instance& place_on_body(World& w, int kind, const Instance& body);
// An element already made, moved onto the body in the same way.
void move_onto_body(World& w, Instance& e, const Instance& body);

// A press of pointer 0 over the jump zone in the next step: button 1 (left, or a touch)
// or 2 (right). It holds until released.
void press_next_step(PlayRoom& p, int button = 1);

// The six decorative particle kinds a speed changer clears.
extern const int decorative_particles[6];

// A body's state as its own next step sees it.
struct BodyState {
    int rate;        // 60 or 30
    int sign;        // the gravity in force, 1 or -1
    double modo;     // g.modo[0]
    double vspeed;   // before the step
    bool held;       // the jump zone held through the step
};

struct BodyRow {
    const char* name;
    int kind;
    // Puts the body in the air, well clear of the floor and of the room's top, with the
    // runner stopped under it and g.gravedad[0] (already set) in force for at least a step.
    void (*make)(PlayRoom& p);
    // The body of the room, whatever it is.
    Instance* (*find)(PlayRoom& p);
    // Its own turn of gravity on a press, before the contacts of that step: the gravity
    // the elements then see.
    int (*gravity_at_contact)(int sign, bool pressed);
    // What its own step does to g.xang[0] in a step in the air in normal motion, before
    // that step's contacts, from the state given.
    double (*turn)(const Globals& g, int rate);
    // Its vertical speed after one whole step of its own from the state given, with no
    // element touched.
    double (*next_vspeed)(const BodyState& b);
    // It shows the cube's icon, which the rise and the dash pose.
    bool cube_icon;
};

// Every body that exists, one row each.
const std::vector<BodyRow>& body_rows();

}  // namespace ritmo::testing
