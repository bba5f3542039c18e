// game/menus/mode_select.h
// The mode-select screen O_MENU_SELECT_MODE (and O_MENU_GENERAL, laid out the same):
// the mode buttons, each a row of one table (mode number written while held, gate,
// black while gated, story page, the globals its target expects, the target), the fade
// page arrows and the button they fade, the screen's title plate, and the story page
// button with its two dots.
#pragma once

#include <string_view>

#include "game/menus/button.h"

namespace ritmo {

struct ModeRow {
    int kind;
    double mode;          // written into g.lugarmodes while held; 0 none
    Gate gate;
    bool black;           // drawn black while g.story[1] is 0
    int page;             // story page, 0 none
    std::string_view target;
    void (*globals)(World&);   // set by timer 0 before the room change; nullptr none
    int frame;            // its plate's colour
    Label label;
};

// Every mode button's row; nullptr for a kind that has none.
const ModeRow* mode_row(int kind);
const ModeRow* mode_rows(int& count);

class ModeButton : public MenuButton {
public:
    double fade_steps = 0;   // fade grid steps below opacity 1 (O_PLAY_BATTLE): 0 to 14

    void on_create() override;
    void fields(FieldVisitor& v) { v.field("fade_steps", fade_steps); }

protected:
    ButtonOptions options() const override;
    int picture() const override;
    void each_step() override;
    void act() override;
};

class O_PLAY_STORY_MODE : public Kind<O_PLAY_STORY_MODE, ModeButton> {};
class O_PLAY_BR_LEVELS : public Kind<O_PLAY_BR_LEVELS, ModeButton> {};
class O_PLAY_QL_LEVELS : public Kind<O_PLAY_QL_LEVELS, ModeButton> {};
class O_PLAY_NORMAL_XD : public Kind<O_PLAY_NORMAL_XD, ModeButton> {};
class O_PLAY_WORLD_01 : public Kind<O_PLAY_WORLD_01, ModeButton> {};
class O_PLAY_DARKNESS : public Kind<O_PLAY_DARKNESS, ModeButton> {};
class O_PLAY_IMPOSIBLE_LEVELS : public Kind<O_PLAY_IMPOSIBLE_LEVELS, ModeButton> {};
class O_PLAY_BATTLE : public Kind<O_PLAY_BATTLE, ModeButton> {};
class O_PLAY_PUZZLES : public Kind<O_PLAY_PUZZLES, ModeButton> {};
class O_PLAY_FLATING : public Kind<O_PLAY_FLATING, ModeButton> {};
class O_PLAY_HALLOWEEN : public Kind<O_PLAY_HALLOWEEN, ModeButton> {};
class O_PLAY_OMNISTRIX : public Kind<O_PLAY_OMNISTRIX, ModeButton> {};
class O_PLAY_CUENTO : public Kind<O_PLAY_CUENTO, ModeButton> {};
class O_PLAY_BEATS : public Kind<O_PLAY_BEATS, ModeButton> {};
// Ours: the way into the level browser.
class O_PLAY_BROWSER : public Kind<O_PLAY_BROWSER, ModeButton> {};

// The fade pages' arrows: a release toggles g.poselect[0] between 1 and 2 at once.
class ModeArrow : public MenuButton {
protected:
    ButtonOptions options() const override { return {.release = Release::at_once, .gate = Gate::none}; }
    void act() override;
};
class O_FLECHA_MODE_BACK : public Kind<O_FLECHA_MODE_BACK, ModeArrow> {
protected:
    int picture() const override;
};
class O_FLECHA_MODE_NEXT : public Kind<O_FLECHA_MODE_NEXT, ModeArrow> {
protected:
    int picture() const override;
};

// The screen's title plate: swells while held and does nothing else.
class O_NIVEL_5 : public Kind<O_NIVEL_5, MenuButton> {
protected:
    ButtonOptions options() const override { return {.release = Release::inert, .label = Label::modes}; }
    int picture() const override;
};

// The story page button: a release turns g.storyselect 1 <-> 2 at once, lock or not.
class O_NEXT_SG_XD : public Kind<O_NEXT_SG_XD, MenuButton> {
protected:
    ButtonOptions options() const override {
        return {.release = Release::at_once, .gate = Gate::none, .label = Label::story_page};
    }
    int picture() const override;
    void act() override;
};

// A story page dot: the one at x 930 shows page 1, the one at x 990 page 2.
class O_BOLITA_DE_STORY_UWU : public Kind<O_BOLITA_DE_STORY_UWU, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// The fade of O_PLAY_BATTLE: 0.075 a step, 14 steps from 1 to -0.05 and back.
inline constexpr double battle_fade_step = 0.075;
inline constexpr int battle_fade_steps = 14;

}  // namespace ritmo
