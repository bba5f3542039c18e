// game/visuals/theme_objects.h
// What a level's theme colour shows through besides the tiles: the second full-screen
// glow, which flashes black or white when the colour changes; the animated background
// overlay; the theme-coloured object; and the room's first background layer, whose
// image the runner and the background triggers choose.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;

// Second glow: follows the runner, plays once in its own black or white, then shows the
// empty picture until a colour change plays it again.
class O_RESPLANDO_XD2 : public Kind<O_RESPLANDO_XD2, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
};

// Animated background overlay: one of ten animations, picked again whenever its timer 0
// fires; it keeps to the view's top-left corner at the view's zoom.
class O_FONDO_ANI : public Kind<O_FONDO_ANI, Instance> {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;

private:
    void pick_animation();
};

// Theme-coloured object: takes the theme colour each time it crosses the view's edge.
class O_COLOR : public Kind<O_COLOR, Instance> {
public:
    double on_edge = 0;   // 1 while its area lies across the view's edge

    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) { v.field("on_edge", on_edge); }
};

// The second glow's flash: each glow in a black or white of its own, from the first
// frame, at 1 frame a step at 60 steps per second and 2 at 30.
void replay_second_glow(World& w);

// The room's first background layer shows level background image n (0 to 3, or 8).
void show_background_image(World& w, int n);

}  // namespace ritmo
