/*
 * Turns two globals, g.categoria and g.qlcategoria, into a place in the level catalogue and lets
 * the browser's controls move that place. A category tile sets both, a group tile jumps to its
 * group's first index, and the arrows step inside the group. The play button looks the pair up on
 * each step, draw and press, so the controls never need to tell one another of a change.
 */
#include "game/menus/browser.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/colour.h"
#include "game/menus/labels.h"
#include "game/state/assets.h"
#include "game/state/catalogue.h"
#include "game/state/globals.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// Each row holds category, slot, first and last index. The runs don't overlap, so an index alone
// identifies its group; keep this when adding rows. Gaps such as 10 or 73 belong to no group, and
// categories 2 and 3 have no fifth slot.
constexpr BrowserGroup groups[] = {
    {1, 1, 1, 9},     {1, 2, 11, 19},   {1, 3, 21, 29},   {1, 4, 31, 39},   {1, 5, 41, 49},
    {2, 1, 51, 72},   {2, 2, 75, 77},   {2, 3, 80, 89},   {2, 4, 91, 93},
    {3, 1, 101, 105}, {3, 2, 111, 115}, {3, 3, 121, 123}, {3, 4, 131, 134},
};

constexpr double group_tile_x[] = {240, 600, 960, 1320, 1680};

// Globals are doubles, so a fractional value such as 2.5 becomes -1, which lies in no run and
// which entry_for turns away.
int whole(double v) { return real_eq(v, static_cast<int>(v)) ? static_cast<int>(v) : -1; }

const CatalogueEntry* entry_for(double category, double index) {
    const int c = whole(category), i = whole(index);
    if (c < 0 || i < 0) return nullptr;
    return catalogue_entry(c, i);
}

}  // namespace

const BrowserGroup* browser_group(int category, int slot) {
    for (const BrowserGroup& g : groups)
        if (g.category == category && g.slot == slot) return &g;
    return nullptr;
}

const BrowserGroup* group_of_index(double index) {
    const int i = whole(index);
    for (const BrowserGroup& g : groups)
        if (i >= g.first && i <= g.last) return &g;
    return nullptr;
}

// Wraps by the run's ends: 72 goes to 51, while 71 goes to 72.
double browser_next(double index) {
    const BrowserGroup* g = group_of_index(index);
    if (!g) return index;
    return whole(index) == g->last ? g->first : index + 1;
}

// The mirror of browser_next: 51 goes to 72, and 75 to 77.
double browser_back(double index) {
    const BrowserGroup* g = group_of_index(index);
    if (!g) return index;
    return whole(index) == g->first ? g->last : index - 1;
}

std::string_view browser_room(double category, double index) {
    const CatalogueEntry* e = entry_for(category, index);
    return e ? e->room : "";
}

std::string_view browser_title(double category, double index) {
    const CatalogueEntry* e = entry_for(category, index);
    return e ? e->title : "";
}

// The catalogue is searched first, so its title wins over one in catalogue_names for the same
// room.
std::string_view catalogue_title(std::string_view room) {
    for (const CatalogueEntry& e : catalogue())
        if (room == e.room) return e.title;
    for (const CatalogueName& n : catalogue_names)
        if (room == n.room) return n.title;
    return "";
}

// The tile's place in the room is its identity: x 960 is slot 3. Moving a tile without changing
// group_tile_x makes its slot 0, and it then finds no group.
int group_slot_at(double x) {
    for (int s = 0; s < 5; ++s)
        if (real_eq(x, group_tile_x[s])) return s + 1;
    return 0;
}

// ---- the controls ----

void BrowserControl::on_create() {
    // Animation is stopped so that the frame stays as set; O_SUBGAMES_GEN picks its own frame in
    // on_step.
    sprite_index = picture();
    image_speed = 0;
    image_index = 0;
}

void BrowserControl::on_pointer_released(int button) {
    if (button == 1) act();
}

void CategoryTile::act() {
    Globals& g = globals_of(*this);
    // The index must move with the category, or the pair would name an entry of the old one.
    // Category 2, for example, starts at 51.
    const BrowserGroup* first = browser_group(category(), 1);
    g.categoria = category();
    g.qlcategoria = first ? first->first : 1;
}

