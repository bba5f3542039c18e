/*
 * Runs the mode-select screen from one table, so that a mode button is a row rather than code of
 * its own. A ModeButton finds its row by kind and takes from it the gate, badge, label, plate and
 * target; its act sets the globals the target expects and then changes room. Two page globals are
 * shared with the other controls: the arrows flip poselect[0], which fades the battle button, and
 * the story page button flips storyselect, which the dots show.
 */
#include "game/menus/mode_select.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/menus.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// Free movement with its touch layout, practice off, no classic identity, and the hard
// level's identity, by which its completion records the flag and comes back here.
void hard_level(World& w) {
    Globals& g = globals_of(w);
    g.practixd[0] = 0;
    g.room_estable = 2;
    g.mododejuego = 2;
    g.world[1] = 8;
    g.android = 1;
    g.windows = 0;
    // Clears the 6 that halloween() puts here, which would otherwise carry over into this level.
    g.muspace[0] = 0;
}

// The SW page has no set-up: it keeps all of this for the levels it starts.
void halloween(World& w) {
    Globals& g = globals_of(w);
    g.muspace[0] = 6;
    g.practixd[0] = 0;
    g.room_estable = 2;
    g.mododejuego = 1;
    g.ya[0] = 0;
    g.juego[0] = 2;
    // The opposite pair to hard_level(). Both setters write android and windows together, so
    // neither depends on which mode was started before.
    g.android = 0;
    g.windows = 1;
}

void practice_off(World& w) { globals_of(w).practixd[0] = 0; }

void first_clip(World& w) { globals_of(w).secuencia = 1; }

// Three rows share mode 4: story mode, battle and the master vault. Holding any of them selects
// the same overall badge in mode_badge_frame. The browser's 0 means that it selects none.
constexpr ModeRow rows[] = {
    {k::O_PLAY_STORY_MODE, 4, Gate::lock, false, 0, "O_MENU_SELECT_MODE", nullptr, 0, Label::story_mode},
    {k::O_PLAY_BR_LEVELS, 5, Gate::story, true, 0, "O_MENU_LVL_BR", nullptr, 1, Label::br_pack},
    {k::O_PLAY_QL_LEVELS, 8, Gate::lock, false, 0, "O_MENU_LVL_QL", nullptr, 2, Label::ql_pack},
    {k::O_PLAY_NORMAL_XD, 6, Gate::story, false, 2, "O_MENU_LEVELS", nullptr, 3, Label::classic_levels},
    {k::O_PLAY_WORLD_01, 7, Gate::story, false, 2, "O_MENU_ADVENTURE_LEVELS", nullptr, 4, Label::world},
    {k::O_PLAY_DARKNESS, 2, Gate::story, false, 1, "O_MENU_LVL_DN", nullptr, 5, Label::dn_pack},
    {k::O_PLAY_IMPOSIBLE_LEVELS, 11, Gate::story, true, 0, "LVL_01_WORLD_08", hard_level, 6, Label::hard_level},
    {k::O_PLAY_BATTLE, 4, Gate::fade, false, 0, "R_NIVEL_PRUEBA", nullptr, 7, Label::battle},
    {k::O_PLAY_PUZZLES, 3, Gate::story, false, 1, "O_MENU_LVL_SP", nullptr, 8, Label::sp_pack},
    {k::O_PLAY_FLATING, 4, Gate::story, false, 2, "VAULT_MASTER", nullptr, 9, Label::master_vault},
    {k::O_PLAY_HALLOWEEN, 10, Gate::story, true, 0, "O_MENU_LVL_SW", halloween, 10, Label::sw_pack},
    // Into the level whose flag its badge shows (mode 9), whose set-up records it.
    {k::O_PLAY_OMNISTRIX, 9, Gate::lock, false, 0, "QL_OMNITRIX", practice_off, 11, Label::proteus},
    {k::O_PLAY_CUENTO, 1, Gate::lock, false, 1, "R_INTRO_STORY", first_clip, 12, Label::story},
    {k::O_PLAY_BEATS, 12, Gate::lock, false, 0, "R_VALORES", nullptr, 13, Label::beats},
    {k::O_PLAY_BROWSER, 0, Gate::lock, false, 0, "O_MENU_BROWSER", nullptr, 14, Label::browser},
};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed.
const ModeRow* mode_row(int kind) {
    for (const ModeRow& r : rows)
        if (r.kind == kind) return &r;
    return nullptr;
}

