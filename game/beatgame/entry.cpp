#include "game/beatgame/entry.h"

#include <string>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/beatgame/save.h"
#include "game/startup/save_file.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/sprites/beatgame.h"

namespace ritmo {

namespace {

// Over every menu picture.
constexpr double cover_depth = -10000;
constexpr int badge_last_stage = 11;

}  // namespace

void O_VARIABLES::on_create() {
    World& w = world();
    Services& services = w.services();
    // Only a window's clock gives a seed: a headless run or a test keeps its own, so the
    // same seed and input play the same visit.
    if (services.clock)
        if (const auto seed = services.clock->wall_seed()) w.rng().reseed(*seed);
    Globals& g = globals_of(w);
    g.interId = services.settings.advert_unit_ids_beat[w.rng().integer(0, 1)];
    if (AdvertService* ads = services.adverts.get()) {
        ads->initialise(g.interId);
        ads->load();
    }
    give_beat_entry_values(w);
    // A "datos.ini" completed before the badge was written counts as well.
    award_beat_badge(w);
}

void award_beat_badge(World& w) {
    Globals& g = globals_of(w);
    if (real_eq(g.winnerbeats, 1)) return;
    for (int k = 1; k <= badge_last_stage; ++k)
        if (!real_eq(g.nivel[k], 1)) return;
    g.winnerbeats = 1;
    save_keys(w, {g.key_winnerbeats()});
}

// ---- the closing cover ----

void create_beat_cover(World& w) { w.create_instance(k::CLOSE_new, 0, 0); }

void CLOSE_new::on_create() {
    globals_of(*this).mensajes[0] = 1;
    sprite_index = spr::S_CLOSE_NEW;
    image_speed = 1;
    image_xscale = image_yscale = 30;
    depth = cover_depth;
}

void CLOSE_new::on_animation_end() { destroy(); }

void CLOSE_new::on_destroy() { globals_of(*this).mensajes[0] = 0; }

// A cover still there when its room goes lets go too: the next room may have no curtain of
// its own to release the lock.
void CLOSE_new::on_room_end() { globals_of(*this).mensajes[0] = 0; }

}  // namespace ritmo
