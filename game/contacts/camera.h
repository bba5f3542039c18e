// game/contacts/camera.h
// The camera pair between the runner and the view: the target O_VIEW_1 leads the
// runner by a look-ahead and takes the ground vehicle's height; the camera O_CAMERA_NEW,
// which the view follows, copies the target's x (in auto-run) and closes the vertical
// gap by a share of it each step.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;

// The target's lead on the runner and its change per step; the same 10 px at 30 steps
// per second, so a turn takes twice as long in time there.
inline constexpr double camera_look_ahead = 150;
inline constexpr double camera_look_ahead_step = 10;

// Camera target: made by the runner, 150 px ahead of it.
class O_VIEW_1 : public Kind<O_VIEW_1, Instance> {
public:
    double dimesiones = camera_look_ahead;   // look-ahead added to the runner's x, px

    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) { v.field("dimesiones", dimesiones); }
};

// Camera: made by the target at its own position; the view follows it.
class O_CAMERA_NEW : public Kind<O_CAMERA_NEW, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// A vehicle body's own request that the view follow it: heard only while no camera
// exists, since the camera's look-ahead and eased height are the point of play's view.
void ask_view_to_follow(World& w, int kind);

}  // namespace ritmo
