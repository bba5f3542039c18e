// game/beatgame/player.h
// The beat player: five lives, a hit flash and safe time, and two ways to move: free
// eight-way movement at 10 px a step, or a gravity cube that runs, spins and jumps. On
// desktop it reads W, A, S and D itself; on mobile only the controls steer it.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/instance.h"

namespace ritmo {

// The safe steps after a hit, and after a dash.
inline constexpr int beat_hit_safe_steps = 45;
inline constexpr int beat_dash_safe_steps = 5;

class O_PLAYER_01_new : public Kind<O_PLAYER_01_new, Instance> {
public:
    double vida = 5;     // lives, 0 to 5
    double activo = 1;   // 1 armed, 0 in safe time
    double efecto = 0;   // wobble phase: 0 none, then 4, 3, 2, 1

    void fields(FieldVisitor& v) {
        v.field("vida", vida);
        v.field("activo", activo);
        v.field("efecto", efecto);
    }

    void on_create() override;
    void on_begin_step() override;   // the frame, and death below one life
    void on_timer(int n) override;   // 0 the speed, 1 the end of safe time
    void on_step() override;
    void on_end_step() override;     // the cube's run on desktop
    void on_outside_room() override;
    static void add_collisions(CollisionTable& t);

    // A control's move in free mode: the puff, the direction and stretch along it, and the
    // speed of 10 from the next step.
    void steer(double angle);
    // The wobble, started by a release.
    void wobble(double angle);

private:
    void free_keys();
    void cube_step();
    void wobble_step();
    void hit(Instance& hazard);
    void land(Instance& piece);
};

// The spin angle snapped to a quarter turn while the cube stands (all bounds exclusive).
double beat_step_ladder(double angle);
// The landing's snap, by gravity (1 or -1).
double beat_landing_ladder(double angle, double gravity);

}  // namespace ritmo
