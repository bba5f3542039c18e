// game/editor/hub.h
// The editor's hub and the rooms around it: the hub's three buttons (a new level in the
// editor room, the list of saved levels, the level search), the set-ups of the hub and
// the my-levels room as rows of the menu set-up table, and the search room's note.
#pragma once

#include "game/menus/button.h"

namespace ritmo {

class RoomTable;

// The level counter's range: "levels.ini" can hold anything, and a list of levels or a
// file name built from the counter must stay a whole number in it.
inline constexpr double level_counter_max = 10'000;

// The counter as "levels.ini" gives it: a whole number from 0 to level_counter_max, 0
// for a missing file, a missing key or text that is not a number.
double read_level_counter(World& w);

void register_editor_rooms(RoomTable& rooms);

// The hub's buttons: menu buttons whose room's own set-up opens the curtain.
class HubButton : public MenuButton {
protected:
    ButtonOptions options() const override { return {.label = words()}; }
    void act() override;
    virtual Label words() const = 0;
    virtual const char* room() const = 0;
};

class O_ENTRA_EDITOR : public Kind<O_ENTRA_EDITOR, HubButton> {
protected:
    int picture() const override;
    Label words() const override { return Label::editor_new_level; }
    const char* room() const override { return "R_EDITOR"; }
};

class O_ENTRA_MIS_NIVELES : public Kind<O_ENTRA_MIS_NIVELES, HubButton> {
protected:
    int picture() const override;
    Label words() const override { return Label::editor_my_levels; }
    const char* room() const override { return "O_MENU_MIS_NIVELES"; }
};

class O_ENTRA_SEARCH : public Kind<O_ENTRA_SEARCH, HubButton> {
protected:
    int picture() const override;
    Label words() const override { return Label::editor_search; }
    const char* room() const override { return "O_MENU_BUSCAR"; }
};

class O_SEARCH_NOTE : public Kind<O_SEARCH_NOTE, MenuPicture> {
protected:
    int picture() const override { return -1; }
    Label label_now() const override { return Label::search_unavailable; }
};

}  // namespace ritmo
