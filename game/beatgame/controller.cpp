/*
 * Prepares a beat stage and keeps its room-wide state. A development room writes the entry values
 * and a stage number into the globals and goes to the play room, whose set-up creates the
 * controller; the controller reads that number as it is created, so it must be stored before the
 * room change. From then on the theme global is turned into colours every step, while lel decides
 * the cursor.
 */
#include "game/beatgame/controller.h"

#include <cstdio>
#include <string>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/beatgame/beat.h"
#include "game/beatgame/cues.h"
#include "game/beatgame/player.h"
#include "game/beatgame/save.h"
#include "game/beatgame/stage.h"
#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/sounds.h"

namespace ritmo {

namespace {

// Indexed by stage number minus one. on_create also walks it to silence the stage songs in a menu
// room, so a song missing here would not be stopped there.
constexpr int stage_songs[12] = {snd::M_MIND_CONTROL, snd::M_HEAVEN,   snd::M_SANTA,      snd::M_HEARTBEAT,
                                 snd::M_GOODBYE,      snd::M_A_HAPPY_DAY, snd::M_MEMORIES, snd::M_FRIENDS,
                                 snd::M_EL_PASTEL,    snd::M_PARADISE, snd::M_QUILLON,    snd::M_FROZEN_HEART};

constexpr Colour rgb(int r, int g, int b) { return make_colour_rgb(r, g, b); }

struct Theme {
    Colour colour, background;
};

constexpr Theme themes[10] = {
    {rgb(0, 0, 0), rgb(0, 0, 0)},
    {rgb(252, 31, 111), rgb(19, 4, 9)},
    {rgb(0, 255, 255), rgb(3, 105, 143)},
    {rgb(0, 0, 255), rgb(0, 6, 28)},
    {rgb(0, 0, 0), rgb(255, 255, 255)},
    {rgb(255, 255, 255), rgb(59, 59, 59)},
    {rgb(255, 255, 0), rgb(112, 117, 2)},
    {rgb(255, 0, 255), rgb(74, 0, 27)},
    {rgb(0, 255, 0), rgb(12, 73, 1)},
    {rgb(255, 0, 0), rgb(40, 0, 0)},
};

// Theme 10: a colour and a background drawn apart, each of ten with one doubled.
constexpr Colour party_colours[10] = {rgb(252, 31, 111), rgb(255, 255, 0), rgb(0, 255, 255), rgb(0, 0, 255),
                                      rgb(0, 0, 0),      rgb(255, 255, 255), rgb(255, 255, 0), rgb(0, 255, 0),
                                      rgb(255, 0, 255),  rgb(255, 0, 0)};
constexpr Colour party_backgrounds[10] = {rgb(40, 0, 0),     rgb(12, 73, 1),   rgb(74, 0, 27),  rgb(112, 117, 2),
                                          rgb(59, 59, 59),   rgb(255, 255, 255), rgb(0, 6, 28), rgb(3, 105, 143),
                                          rgb(19, 4, 9),     rgb(112, 117, 2)};

bool in_play_room(const World& w) { return w.room().name == beat::play_room; }

}  // namespace

// The range test comes before the indexing: stage 1 reads entry 0, stage 12 entry 11, and 0 or 13
// give -1.
int beat_stage_song(int stage) { return stage >= 1 && stage <= 12 ? stage_songs[stage - 1] : -1; }

bool beat_theme_colours(World& w, double tema, Colour& colour, Colour& background) {
    for (int t = 0; t < 10; ++t) {
        if (!real_eq(tema, t)) continue;
        colour = themes[t].colour;
        background = themes[t].background;
        return true;
    }
    if (!real_eq(tema, 10)) return false;
    // Two separate draws, colour first. on_step asks every step, so theme 10 takes two numbers
    // from the world's generator per step and changes the colours as often.
    colour = party_colours[w.rng().integer(0, 9)];
    background = party_backgrounds[w.rng().integer(0, 9)];
    return true;
}

void O_CONTROL_new::on_create() {
    World& w = world();
    Globals& g = globals_of(w);
    if (in_play_room(w)) {
        lel = 1;
        // Set before build_stage; menus at 0 also keeps on_end_step from starting the menu music
        // here.
        g.player = 0;
        g.menus = 0;
        // Must precede the two plays: a stop after them would cut off the start sound and the
        // stage song.
        w.audio().stop_all();
        w.audio().play(snd::M_START, 0, false);
        build_stage();
    } else {
        lel = 0;
        g.menus = 1;
        for (int song : stage_songs) w.audio().stop(song);
    }
}

// Creates the objects common to the stages, then looks for the stage number: playlvl 3 plays
// M_SANTA and creates the object of stage 3, while a value that matches none of 1 to 12 leaves the
// room without song or stage object.
void O_CONTROL_new::build_stage() {
    World& w = world();
    for (int kind : {k::F_BLOKS_01, k::F_ENE_01, k::F_ENE_02, k::F_ENE_03, k::F_TEMAS_01}) w.create_instance(kind, 0, 0);
    w.create_instance(k::j, 260, 820);
    w.create_instance(k::O_CENTRO, 0, 0);
    for (int kind : {k::O_DERECHA, k::O_ARRIDER, k::O_ARRIBA, k::O_ARRIZQ, k::O_IZQUIERDA, k::O_ABAIZQ, k::O_ABAJO,
                     k::O_ABADER})
        w.create_instance(kind, 0, 0);
    w.create_instance(k::O_PLAYER_01_new, 960, 540);
    const double lvl = globals_of(w).playlvl;
    for (int n = 1; n <= 12; ++n) {
        if (!real_eq(lvl, n)) continue;
        // A stage whose file cannot be read whole plays as no stage: player, controls and
        // idle emitters, until Esc or a death.
        if (!beat::stage_script(n).playable) return;
        w.audio().play(beat_stage_song(n), 0, false);
        w.create_instance(StageMaker::kind_of_stage(n), 0, 0);
        return;
    }
}

// BeatSector multiplies velocidad[0] by 10 to get the cube's run, so with 0 here that run is 0
// until the factor is set.
void O_CONTROL_new::on_room_start() {
    World& w = world();
    read_beat_flags(w, 1, 6);
    // Over whatever the stage object's creation set: the first cue sets the factor.
    globals_of(w).velocidad[0] = 0;
}

void O_CONTROL_new::on_step() {
    World& w = world();
    if (!in_play_room(w)) return;
    Globals& g = globals_of(w);
    Colour colour = 0, background = 0;
    if (!beat_theme_colours(w, g.tema, colour, background)) return;
    g.colorbeat = colour;
    w.room().colour = background;
}

void O_CONTROL_new::on_end_step() {
    World& w = world();
    if (real_eq(lel, 0)) w.cursor_visible = true;
    else if (real_eq(lel, 1)) w.cursor_visible = false;
    if (real_eq(globals_of(w).menus, 1)) {
        w.audio().stop(snd::M_A_HAPPY_DAY);
        // Asked every step, so without the is_playing test the music would be started again each
        // time.
        if (!w.audio().is_playing(snd::M_A_MENU)) w.audio().play(snd::M_A_MENU, 0, true);
    }
}

void O_CONTROL_new::on_key_released(Key key) {
    if (key != Key::escape && key != Key::backspace) return;
    World& w = world();
    // Straight to the stage menu: no cover, no lock, nothing saved.
    if (in_play_room(w)) w.goto_room(beat::stage_menu_room);
}

void register_beat_rooms(GameAssets& a) {
    a.rooms.set_setup(beat::play_room, [](World& w) {
        w.create_instance(k::O_CONTROL_new, 0, 0);
        w.create_instance(k::OPEN_new, 0, 0);
    });
    for (int n = 1; n <= 12; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "R_DEV_BEAT_%02d", n);
        // n is captured by value because the set-up runs after the loop has ended.
        a.rooms.set_setup(name, [n](World& w) {
            give_beat_entry_values(w);
            globals_of(w).playlvl = n;
            w.goto_room(beat::play_room);
        });
    }
}

namespace beat {

// Null when the room has no player, which callers have to test for. The cast holds because the
// lookup asks for this very kind.
O_PLAYER_01_new* player_of(const World& w) { return static_cast<O_PLAYER_01_new*>(w.first(k::O_PLAYER_01_new)); }

bool on_mobile(World& w) { return w.services().settings.os == OsKind::mobile; }

}  // namespace beat

}  // namespace ritmo
