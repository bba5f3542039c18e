// game/beatgame/controls.h
// The beat controls: the joystick (mobile only), which engages one of eight sector
// objects, each steering the player while engaged, and the action button, which dashes
// in free mode and jumps in cube mode. They stand before the player in the room's order,
// so what they set acts in the same step.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/instance.h"

namespace ritmo {

// The on-screen joystick: frame 0 idle, 1 steering; on desktop it removes itself.
class j : public Kind<j, Instance> {
public:
    double dis = 0;   // distance to the pointer, px

    void fields(FieldVisitor& v) { v.field("dis", dis); }
    void on_create() override;
    void on_begin_step() override;   // a release ends the steering
    void on_step() override;
};

// One sector of the joystick: while `ok` it moves the player its way.
class BeatSector : public Instance {
public:
    double ok = 0;

    void fields(FieldVisitor& v) { v.field("ok", ok); }
    void on_step() override;
};

class O_DERECHA : public Kind<O_DERECHA, BeatSector> {};
class O_ARRIDER : public Kind<O_ARRIDER, BeatSector> {};
class O_ARRIBA : public Kind<O_ARRIBA, BeatSector> {};
class O_ARRIZQ : public Kind<O_ARRIZQ, BeatSector> {};
class O_IZQUIERDA : public Kind<O_IZQUIERDA, BeatSector> {};
class O_ABAIZQ : public Kind<O_ABAIZQ, BeatSector> {};
class O_ABAJO : public Kind<O_ABAJO, BeatSector> {};
class O_ABADER : public Kind<O_ABADER, BeatSector> {};

// The eight sector kinds in the joystick's order.
extern const int beat_sector_kinds[8];
// The sector kind whose bounds (exclusive) hold the angle, or -1 for none (a bound).
int beat_sector_of(double angle);

// The action button: 55 x 40 times its picture, to the right of the field's centre.
class O_CENTRO : public Kind<O_CENTRO, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace ritmo
