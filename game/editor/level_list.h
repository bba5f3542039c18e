// game/editor/level_list.h
// The saved levels as the player sees them: the editor's save button, which makes a level
// under a typed name or saves the one being edited again, the list of saved levels in the
// my-levels room with a delete button beside each, the cancel button that closes it, and
// the arrows that reach the columns past the screen.
#pragma once

#include <string>

#include "game/editor/editor.h"
#include "game/editor/level_files.h"

namespace ritmo {

// The list's layout: the first entry, the step down, the last row and the next column's
// top, and where each delete button stands from its entry.
inline constexpr double list_first_x = 300, list_first_y = 196;
inline constexpr double list_step_y = 100, list_last_y = 996, list_column_top = 96, list_column_step = 500;
inline constexpr double list_erase_offset = 268;
// The columns the my-levels room shows at once; past them the room grows a column.
inline constexpr int list_columns_shown = 4;

// The level files' buttons share one picture, a frame each.
enum FileButtonFrame { frame_save = 0, frame_list_backing = 1, frame_clear = 2, frame_cancel = 3, frame_save_new = 4 };

// What a save does when the player asks for it: a new level asks its name first (the
// answer comes later, as a notice), a level being edited (`number`) is written again at
// once. Returns the prompt's number, or 0 when none was asked.
int ask_to_save(World& w, bool new_level, const std::string& number, SaveForm form = SaveForm::as_is);
// The prompt's answer: the level made under the name, at the first free number, which
// is returned (nothing when the list is full or the files could not be written, which a
// message box says). `global.levelnumber` and `global.levelname` follow.
std::optional<int> save_new_level(World& w, const AsyncNotice& answer, SaveForm form = SaveForm::as_is);
// Writes the level being edited again; false when `global.current` names no level.
bool save_current_level(World& w);
// Whether a notice answers the dialog numbered `asked`.
bool answers(const AsyncNotice& notice, double asked);

// A button of the files that grows to 1.1 while the left button that went down on it is
// held, and is 1 again at any left release.
class HeldButton : public Instance {
public:
    double held = 0;

    void on_step() override;
    void on_pointer_pressed(int button) override;
    void on_global_pointer_released(int button) override;
    void fields(FieldVisitor& v) { v.field("held", held); }
};

// The editor's save button, at the view's corner plus (0, 725), hidden during a test.
class obj_save : public Kind<obj_save, EditorControl> {
public:
    double held = 0;    // 1 while the left button went down on it and is not let go
    double asked = 0;   // the name prompt's number while it is open; 0 none

    void on_step() override;
    void on_pointer_pressed(int button) override;
    void on_pointer_released(int button) override;
    void on_global_pointer_released(int button) override;
    void on_async(const AsyncNotice& notice) override;
    void on_draw() override;
    void fields(FieldVisitor& v) {
        v.field("held", held);
        v.field("asked", asked);
    }

protected:
    Pin pin() const override { return {0, 725, true}; }
    int picture() const override;
};

// The list builder: at its creation, one entry and one delete button for every level
// whose file exists; it stands at the view's corner plus (0, 600).
class obj_load : public Kind<obj_load, Instance> {
public:
    void on_create() override;
    void on_end_step() override;
    void on_key_released(Key key) override;
};

// An entry of the list: its level's name on a plate; a release on it opens the level.
class obj_levels : public Kind<obj_levels, HeldButton> {
public:
    std::string caption = "No name";   // the level's name as "levels.ini" holds it
    std::string lvl = "0";             // the level's number, as text

    void on_create() override;
    void on_pointer_released(int button) override;
    void on_draw() override;
    void fields(FieldVisitor& v) {
        HeldButton::fields(v);
        v.field("caption", caption);
        v.field("lvl", lvl);
    }

protected:
    // What a release on the entry does: the editor room opens the level.
    virtual void open_level();
};

// The delete button beside an entry: asks first, then removes the level's file.
class obj_erase : public Kind<obj_erase, HeldButton> {
public:
    std::string lvl;    // the level's number, as text
    double asked = 0;   // the question's number while it is open; 0 none

    void on_create() override;
    void on_step() override;
    void on_pointer_released(int button) override;
    void on_async(const AsyncNotice& notice) override;
    void fields(FieldVisitor& v) {
        HeldButton::fields(v);
        v.field("lvl", lvl);
        v.field("asked", asked);
    }

protected:
    virtual const char* question() const { return "Seguro que quiere eliminar el nivel?"; }
    // After a yes that removed the file: the room starts again and lists the rest.
    virtual void after_answer(bool deleted);
};

// Closes the list: shown while it is open.
class obj_cancel : public Kind<obj_cancel, HeldButton> {
public:
    void on_create() override;
    void on_step() override;
    void on_pointer_released(int button) override;
    void on_draw() override;
};

// The empty object: gone at its creation.
class obj_nothing : public Kind<obj_nothing, Instance> {
public:
    void on_create() override;
};

// The list's arrows at the screen's edges: a release moves the view a column.
class ListArrow : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_pointer_released(int button) override;

protected:
    virtual int direction() const = 0;   // -1 left, 1 right
};

class obj_lista_izq : public Kind<obj_lista_izq, ListArrow> {
protected:
    int direction() const override { return -1; }
};

class obj_lista_der : public Kind<obj_lista_der, ListArrow> {
protected:
    int direction() const override { return 1; }
};

// Moves view 0 of the my-levels room one column left (-1) or right (1), within the room.
void scroll_level_list(World& w, int direction);

}  // namespace ritmo
