/*
 * Keeps the level's theme decoration current. Each object pulls what it needs from the globals,
 * the runner or the room's view in its own step, so none waits for another's update. The second
 * glow alone also depends on a call: it turns to the empty picture when its animation ends, and
 * replay_second_glow starts it again.
 */
#include "game/visuals/theme_objects.h"

#include <string>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"
#include "game/visuals/theme_colours.h"

namespace ritmo {

namespace {

constexpr double glow_xscale = 300, glow_yscale = 200;
constexpr Colour glow_black = 0, glow_white = 16777215;

// The overlay's place from the view's corner, and its size at zoom factor 1.
constexpr double overlay_offset = 10, overlay_scale = 1.2;

// pick_animation draws an index from 0 to 9, so its upper bound must change with the length of
// this list.
constexpr int background_animations[] = {
    spr::S_FONDO_ANI_01, spr::S_FONDO_ANI_02, spr::S_FONDO_ANI_03, spr::S_FONDO_ANI_04, spr::S_FONDO_ANI_05,
    spr::S_FONDO_ANI_06, spr::S_FONDO_ANI_07, spr::S_FONDO_ANI_08, spr::S_FONDO_ANI_09, spr::S_FONDO_ANI_10};

Colour black_or_white(World& w) { return w.rng().integer(0, 1) == 0 ? glow_black : glow_white; }

double platform_frame_speed(World& w) { return w.services().settings.os == OsKind::mobile ? 2 : 1; }

}  // namespace

// ---- O_RESPLANDO_XD2 ----

void O_RESPLANDO_XD2::on_create() {
    // Leaves before a picture is set or a random number is drawn.
    if (real_eq(globals_of(*this).pobre[0], 1)) {
        destroy();
        return;
    }
    sprite_index = spr::s_resplandor_2;
    image_blend = black_or_white(world());
    image_xscale = glow_xscale;
    image_yscale = glow_yscale;
}

void O_RESPLANDO_XD2::on_step() {
    if (const Instance* runner = world().first(k::object294)) {
        x = runner->x;
        y = runner->y;
    }
    image_speed = platform_frame_speed(world());
}

// The instance stays in the room, because the replay looks for existing glows and makes none.
void O_RESPLANDO_XD2::on_animation_end() { sprite_index = spr::S_VACIO; }

void replay_second_glow(World& w) {
    const Globals& g = globals_of(w);
    w.with(k::O_RESPLANDO_XD2, [&](Instance& glow) { glow.image_blend = black_or_white(w); });
    const double rate = play_rate_setting(g);
    // A glow still playing starts over too. A rate other than 60 or 30 leaves its speed alone.
    w.with(k::O_RESPLANDO_XD2, [&](Instance& glow) {
        glow.sprite_index = spr::s_resplandor_2;
        glow.image_index = 0;
        if (real_eq(rate, 60)) glow.image_speed = 1;
        else if (real_eq(rate, 30)) glow.image_speed = 2;
    });
}

// ---- O_FONDO_ANI ----

void O_FONDO_ANI::on_create() { pick_animation(); }

void O_FONDO_ANI::on_timer(int n) {
    if (n == 0) pick_animation();
}

void O_FONDO_ANI::pick_animation() {
    sprite_index = background_animations[world().rng().integer(0, 9)];
}

void O_FONDO_ANI::on_step() {
    World& w = world();
    const Globals& g = globals_of(w);
    const View& v = w.room().view;
    x = v.x + overlay_offset;
    y = v.y + overlay_offset;
    // The offset is not scaled: at zoomalv 2 the scale is 2.4 while the corner gap stays 10.
    image_xscale = image_yscale = overlay_scale * g.zoomalv;
    image_speed = at_rate(g, 0.5, 1);
}

// ---- O_COLOR ----

void O_COLOR::on_create() { sprite_index = spr::S_COLOR; }

// It takes the colour as its area comes onto the view's edge, not at every step it lies
// there: a step later the index may have changed again through a trigger, which paints
// it at once itself.
void O_COLOR::on_step() {
    World& w = world();
    const View& v = w.room().view;
    const Box& b = w.shape_of(*this).bounds;
    // Touching counts in both tests: with a view from 0 to 800, a right side at 800 is still
    // inside and a left side at 800 is already outside. An area wider than the view is never
    // inside, so it counts as across while they overlap.
    const bool inside = b.left >= v.x && b.right <= v.x + v.width && b.top >= v.y && b.bottom <= v.y + v.height;
    const bool outside = b.right <= v.x || b.left >= v.x + v.width || b.bottom <= v.y || b.top >= v.y + v.height;
    const bool across = !inside && !outside;
    // An index without a colour keeps the old blend, yet the crossing is still recorded, so the
    // next try waits for a new crossing.
    if (across && !truthy(on_edge)) {
        if (auto c = theme_colour(globals_of(w).color[0])) {
            image_blend = *c;
            image_alpha = 1;
        }
    }
    on_edge = across ? 1 : 0;
}

// ---- the background layer ----

void show_background_image(World& w, int n) {
    BackgroundLayer& b = w.room().background;
    b.picture_name = "background" + std::to_string(n);
    b.picture = w.sprites().find(b.picture_name);
}

}  // namespace ritmo
