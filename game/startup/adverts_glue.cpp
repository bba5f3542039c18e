#include "game/startup/adverts_glue.h"

#include <cstdio>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/state/globals.h"
#include "game/state/kinds/startup.h"

namespace ritmo {

namespace {

AdvertService* adverts_of(World& w) { return w.services().adverts.get(); }

}  // namespace

void objtramp::on_create() {
    persistent = true;
    // A room that places a glue of its own may be entered again; one glue is enough.
    if (world().count(k::objtramp) > 1) destroy();
}

void objtramp::on_room_start() { alarm[3] = advert_glue_delay_steps; }

void objtramp::on_timer(int n) {
    if (n != 3) return;
    Services& services = world().services();
    if (services.settings.os != OsKind::mobile) return;
    Globals& g = globals_of(*this);
    g.interId = services.settings.advert_unit_id;
    if (AdvertService* ads = adverts_of(world())) {
        ads->initialise(g.interId);
        ads->load();
    }
}

void objtramp::on_async(const AsyncNotice& notice) {
    // Dialog answers come through the same phase but are not the advert service's.
    if (notice.type == "dialog") return;
    std::fprintf(stderr, "Social async event...\n");
    // Whether the advert really loaded is not asked: every such notice is shown.
    if (notice.type != "interstitial_load") return;
    if (AdvertService* ads = adverts_of(world())) ads->show();
}

void count_death_for_adverts(World& w) {
    Globals& g = globals_of(w);
    AdvertService* ads = adverts_of(w);
    g.anuncio[0] += 1;
    if (real_gt(g.anuncio[0], 10)) {
        if (ads) {
            ads->load();
            ads->show();
        }
        g.anuncio[0] = 1;
    }
    if (ads) ads->load();
}

}  // namespace ritmo
