/*
 * Gives elements their sprite and runs the latch that limits how often a contact rule acts. A rule
 * asks element_armed first and calls spend_latch once it has acted; that starts alarm 0, whose
 * firing clears act again.
 */
#include "game/contacts/o_act.h"

#include "engine/base/real.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/kind_classes.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// Elements animate at this many frames a step from their creation, at both rates.
constexpr double element_frame_speed = 0.7;

}  // namespace

int element_sprite(int kind) {
    const Element* e = element_row(kind);
    return e ? e->sprite : spr::S_ELEMENTO;
}

// The search starts at the parent, so a row of the kind's own is passed over.
int sprite_of_element_above(int kind) {
    const Element* e = element_row_of(kind_classes::parent_of(kind));
    return e ? e->sprite : spr::S_ELEMENTO;
}

void O_ACT::on_create() {
    act = 0;
    image_speed = element_frame_speed;
    sprite_index = element_sprite(kind());
}

void O_ACT::on_timer(int n) {
    if (n == 0) act = 0;
}

bool element_armed(const Instance& element) {
    const auto* e = dynamic_cast<const O_ACT*>(&element);
    return !e || real_eq(e->act, 0);
}

// A spent latch is left alone, so repeated contact cannot prolong the wait: with 30 steps set, a
// call 10 steps later still leaves 20.
void spend_latch(Instance& element, int rearm_steps) {
    auto* e = dynamic_cast<O_ACT*>(&element);
    if (!e || !real_eq(e->act, 0)) return;
    e->act = 1;
    e->alarm[0] = rearm_steps;
}

}  // namespace ritmo
