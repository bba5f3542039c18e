// game/contacts/collision_parent.h
// The collision parent of the seven vehicle bodies: it holds the contact rule of every
// level element, which each body inherits unless it has its own for that element, and
// four other events of the body: leaving the room (the level is complete), leaving the
// view (an editor test ends), the Z key (a practice checkpoint) and the screen mirror
// applied as each frame is drawn. It is never placed or created itself.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class O_CONTROL_PLAYERS_ALV_XD : public Kind<O_CONTROL_PLAYERS_ALV_XD, Instance> {
public:
    // The body's size: 0.25, 0.5, 0.75 or 1; it scales the body's shape and is published
    // as g.teni[0]. Kept here, where the size portals' rules set it.
    double tamano = 0.5;

    void fields(FieldVisitor& v) { v.field("tamano", tamano); }
    void on_outside_room() override;
    void on_outside_view() override;
    void on_key_released(Key key) override;
    void on_draw_begin() override;

    static void add_collisions(CollisionTable& t);
};

// The mirror's scale moves this much a drawn frame toward -1 while g.flip is 1, toward
// 1 otherwise; at 30 steps per second a turn takes twice as long.
inline constexpr double mirror_step = 0.06;

}  // namespace ritmo
