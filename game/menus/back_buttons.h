// game/menus/back_buttons.h
// The back buttons: kept at a fixed offset from the view's corner, each drawing the one
// shared back picture at the view's corner + (157, 62) whatever its own area, and
// answering Esc and Backspace, released, as a release over it. O_BACK_MENU goes where
// g.room_estable names; the others have a fixed target. O_BACK_VAULTS, the vault
// rooms' own, is a plain button with a target by room.
#pragma once

#include "game/menus/button.h"

namespace ritmo {

// The room g.room_estable names for O_BACK_MENU (1 to 5); "" for any other value.
std::string_view back_target(double room_estable);

class O_BACK_MENU : public Kind<O_BACK_MENU, MenuButton> {
protected:
    ButtonOptions options() const override { return {.back = true, .pin_x = 120, .pin_y = 60}; }
    int picture() const override;
    void act() override;
};

class O_BACK_MENU_MUNDOS : public Kind<O_BACK_MENU_MUNDOS, MenuButton> {
protected:
    ButtonOptions options() const override {
        return {.curtains = Corner::view, .back = true, .pin_x = 157, .pin_y = 62};
    }
    int picture() const override;
    void act() override { enter("O_MENU_SELECT_MODE"); }
};

class O_BACK_PUZZLES_XD : public Kind<O_BACK_PUZZLES_XD, MenuButton> {
protected:
    ButtonOptions options() const override {
        return {.curtains = Corner::view, .back = true, .pin_x = 64, .pin_y = 112};
    }
    int picture() const override;
    void act() override { enter("O_MENU_SELECT_MODE"); }
};

class O_BACK_WORLD_02 : public Kind<O_BACK_WORLD_02, MenuButton> {
protected:
    ButtonOptions options() const override {
        return {.curtains = Corner::view, .back = true, .pin_x = 157, .pin_y = 62};
    }
    int picture() const override;
    void act() override;
};

// The vaults' back button: to the DN page, the SP page, the classic page, the map or the
// mode-select screen by the vault it stands in; no keys.
class O_BACK_VAULTS : public Kind<O_BACK_VAULTS, MenuButton> {
protected:
    ButtonOptions options() const override { return {}; }
    int picture() const override;
    void act() override;
};

}  // namespace ritmo
