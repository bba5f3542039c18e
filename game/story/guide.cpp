/*
 * Draws the guide, its balloon and a hint word with one shared alpha, and fades them out together.
 * Timer 0 starts the fade by setting the alpha just under 1; on_step takes any alpha below 1 as a
 * fade under way, so there is no separate flag. The same step adds trail squares until the guide
 * is invisible. The word is looked up from x at each draw, so moving a guide off its table place
 * silences it.
 */
#include "game/story/guide.h"

#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/story.h"
#include "game/state/sprites/story.h"

namespace ritmo {

namespace {

struct Hint {
    double x;
    std::string_view spanish, english;
};

constexpr Hint hints[] = {
    {825, "Camina", "walk"},       {1950, "Salta", "Jump"},      {3125, "Guarda", "Save"},
    {4850, "Salta", "Jump"},       {5875, "Vuela", "Fly"},       {9825, "Auto", "Auto"},
    {11100, "Dobles", "Duals"},    {12300, "Triples", "Triples"}, {13800, "Suerte", "luck"},
    {17575, "Rapido", "Fast"},     {22425, "X5", "X5"},          {26225, "Bien", "Good"},
};

constexpr double guide_fade = 0.05;
constexpr double guide_faded_alpha = 0.95;   // timer 0's alpha, which starts the fade
constexpr double trail_offset = 20;

}  // namespace

std::string_view guide_hint(double x, double lenguaje) {
    for (const Hint& h : hints)
        if (real_eq(h.x, x)) return real_eq(lenguaje, 1) ? h.spanish : h.english;
    return {};
}

void O_MIREL::on_step() {
    World& w = world();
    const Globals& g = globals_of(w);
    // The last step sets 0 outright, so the alpha does not go negative: from 0.95 it takes about
    // 19 steps.
    if (real_lt(image_alpha, 1)) image_alpha = real_le(image_alpha, guide_fade) ? 0.0 : image_alpha - guide_fade;
    // The count takes in all squares of this kind, whoever made them: with contapart 50, one is
    // added while fewer than 5 exist.
    if (real_gt(image_alpha, 0) && real_eq(g.particulitas[0], 1) &&
        w.count(k::o_cuadrado_blanco_2) < g.contapart / 10) {
        // A guide at y 400 leaves squares at 380 under gravedad -1, and at 420 otherwise.
        const double dy = real_eq(g.gravedad[0], -1) ? -trail_offset : trail_offset;
        w.create_instance(k::o_cuadrado_blanco_2, x, y + dy);
    }
}

void O_MIREL::on_timer(int n) {
    if (n != 0) return;
    world().destroy_all(k::O_GLOBO_VACIO);
    image_alpha = guide_faded_alpha;
}

void O_MIREL::on_draw() {
    World& w = world();
    const double a = image_alpha;
    w.draw_list().sprite(DrawSprite{spr::S_GLOBO_VA, 0, x - 125, y - 100, 0.3, 0.3, 0, c_white, a});
    w.draw_list().sprite(DrawSprite{spr::S_MIREL, 0, x, y, 0.5, 0.5, 0, c_white, a});
    const std::string_view word = guide_hint(x, globals_of(w).lenguaje);
    if (word.empty()) return;
    // Without a font registry the word is still sent to be drawn, with font -1.
    const FontRegistry* fonts = w.fonts();
    const int font = fonts ? fonts->find("fnt_main") : -1;
    w.draw_list().text(DrawText{font, std::string(word), x - 85, y - 115, HAlign::center, VAlign::middle, c_black, a});
}

}  // namespace ritmo
