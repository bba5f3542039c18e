#include "game/beatgame/ends.h"

#include "engine/core/world.h"
#include "engine/draw/effects.h"
#include "engine/services/adverts.h"
#include "engine/services/services.h"
#include "game/beatgame/beat.h"
#include "game/beatgame/entry.h"
#include "game/beatgame/save.h"
#include "game/menus/labels.h"
#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/bodies.h"
#include "game/state/sounds.h"
#include "game/state/sprites/beatgame.h"

namespace ritmo {

namespace {

// Over the play, under nothing but the message.
constexpr double veil_depth = -5000;
constexpr double message_depth = -5001;
constexpr double cover_depth = -10000;

}  // namespace

// ---- completion ----

void O_GG_new::on_create() {
    World& w = world();
    sprite_index = spr::S_GG_NEW;
    image_xscale = image_yscale = 10;
    image_alpha = 0;
    depth = veil_depth;
    // The mini game's player goes too, with no death: nothing can undo a completion.
    w.destroy_all(k::O_PLAYER_01);
    w.destroy_all(k::O_PLAYER_01_new);
    save_beat_completion(w, globals_of(w).playlvl);
    award_beat_badge(w);
}

void O_GG_new::on_step() {
    if (real_lt(image_alpha, 1)) image_alpha += 0.1;
    // Ten sums of 0.1 land a hair off 1, hence the tolerant test.
    if (real_eq(image_alpha, 1) && !world().exists(k::O_MENSAJE_FINAL))
        world().create_instance(k::O_MENSAJE_FINAL, 960, 540);
}

void O_MENSAJE_FINAL::on_create() {
    sprite_index = spr::S_MENSAJE_FINAL;
    image_alpha = 0;
    depth = message_depth;
    alarm[0] = beat_message_steps;
}

void O_MENSAJE_FINAL::on_step() { image_alpha += 0.1; }

void O_MENSAJE_FINAL::on_timer(int n) {
    if (n == 0) world().goto_room(beat::stage_menu_room);
}

void O_MENSAJE_FINAL::on_draw() {
    const double a = image_alpha < 1 ? image_alpha : 1;
    World& w = world();
    w.draw_list().sprite(DrawSprite{sprite_index, 0, x, y, 1, 1, 0, 0xFFFFFF, a});
    draw_label(w, Label::stage_complete, x, y, 1.2, 0xFFFFFF, a, true, 900);
}

// ---- death ----

void O_MUERTE::on_create() {
    World& w = world();
    w.effects().create(DrawEffect::ring, x, y, 1, make_colour_rgb(0, 255, 255), /*above=*/false);
    sprite_index = spr::S_MUERTE_BEAT;
    image_xscale = image_yscale = 0.1;
    image_angle = 0;
    // Every death asks for an advert and shows it at once: the mini game keeps no count.
    if (AdvertService* ads = w.services().adverts.get()) {
        ads->load();
        ads->show();
    }
    w.audio().stop_all();
    w.audio().play(snd::M_MUERTE, 0, false);
}

void O_MUERTE::on_step() {
    image_angle = image_angle + 5;
    // Ninety sums of 0.01 bring the scale to 1: the restart comes on the 91st step.
    if (real_lt(image_xscale, 1)) {
        image_xscale = image_xscale + 0.01;
        image_yscale = image_xscale;
    } else {
        world().restart_room();
    }
}

// ---- the opening cover ----

void OPEN_new::on_create() {
    sprite_index = spr::S_OPEN_NEW;
    image_xscale = image_yscale = 10;
    depth = cover_depth;
}

void OPEN_new::on_step() {
    image_alpha -= 0.05;
    if (real_le(image_alpha, 0)) destroy();
}

}  // namespace ritmo
