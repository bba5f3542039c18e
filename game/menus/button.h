// game/menus/button.h
// The one pattern every menu button follows: it swells to 1.1 while the left button is
// down over it, acts only on a release over it, and a button that leads to another
// screen closes a curtain, holds the input lock g.mensajes[0] and acts 30 steps later.
// What differs between buttons (a gate, a badge written while held, a story page, the
// back button's corner and keys, the slide's tint, acting at once) is an option of this
// one base, so a button's own class holds only its picture, its options and its action.
#pragma once

#include <string_view>

#include "engine/core/instance.h"
#include "game/menus/labels.h"

namespace ritmo {

// Steps from an honoured release to the action, at both step rates; the closing
// curtain lasts one step longer, so the old screen never shows again.
inline constexpr int menu_leave_steps = 30;
inline constexpr double menu_held_scale = 1.1;

enum class Release : unsigned char {
    curtain,     // closing curtain and timer 0 at 30 steps
    next_step,   // timer 0 at one step, no curtain
    at_once,     // the action runs in the release itself
    inert,       // a release changes only the scale
    delayed,     // timer 0 at delay_steps, no curtain
};

enum class Gate : unsigned char {
    lock,     // the input lock alone
    story,    // g.story[1] above 0, then the lock
    fade,     // the button's opacity exactly 1; no lock
    screen,   // not on the winners gallery (g.room_estable 3), then the lock
    none,     // nothing: acts under a curtain too
};

enum class Badge : unsigned char { none, lugarmodes, lugar, lugarclassic };

// Where a button's curtains stand: the room origin or view 0's top-left corner.
enum class Corner : unsigned char { origin, view };

struct ButtonOptions {
    Release release = Release::curtain;
    Gate gate = Gate::lock;
    Badge badge = Badge::none;
    double badge_value = 0;
    bool black_while_gated = false;   // blend black while g.story[1] is 0, white while 1
    int story_page = 0;               // 1 or 2: y 540 on that page of g.storyselect, -2000 off it
    Corner curtains = Corner::origin;
    bool back = false;                // kept at (pin_x, pin_y) from the view's corner; Esc and Backspace
    double pin_x = 0, pin_y = 0;
    bool cyan_while_held = false;     // the slide button
    Label label = Label::none;        // its words, drawn over the picture
    double scale = 1;                 // at rest; held, menu_held_scale times this
    int delay_steps = 1;              // Release::delayed: steps from the release to the action
};

class MenuButton : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_key_released(Key key) override;
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_pointer_released(int button) override;
    void on_global_pointer_released(int button) override;
    void on_draw() override;

protected:
    virtual ButtonOptions options() const = 0;
    virtual int picture() const = 0;   // its sprite at creation
    virtual void act() {}              // what timer 0 (or the release, for at_once) does
    virtual void each_step() {}        // rules of its own, after the variant's
    virtual void other_timer(int /*n*/) {}
    virtual Label label_now() const { return options().label; }

    // One factor for both axes; a scale rule also clears the angle and any mirroring.
    void set_scale(double s);
    // The opening curtain at the button's curtain corner, then the room change (an
    // unknown room is left alone, so the screen stays).
    void enter(std::string_view room);
    void open_curtain();
    bool gate_open() const;

private:
    void honour();
    void place_curtain(int kind);
};

// A picture of the menus: no rules, just its sprite (and words) at its place.
class MenuPicture : public Instance {
public:
    void on_create() override;
    void on_draw() override;

protected:
    virtual int picture() const = 0;
    virtual Label label_now() const { return Label::none; }
};

// The view's top-left corner as drawing last left it.
double view_left(const World& w);
double view_top(const World& w);

}  // namespace ritmo