const ModeRow* mode_rows(int& count) {
    count = static_cast<int>(std::size(rows));
    return rows;
}

// ---- ModeButton ----

void ModeButton::on_create() {
    MenuButton::on_create();
    // The frame picks the plate's colour and is set after the base creation, so that it has the
    // last word.
    if (const ModeRow* r = mode_row(kind())) image_index = r->frame;
    fade_steps = 0;
    image_alpha = 1;
}

ButtonOptions ModeButton::options() const {
    const ModeRow* r = mode_row(kind());
    if (!r) return {};
    ButtonOptions o;
    o.gate = r->gate;
    o.black_while_gated = r->black;
    o.story_page = r->page;
    // A row with mode 0 leaves the badge fields at their defaults, so holding that button does not
    // write a 0 over the mode chosen last.
    if (r->mode > 0) {
        o.badge = Badge::lugarmodes;
        o.badge_value = r->mode;
    }
    o.label = r->label;
    return o;
}

int ModeButton::picture() const {
    // Buttons on a story page use the wide plate; page 0, or a kind without a row, uses the
    // ordinary one.
    const ModeRow* r = mode_row(kind());
    return r && r->page != 0 ? spr::S_MODE_BUTTON_WIDE : spr::S_MODE_BUTTON;
}

// Counted in grid steps, so that every opacity passed is 1 - 0.075 k and a rise ends
// at exactly 1, which the release test asks for.
void ModeButton::each_step() {
    const ModeRow* r = mode_row(kind());
    if (!r || r->gate != Gate::fade) return;
    // Page 2 brings the button back and page 1 fades it out; any other value holds it where it is.
    // After 4 steps of fading the opacity is 0.7, and after all 14 it is -0.05. The bounds keep
    // the count between 0 and 14.
    const double page = globals_of(*this).poselect[0];
    if (real_eq(page, 2) && fade_steps > 0) fade_steps -= 1;
    else if (real_eq(page, 1) && fade_steps < battle_fade_steps) fade_steps += 1;
    image_alpha = 1 - battle_fade_step * fade_steps;
}

void ModeButton::act() {
    const ModeRow* r = mode_row(kind());
    // Checked before anything changes: if the target room is not registered, the tap leaves the
    // curtain, the globals and the room untouched.
    if (!r || world().room_index(r->target) < 0) return;
    open_curtain();
    // Must come before the room change, because the target relies on these values.
    if (r->globals) r->globals(world());
    world().goto_room(r->target);
}

// ---- arrows, title plate, story page button and dots ----

void ModeArrow::act() {
    Globals& g = globals_of(*this);
    // Both arrows share this toggle, so either one leads to the other page. The else matters: with
    // two separate tests a 2 would become 1 and then 2 again at once.
    if (real_eq(g.poselect[0], 2)) g.poselect[0] = 1;
    else if (real_eq(g.poselect[0], 1)) g.poselect[0] = 2;
}

int O_FLECHA_MODE_BACK::picture() const { return spr::S_FLECHA_MODE_BACK; }
int O_FLECHA_MODE_NEXT::picture() const { return spr::S_FLECHA_MODE_NEXT; }
int O_NIVEL_5::picture() const { return spr::S_NIVEL_5; }
int O_NEXT_SG_XD::picture() const { return spr::S_NEXT_SG_XD; }

void O_NEXT_SG_XD::act() {
    Globals& g = globals_of(*this);
    // Values other than 1 and 2 stay as they are, so this button cannot bring a stray page back
    // into range.
    if (real_eq(g.storyselect, 1)) g.storyselect = 2;
    else if (real_eq(g.storyselect, 2)) g.storyselect = 1;
}

void O_BOLITA_DE_STORY_UWU::on_create() {
    sprite_index = spr::S_BOLITA_DE_STORY;
    image_speed = 0;
}

void O_BOLITA_DE_STORY_UWU::on_step() {
    const double page = globals_of(*this).storyselect;
    // A dot knows its page only by its exact x, so moving one in the room means changing the
    // number here too; at any other x its opacity is never updated. The current page's dot is
    // solid and the other half faded.
    if (real_eq(x, 930)) image_alpha = real_eq(page, 1) ? 1 : 0.5;
    else if (real_eq(x, 990)) image_alpha = real_eq(page, 2) ? 1 : 0.5;
}

}  // namespace ritmo
