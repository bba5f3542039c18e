// game/beatgame/menus.h
// The mini game's three menus: the main menu's four rows, the stage menu's six tiles on
// two pages with their toggle, the credits' six profile tiles and video button, the title
// and back button the two share, the keyboard controller every menu room holds, and the
// swinging decoration. A button swells to 1.1 while held and acts on a release over it
// while the input lock g.mensajes[0] is 0; a room change waits behind the closing cover.
#pragma once

#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "game/state/assets.h"

namespace ritmo {

class World;
struct GameAssets;

inline constexpr const char* beat_main_menu_room = "R_MENU_PRINCIPAL";
inline constexpr const char* beat_credits_room = "R_MENU_CREDITOS";
inline constexpr const char* main_game_menu_room = "MENU_PRINCIPAL";
inline constexpr double beat_held_scale = 1.1;

// The row a main menu row stands for by its y (256, 416, 576, 736), 1 to 4; 0 elsewhere.
int beat_row_of(double y);
// The slot a tile stands in by its position, 1 to 6; 0 elsewhere.
int beat_slot_of(double x, double y);
// The stage a tile starts: slot s on page 1, 6 + s on page 2 for s up to 5; 0 for page 2's
// slot 6 and for any other page.
int beat_tile_stage(double page, int slot);
// The stage whose pictures a tile shows: as above, page 2's slot 6 showing stage 12's.
int beat_tile_picture_stage(double page, int slot);
// Whether the emblem jitters at its smaller sizes here (the main menu and the stage menu).
bool beat_emblem_small_here(const World& w);
// Opens the page the settings' [links] key names, when it is an http or https address;
// anything else asks nothing of the browser.
void open_beat_link(World& w, std::string_view key);

// What every beat button shares: the swell while held, the release over it honoured only
// while the lock is 0 (unless the button says otherwise).
class BeatButton : public Instance {
public:
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_global_pointer_released(int button) override;
    void on_pointer_released(int button) override;

protected:
    virtual double held_scale() const { return beat_held_scale; }
    virtual bool needs_lock_free() const { return true; }
    virtual void held() {}
    virtual void released() = 0;
    void set_scale(double s) { image_xscale = image_yscale = s; }
};

class O_PLAY_LEVELS_01 : public Kind<O_PLAY_LEVELS_01, BeatButton> {
public:
    double entra = 1;   // the selected row, 1 to 4; the four rows hold the same

    void fields(FieldVisitor& v) { v.field("entra", entra); }
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_key_pressed(Key key) override;
    void on_draw() override;

protected:
    double held_scale() const override { return 1; }
    void held() override;
    void released() override;
};

// A stage tile in the stage menu, a profile tile in the credits.
class O_CREDIT_01 : public Kind<O_CREDIT_01, BeatButton> {
public:
    double entrar = 1;   // the highlighted slot, 1 to 6; the six stage tiles hold the same

    void fields(FieldVisitor& v) { v.field("entrar", entrar); }
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;

protected:
    void held() override;
    void released() override;

private:
    void show();
};

class O_PAGINAS : public Kind<O_PAGINAS, BeatButton> {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

protected:
    bool needs_lock_free() const override { return false; }
    void released() override;
};

class O_TITULO_CREDITOS : public Kind<O_TITULO_CREDITOS, Instance> {
public:
    void on_create() override;
    void on_draw() override;
};

class O_ATRAS_MENU : public Kind<O_ATRAS_MENU, BeatButton> {
public:
    void on_create() override;
    void on_timer(int n) override;

protected:
    void released() override;
};

// The keyboard's way through the menus: Esc or Backspace back, Enter for the selection.
class O_DECO_MENU03 : public Kind<O_DECO_MENU03, Instance> {
public:
    void on_key_pressed(Key key) override;
};

// The credits' video button: falls into place at y 75 over its first 30 steps.
class O_DECO_MENU_05 : public Kind<O_DECO_MENU_05, BeatButton> {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;

protected:
    void released() override;
};

// The swinging decoration: from 5 steps after its creation it swings between -15 and
// 15 degrees a degree a step, resting 5 steps at each end.
class O_DECO_MENU_06 : public Kind<O_DECO_MENU_06, Instance> {
public:
    double turn = 0;    // degrees a step now: -1, 0 (resting) or 1
    double next = -1;   // the turn after the rest

    void fields(FieldVisitor& v) {
        v.field("turn", turn);
        v.field("next", next);
    }
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// The set-ups of the main menu and the credits.
void register_beat_menu_rooms(GameAssets& a);

}  // namespace ritmo
