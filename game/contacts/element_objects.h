// game/contacts/element_objects.h
// The level element objects with behaviour of their own: they turn, swing or pulse (in
// the picture only: their shapes stay upright and at their placed scale), emit particles,
// keep their own latch, put a turning decoration under themselves, walk, fall, or tidy
// themselves off the editor's palette strip. What each does to a body is the rule of its
// parent kind's number.
#pragma once

#include "engine/core/instance.h"
#include "game/contacts/o_act.h"
#include "game/contacts/solids.h"

namespace ritmo {

// What the objects that turn or pulse share: the turn and the scale they are drawn with,
// beside the shape the contacts see.
struct DrawnPose {
    double turn = 0;    // degrees added to the drawn angle
    double pulse = 1;   // factor on the drawn scales

    void draw(const Instance& self) const;
};

// A turning element or piece of scenery: its turn grows by `turn_step` degrees a step,
// in the beginning of the step or in the step, by kind.
template <class Base>
class Turning : public Base {
public:
    DrawnPose pose;

    void on_draw() override { pose.draw(*this); }
    void fields(FieldVisitor& v) {
        v.field("turn", pose.turn);
        v.field("pulse", pose.pulse);
    }
};

// ---- scenery ----
class O_07 : public Kind<O_07, Turning<Instance>> {
public:
    void on_create() override;
    void on_begin_step() override;
};
class object548 : public Kind<object548, Turning<Instance>> {
public:
    void on_create() override;
    void on_begin_step() override;
};
// Swings up from lying flat to upright over its first 45 steps.
class O_BLOQUE_AQUIA : public Kind<O_BLOQUE_AQUIA, Turning<Instance>> {
public:
    void on_create() override;
    void on_step() override;
};
// White marker: seen only in the editor room; gone in low detail.
class T_BLANCO : public Kind<T_BLANCO, Instance> {
public:
    void on_create() override;
    void on_step() override;
};
// Falls from its creation, for good.
class object395 : public Kind<object395, Instance> {
public:
    void on_create() override;
};
// The turning decoration made under an element at the room's start.
class O_C_QUILLON_09 : public Kind<O_C_QUILLON_09, Turning<Instance>> {
public:
    void on_create() override;
    void on_begin_step() override;
};
// Water drops, at random intervals, up to 100 of them.
class O_GEN_PART : public Kind<O_GEN_PART, Instance> {
public:
    void on_create() override;
    void on_timer(int n) override;
};

// ---- hazards (25) ----
class O_ENE_04_new : public Kind<O_ENE_04_new, Turning<O_ACT>> {
public:
    void on_begin_step() override;
    void on_step() override;   // the editor clean-up
};
class O_ENE_07_new : public Kind<O_ENE_07_new, Turning<O_ACT>> {
public:
    void on_step() override;
};
class O_ENE_16_new : public Kind<O_ENE_16_new, Turning<O_ACT>> {
public:
    void on_begin_step() override;
};
// Turns only while it shows its own picture, and takes the theme colour every step.
class O_ENE_18_new : public Kind<O_ENE_18_new, Turning<O_ACT>> {
public:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
};
class O_ENE_19_new : public Kind<O_ENE_19_new, Turning<O_ACT>> {
public:
    void on_begin_step() override;
};
class O_ENE_20_new : public Kind<O_ENE_20_new, O_ACT> {
public:
    void on_create() override;
    void on_step() override;   // the editor clean-up
};
// Walks at 5 px a step, turning back 10 px at every solid block it meets.
class O_ENE_ESP_01 : public Kind<O_ENE_ESP_01, O_ACT> {
public:
    void on_create() override;
    void on_step() override;
    static void add_collisions(CollisionTable& t);
};

// ---- latched elements with emitters ----
// A ship portal that shows as one: portal particles drawn in from its open side.
class O_PORTAL_NAVE : public Kind<O_PORTAL_NAVE, O_ACT> {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_room_start() override;
};
// A speed changer that plays its animation once while spent and re-arms at its end.
class O_VELOCIDAD_X0 : public Kind<O_VELOCIDAD_X0, O_ACT> {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_animation_end() override;
    void on_room_start() override;
};
// A jump orb that turns, pulses and sheds burst particles.
class O_ORBE_01 : public Kind<O_ORBE_01, Turning<O_ACT>> {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_room_start() override;
};
// A save point that pulses and sheds two burst particles at a time, whatever the settings.
class PC_XD : public Kind<PC_XD, Turning<O_ACT>> {
public:
    void on_create() override;
    void on_timer(int n) override;
};
// Jump pads that shed element particles off their face.
class O_PATH_01 : public Kind<O_PATH_01, O_ACT> {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};
class O_PATH_05_02 : public Kind<O_PATH_05_02, O_ACT> {
public:
    void on_create() override;
    void on_timer(int n) override;
};

// ---- the rest ----
// Free-flight trigger gone on touching a kind numbered 184, which no kind carries yet.
class O_FLYNG_ON : public Kind<O_FLYNG_ON, O_ACT> {
public:
    void on_step() override;
};
// A block that tidies itself off the editor's palette strip.
class O_BLOQUES_001 : public Kind<O_BLOQUES_001, OBJ_0_SOLID> {
public:
    void on_step() override;
};
// A falling platform: 30 steps after a body first touches it, it falls for good.
class object393 : public Kind<object393, OBJ_0_SOLID> {
public:
    double laquesea = 0;   // 1 once a body has touched it
    double queseyo = 0;    // steps since then

    void on_step() override;
    void fields(FieldVisitor& v) {
        v.field("laquesea", laquesea);
        v.field("queseyo", queseyo);
    }
    static void add_collisions(CollisionTable& t);
};
// The bridge the spawn trigger 557 lays: seven blocks long, at one place of the room.
class object471 : public Kind<object471, OBJ_0_SOLID> {
public:
    void on_create() override;
};

// The editor clean-up: in the editor room an object below y 800, where the palette
// strip's cells stand, destroys itself. True when it went.
bool tidy_in_editor(Instance& self);

// Where the spawn trigger's bridge lies.
inline constexpr double bridge_x = 5400, bridge_y = 800;

}  // namespace ritmo
