/*
 * Draws the level names placed on the adventure map and the banner that follows the view. A name
 * label looks up its row by position in each step and keeps the result as its frame; drawing then
 * uses that frame both for the plate and for the words. The banner takes its place from the view
 * at each draw.
 */
#include "game/story/map_pictures.h"

#include <string_view>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/menus/labels.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/map.h"

namespace ritmo {

namespace {

struct LevelName {
    double x, y;
    std::string_view spanish, english;
};

// Frame n names world n + 1; the label sheet's plates carry the words in the language
// of the moment.
constexpr LevelName level_names[] = {
    {925, 500, "El comienzo", "The beginning"},
    {1525, 500, "Cuesta arriba", "Uphill"},
    {2125, 500, "Ritmo salvaje", "Wild rhythm"},
    {2750, 950, "Tiempo atrapado", "Trapped time"},
    {2725, 200, "Sueños", "Dreams"},
};

constexpr double label_scale = 0.5;
constexpr double banner_x = 960, banner_y = 115;

}  // namespace

int level_name_frame(double x, double y) {
    for (int f = 0; f < 5; ++f)
        if (real_eq(x, level_names[f].x) && real_eq(y, level_names[f].y)) return f;
    return -1;
}

void O_NOMBRE_NIVELES_ADVENTURE::on_create() {
    sprite_index = spr::S_MAP_LEVEL_NAMES;
    image_speed = 0;
}

void O_NOMBRE_NIVELES_ADVENTURE::on_step() {
    image_xscale = image_yscale = label_scale;
    // At a place with no row the frame is left alone, so one set from outside survives.
    if (const int f = level_name_frame(x, y); f >= 0) image_index = f;
}

void O_NOMBRE_NIVELES_ADVENTURE::on_draw() {
    draw_self();
    const int f = static_cast<int>(image_index);
    // Such a frame may lie outside the table; the plate is already drawn and only the words are
    // dropped.
    if (f < 0 || f > 4) return;
    const LevelName& n = level_names[f];
    const bool spanish = real_eq(globals_of(*this).lenguaje, 1);
    // The text's measures follow the label's scale: at 0.5 it starts 5 to the right of x, is drawn
    // at 0.8 and gets 320 as its last measure.
    draw_menu_text(world(), spanish ? n.spanish : n.english, x + 10 * image_xscale, y, image_xscale * 1.6, 0xFFFFFF,
                   1, false, 640 * image_xscale);
}

void M_DECO_03::on_create() {
    sprite_index = spr::S_MAP_BANNER;
    image_speed = 0;
}

void M_DECO_03::on_draw() {
    const View& v = world().room().view;
    const double bx = v.x + banner_x, by = v.y + banner_y;
    world().draw_list().sprite(
        DrawSprite{sprite_index, image_index, bx, by, image_xscale, image_yscale, 0, image_blend, image_alpha});
    draw_label(world(), Label::adventure_title, bx, by - 14);
}

}  // namespace ritmo
