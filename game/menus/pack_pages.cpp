/*
 * Drives the paged level-selection screens from one constant table, so that a single set of
 * classes serves every pack. An object finds its screen by its own kind, then reads that screen's
 * page number from the globals and picks the matching row, which gives its frame, dot position or
 * level room. The arrows only change the page number; dots, cards, faces and play buttons read it
 * again in their own steps and follow without being told. The play button reads it once more when
 * it acts, to choose the room to enter.
 */
#include "game/menus/pack_pages.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/colour.h"
#include "game/menus/browser.h"
#include "game/state/assets.h"
#include "game/state/kinds/menus.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// Row i describes page i + 1, so the order of the rows is the order of the pages. A dot lights
// only when its x equals dot_x, so moving the dots in the room means changing these numbers too.
// The empty room on the last row marks a page without a level.
constexpr PackPage sp_pages[] = {
    {870, 0, 0, "SP_NEVERMIND"}, {930, 1, 1, "SP_GRAVITY"}, {990, 2, 2, "SP_CURE"}, {1050, 3, 3, ""}};
constexpr PackPage ql_pages[] = {
    {870, 0, 0, "QL_LULLABY"}, {930, 1, 1, "QL_LIGTH"}, {990, 2, 2, "QL_SUPER_DUPER"}, {1050, 24, 7, ""}};
constexpr PackPage br_pages[] = {{930, 0, 0, "R_BR_01"}, {990, 22, 6, ""}};
constexpr PackPage dn_pages[] = {{810, 0, 0, "DN_ROCKIN"},  {870, 1, 1, "DN_FLAVORED"}, {930, 2, 2, "DN_MEMORIES"},
                                 {990, 3, 3, "DN_HUNTER"},  {1050, 4, 4, "DN_MEDUSA"}, {1110, 5, 5, ""}};
constexpr PackPage sw_pages[] = {{810, 0, 0, "R_SW_01"}, {870, 1, 1, "R_SW_02"},  {930, 2, 2, "R_SW_03"},
                                 {990, 3, 3, "R_SW_04"}, {1050, 4, 4, "R_SW_05"}, {1110, 5, 5, ""}};

// The pages number must equal the length of the row table beside it, since it bounds the index
// into that table: br_pages has 2 rows, dn_pages has 6.
constexpr PackScreen screens[] = {
    {"O_MENU_LEVELS", k::O_TITULO_LEVELS_CLASICOS, &Globals::pagina, 2, -1, -1, -1, -1, nullptr, 0,
     Label::classics_title},
    {"O_MENU_LVL_BR", k::O_TITULO_BR, &Globals::paginabr, 2, k::O_LA_BOLA_XD, k::O_DECO_LVLS_TITTLES_XD,
     k::O_DECO_DIFICULTADES, k::O_DECO_LVLS_BR_Y_O, br_pages, 0, Label::br_title},
    {"O_MENU_LVL_QL", k::O_TITULO_QL, &Globals::paginaql, 4, k::O_LA_BOLA_LQ, k::O_DECO_LVLS_QL,
     k::O_DECO_DIFICULTADES_ql, k::O_DECO_LVLS_QL_Y_O, ql_pages, 0, Label::ql_title},
    // 6: the Halloween selector the SW mode button sets before it opens this screen.
    {"O_MENU_LVL_SW", k::O_TITULO_SW, &Globals::paginasw, 6, k::O_LA_BOLA_SW, k::O_DECO_LVLS_SW,
     k::O_DECO_DIFICULTADES_SW, k::O_DECO_LVLS_SW_Y_O, sw_pages, 6, Label::sw_title},
    {"O_MENU_LVL_DN", k::O_TITULO_DN, &Globals::paginadn, 6, k::O_LA_BOLA_DN, k::O_DECO_LVLS_DN,
     k::O_DECO_DIFICULTADES_DN, k::O_DECO_LVLS_DN_Y_O, dn_pages, 0, Label::dn_title},
    {"O_MENU_LVL_SP", k::O_TITULO_SP, &Globals::paginasp, 4, k::O_LA_BOLA_SP, k::O_DECO_LVLS_SP,
     k::O_DECO_DIFICULTADES_SP, k::O_DECO_LVLS_SP_Y_O, sp_pages, 0, Label::sp_title},
};

}  // namespace

const PackScreen* pack_screens(int& count) {
    count = static_cast<int>(std::size(screens));
    return screens;
}

// Matches any of a screen's five kinds, so a new pack's objects are recognised once their kinds
// stand in the table.
const PackScreen* screen_of(int kind) {
    for (const PackScreen& s : screens)
        if (kind == s.title || kind == s.dot || kind == s.card || kind == s.face || kind == s.play) return &s;
    return nullptr;
}

// Pages count from 1: with paginasp at 3 this returns sp_pages[2], SP_CURE. A number that matches
// no page gives nullptr, which callers must handle.
const PackPage* current_page(const World& w, const PackScreen& s) {
    if (!s.rows) return nullptr;
    // The cast only serves globals_of, which is given a non-const World here; nothing is written
    // through it.
    const double p = globals_of(const_cast<World&>(w)).*s.page;
    for (int i = 0; i < s.pages; ++i)
        if (real_eq(p, i + 1)) return &s.rows[i];
    return nullptr;
}

