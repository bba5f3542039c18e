// game/visuals/vehicle_icons.h
// The icons of the ship, UFO, ball, swing, robot, spider and voider. Each takes its x
// from the runner and its y from its body, its size and angle from the shared state,
// and shows the player's choice for its vehicle (the robot, the spider and the voider
// have pictures of their own).
#pragma once

#include <optional>

#include "game/visuals/icon_frame.h"

namespace ritmo {

// Ship: tilts with the ship's angle, mirrored by direction and gravity; gone once the
// ship is.
class O_NAVE_PRIMARIO : public Kind<O_NAVE_PRIMARIO, VehicleIcon> {
public:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
};

// UFO: never turned; it places itself only before the step's motion, so it is drawn one
// step of motion behind its body.
class O_UFO_PRIMARIO : public Kind<O_UFO_PRIMARIO, VehicleIcon> {
public:
    void on_create() override;
    void on_step() override;
};

// Ball: rolls by itself at the speed factor's pace, never mirrored.
class O_GRAVITY_PRIMARIO : public Kind<O_GRAVITY_PRIMARIO, VehicleIcon> {
public:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
};

// Swing: tilts with the swing's angle, mirrored by direction only; its picture is the
// choice's frame for the present gravity. Gone once the swing is.
class O_SWING_PRIMARIO : public Kind<O_SWING_PRIMARIO, VehicleIcon> {
public:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;

private:
    void frame_pair();
};

// Robot: walks while the level moves, and shows its flight picture while it boosts.
class O_ROBOT_PRIMARIO : public Kind<O_ROBOT_PRIMARIO, VehicleIcon> {
public:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
};

// Spider: follows the spider body, or the ball's while no spider exists, and rolls at
// every speed.
class O_ARANA_PRIMARIO : public Kind<O_ARANA_PRIMARIO, VehicleIcon> {
public:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;

private:
    void follow_spider();
};

// Voider: never turned; flipped under reversed gravity, so that it stands on the
// underside of a floor it has passed through.
class O_VOIDER_PRIMARIO : public Kind<O_VOIDER_PRIMARIO, VehicleIcon> {
public:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
};

// The ball's roll for a speed factor, degrees a step at rate 60 or 30, before its sense;
// nothing for a factor off the table.
std::optional<double> ball_roll(double velocidad, double rate);
// The roll's sense: -1 clockwise (right under normal gravity, left under reversed), 1
// counterclockwise (right under reversed, left under normal), 0 for anything else.
int roll_sense(double dimension, double gravedad);

}  // namespace ritmo
