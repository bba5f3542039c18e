#include "game/levelflow/o_muerte_01.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/editor/test_play.h"
#include "game/levelflow/come_back.h"
#include "game/levelflow/level_music.h"
#include "game/startup/adverts_glue.h"
#include "game/startup/level_tracks.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/run_state.h"
#include "game/state/sounds.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

bool in_editor_room(const World& w) { return w.room().name == "R_EDITOR"; }

void let_go_of_the_walk_keys(World& w) {
    w.input().inject_release(Key::a);
    w.input().inject_release(Key::d);
}

// The run stops: the body's destruction has asked the runner for a new speed next step,
// and the background no longer scrolls.
void stop_the_run(World& w) {
    globals_of(w).velocidad[0] = 0;
    w.room().background.hspeed = 0;
    w.destroy_all(k::O_FLAMITA_XD);
    w.destroy_all(k::O_CUBE_PRIMARIO);
}

}  // namespace

void O_MUERTE_01::on_create() {
    World& w = world();
    Globals& g = globals_of(w);
    sprite_index = spr::S_MUERTE_01;
    // Its animation plays once, as long in time at both rates.
    image_speed = at_rate(g, 1, 2);
    // In the editor the test ends at the next step, back at the level's start.
    if (in_editor_room(w)) editor_death(w, x, y);
    count_death_for_adverts(w);
    let_go_of_the_walk_keys(w);
    if (real_eq(g.practixd[0], 0)) {
        alarm[0] = death_restart_steps;
        // A death sound still playing from an earlier death is cut here too.
        stop_level_tracks(w);
        stop_room_tracks(w, false);
        stop_the_run(w);
        // A completion already under way never reaches its room; the flags it wrote stay.
        w.destroy_all(k::O_GG);
        if (real_eq(g.sonido[0], 0)) w.audio().play(snd::SOUND_MUERTE, 0, false);
    } else if (real_eq(g.practixd[0], 1)) {
        // The practice music goes on, and a completion under way still leads to its room.
        stop_the_run(w);
        alarm[1] = death_checkpoint_steps;
    }
}

void O_MUERTE_01::on_animation_end() {
    sprite_index = spr::S_VACIO;
    image_speed = 0;
}

void O_MUERTE_01::on_timer(int n) {
    World& w = world();
    const Globals& g = globals_of(w);
    if (n == 0) {
        // A free-movement level comes back at its save point, also when a portal has
        // switched it to auto-run, and so does an auto-run level a portal has switched.
        if (real_eq(g.mododejuego, 2) || real_eq(g.mododejuegoreal, 2)) {
            let_go_of_the_walk_keys(w);
            come_back_to(w, "worlds");
        } else if (!in_editor_room(w)) {
            w.restart_room();
        }
    } else if (n == 1) {
        come_back_to(w, "practica");
    }
}

}  // namespace ritmo
