/*
 * Saves levels and lists, opens, scrolls and deletes the saved ones. Making a new level takes two
 * passes: a release opens a name prompt and keeps its number in asked, then the matching notice
 * writes the file and records the name. obj_load builds the list at its creation from the level
 * files that exist below levelnumber. The entries mark the list as open: delete buttons, cancel
 * button and arrows look for an obj_levels each step, so destroying the entries closes the rest.
 * Deleting asks the same way, then restarts the room to build the list afresh.
 */
#include "game/editor/level_list.h"

#include <algorithm>
#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/overlay_dialogs.h"
#include "engine/services/services.h"
#include "game/editor/hub.h"
#include "game/editor/level_files.h"
#include "game/menus/button.h"
#include "game/menus/labels.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/levelfiles.h"
#include "game/state/sprites/levelfiles.h"

namespace ritmo {

namespace {

constexpr double held_scale = 1.1;
// The entries stand in front of the room's pictures, the arrows in front of the entries.
constexpr double list_depth = -100, arrow_depth = -200;
// The list's backing lies behind everything.
constexpr double backing_depth = 1000;
// The arrows stand this far in from the screen's edges, halfway down.
constexpr double arrow_margin = 50;

DialogService& dialogs(World& w) { return *w.services().dialogs; }

std::string words(World& w, Label label) { return std::string(label_text(label, globals_of(w).lenguaje)); }

void press_scale(Instance& i, double held) { i.image_xscale = i.image_yscale = real_eq(held, 1) ? held_scale : 1; }

// The width the my-levels room needs for `columns` columns of the list.
double room_width_for(int columns, double shown_width) {
    // With 4 columns shown at once, 6 columns add 2 * 500 = 1000 to the shown width; 4 or fewer
    // add nothing.
    return shown_width + list_column_step * std::max(0, columns - list_columns_shown);
}

}  // namespace

// ---- saving ----

bool answers(const AsyncNotice& notice, double asked) {
    // Zero means no dialog is open, so it matches no notice. The cast drops the fraction before
    // the text is made: 12.0 must become "12", where to_string on the double would give
    // "12.000000".
    return real_gt(asked, 0) && notice.type == "dialog" && notice.id == std::to_string(static_cast<long long>(asked));
}

int ask_to_save(World& w, bool new_level, const std::string& number, SaveForm form) {
    if (new_level) return dialogs(w).ask_text("Nombre del nivel", "");
    const std::optional<int> n = level_number(number);
    // A number that names no level and a write that fails end in the same message; the write is
    // not tried without a number.
    if (!n || !write_level_file(w, *n, form)) dialogs(w).message(words(w, Label::level_not_saved));
    return 0;
}

std::optional<int> save_new_level(World& w, const AsyncNotice& answer, SaveForm form) {
    Globals& g = globals_of(w);
    // A cancelled prompt keeps an empty name; the level is made all the same.
    const std::string name = clean_level_name(text_answer(answer).value_or(""));
    // The number is picked when the answer arrives, not when the prompt opens, so it reflects the
    // counter at the moment of writing.
    const std::optional<int> number = free_level_number(read_level_counter(w));
    if (!number) {
        dialogs(w).message(words(w, Label::level_list_full));
        return std::nullopt;
    }
    // The level file first: a name and a counter never stand for a level that is not there.
    if (!write_level_file(w, *number, form) || !record_new_level(*number, name)) {
        dialogs(w).message(words(w, Label::level_not_saved));
        return std::nullopt;
    }
    // One past the number made, because obj_load's loop stops short of levelnumber: making level 7
    // leaves 8, and the loop reaches 7. Both failures above return before these globals change.
    g.levelnumber = *number + 1;
    g.levelname = name;
    return number;
}

bool save_current_level(World& w) {
    const std::optional<int> number = level_number(globals_of(w).current);
    return number && write_level_file(w, *number);
}

int obj_save::picture() const { return spr::S_EDITOR_FILES; }

void obj_save::on_step() {
    EditorControl::on_step();
    // Pressing changes the scale only when the base step leaves it at exactly 1. Any other scale
    // is kept, such as the 0 at which on_draw leaves out the label.
    if (real_eq(image_xscale, 1)) press_scale(*this, held);
}

void obj_save::on_pointer_pressed(int button) {
    if (button != 1) return;
    held = 1;
    // Saving closes an open list: with the entries gone, the delete buttons destroy themselves and
    // the arrows hide at their next step.
    world().destroy_all(k::obj_levels);
}

void obj_save::on_global_pointer_released(int button) {
    if (button == 1) held = 0;
}

void obj_save::on_pointer_released(int button) {
    if (button != 1) return;
    held = 0;
    World& w = world();
    Globals& g = globals_of(w);
    // A level with no number of its own (a new one, or a number no file could have) is
    // made as a new level.
    const bool new_level = real_eq(g.newlevel, 1) || !level_number(g.current);
    // Cleared only after new_level has been read from it.
    g.newlevel = 0;
    // A rewrite returns 0, so on_async then ignores dialog notices; a prompt's number stays here
    // until its answer comes.
    asked = ask_to_save(w, new_level, g.current);
}

void obj_save::on_async(const AsyncNotice& notice) {
    if (!answers(notice, asked)) return;
    asked = 0;
    // Once current holds the new number, the next save rewrites that file instead of asking for a
    // name. When nothing was made, current keeps its value.
    if (const std::optional<int> made = save_new_level(world(), notice)) globals_of(*this).current = std::to_string(*made);
}

void obj_save::on_draw() {
    draw_self();
    if (!real_gt(image_xscale, 0)) return;
    // Offsets, text size and room for the text all follow the button's scale, so the label stays
    // in place on it: at 1.1 it stands at x + 82.5, y + 41.25 with 154 px of room.
    draw_label(world(), Label::editor_save, x + 75 * image_xscale, y + 37.5 * image_yscale, 0.8 * image_xscale, 0xFFFFFF, 1, false, 140 * image_xscale);
}

// ---- the list ----

void obj_load::on_create() {
    World& w = world();
    sprite_index = spr::S_EDITOR_FILES;
    image_speed = 0;
    image_index = frame_list_backing;
    depth = backing_depth;
    // A list that is already open is not built twice; this instance is then just the backing.
    if (w.exists(k::obj_levels)) return;
    const Globals& g = globals_of(w);
    // The counter is an upper bound on level numbers, not a count of levels. It is clamped and
    // floored before the conversion, and a value that gives no number yields an empty list.
    const int counter = level_number(std::floor(std::clamp(g.levelnumber, 0.0, level_counter_max))).value_or(0);
    // In the floor editor the list's entries load into the room itself.
    const bool floor_editor = w.exists(k::obj_control_new);
    double px = list_first_x, py = list_first_y;
    int columns = 1;
    for (int i = 0; i < counter; ++i) {
        if (!level_file_exists(i)) continue;
        // Tested after the file check, so a missing level takes no place and opens no column. The
        // first column holds 9 entries, y 196 to 996; the tenth would stand at 1096, so it goes to
        // (800, 96). Later columns hold 10, from 96 to 996.
        if (py > list_last_y) {
            px += list_column_step;
            py = list_column_top;
            ++columns;
        }
        if (auto* entry = w.create<obj_levels>(floor_editor ? k::obj_levels_new : k::obj_levels, px, py)) {
            entry->caption = level_name(i).value_or("Unknown Error");
            entry->lvl = std::to_string(i);
        }
        if (auto* erase = w.create<obj_erase>(floor_editor ? k::obj_erase_new : k::obj_erase, px - list_erase_offset, py))
            erase->lvl = std::to_string(i);
        py += list_step_y;
    }
    // A list longer than the screen is reached by the arrows and the Left and Right keys.
    w.room().width = std::max(w.room().width, room_width_for(columns, w.room().view.width));
    // Four columns hold 9 + 3 * 10 = 39 levels, so the arrows appear from the 40th on.
    if (columns > list_columns_shown) {
        w.create_instance(k::obj_lista_izq, 0, 0);
        w.create_instance(k::obj_lista_der, 0, 0);
    }
}

// The backing follows the view while the entries keep their places in the room, so scrolling
// slides the entries across it.
void obj_load::on_end_step() {
    x = view_left(world());
    y = view_top(world()) + 600;
}

void obj_load::on_key_released(Key key) {
    if (key == Key::left) scroll_level_list(world(), -1);
    if (key == Key::right) scroll_level_list(world(), 1);
}

void scroll_level_list(World& w, int direction) {
    View& v = w.room().view;
    // Never below 0, since std::clamp needs its upper bound to be no less than its lower one. In a
    // room 1000 px wider than the view, steps to the right give 500, 1000, then stay at 1000.
    const double widest = std::max(0.0, w.room().width - v.width);
    v.x = std::clamp(v.x + direction * list_column_step, 0.0, widest);
}

void HeldButton::on_step() { press_scale(*this, held); }

void HeldButton::on_pointer_pressed(int button) {
    if (button == 1) held = 1;
}

// Hears releases anywhere, so a button pressed and then left with the pointer still shrinks back.
void HeldButton::on_global_pointer_released(int button) {
    if (button == 1) held = 0;
}

void obj_levels::on_create() {
    sprite_index = spr::S_LEVEL_PLATE;
    image_speed = 0;
    depth = list_depth;
}

void obj_levels::on_pointer_released(int button) {
    if (button != 1) return;
    held = 0;
    image_xscale = image_yscale = 1;
    open_level();
}

void obj_levels::open_level() {
    World& w = world();
    // Set ahead of the room change, so the number is in place for the editor room however soon the
    // change happens.
    globals_of(w).leveload = lvl;
    w.goto_room("R_EDITOR");
}

void obj_levels::on_draw() {
    draw_self();
    World& w = world();
    // A level saved without a name shows its number.
    const std::string shown = caption.empty() ? words(w, Label::level_untitled) + " " + lvl : caption;
    draw_menu_text(w, escape_draw_text(shown), x, y, image_xscale, 0xFFFFFF, 1, false, label_room(*this));
}

void obj_erase::on_create() {
    sprite_index = spr::S_LEVEL_ERASE;
    image_speed = 0;
    depth = list_depth;
}

void obj_erase::on_step() {
    // Ties the button's life to the entries: code that closes the list need not know about delete
    // buttons. The return keeps a destroyed button from running the rest of its step.
    if (!world().exists(k::obj_levels)) {
        destroy();
        return;
    }
    HeldButton::on_step();
}

void obj_erase::on_pointer_released(int button) {
    // A second release while the question is open is ignored; a new number in asked would leave
    // the first question's answer unmatched.
    if (button != 1 || real_gt(asked, 0)) return;
    held = 0;
    asked = dialogs(world()).ask_yes_no(question());
}

void obj_erase::on_async(const AsyncNotice& notice) {
    if (!answers(notice, asked)) return;
    asked = 0;
    // Any status but "yes" counts as a no. after_answer still runs, so a derived class can react
    // to a refusal too.
    if (notice.status != "yes") {
        after_answer(false);
        return;
    }
    // Only a level file goes: the number must name one.
    const std::optional<int> number = level_number(lvl);
    const bool deleted = number && delete_level_file(*number);
    if (!deleted) dialogs(world()).message(words(world(), Label::level_not_deleted));
    after_answer(deleted);
}

void obj_erase::after_answer(bool deleted) {
    // levelnumber is not lowered here; the rebuilt list skips the missing number and the later
    // entries move up one place. After a no or a failed delete the list stays as it is.
    if (deleted) world().restart_room();
}

void obj_cancel::on_create() {
    sprite_index = spr::S_EDITOR_FILES;
    image_speed = 0;
    image_index = frame_cancel;
    depth = list_depth;
}

void obj_cancel::on_step() {
    // The button outlives the list, so it hides and shows itself by the entries rather than being
    // destroyed with them.
    visible = world().exists(k::obj_levels);
    HeldButton::on_step();
}

void obj_cancel::on_pointer_released(int button) {
    if (button != 1) return;
    held = 0;
    image_xscale = image_yscale = 1;
    world().destroy_all(k::obj_levels);
}

void obj_cancel::on_draw() {
    if (!visible) return;
    draw_self();
    draw_label(world(), Label::editor_cancel, x + 75 * image_xscale, y + 37.5 * image_yscale, 0.8 * image_xscale, 0xFFFFFF, 1, false, 140 * image_xscale);
}

void obj_nothing::on_create() { destroy(); }

void ListArrow::on_create() {
    sprite_index = direction() < 0 ? spr::S_LEVEL_LIST_LEFT : spr::S_LEVEL_LIST_RIGHT;
    image_speed = 0;
    depth = arrow_depth;
}

void ListArrow::on_step() { visible = world().exists(k::obj_levels); }

// obj_load creates the arrows at (0, 0); their real place comes from here, and is renewed each
// step so they stay on the screen as the view scrolls. With the view at x 500 the left arrow
// stands at 550.
void ListArrow::on_end_step() {
    const View& v = world().room().view;
    x = direction() < 0 ? v.x + arrow_margin : v.x + v.width - arrow_margin;
    y = v.y + v.height / 2;
}

void ListArrow::on_pointer_released(int button) {
    // A hidden arrow still exists after the list closes, so visible is checked to keep a release
    // on it from moving the view.
    if (button == 1 && visible) scroll_level_list(world(), direction());
}

}  // namespace ritmo
