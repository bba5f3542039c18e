/*
 * Places, drags, saves and loads floor tiles through a controller, the tiles themselves and a few
 * buttons. A left press on free space makes a tile that starts out following, and its step snaps
 * it to the pointer's cell until the left button is released. Saving runs in two halves: the
 * release asks and keeps the result in asked, and the matching notice later brings the new level's
 * number. The global current links obj_saven to the list, since opening an entry sets it too.
 */
#include "game/editor/floor_editor.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/overlay_dialogs.h"
#include "game/editor/hub.h"
#include "game/editor/level_files.h"
#include "game/menus/labels.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/editor.h"
#include "game/state/sprites/levelfiles.h"

namespace ritmo {

namespace {

const PointerState& pointer(const World& w) { return w.input().pointer(0); }

bool on_floor_button(const World& w, double x, double y) {
    // Tiles count as buttons here, so a press on a tile goes to that tile's own handler and does
    // not stack a second one on it.
    for (int kind : {k::obj_save, k::obj_load, k::obj_clear, k::obj_floor, k::obj_saven})
        if (w.instance_position(x, y, kind)) return true;
    return false;
}

}  // namespace

void obj_control_new::on_step() {
    World& w = world();
    w.cursor_visible = true;
    // Despite its name, 1 blocks placing: it means the pointer is over a button or a tile.
    globals_of(w).canclick = on_floor_button(w, pointer(w).room_x, pointer(w).room_y) ? 1 : 0;
}

void obj_control_new::on_global_pointer_pressed(int button) {
    if (button != 1) return;
    World& w = world();
    Globals& g = globals_of(w);
    const double px = pointer(w).room_x, py = pointer(w).room_y;
    // Judged where the press itself is, as the editor's controller judges its own.
    g.canclick = on_floor_button(w, px, py) ? 1 : 0;
    if (real_eq(g.canclick, 1) || w.exists(k::obj_levels)) return;
    // A press at (130, -10) gives the cell at (100, -50).
    w.create_instance(k::obj_floor, grid_floor(px), grid_floor(py));
}

void obj_floor::on_create() {
    sprite_index = spr::S_EDITOR_FLOOR;
    image_speed = 0;
    // A loaded tile starts this way too, so the level loader sets follow back to 0 after creating
    // it.
    follow = 1;
}

void obj_floor::on_step() {
    World& w = world();
    // An open list holds every tile where it is.
    if (w.exists(k::obj_levels)) {
        // Clearing follow, and not just skipping the move, keeps a dragged tile dropped after the
        // list closes.
        follow = 0;
        return;
    }
    if (!real_eq(follow, 1)) return;
    x = grid_floor(pointer(w).room_x);
    y = grid_floor(pointer(w).room_y);
}

void obj_floor::on_pointer_pressed(int button) {
    if (world().exists(k::obj_levels)) return;
    if (button == 1) follow = 1;
    if (button == 2) destroy();
}

void obj_floor::on_global_pointer_released(int button) {
    // The release is heard wherever the pointer is, so a tile cannot stay attached to it.
    if (button == 1) follow = 0;
}

// ---- the buttons ----

void FileButton::on_create() {
    sprite_index = spr::S_EDITOR_FILES;
    image_speed = 0;
    image_index = frame();
    depth = editor_control_depth;
}

void FileButton::on_draw() {
    draw_self();
    draw_label(world(), words(), x + 75 * image_xscale, y + 37.5 * image_yscale, 0.8 * image_xscale, 0xFFFFFF, 1, false, 140 * image_xscale);
}

Label obj_clear::words() const { return Label::editor_clear; }

void obj_clear::on_pointer_released(int button) {
    if (button != 1) return;
    held = 0;
    world().destroy_all(k::obj_floor);
}

Label obj_saven::words() const { return Label::editor_save; }

void obj_saven::on_create() {
    FileButton::on_create();
    Globals& g = globals_of(*this);
    // The first save in the room therefore makes a new level, unless a list entry is opened before
    // it.
    g.current = "-1";
    g.levelnumber = read_level_counter(world());
}

void obj_saven::on_pointer_pressed(int button) {
    FileButton::on_pointer_pressed(button);
    if (button == 1) world().destroy_all(k::obj_levels);
}

void obj_saven::on_pointer_released(int button) {
    if (button != 1) return;
    held = 0;
    const Globals& g = globals_of(*this);
    // The second argument is true for "-1" and for text outside the level range, such as "10001",
    // and false for "7".
    asked = ask_to_save(world(), g.current == "-1" || !level_number(g.current), g.current);
}

void obj_saven::on_async(const AsyncNotice& notice) {
    if (!answers(notice, asked)) return;
    asked = 0;
    // When no number comes back, current keeps its old value.
    if (const std::optional<int> made = save_new_level(world(), notice)) globals_of(*this).current = std::to_string(*made);
}

Label obj_saveb::words() const { return Label::editor_save; }

void obj_saveb::on_pointer_pressed(int button) {
    FileButton::on_pointer_pressed(button);
    if (button == 1) world().destroy_all(k::obj_levels);
}

void obj_saveb::on_pointer_released(int button) {
    if (button != 1) return;
    held = 0;
    // This button goes by its own currentlevel, so opening a level from the list does not change
    // where it saves.
    asked = ask_to_save(world(), currentlevel == "-1" || !level_number(currentlevel), currentlevel,
                        SaveForm::interface_as_nothing);
}

void obj_saveb::on_async(const AsyncNotice& notice) {
    if (!answers(notice, asked)) return;
    asked = 0;
    if (const std::optional<int> made = save_new_level(world(), notice, SaveForm::interface_as_nothing))
        currentlevel = std::to_string(*made);
}

// ---- the floor editor's list ----

void obj_levels_new::on_draw() {
    draw_self();
    World& w = world();
    const std::string shown = caption.empty() ? std::string(label_text(Label::level_untitled, globals_of(w).lenguaje)) + " " + lvl : caption;
    draw_menu_text(w, escape_draw_text(shown), x, y, image_xscale, 0x000000, 1, false, label_room(*this));
}

void obj_levels_new::open_level() {
    World& w = world();
    // An entry whose text is no level number loads nothing, but the list still closes.
    if (const std::optional<int> number = level_number(lvl)) {
        load_level_file(w, *number);
        globals_of(w).current = std::to_string(*number);
    }
    w.destroy_all(k::obj_levels);
}

void obj_erase_new::after_answer(bool) { world().destroy_all(k::obj_levels); }

}  // namespace ritmo
