// game/menus/labels.h
// The words of the menus, in both languages, in one table: the buttons and titles look
// them up when they draw, so a change of language shows on the next frame.
#pragma once

#include <string_view>

namespace ritmo {

class Instance;
class World;

enum class Label : int {
    none = -1,
    // Main menu.
    play, icons, editor, options, language, quit, title,
    // Mode select.
    modes, story_mode, ql_pack, br_pack, classics, adventure, dn_pack, hard_level, battle, sp_pack, master_vault,
    sw_pack, proteus, story, beats, browser, story_page, classic_levels,
    // Pack pages, classic page and browser.
    play_level, sp_title, ql_title, br_title, dn_title, sw_title, classics_title, vault, category_ql,
    category_br, category_other, browser_title,
    // Screens that later work fills.
    graphics_title, icons_title, winners_title, clips_title, editor_title, beats_title,
    adventure_title, marks_title, general_title, world,
    // Icon kit: the title of each tab, in tab order; the gallery button.
    cube_tab, ship_tab, ufo_tab, ball_tab, wave_tab, swing_tab, gallery,
    // The browser's group tiles ("Group 2"; the other packs' by their pack) and the card
    // of a pack page without a level.
    group, specials, end_of_pack,
    // The editor's hub: its three buttons; the my-levels and search rooms' titles; the
    // search room's note.
    editor_new_level, editor_my_levels, editor_search, my_levels_title, search_title, search_unavailable,
    // The editor's files: the save, cancel, clear and upload buttons' words, a level kept
    // without a name, and the message boxes of saving, deleting and uploading.
    editor_save, editor_cancel, editor_clear, editor_share, level_untitled, level_list_full, level_not_saved,
    level_not_deleted, upload_sent, upload_answered, upload_refused, upload_timed_out, upload_no_server,
    upload_no_connection, upload_save_first,
    // The beat mini game: the stage menu's title and the end of a stage.
    stages_title, stage_complete,
    // The beat menus: the main menu's four rows, the credits' title, the start prompt, the
    // video button, a stage tile's word ("Stage 3"), the author's and a credited person's tile.
    beat_stages, beat_web, beat_credits, beat_exit, credits_title, beat_start, beat_video, beat_stage,
    beat_author, beat_credit,
};

// The label in the language g.lenguaje holds: 1 Spanish; 2, and 0 before a choice, English.
std::string_view label_text(Label label, double lenguaje);

// Draws the label centred on (x, y) in the menus' font at the given scale, white unless
// told otherwise; nothing for Label::none.
void draw_label(World& w, Label label, double x, double y, double scale = 1, unsigned colour = 0xFFFFFF,
                double alpha = 1, bool big = false, double width = 0);

// How wide words may run on an instance's picture, at its present scale: the picture's
// width less a margin at each end; 0 (no limit) for an instance without a picture.
double label_room(const Instance& on);

// Any text in the menus' fonts, centred on (x, y); with a width above 0, made smaller
// where it would be wider than that.
void draw_menu_text(World& w, std::string_view text, double x, double y, double scale = 1, unsigned colour = 0xFFFFFF,
                    double alpha = 1, bool big = false, double width = 0);

}  // namespace ritmo