void turn_pages(World& w, int by) {
    Globals& g = globals_of(w);
    for (const PackScreen& s : screens) {
        if (!w.exists(s.title)) continue;
        double& p = g.*s.page;
        p += by;
        // On the six DN pages, 6 + 1 = 7 becomes 1, and 1 - 1 = 0 becomes 6 below.
        if (p > s.pages) p = 1;
        if (p < 1) p = s.pages;
    }
}

// ---- titles ----

int PackTitle::picture() const { return spr::S_TITULO_PACK; }

Label PackTitle::label_now() const {
    const PackScreen* s = screen_of(kind());
    return s ? s->label : Label::none;
}

// ---- dots ----

void PackDot::on_create() {
    sprite_index = spr::S_LA_BOLA;
    image_speed = 0;
}

void PackDot::on_step() {
    const PackScreen* s = screen_of(kind());
    const PackPage* page = s ? current_page(world(), *s) : nullptr;
    // On SP page 2 the dot at x 930 is opaque and the others are half. Without a current page
    // every dot is half.
    image_alpha = page && real_eq(x, page->dot_x) ? 1 : 0.5;
}

// ---- cards and faces ----

void PackCard::on_create() {
    sprite_index = spr::S_DECO_LVLS;
    image_speed = 0;
}

void PackCard::on_begin_step() {
    const PackScreen* s = screen_of(kind());
    if (!s) return;
    // Without a play button in the room the card keeps the scale it has.
    if (const Instance* play = world().first(s->play)) {
        image_xscale = static_cast<double>(play->image_xscale);
        image_yscale = static_cast<double>(play->image_yscale);
    }
}

void PackCard::on_step() {
    const PackScreen* s = screen_of(kind());
    if (const PackPage* page = s ? current_page(world(), *s) : nullptr) image_index = page->card_frame;
}

// The level's name across the top of the card; on a last page, the vault's word where the
// mark beside it is the vault's door, else the end of the pack.
void PackCard::on_draw() {
    draw_self();
    const PackScreen* s = screen_of(kind());
    const PackPage* page = s ? current_page(world(), *s) : nullptr;
    if (!page) return;
    // The words keep clear of the difficulty face in the card's top corner.
    const double wy = y - 190 * image_yscale, room = label_room(*this) * 0.65;
    if (!page->room.empty()) {
        draw_menu_text(world(), catalogue_title(page->room), x, wy, image_xscale, 0xFFFFFF, 1, false, room);
        return;
    }
    // A page was found, so s cannot be null here.
    const bool vault = s->title == k::O_TITULO_SP || s->title == k::O_TITULO_DN;
    draw_label(world(), vault ? Label::vault : Label::end_of_pack, x, wy, image_xscale, 0xFFFFFF, 1, false, room);
}

void PackFace::on_create() {
    sprite_index = spr::S_DECO_DIFICULTADES;
    image_speed = 0;
}

void PackFace::on_step() {
    const PackScreen* s = screen_of(kind());
    if (const PackPage* page = s ? current_page(world(), *s) : nullptr) image_index = page->face_frame;
}

// ---- play buttons ----

int PackPlay::picture() const { return spr::S_DECO_LVLS_Y_O; }

namespace {

// One test decides both whether the button shows and whether it takes presses, so the two cannot
// disagree.
bool level_on_page(const Instance& play) {
    const PackScreen* s = screen_of(play.kind());
    const PackPage* page = s ? current_page(play.world(), *s) : nullptr;
    return page && !page->room.empty();
}

}  // namespace

void PackPlay::each_step() { visible = level_on_page(*this); }

void PackPlay::on_pointer_held(int button) {
    if (level_on_page(*this)) MenuButton::on_pointer_held(button);
}

void PackPlay::on_pointer_released(int button) {
    // An arrow may turn to a last page while the button is held; the release then goes to the
    // global-release handler instead of the button's own.
    if (level_on_page(*this)) MenuButton::on_pointer_released(button);
    else on_global_pointer_released(button);
}

// The page is read now, not at the release: an arrow tapped meanwhile decides the level.
void PackPlay::act() {
    const PackScreen* s = screen_of(kind());
    if (!s) return;
    open_curtain();
    Globals& g = globals_of(*this);
    // 6 for the SW pack, 0 for the others.
    g.muspace[0] = s->muspace;
    g.practixd[0] = 0;
    g.room_estable = 2;
    g.mododejuego = 1;
    g.ya[0] = 0;
    g.juego[0] = 2;
    g.android = 0;
    g.windows = 1;
    const PackPage* page = current_page(world(), *s);
    // The room change comes after the globals are set, so the level is entered with them. A room
    // name with no index is not entered.
    if (page && !page->room.empty() && world().room_index(page->room) >= 0) world().goto_room(page->room);
}

// ---- arrows ----

int O_SIGUENTE_LEVELS_CLASICS::picture() const { return spr::S_SIGUENTE_LEVELS; }
int O_ATRAS_LEVELES_CLASSICS::picture() const { return spr::S_ATRAS_LEVELES; }

}  // namespace ritmo
