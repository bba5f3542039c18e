// game/beatgame/hazards.h
// What the beat player dodges, and the small things that go with them. The growing circle
// O_ENE_01 heads the hazards: every other hazard counts as it, so the player's hit rule,
// the stage's Clear and its Tint reach them all, and each follows the head's rules
// (counter, leaving the room, tint timer 1, arming timer 0) unless it has its own.
// A value a hazard takes at its creation from the speed class keeps that class; a rate
// applied every step follows the class of that step.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/instance.h"

namespace ritmo {

class O_ENE_01 : public Kind<O_ENE_01, Instance> {
public:
    double activo = 0;     // 1 while a touch costs the player a life
    double contador = 0;   // outside counter: past 60 the hazard goes
    double alv = 0;        // beams and pulse: 0 warning, 1 harmful, 2 fading
    double opaco = 0;      // the circle: 1 once it is full size and fading

    void fields(FieldVisitor& v) {
        v.field("activo", activo);
        v.field("contador", contador);
        v.field("alv", alv);
        v.field("opaco", opaco);
    }

    void on_create() override;       // the circle
    void on_begin_step() override;   // the counter rule, then the circle's flash
    void on_step() override;         // the circle
    void on_timer(int n) override;   // 1 tint, 0 arming
    void on_outside_room() override; // the leave rule

protected:
    // activo 1 above 0.35 of opacity, 0 below it; at exactly 0.35 it stays.
    void activo_by_opacity();
    // The three phases of the beams, the marker and the pulse on a value (an opacity, a
    // scale): warning while it rises by `in` below `top`, harmful while it falls by `harm`
    // above 0.5, fading while it falls by `out` above 0, then gone (false). A beam flashes
    // white at full opacity as its harmful phase begins.
    struct Phases {
        double in, top, harm, out;
        bool flash;
    };
    bool phases(double& value, const Phases& p);
    // The beams' and the marker's phases at the rates of the class now.
    void beam_phases();
    // Their arming timer disarms instead; their tint timer is the head's.
    void beam_timer(int n);
};

// The vertical shot (528): falls from the top edge or rises from the bottom one, leaving
// a spray of particles.
class O_ENE_03 : public Kind<O_ENE_03, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    static void add_collisions(CollisionTable& t);   // the spray of the particles it touches

private:
    void spray_all();
    std::uint64_t sprayed_in_step_ = UINT64_MAX;   // the step whose contacts are done
};

// The edge runner: along y 110 or 980 from one side to the other, leaving trail squares.
class O_ENE_02 : public Kind<O_ENE_02, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_outside_room() override;   // counts instead of leaving
};

class O_ENE_CUADRO : public Kind<O_ENE_CUADRO, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
};

// The saw: crosses two thirds of the room, shrinks through its mirror image and fades.
class O_ENE_04 : public Kind<O_ENE_04, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// Falling debris, ever faster.
class O_ENE_05 : public Kind<O_ENE_05, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
};

// The riser: up from the bottom edge, then sideways.
class O_ENE_06 : public Kind<O_ENE_06, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// A column block: a column grows down from above the room one block at a time, and each
// block shrinks away.
class O_ENE_07 : public Kind<O_ENE_07, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_outside_room() override {}   // it starts outside and stays till it shrinks
};

// The bullets: from a corner along the diagonal, or from a side along a row. Each leaves
// a white ring wherever it goes.
class O_BALA_01 : public Kind<O_BALA_01, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
};

class O_BALA_02 : public Kind<O_BALA_02, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
};

// The pulse at the left or right edge.
class O_BEAT_01 : public Kind<O_BEAT_01, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
};

// The beams along a row from the left edge and down a column from the top edge.
class O_BEAT_02 : public Kind<O_BEAT_02, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

class O_BEAT_03 : public Kind<O_BEAT_03, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// The spinning marker: a beam's phases at a random point; it releases a circle.
class O_BEAT_04 : public Kind<O_BEAT_04, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// The sliding block on the floor or ceiling line, harmful from the start.
class O_BLOCK_02 : public Kind<O_BLOCK_02, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
    void on_outside_room() override {}   // made outside the room; the block timer removes it
};

// A particle of a shot's spray: never harmful. A shot it touches sends it off (the shot's
// contact rule).
class O_PARTICULA_CIRCULO : public Kind<O_PARTICULA_CIRCULO, O_ENE_01> {
public:
    void on_create() override;
    void on_step() override;
};

// The burst ring a bullet leaves; the cyan one that nothing makes, with its sound.
class O_ONDA__E : public Kind<O_ONDA__E, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

class O_ONDA_new : public Kind<O_ONDA_new, O_ONDA__E> {
public:
    void on_create() override;
};

// The movement puff: blue in free mode, yellow in cube mode.
class O_PARTICULA : public Kind<O_PARTICULA, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace ritmo
