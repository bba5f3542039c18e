// game/menus/main_menu.h
// The main menu MENU_PRINCIPAL: the ways to play, the icon kit, the editor hub, the
// options, the language and quitting; the pulsing pointer beside the last held of the
// two main buttons, the floor, and the button that slides the menu's panels away. The
// play and icons buttons also stand on the mode-select screen, where g.roomis 2 gives
// them their second picture and target.
#pragma once

#include "game/menus/button.h"
#include "game/menus/pulse.h"

namespace ritmo {

// Play (main menu) / adventure map (mode select).
class O_PLAY_LEVELS : public Kind<O_PLAY_LEVELS, MenuButton> {
protected:
    ButtonOptions options() const override;
    int picture() const override;
    void each_step() override;
    void act() override;
    void other_timer(int n) override;
    Label label_now() const override;
};

// Icon kit (main menu) / classic levels page (mode select).
class O_SELECT_ICONS_XD : public Kind<O_SELECT_ICONS_XD, MenuButton> {
protected:
    ButtonOptions options() const override;
    int picture() const override;
    void each_step() override;
    void act() override;
    Label label_now() const override;
};

// The editor hub; it fades in over its first 100 steps and acts while it does.
class O_SELECT_ONLINE : public Kind<O_SELECT_ONLINE, MenuButton> {
public:
    void on_create() override;

protected:
    ButtonOptions options() const override { return {.label = Label::editor}; }
    int picture() const override;
    void each_step() override;
    void act() override { enter("O_MENU_ARCHIVEMENTS"); }
};

// The graphics and sound options.
class O_GRAFICS_OPCIONES : public Kind<O_GRAFICS_OPCIONES, MenuButton> {
protected:
    ButtonOptions options() const override { return {.label = Label::options}; }
    int picture() const override;
    void act() override { enter("O_MENU_GRAPHICS"); }
    void other_timer(int n) override;
};

// The language room; its frame shows the language chosen.
class O_CHANGE_LENUAGE : public Kind<O_CHANGE_LENUAGE, MenuButton> {
protected:
    ButtonOptions options() const override { return {}; }
    int picture() const override;
    void each_step() override;
    void act() override { enter("M_SELECT_LENGUAGE"); }
};

// Quits the game, 30 steps after the release, under the closing curtain.
class O_EXIT : public Kind<O_EXIT, MenuButton> {
protected:
    ButtonOptions options() const override { return {.label = Label::quit}; }
    int picture() const override;
    void act() override;
};

// The slide button: tinted cyan while held; a release slides the panels away, once
// every 50 steps.
class O_BACK_MENU_NORMAL : public Kind<O_BACK_MENU_NORMAL, MenuButton> {
protected:
    ButtonOptions options() const override { return {.release = Release::next_step, .cyan_while_held = true}; }
    int picture() const override;
    void act() override;
    void other_timer(int n) override;
};

// The game's title; its one rule is the stop at the end of the slide.
class O_TITULO : public Kind<O_TITULO, MenuPicture> {
public:
    void on_timer(int n) override;

protected:
    int picture() const override;
};

// Pictures that slide with the panels and have no rules of their own.
class O_RATE_APP : public Kind<O_RATE_APP, MenuPicture> {
protected:
    int picture() const override;
};
class O_NIVEL_3 : public Kind<O_NIVEL_3, MenuPicture> {
protected:
    int picture() const override;
};
class O_INFO_NEW : public Kind<O_INFO_NEW, MenuPicture> {
protected:
    int picture() const override;
};
class O_NIVEL_4 : public Kind<O_NIVEL_4, MenuPicture> {
protected:
    int picture() const override;
};

// The pointer: pulses, and stands beside the play button (g.lugar 1) or the icons
// button (2).
class M_DECO_02 : public Kind<M_DECO_02, Instance> {
public:
    Pulse pulse;

    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) {
        v.field("pulse_units", pulse.units);
        v.field("pulse_growing", pulse.growing);
    }
};

// The floor: frame 0 on the mode-select screen, 1 on the icon kit.
class O_PISOS : public Kind<O_PISOS, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// Where the slide's panels stop: 45 steps at 22.22 px.
inline constexpr double slide_speed = 22.22;
inline constexpr int slide_steps = 45;
inline constexpr int slide_block_steps = 50;

}  // namespace ritmo
