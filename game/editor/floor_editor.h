// game/editor/floor_editor.h
// The floor editor, a room of its own that places nothing but floor tiles: a press on
// free space makes a tile that follows the pointer by cells until the left button is let
// go; a left press on a tile picks it up again, a right press removes it. Its own save
// and clear buttons, and a list whose entries load a level into the room at once. Beside
// it, the save button that writes the editor's own objects as the empty object.
#pragma once

#include <string>

#include "game/editor/editor.h"
#include "game/editor/level_list.h"
#include "game/menus/labels.h"

namespace ritmo {

// The floor editor's controller: a left press on no button, with the list closed, makes
// a tile at the pointer's cell.
class obj_control_new : public Kind<obj_control_new, Instance> {
public:
    void on_step() override;
    void on_global_pointer_pressed(int button) override;
};

class obj_floor : public Kind<obj_floor, Instance> {
public:
    double follow = 1;   // 1 while it follows the pointer

    void on_create() override;
    void on_step() override;
    void on_pointer_pressed(int button) override;
    void on_global_pointer_released(int button) override;
    void fields(FieldVisitor& v) { v.field("follow", follow); }
};

// A button of the file buttons' picture that stays where it stands.
class FileButton : public HeldButton {
public:
    void on_create() override;
    void on_draw() override;

protected:
    virtual int frame() const = 0;
    virtual Label words() const = 0;
};

// Clears the room of every tile.
class obj_clear : public Kind<obj_clear, FileButton> {
public:
    void on_pointer_released(int button) override;

protected:
    int frame() const override { return frame_clear; }
    Label words() const override;
};

// The floor editor's save button: a new level while `global.current` is "-1".
class obj_saven : public Kind<obj_saven, FileButton> {
public:
    double asked = 0;

    void on_create() override;
    void on_pointer_pressed(int button) override;
    void on_pointer_released(int button) override;
    void on_async(const AsyncNotice& notice) override;
    void fields(FieldVisitor& v) {
        FileButton::fields(v);
        v.field("asked", asked);
    }

protected:
    int frame() const override { return frame_save_new; }
    Label words() const override;
};

// The save button of its own level: "-1" until it has made one; the save and load buttons
// and the controller go into its files as the empty object.
class obj_saveb : public Kind<obj_saveb, FileButton> {
public:
    std::string currentlevel = "-1";
    double asked = 0;

    void on_pointer_pressed(int button) override;
    void on_pointer_released(int button) override;
    void on_async(const AsyncNotice& notice) override;
    void fields(FieldVisitor& v) {
        FileButton::fields(v);
        v.field("currentlevel", currentlevel);
        v.field("asked", asked);
    }

protected:
    int frame() const override { return frame_save; }
    Label words() const override;
};

// The floor editor's list entry: a release loads its level into the room at once.
class obj_levels_new : public Kind<obj_levels_new, obj_levels> {
public:
    void on_draw() override;

protected:
    void open_level() override;
};

// The floor editor's delete button: the list closes whatever the answer.
class obj_erase_new : public Kind<obj_erase_new, obj_erase> {
protected:
    const char* question() const override { return "Seguro que quieres eliminar el nivel?"; }
    void after_answer(bool deleted) override;
};

}  // namespace ritmo
