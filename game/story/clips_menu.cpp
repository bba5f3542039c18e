/*
 * Finds a tile's clip from where the tile stands and reads that clip's flag twice: in every step
 * for the frame, and again when a tap is acted on. The room change then carries the clip number in
 * g.secuencia.
 */
#include "game/story/clips_menu.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/startup.h"
#include "game/state/sprites/story.h"
#include "game/story/clips.h"

namespace ritmo {

void O_CLIPS_01::on_create() {
    MenuButton::on_create();
    show_frame();
}

int O_CLIPS_01::picture() const { return spr::S_CLIPS_01; }

// Only a 1 counts as seen: a damaged value shows the tile locked. A tile at a place of
// no clip keeps its frame.
void O_CLIPS_01::show_frame() {
    image_speed = 0;
    const int clip = clip_at(x, y);
    if (clip == 0) return;
    const bool seen = real_eq(globals_of(*this).clip[clip], 1);
    // Clip 3 unseen gives 2 * 3 - 2 = 4, seen 5.
    image_index = 2 * clip - 2 + (seen ? 1 : 0);
}

void O_CLIPS_01::each_step() { show_frame(); }

void O_CLIPS_01::act() {
    World& w = world();
    Globals& g = globals_of(w);
    // Comes before the checks, so a locked tile's tap also gets its curtain back.
    open_curtain();
    const int clip = clip_at(x, y);
    if (clip == 0 || !real_eq(g.clip[clip], 1)) return;
    if (w.room_index("R_INTRO_STORY") < 0) return;
    // Set only once the room is known to exist, so a refused tap leaves the old clip number.
    g.secuencia = clip;
    w.goto_room("R_INTRO_STORY");
}

int O_PLAY_CLIPS::picture() const { return spr::S_PLAY_CLIPS; }

void O_PLAY_CLIPS::act() { enter("O_MENU_CLIPS"); }

void O_STORY_BEATS::on_timer(int n) {
    if (n != 0) return;
    World& w = world();
    if (w.room_index("O_MENU_CLIPS") < 0) return;
    w.goto_room("O_MENU_CLIPS");
    w.create_instance(k::OPEN, x, y);
}

}  // namespace ritmo