int O_QL_MUESTRA::picture() const { return spr::S_QL_MUESTRA; }
int O_BR_MUESTRA::picture() const { return spr::S_BR_MUESTRA; }
int O_SM_MUESTRA::picture() const { return spr::S_SM_MUESTRA; }

void O_QL_MUESTRA::on_draw() {
    draw_self();
    draw_label(world(), Label::category_ql, x, y, 1, c_white, 1, false, label_room(*this));
}
void O_BR_MUESTRA::on_draw() {
    draw_self();
    draw_label(world(), Label::category_br, x, y, 1, c_white, 1, false, label_room(*this));
}
void O_SM_MUESTRA::on_draw() {
    draw_self();
    draw_label(world(), Label::category_other, x, y, 1, c_white, 1, false, label_room(*this));
}

int O_SUBGAMES_GEN::picture() const { return spr::S_SUBGAMES_GEN; }

void O_SUBGAMES_GEN::on_step() {
    const int slot = group_slot_at(x), category = whole(globals_of(*this).categoria);
    // Category 2 with slot 4 shows frame 8. An unknown slot or category leaves the frame as it
    // was.
    if (slot > 0 && category >= 1 && category <= 3) image_index = group_tile_frame(category, slot);
}

// The QL and BR packs' groups are numbered; the other packs' are named by their pack.
void O_SUBGAMES_GEN::on_draw() {
    draw_self();
    const int slot = group_slot_at(x), category = whole(globals_of(*this).categoria);
    // This test also guards packs below: category 3 has groups for slots 1 to 4 only, so slot - 1
    // stays inside the four labels.
    if (!browser_group(category, slot)) return;
    World& w = world();
    const double room = label_room(*this);
    if (category == 3) {
        constexpr Label packs[] = {Label::classics, Label::dn_pack, Label::sp_pack, Label::specials};
        draw_label(w, packs[slot - 1], x, y, 1, c_white, 1, false, room);
        return;
    }
    const std::string words = std::string(label_text(Label::group, globals_of(w).lenguaje)) + " " + std::to_string(slot);
    draw_menu_text(w, words, x, y, 1, c_white, 1, false, room);
}

void O_SUBGAMES_GEN::act() {
    // A tile whose slot has no group in the current category leaves the index alone. Category 2
    // with slot 3 sets it to 80.
    const BrowserGroup* g = browser_group(whole(globals_of(*this).categoria), group_slot_at(x));
    if (g) globals_of(*this).qlcategoria = g->first;
}

int O_NEXT_GEN::picture() const { return spr::S_NEXT_GEN; }
void O_NEXT_GEN::act() { globals_of(*this).qlcategoria = browser_next(globals_of(*this).qlcategoria); }

int O_BACK_GEN::picture() const { return spr::S_BACK_GEN; }
void O_BACK_GEN::act() { globals_of(*this).qlcategoria = browser_back(globals_of(*this).qlcategoria); }

int O_ENTRA_NIVELES_XD::picture() const { return spr::S_ENTRA_NIVELES_XD; }

void O_ENTRA_NIVELES_XD::on_step() {
    const Globals& g = globals_of(*this);
    // Refreshed each step for fields(); on_draw asks the catalogue itself and doesn't read this
    // copy.
    title = std::string(browser_title(g.categoria, g.qlcategoria));
}

// Nothing is set on the way: the level's own set-up, where it has one, does the rest.
void O_ENTRA_NIVELES_XD::act() {
    const Globals& g = globals_of(*this);
    const std::string_view room = browser_room(g.categoria, g.qlcategoria);
    // An empty name means no catalogue entry, and a negative index means the world has no such
    // room. Either way the browser stays open.
    if (!room.empty() && world().room_index(room) >= 0) world().goto_room(room);
}

void O_ENTRA_NIVELES_XD::on_draw() {
    const Globals& g = globals_of(*this);
    draw_menu_text(world(), browser_title(g.categoria, g.qlcategoria), x, browser_title_y, 1, c_white, 1, true,
                   label_room(*this));
}

}  // namespace ritmo
