/*
 * Turns the saved progress flags into completion marks and never writes those flags. The page mark
 * and the mode badge choose a sprite or frame each step from the current room, page or mode; the
 * adventure mark works out its tick while drawing, and the panel marks copy the position of their
 * panel. Most tests ask for exactly 0 or 1, so another value usually keeps the last picture. The
 * page mark also has an act, whose vault conditions must agree with those that show a vault's
 * picture.
 */
#include "game/menus/marks.h"

#include <initializer_list>
#include <string_view>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/colour.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/menus.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// Frame 0 for a flag at 0, 1 at 1; any other value leaves the frame.
void frame_by_flag(Instance& i, double flag) {
    if (real_eq(flag, 0)) i.image_index = 0;
    else if (real_eq(flag, 1)) i.image_index = 1;
}

// One flag that is not 1 is enough for false; an empty list would count as complete.
bool all_set(std::initializer_list<double> flags) {
    for (double f : flags)
        if (!real_eq(f, 1)) return false;
    return true;
}

bool room_is(const Instance& i, std::string_view name) { return i.world().room().name == name; }

}  // namespace

int mode_badge_frame(const Globals& g, double lugarmodes) {
    const auto& dn = g.windn;
    const auto& sp = g.winsp;
    const auto& w = g.winner;
    const int mode = static_cast<int>(lugarmodes);
    // The cast drops any fraction, so 2.5 becomes 2, differs from the original value and gives -1
    // instead of passing for mode 2.
    if (!real_eq(lugarmodes, mode)) return -1;
    switch (mode) {
        case 1: return all_set({g.story[2]});
        // The bool becomes frame 1 or 0. With windn[1] to windn[4] at 1 and windn[5] at 0 the
        // result is 0, since a pack counts only when complete.
        case 2: return all_set({dn[1], dn[2], dn[3], dn[4], dn[5]});
        case 3: return all_set({sp[1], sp[2], sp[3]});
        // Everything but the OMNITRIX level: with the beat mini game's badge, which no
        // rule sets, it stays unfinished.
        case 4:
            return all_set({g.story[2], dn[1], dn[2], dn[3], dn[4], dn[5], sp[1], sp[2], sp[3], g.winbr[1], w[1],
                            w[2], w[3], w[4], w[5], g.winneraventure, g.winql[1], g.winnerhalloweeen, g.winnertelvan,
                            g.winnerbeats});
        case 5: return all_set({g.winbr[1]});
        case 6: return all_set({w[1], w[2], w[3], w[4], w[5]});
        case 7: return all_set({g.winneraventure});
        case 8: return all_set({g.winql[1]});
        case 9: return all_set({g.winnerpmitrixs});
        case 10: return all_set({g.winnerhalloweeen});
        case 11: return all_set({g.winnertelvan});
        case 12: return all_set({g.winnerbeats});
        default: return -1;
    }
}

// ---- page mark ----

int O_GG_01::picture() const { return spr::S_GGS; }

// Runs after the input rules, so on the BR screen the hold's swell never shows.
void O_GG_01::each_step() {
    const Globals& g = globals_of(*this);
    auto ticks = [&](double flag) {
        // Both helpers set the sprite as well as the frame, because the same instance changes
        // between tick and vault picture as the player turns pages.
        sprite_index = spr::S_GGS;
        frame_by_flag(*this, flag);
    };
    auto vault = [&](int frame) {
        sprite_index = spr::S_MINI_VAULTS;
        image_index = frame;
    };
    const auto page = [](double p, int n) { return real_eq(p, n); };
    if (room_is(*this, "O_MENU_LVL_QL")) {
        for (int p = 1; p <= 3; ++p)
            if (page(g.paginaql, p)) ticks(g.winql[p]);
        if (page(g.paginaql, 4)) {
            sprite_index = spr::S_GGS;
            image_index = 2;
        }
    } else if (room_is(*this, "O_MENU_LVL_DN")) {
        for (int p = 1; p <= 5; ++p)
            if (page(g.paginadn, p)) ticks(g.windn[p]);
        if (page(g.paginadn, 6)) vault(0);
    } else if (room_is(*this, "O_MENU_LVL_SP")) {
        for (int p = 1; p <= 3; ++p)
            if (page(g.paginasp, p)) ticks(g.winsp[p]);
        if (page(g.paginasp, 4)) vault(1);
    } else if (room_is(*this, "O_MENU_LVL_BR")) {
        if (page(g.paginabr, 1)) {
            // Undoes the zero scale of page 2; without it the mark would stay hidden after turning
            // back to page 1.
            set_scale(1);
            ticks(g.winbr[1]);
        } else if (page(g.paginabr, 2)) {
            sprite_index = spr::S_GGS;
            set_scale(0);
        }
    } else if (room_is(*this, "O_MENU_LEVELS")) {
        // The range test keeps the index within winner[1] to winner[3], and the comparison with
        // the uncut value rejects fractions. Page 2 goes on from there: slots 1 and 2 read
        // winner[4] and winner[5], and slot 3 is a vault.
        const int slot = static_cast<int>(g.lugarclassic);
        if (page(g.pagina, 1) && slot >= 1 && slot <= 3 && real_eq(g.lugarclassic, slot)) ticks(g.winner[slot]);
        if (page(g.pagina, 2) && page(g.lugarclassic, 1)) ticks(g.winner[4]);
        if (page(g.pagina, 2) && page(g.lugarclassic, 2)) ticks(g.winner[5]);
        if (page(g.pagina, 2) && page(g.lugarclassic, 3)) vault(2);
    }
}

