// game/runner/o_player_05.h
// The wave body: no pull and no speed across of its own. It flies the climbing stroke
// against gravity while any pointer is held and the resting stroke with it otherwise,
// each as fast as the runner, so its path is a zigzag of 45-degree lines, which its trail
// segments draw behind its icon. Gravity, size, direction and cube portals it meets in
// its own way.
#pragma once

#include <optional>

#include "game/runner/body_frame.h"

namespace ritmo {

class O_PLAYER_05 : public Kind<O_PLAYER_05, VehicleBody> {
public:
    void on_create() override;
    void on_destroy() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;

    static void add_collisions(CollisionTable& t);

    // Takes a stroke for the present gravity, direction and speed factor with the speeds
    // of `rate` (60 or 30): what the stroke table leaves open stays as it was.
    void take_stroke(bool climbing, int rate);
    // Removes every trail segment, those the culling put to sleep too.
    void clear_trail();

private:
    void start_segment();

    // Its own contact rules, each at every step of contact (o_player_05_contacts.cpp).
    void meet_gravity_portal(Instance& portal, int gravity);
    void meet_size_portal(Instance& portal, double size);
    void meet_direction_portal(Instance& portal, int direction);
    void meet_cube_portal(Instance& portal);
};

// A stroke: the angle, and the vertical speed when the speed factor is one of the eight.
struct WaveStroke {
    std::optional<double> vspeed;
    double angle;
};
// The stroke for a gravity (1 or -1), a running direction (0 right, 1 left), a speed
// factor and a rate (60 or 30); nothing for any other gravity, direction or rate.
std::optional<WaveStroke> wave_stroke(bool climbing, double gravedad, double dimension, double factor, int rate);

// The wave's elements re-arm after this many steps at both rates.
inline constexpr int wave_rearm_steps = 30;

}  // namespace ritmo
