// game/beatgame/emitters.h
// The five service objects that turn a stage's cues into hazards, slabs and colours: the
// three hazard emitters of seven slots each, the block timer that lays, turns and removes
// the slab and turns gravity, and the theme timer. None acts by itself: every action is a
// timer that only cues set.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/instance.h"

namespace ritmo {

class World;

// Seven slots, each a timer (1 to 7) and a repeat flag: a slot that fires makes its
// hazards and, with its flag 1, counts again by its period row at the speed class of
// that moment.
class BeatEmitter : public Instance {
public:
    double uno = 1, dos = 1, tres = 1, cuatro = 1, cinco = 1, seis = 1, siete = 1;   // repeat flags of slots 1 to 7

    double& flag(int slot);
    void fields(FieldVisitor& v) {
        v.field("uno", uno);
        v.field("dos", dos);
        v.field("tres", tres);
        v.field("cuatro", cuatro);
        v.field("cinco", cinco);
        v.field("seis", seis);
        v.field("siete", siete);
    }

protected:
    // Makes slot k's hazards; returns its period row (0 A .. 4 E), or -1 for no slot.
    virtual int spawn(int slot) = 0;
    // Fires slot k: its hazards, then its re-arming.
    void fire(int slot);
};

class F_ENE_01 : public Kind<F_ENE_01, BeatEmitter> {
public:
    void on_timer(int n) override;

protected:
    int spawn(int slot) override;
};

class F_ENE_02 : public Kind<F_ENE_02, BeatEmitter> {
public:
    void on_timer(int n) override;

protected:
    int spawn(int slot) override;
};

class F_ENE_03 : public Kind<F_ENE_03, BeatEmitter> {
public:
    void on_timer(int n) override;

protected:
    int spawn(int slot) override;
};

// Timers 1 to 4 lay the floor slab, turn it to the ceiling (gravity up), back to the
// floor (gravity down) and remove the blocks; 5 to 7 are the first emitter's slots.
class F_BLOKS_01 : public Kind<F_BLOKS_01, BeatEmitter> {
public:
    void on_timer(int n) override;

protected:
    int spawn(int slot) override;
};

// Timer k (0 to 10) sets the theme to k.
class F_TEMAS_01 : public Kind<F_TEMAS_01, Instance> {
public:
    void on_timer(int n) override;
};

// The period of a row (0 A .. 4 E) at the speed class now; 0 when the class is not 0 to 4.
int beat_period(World& w, int row);

}  // namespace ritmo
