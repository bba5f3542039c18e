// game/art/painters/named.h
// Painters made for one sprite each; their lines in painters.def tie each to its name.
#pragma once

#include "game/art/painters/canvas.h"

namespace ritmo::paint {

// One frame to paint: a cleared canvas of the sprite's size, the frame's number
// (wrapped into the sprite's frames) and how many frames the sprite has.
struct Frame {
    Canvas& c;
    double w, h;
    int frame, frames;
};

void curtain_open(Frame& f);
void curtain_close(Frame& f);
void solid_white(Frame& f);
void flag_frame(Frame& f);       // frame 0 the Spanish flag, frame 1 the English one
void language_title(Frame& f);
void splash_logo(Frame& f);
// Cube icons (cube_icons.cpp).
void cube_icons(Frame& f);       // frame k for cube choice k, 1 to 150; frame 0 a plain grey cube
void special_cube_1(Frame& f);   // the five animated special cubes
void special_cube_2(Frame& f);
void special_cube_3(Frame& f);
void special_cube_4(Frame& f);
void special_cube_5(Frame& f);
void death_burst(Frame& f);      // a ring and shards flying out, fading
// The robot's two pictures (robot_icons.cpp): one colour throughout, the legs through a
// stride over the frames; in flight a jet burns under its feet.
void robot_walk(Frame& f);
void robot_flight(Frame& f);
// The voider's picture (body_icons.cpp).
void voider_icon(Frame& f);
// A level's life (level_life.cpp).
void coin_silver(Frame& f);      // a silver coin turning, frame by frame round a whole turn
void coin_gold(Frame& f);
void key_picture(Frame& f);
void pickup_picture(Frame& f);
void checkpoint_picture(Frame& f);
void save_point_picture(Frame& f);
void pause_icon(Frame& f);
void play_icon(Frame& f);
void menu_icon(Frame& f);
void reset_icon(Frame& f);
void practice_icon(Frame& f);    // frame 0 practice off, frame 1 on
void overlay(Frame& f);          // translucent black
void bar_frame(Frame& f);        // a rounded rim, empty inside
void touch_buttons(Frame& f);

// Menus (menus.cpp).
void menu_plate(Frame& f);         // a lit button plate
void menu_plate_dark(Frame& f);    // the same in a quieter red, for quitting
void menu_plates(Frame& f);        // one plate colour per frame
void menu_group_tiles(Frame& f);   // the browser's group tiles; the two that hold no group an outline
void menu_title_plate(Frame& f);   // a wide dark plate with a bright rim, for titles
void menu_panel(Frame& f);         // equaliser bars on the backdrop, the main menu's decorations
void menu_star(Frame& f);          // a glowing star with two sparks, a decoration
void menu_arrow_left(Frame& f);
void menu_arrow_right(Frame& f);
void menu_pointer(Frame& f);       // a pointing wedge, to the right
void menu_floor(Frame& f);         // frame 0 the mode-select floor, frame 1 the icon kit's
void menu_dot(Frame& f);
void menu_marks(Frame& f);         // frame 0 an empty ring, 1 a tick, 2 a star
void menu_vaults(Frame& f);        // three vault doors with a keyhole: dark, space, classic
void menu_cards(Frame& f);         // a level card, its colour by frame
void menu_faces(Frame& f);         // difficulty faces, easy to hard and two specials

// Icon kit and winners gallery (icon_kit.cpp).
void icon_kit_marker(Frame& f);    // a ring of dashes of uneven length, so its turn shows
void icon_kit_titles(Frame& f);    // a title plate in each tab's colour, cube to swing
void icon_kit_panel(Frame& f);     // the panel behind the grid, a socket for each cell
void menu_gold_plate(Frame& f);    // a golden button plate, for the gallery
void winner_scenes(Frame& f);      // nine scenes of the vehicles on a course, numbered 1 to 9
// Options screen and link buttons (options_links.cpp).
void options_panel(Frame& f);         // the board the toggles lie on
void toggle_effects(Frame& f);        // each toggle's strip: a switch in its two frames
void toggle_decorations(Frame& f);
void toggle_particles(Frame& f);
void toggle_low_detail(Frame& f);
void toggle_lasers(Frame& f);
void toggle_sound(Frame& f);
void toggle_frame_rate(Frame& f);     // frame 10 "60", 11 "30"
void link_heart(Frame& f);            // the link buttons' round plates, by the page's sign
void link_star(Frame& f);
void link_play(Frame& f);
void link_bag(Frame& f);
void link_chat(Frame& f);
void link_note(Frame& f);
void link_people(Frame& f);
void link_globe(Frame& f);
// The adventure map (map.cpp).
void map_tile_round(Frame& f);
void map_tile_square(Frame& f);
void map_tile_gold(Frame& f);
void map_hit_ring(Frame& f);
void map_level_names(Frame& f);   // five plates, each with its own stripe
void map_banner(Frame& f);
void map_path(Frame& f);

// The story (story.cpp): a clip's scenes, one frame a page; the title cards, frame k
// clip k's card and frame 0 a plain one.
void story_clip_1(Frame& f);
void story_clip_2(Frame& f);
void story_clip_3(Frame& f);
void story_clip_4(Frame& f);
void story_clip_5(Frame& f);
void story_clip_6(Frame& f);
void story_title_es(Frame& f);
void story_title_en(Frame& f);
void story_skip(Frame& f);          // frame 0 "Saltar", 1 "Skip"
void story_clip_tiles(Frame& f);    // frame 2k - 2 clip k locked, 2k - 1 seen
void story_balloon(Frame& f);
void story_guide(Frame& f);
void story_clips_plate(Frame& f);
// The level editor (editor.cpp).
void editor_palette(Frame& f);   // frame k the element of palette cell k, fitted into the cell
void editor_cross(Frame& f);
void editor_outline(Frame& f);
// The vaults (vaults.cpp): frame k of a sheet for vault k.
void vault_keepers(Frame& f);
void vault_text_box(Frame& f);
void vault_send(Frame& f);
void vault_door(Frame& f);     // frame 0 shut, 1 open
void vault_lock(Frame& f);

// Scenery (scenery.cpp): soft lights behind the course; the lasers' frame f in the theme
// colour of index f + 3.
void quillon_glow(Frame& f);      // a soft glow with four uneven rays, under an element
void deco_wheel(Frame& f);        // a wheel of eight soft rays round a pale star
void deco_ornament(Frame& f);     // two nested diamonds of light, a still ornament
void pulse_light(Frame& f);       // a round light with a faint ring
void pulse_spark(Frame& f);       // a four-pointed spark and a small one up to its right
void laser_beam(Frame& f);        // one long beam, white at its core
void laser_twin(Frame& f);        // two parallel beams
void laser_long(Frame& f);        // a beam in a darker haze of its colour
void rtx_ring(Frame& f);          // a ring of twelve lights
void rtx_halo(Frame& f);          // three arms of light curling round a core
void rtx_burst(Frame& f);         // sixteen rays, long and short
void laser_trigger(Frame& f);     // a red tile with a beam across it, seen only where drawn

// The beat mini game (beat.cpp).
void beat_player(Frame& f);     // frames 0 to 4: 5 to 1 pips of life; frame 5 the hit flash
void beat_cube(Frame& f);       // the same, as a cube with a face
void beat_joystick(Frame& f);   // frame 0 idle, frame 1 the knob pushed right
void beat_button(Frame& f);
void beat_overlay(Frame& f);
void beat_death(Frame& f);
void beat_cover(Frame& f);
// The beat menus (beat_menus.cpp).
void beat_close(Frame& f);        // black leaves closing from the sides, the last frames shut
void beat_shape(Frame& f);
void beat_emblem(Frame& f);
void beat_prompt(Frame& f);
void beat_float(Frame& f);
void beat_swing(Frame& f);
void beat_rows(Frame& f);         // frames 2(r-1), 2(r-1)+1: row r selected, not selected
void beat_tiles(Frame& f);        // frames 2(k-1), 2(k-1)+1: stage k highlighted, not
void beat_tiles_done(Frame& f);   // frame 2(k-1): stage k highlighted and complete
void beat_profiles(Frame& f);     // frame s-1: profile slot s
void beat_title(Frame& f);        // frame 0 the stages, frame 1 the credits
void beat_pages(Frame& f);        // frame p-1 on page p
void beat_back(Frame& f);
void beat_video(Frame& f);

}  // namespace ritmo::paint
