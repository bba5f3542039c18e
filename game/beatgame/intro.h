// game/beatgame/intro.h
// The intro of the entry room: its controller starts the menu music and places three
// shapes and the start prompt; the outer shapes pop in and spin, fly apart at step 135 and
// meet again at step 168 in two white bursts, where the emblem appears and arms the prompt.
// The emblem and the floating decorations stay on in the menus.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/instance.h"

namespace ritmo {

// Steps counted from the entry room's first step.
inline constexpr int intro_move_step = 135;
inline constexpr int intro_pop_steps = 10;
inline constexpr double intro_centre_x = 960;

class O_DECO_MENU_08 : public Kind<O_DECO_MENU_08, Instance> {
public:
    void on_create() override;
};

// The first shape (left); the parent of the middle and the third, which take its creation,
// its two timers and its burst, and step in their own way.
class O_INTRO_01 : public Kind<O_INTRO_01, Instance> {
public:
    double mueve = 0;    // 0 spinning in, 1 moving out, 2 moving back
    double vibrar = 0;   // 0 popping in, 1 jittering

    void fields(FieldVisitor& v) {
        v.field("mueve", mueve);
        v.field("vibrar", vibrar);
    }
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_destroy() override;   // the burst

protected:
    void pop_in_and_spin();
};

// The middle shape: still, at full size, fading from step 135.
class O_INTRO_02 : public Kind<O_INTRO_02, O_INTRO_01> {
public:
    void on_step() override;
};

// The third shape (right): the first shape's mirror about x 960.
class O_INTRO_03 : public Kind<O_INTRO_03, O_INTRO_01> {
public:
    void on_step() override;
};

// The emblem: pops in and jitters, a little smaller in the two menus that hold it.
class O_INTRO : public Kind<O_INTRO, Instance> {
public:
    double vibrar = 0;   // 0 popping in, 1 jittering

    void fields(FieldVisitor& v) { v.field("vibrar", vibrar); }
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// The start prompt: once armed it fades in, and a tap, Space or Enter goes to the main menu.
class O_DECO_MENU_07 : public Kind<O_DECO_MENU_07, Instance> {
public:
    double ya = 0;   // 1 once the emblem has armed it

    void fields(FieldVisitor& v) { v.field("ya", ya); }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// A floating decoration: drifts at speed 1 on a compass direction, turning slowly, and
// goes back the way it came from the room's edge.
class O_DECO_MENU_01 : public Kind<O_DECO_MENU_01, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_intersect_boundary() override;
};

}  // namespace ritmo
