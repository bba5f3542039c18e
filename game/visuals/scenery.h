// game/visuals/scenery.h
// The scenery a level layout places behind its course, which nothing reads or touches:
// the decorations that turn, pulse or stand still (gone while g.quillon[0] is 1), the
// background lasers in the theme colour and the effect pictures (gone while g.rtx[0] is
// 1), and the laser trigger, a marker that sends the rising laser off to the left. A
// setting is looked at only as an instance is made, so a change shows from the next room
// start. No amount here has a pair for 30 steps per second: at 30 the scenery turns and
// pulses half as fast.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class Rng;

// Scenery is drawn behind every element and body.
inline constexpr double scenery_depth = 10;

// A random heading for a decoration: a whole factor 2 to 9 times one of 10, 20 .. 360
// degrees (20 to 3240), the factor drawn first.
double decoration_angle(Rng& rng);

// The laser's frame and opacity for theme index `index`: hidden for none, white and grey,
// frame index - 3 for red (3) to violet blue (12); any other index changes nothing.
void apply_theme_frame(Instance& laser, double index);

// One step of a pulse on the size s, with its phase (0 shrinking, 1 growing): the turn
// at the lower bound comes within the step that reaches it, and at the upper bound the
// size rests a step before it shrinks.
void pulse_step(double& s, double& entra, double lower, double upper, double step);

// A layout's marker, not drawn in play; only O_LASERS_ENSIMA meets it.
class OBJ_244_LASER_TRIGGER : public Kind<OBJ_244_LASER_TRIGGER, Instance> {
public:
    void on_create() override;
};

// ---- decorations ----
// Turns 1.5 degrees at the start of every step.
class O_DECO_001 : public Kind<O_DECO_001, Instance> {
public:
    void on_create() override;
    void on_begin_step() override;
};
// A still ornament.
class O_08 : public Kind<O_08, Instance> {
public:
    void on_create() override;
};
// What the two pulsing decorations share: the pulse's phase, which the state lists.
class Pulsing : public Instance {
public:
    double entra = 0;   // pulse phase: 0 shrinking, 1 growing

    void fields(FieldVisitor& v) { v.field("entra", entra); }
};
// A light pulsing on both scales between 0.17 and 0.25, 0.006 a step.
class O_C_QUILLON_04 : public Kind<O_C_QUILLON_04, Pulsing> {
public:
    void on_create() override;
    void on_step() override;
};
// A spark pulsing in size between 0.7 and 1, 0.07 a step, mirrored across if placed so.
class O_C_QUILLON_08 : public Kind<O_C_QUILLON_08, Pulsing> {
public:
    void on_create() override;
    void on_step() override;
};

// ---- lasers ----
// A still laser at a random heading, in the theme colour.
class O_LASERS_XD : public Kind<O_LASERS_XD, Instance> {
public:
    void on_create() override;
    void on_step() override;
};
// A laser turning 1 degree a step; once it meets the laser trigger it flies off left.
class O_LASERS_ENSIMA : public Kind<O_LASERS_ENSIMA, Instance> {
public:
    void on_create() override;
    void on_step() override;
    static void add_collisions(CollisionTable& t);
};
// A laser turning 1 degree a step.
class O_LASERS_RODANDO__V : public Kind<O_LASERS_RODANDO__V, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// ---- effect pictures ----
// Turns 1.6 degrees at the start of every step from a random heading.
class O_RTX_01 : public Kind<O_RTX_01, Instance> {
public:
    void on_create() override;
    void on_begin_step() override;
};
// Turns 1.6 degrees at the start of every step from the layout's angle.
class O_RTX_02 : public Kind<O_RTX_02, Instance> {
public:
    void on_create() override;
    void on_begin_step() override;
};
// Stands still at the layout's angle.
class O_RTX_03 : public Kind<O_RTX_03, Instance> {
public:
    void on_create() override;
};

}  // namespace ritmo
