// game/levelflow/pause_buttons.h
// The pause screen: its overlay and its four buttons, resume, back to the menu, restart
// and the practice toggle. Each button is drawn at a fixed point of the screen layer and
// takes the pointer at a place in the room chosen when it is made, the same point scaled
// by the view's zoom, so the pointer area lies under the picture.
#pragma once

#include <string>

#include "engine/core/instance.h"

namespace ritmo {

struct Globals;

// Sizes of the pause screen's buttons: at rest, and while the left button is down on one.
inline constexpr double pause_button_size = 0.5;
inline constexpr double pause_button_held_size = 0.55;

// The place a pause-screen button's sprite is drawn at and its pointer places from the
// view's corner for the zoom targets 0 or 1, 2, 3 and 4, in that order.
struct ButtonPlace {
    double drawn_x, drawn_y;
    double room[4][2];
};
// The room place for the zoom target g.zoom[0] (any other target takes the first).
void room_place(const ButtonPlace& place, double zoom, double& dx, double& dy);

// What the buttons share: made at half size at their place; grown while the left button
// is down on them, back at half size when the pointer leaves or the button is let go
// anywhere; a release over one is its action; drawn on the screen layer.
class PauseButton : public Instance {
public:
    void on_create() override;
    void on_pointer_pressed(int button) override;
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_global_pointer_released(int button) override;
    void on_pointer_released(int button) override;
    void on_draw() override {}
    void on_draw_screen() override;

protected:
    virtual const ButtonPlace& place() const = 0;
    virtual int sprite() const = 0;
    virtual double frame() const { return 0; }
    virtual void on_release_over() = 0;
    void rest_size();
};

// Resume: one step after a release over it or of Space, play goes on where it stopped.
class P_PLAY : public Kind<P_PLAY, PauseButton> {
public:
    void on_step() override;
    void on_key_released(Key key) override;
    void on_timer(int n) override;

protected:
    const ButtonPlace& place() const override;
    int sprite() const override;
    void on_release_over() override;
};

// Back to the menu: a press asks for an advert to load, a release over it (or Esc, or
// Backspace) shows it and leaves for the menu room of the level in play.
class P_MENU : public Kind<P_MENU, PauseButton> {
public:
    void on_pointer_pressed(int button) override;
    void on_key_released(Key key) override;

protected:
    const ButtonPlace& place() const override;
    int sprite() const override;
    void on_release_over() override;

private:
    void leave();
};

// Restart: one step after a release over it the level starts again, or in practice goes
// back to its last checkpoint.
class P_RESET : public Kind<P_RESET, PauseButton> {
public:
    void on_timer(int n) override;

protected:
    const ButtonPlace& place() const override;
    int sprite() const override;
    void on_release_over() override;
};

// The pause screen's practice toggle: switches practice and restarts the level, except
// in the adventure, gold and story levels, which have save points instead.
class P_PRATICE : public Kind<P_PRATICE, PauseButton> {
protected:
    const ButtonPlace& place() const override;
    int sprite() const override;
    double frame() const override;
    void on_release_over() override;
};

// The overlay under the buttons, over the level.
class P_CAPA_XD : public Kind<P_CAPA_XD, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_screen() override;
};

// The menu room the pause screen's way back goes to: the last of its route rows that
// the level's identity matches; "" when none does.
std::string pause_menu_route(const Globals& g);

}  // namespace ritmo
