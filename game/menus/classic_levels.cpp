/*
 * Runs the classic levels page: three slots whose offers change with g.pagina. A tile and its
 * title are separate instances at one place, and each finds its slot from its position, so neither
 * stores a number. Holding a slot writes its number to g.lugarclassic through MenuButton's badge,
 * and the pointer reads that global to move beside it. A release sets the level's globals and
 * changes room at once.
 */
#include "game/menus/classic_levels.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/menus/browser.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/menus.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

constexpr ClassicSlot slots[] = {{733, 353, 506, 355}, {471, 592, 244, 594}, {733, 832, 506, 832}};

// Each slot enters one room wherever it is tapped, tile or title.
constexpr ClassicOffer offers[2][3] = {
    {{1, "QL_WILDFIRE", 0}, {2, "QL_NOM_NOM_NOM", 1}, {3, "QL_MY_PET_DINO", 2}},
    {{4, "QL_HIT_EM_LIKE", 3}, {5, "QL_DECEPTION", 4}, {0, "", 5}},
};

}  // namespace

// Both coordinates must match a row of slots. An instance placed elsewhere gets 0, and so has no
// badge and no offer.
int classic_slot_at(double x, double y) {
    for (int i = 0; i < 3; ++i)
        if (real_eq(x, slots[i].tile_x) && real_eq(y, slots[i].tile_y)) return i + 1;
    return 0;
}

// A number outside 1 to 3 falls back to the first slot, so the reference is valid for any
// argument.
const ClassicSlot& classic_slot(int slot) { return slots[(slot < 1 || slot > 3) ? 0 : slot - 1]; }

// Page 2 with slot 1 gives QL_HIT_EM_LIKE; any page but 1 and 2 gives nullptr.
const ClassicOffer* classic_offer(double page, int slot) {
    if (slot < 1 || slot > 3) return nullptr;
    if (real_eq(page, 1)) return &offers[0][slot - 1];
    if (real_eq(page, 2)) return &offers[1][slot - 1];
    return nullptr;
}

// ---- tile and title ----

ButtonOptions ClassicSlotButton::options() const {
    // With no gate and no delay, a release acts even while the input lock is held, and no closing
    // curtain is made.
    ButtonOptions o{.release = Release::at_once, .gate = Gate::none};
    if (const int slot = classic_slot_at(x, y)) {
        o.badge = Badge::lugarclassic;
        o.badge_value = slot;
    }
    return o;
}

// g.ya[0] 0 too: a classic level entered right after another level would otherwise skip
// its warm-up and play on that level's values.
void ClassicSlotButton::act() {
    const ClassicOffer* offer = classic_offer(globals_of(*this).pagina, classic_slot_at(x, y));
    // The offer without a room stops here, before any global is touched.
    if (!offer || offer->room.empty()) return;
    Globals& g = globals_of(*this);
    g.muspace[0] = offer->level;
    g.practixd[0] = 0;
    g.ya[0] = 0;
    world().goto_room(offer->room);
}

void O_DECO_CLASSIC_01::on_create() {
    // The base call sets the sprite and scale, which this override would otherwise skip.
    ClassicSlotButton::on_create();
    // Created at the tile's own x and y, because classic_slot_at() must find the same slot for
    // both.
    if (Instance* title = world().create_instance(k::O_TITULOS_CLASICOS, x, y)) title->depth = depth - 1;
}

int O_DECO_CLASSIC_01::picture() const { return spr::S_DECO_CLASSIC_01; }

int O_TITULOS_CLASICOS::picture() const { return spr::S_TITULOS_CLASICOS; }

// After the input rules: the title never shows the hold's swell.
void O_TITULOS_CLASICOS::each_step() {
    set_scale(1);
    // Read each step, so the frame follows a change of page; without an offer the last frame
    // stays.
    if (const ClassicOffer* offer = classic_offer(globals_of(*this).pagina, classic_slot_at(x, y)))
        image_index = offer->title_frame;
}

void O_TITULOS_CLASICOS::on_draw() {
    const int frame = static_cast<int>(image_index);
    for (const auto& page : offers)
        for (const ClassicOffer& offer : page) {
            // The words are found by the frame that each_step() chose, not by page and slot. Title
            // frames must therefore stay unique in offers, or two titles would be drawn over each
            // other.
            if (offer.title_frame != frame) continue;
            const double room = label_room(*this);
            if (offer.room.empty()) draw_label(world(), Label::vault, x, y, 1, 0xFFFFFF, 1, false, room);
            else draw_menu_text(world(), catalogue_title(offer.room), x, y, 1, 0xFFFFFF, 1, false, room);
        }
}

// ---- pointer ----

void O_FLECHITA_PARA_EL_CLASSICS::on_create() {
    sprite_index = spr::S_FLECHITA_CLASSICS;
    image_speed = 0;
    image_xscale = 1;
    image_yscale = 1;
}

void O_FLECHITA_PARA_EL_CLASSICS::on_step() {
    const double s = pulse.step();
    image_xscale = s;
    image_yscale = s;
    const double slot = globals_of(*this).lugarclassic;
    // A value other than 1 to 3 matches nothing, so the pointer stays where it last stood.
    for (int i = 1; i <= 3; ++i)
        if (real_eq(slot, i)) {
            x = classic_slot(i).pointer_x;
            y = classic_slot(i).pointer_y;
        }
}

}  // namespace ritmo
