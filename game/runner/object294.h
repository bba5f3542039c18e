// game/runner/object294.h
// The runner: the member of the three-instance player that owns x and the horizontal
// speed, and runs the level's per-step services (step rate, pointer, silence, the view's
// eased zoom, the culling around the view, the body's height, the companions a level
// keeps alive, practice music). A fresh entry from a menu waits 15 steps in silence and
// restarts the room once; the playing entry makes the cube body, the progress bar, the
// camera target and the level music.
#pragma once

#include <optional>

#include "engine/core/instance.h"

namespace ritmo {

class World;

// Steps of silence before the warm-up's restart, at both rates.
inline constexpr int runner_warm_up_steps = 15;
// The zoom factor's step while it eases toward its target, at both rates.
inline constexpr double zoom_factor_step = 0.02;
// The walking probe and the push-back: a floor piece this far ahead stops the walk and
// pushes a falling cube back by 10 px.
inline constexpr double runner_probe_ahead = 8;
inline constexpr double runner_push_back = 10;

class object294 : public Kind<object294, Instance> {
public:
    double zoom_factor = 1;   // view 0 shows 889 by 500 times this

    void on_create() override;
    void on_room_start() override;
    void on_timer(int n) override;
    void on_begin_step() override;
    void on_key_held(Key key) override;
    void on_global_pointer_held(int button) override;
    void on_step() override;
    void on_end_step() override;
    void fields(FieldVisitor& v) { v.field("zoom_factor", zoom_factor); }

    static void add_collisions(CollisionTable& t);

private:
    // Level start (fresh and playing entry, the warm-up's end).
    void fresh_entry();
    void playing_entry();
    void end_warm_up();
    void create_camera_target();
    // Horizontal speed.
    void recompute_speed();
    void set_scale_from_body();
    void walk();
    void push_back();
    // Per-step services.
    void ease_zoom();
    void cull_around_view();
    void take_body_height();
    void turn_view();
    void keep_companions();
};

// The horizontal speed, px a step, for a speed factor, running direction (0 right, 1
// left) and step rate (60 or 30); nothing for a factor, direction or rate outside the
// table, which leaves the speed as it was.
std::optional<double> runner_speed(double factor, double direction, double rate);

// The speed factor of a walking tier 1 to 7; nothing for any other tier.
std::optional<double> walking_factor(double tier);

// Low detail plays every level in theme colour 12 (violet blue), its themed tiles
// tinted the same; with low detail off nothing changes.
inline constexpr double low_detail_theme = 12;
void force_low_detail_theme(World& w);

// The zoom factor that g.zoom[0] aims at: 1, 1.2, 0.7 or 1.6 for 1 to 4; nothing for 0
// (no zoom trigger touched) or any other value.
std::optional<double> zoom_target(double zoom);

}  // namespace ritmo