// The page is read when the timer fires: an arrow tapped meanwhile decides.
void O_GG_01::act() {
    open_curtain();
    const Globals& g = globals_of(*this);
    // These three cases repeat the ones that call vault() in each_step: page 6 of DN, page 4 of
    // SP, and slot 3 on classic page 2. Change both places together, or the picture shown and the
    // room entered will differ.
    if (room_is(*this, "O_MENU_LVL_DN") && real_eq(g.paginadn, 6)) world().goto_room("VAULT_DARKNESS");
    else if (room_is(*this, "O_MENU_LVL_SP") && real_eq(g.paginasp, 4)) world().goto_room("VAULT_STARLIGHT");
    else if (room_is(*this, "O_MENU_LEVELS") && real_eq(g.pagina, 2) && real_eq(g.lugarclassic, 3))
        world().goto_room("VAULT_ABSTRACT");
}

// ---- mode badge ----

int O_GG_MODES::picture() const { return spr::S_GGS; }

void O_GG_MODES::each_step() {
    const int frame = mode_badge_frame(globals_of(*this), globals_of(*this).lugarmodes);
    // A mode outside the table gives -1, which keeps the last badge on show.
    if (frame >= 0) image_index = frame;
}

// ---- adventure mark ----

void O_GG_ADVENTURES::on_draw() {
    const Globals& g = globals_of(*this);
    for (int k = 1; k <= 5; ++k) {
        // Levels sit at the odd cursor positions: 1, 3, 5, 7 and 9 stand for winner2[1] to
        // winner2[5]. At position 5, k is 3. Even positions match no k, so nothing is drawn
        // between levels.
        if (!real_eq(g.posicion, 2 * k - 1)) continue;
        const double flag = g.winner2[k];
        if (!real_eq(flag, 0) && !real_eq(flag, 1)) return;
        // Adding the view's corner turns a screen place into a room place: with the view at x 500
        // the tick is drawn at x 2340, which is still 1840 from the left edge.
        const View& v = world().room().view;
        world().draw_list().sprite(DrawSprite{spr::S_GGS, real_eq(flag, 1) ? 1.0 : 0.0, v.x + 1840, v.y + 75, 1, 1, 0,
                                              c_white, 1});
    }
}

// ---- panel marks ----

void PanelMark::on_create() {
    sprite_index = spr::S_GGS;
    image_speed = 0;
    // Frame 1 is fixed here because the mark shows or hides by scale alone. It starts at scale 0,
    // so nothing appears before the first step has looked at the flag.
    image_index = 1;
    image_xscale = 0;
    image_yscale = 0;
}

void PanelMark::on_step() {
    struct Row {
        int mark, panel, flag;
    };
    constexpr Row rows[] = {{k::O_GG_04, k::O_NIVELES_04, 4}, {k::O_GG_05, k::O_NIVELES_05, 5},
                            {k::O_GG_06, k::O_NIVELES_06, 6}, {k::O_GG_07, k::O_NIVELES_07, 7}};
    for (const Row& r : rows) {
        if (r.mark != kind()) continue;
        const Instance* panel = world().first(r.panel);
        // Any value but 0 shows the mark, unlike the page mark, which needs exactly 1 for its tick
        // frame.
        const bool shown = panel && !real_eq(globals_of(*this).winner[r.flag], 0);
        if (panel) {
            // Followed every step, even while hidden, so the mark is already in place when it
            // appears and moves with a sliding panel. A panel at (1000, 900) puts it at (1864,
            // 468).
            x = static_cast<double>(panel->x) + 864;
            y = static_cast<double>(panel->y) - 432;
        }
        image_xscale = shown ? 1 : 0;
        image_yscale = shown ? 1 : 0;
    }
}

int LevelPanel::picture() const { return spr::S_NIVELES_PANEL; }

}  // namespace ritmo
