// game/contacts/o_act.h
// The element base: every level element without behaviour of its own is an O_ACT. It
// holds the latch that the contact rules spend and its timer 0 re-arms, and it gives the
// element the look of its own kind.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class O_ACT : public Kind<O_ACT, Instance> {
public:
    double act = 0;   // 0 armed, 1 spent until timer 0 fires

    void on_create() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) { v.field("act", act); }
};

// The element's latch as the rules see it: armed when its act is 0. An element kind
// with no latch of its own (nothing derives it from O_ACT) counts as armed.
bool element_armed(const Instance& element);
// Spends the latch of an armed element: act 1, and timer 0 at the rule's re-arm time.
void spend_latch(Instance& element, int rearm_steps);

// The sprite an element kind shows: its row's in the element table; a kind without a row
// shows the plain marker of an element.
int element_sprite(int kind);
// The sprite of the element a kind is made under, its nearest ancestor with a row: an
// element object that meets the body as a jump orb shows as one.
int sprite_of_element_above(int kind);

}  // namespace ritmo
