/*
 * Places the cursor cube on its map node, drives it while a move runs, and turns keys and taps
 * into room changes. The shared state is g.direccion: 0 means at rest, and both enter functions
 * refuse to act on any other value. The cube's step only turns that number into a speed, so the
 * cube runs on until direccion is set back to 0. The ring follows the cube, and a release over it
 * enters the same node as the Enter key.
 */
#include "game/story/map_cursor.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/kinds/map.h"
#include "game/state/levels.h"
#include "game/state/sprites/map.h"
#include "game/state/sprites/play.h"
#include "game/story/map_nodes.h"
#include "game/visuals/icon_frame.h"

namespace ritmo {

namespace {

// The cursor's speeds, per step at either rate: the map's moves are counted in steps.
constexpr double across_speed = 20;
// 24 steps cover 246.24 of the 250 between the node rows at 700 and 950, while 30 steps across
// cover exactly 600.
constexpr double up_down_speed = 10.26;

constexpr double hit_area_scale = 1.3;

bool idle(const Globals& g) { return real_eq(g.direccion, 0); }

}  // namespace

void enter_map_node(World& w) {
    Globals& g = globals_of(w);
    if (!idle(g)) return;
    const MapNode* n = map_node(g.posicion);
    // The start node has no room and an unknown posicion no row; both leave here, before any
    // global is changed.
    if (!n || !n->room || w.room_index(n->room) < 0) return;
    // Written ahead of the room change, so the value is in place for the room entered: node 3 sets
    // its identity to 1.
    if (n->identity) identity_value(g, *n->identity) = n->value;
    w.goto_room(n->room);
}

void enter_hard_level(World& w) {
    Globals& g = globals_of(w);
    if (!idle(g) || !real_eq(g.posicion, 1)) return;
    g.world[1] = 8;
    w.goto_room("LVL_01_WORLD_08");
}

void O_CUBO_DEL_MENUY::on_create() {
    // Made at the cube's place in the room, before the cube moves to its node; the ring's own step
    // then brings it over.
    world().create_instance(k::O_JITBACKS_ICONO_LEVELS, x, y);
    sprite_index = spr::S_PLAYER_01;
    image_speed = 0;
    if (const auto p = cube_picture(globals_of(*this).cubosnew[0]); p && p->frame) image_index = *p->frame;
    if (const MapNode* n = map_node(globals_of(*this).posicion)) {
        x = n->x;
        y = n->y;
    }
}

void O_CUBO_DEL_MENUY::on_key_held(Key key) {
    if (key == Key::d) image_xscale = 1;
    if (key == Key::a) image_xscale = -1;
}

void O_CUBO_DEL_MENUY::on_key_pressed(Key key) {
    if (key == Key::enter) enter_map_node(world());
}

void O_CUBO_DEL_MENUY::on_key_released(Key key) {
    if (key == Key::space) enter_hard_level(world());
}

void O_CUBO_DEL_MENUY::on_step() {
    const Globals& g = globals_of(*this);
    // Only the component a direction names is set: every move starts from rest.
    const double d = g.direccion;
    // This is where both speeds are cleared. Going straight from direction 1 to 4 would keep
    // hspeed at 20 and send the cube off diagonally.
    if (real_eq(d, 0)) hspeed = vspeed = 0;
    if (real_eq(d, 1)) hspeed = across_speed;
    if (real_eq(d, 2)) hspeed = -across_speed;
    if (real_eq(d, 4)) vspeed = up_down_speed;
    if (real_eq(d, 5)) vspeed = -up_down_speed;
    show_chosen_cube(*this, g.cubosnew[0], g.modo[0]);
}

void O_JITBACKS_ICONO_LEVELS::on_create() {
    sprite_index = spr::S_MAP_HIT_RING;
    image_xscale = image_yscale = hit_area_scale;
}

void O_JITBACKS_ICONO_LEVELS::on_step() {
    if (const Instance* cursor = world().first(k::O_CUBO_DEL_MENUY)) {
        x = cursor->x;
        y = cursor->y;
    }
}

void O_JITBACKS_ICONO_LEVELS::on_pointer_released(int) { enter_map_node(world()); }

void O_CUBO_WORLD_02::on_create() {
    sprite_index = spr::S_PLAYER_01;
    image_speed = 0;
}

void O_CUBO_WORLD_02::on_step() {
    const Globals& g = globals_of(*this);
    show_chosen_cube(*this, g.cubosnew[0], g.modo[0]);
}

}  // namespace ritmo
