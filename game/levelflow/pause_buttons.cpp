#include "game/levelflow/pause_buttons.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/levelflow/come_back.h"
#include "game/levelflow/level_rooms.h"
#include "game/levelflow/practice_toggle.h"
#include "game/startup/particle_set.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// The pointer places are the drawing points times the zoom factor of each target (1,
// 1.2, 0.7, 1.6) in whole pixels, as the game has them.
constexpr ButtonPlace play_place{333, 350, {{333, 350}, {399, 420}, {233, 245}, {532, 560}}};
constexpr ButtonPlace menu_place{575, 350, {{575, 350}, {690, 420}, {402, 245}, {920, 560}}};
constexpr ButtonPlace reset_place{775, 250, {{775, 250}, {930, 300}, {542, 175}, {1240, 400}}};
constexpr ButtonPlace practice_place{111, 250, {{111, 250}, {133, 300}, {78, 175}, {177, 400}}};

// A press or release of the left button (touch included) is button 1.
constexpr int left_button = 1;

void size_to(Instance& i, double size) {
    i.image_xscale = size;
    i.image_yscale = size;
}

void ask_advert(World& w, bool show) {
    if (AdvertService* ads = w.services().adverts.get()) {
        if (show) ads->show();
        else ads->load();
    }
}

bool leaving_key(Key key) { return key == Key::escape || key == Key::backspace; }

}  // namespace

void room_place(const ButtonPlace& place, double zoom, double& dx, double& dy) {
    int column = 0;
    for (int target = 2; target <= 4; ++target)
        if (real_eq(zoom, target)) column = target - 1;
    dx = place.room[column][0];
    dy = place.room[column][1];
}

// ---- what the buttons share ----

void PauseButton::on_create() {
    sprite_index = sprite();
    image_speed = 0;
    rest_size();
    const View& v = world().room().view;
    double dx, dy;
    room_place(place(), globals_of(*this).zoom[0], dx, dy);
    x = v.x + dx;
    y = v.y + dy;
}

void PauseButton::rest_size() { size_to(*this, pause_button_size); }

void PauseButton::on_pointer_pressed(int button) {
    if (button == left_button) size_to(*this, pause_button_held_size);
}

void PauseButton::on_pointer_held(int button) {
    if (button == left_button) size_to(*this, pause_button_held_size);
}

void PauseButton::on_pointer_leave() {
    rest_size();
    image_angle = 0;
}

void PauseButton::on_global_pointer_released(int button) {
    if (button == left_button) rest_size();
}

void PauseButton::on_pointer_released(int button) {
    if (button == left_button) on_release_over();
}

void PauseButton::on_draw_screen() {
    world().draw_list().sprite(DrawSprite{sprite(), frame(), place().drawn_x, place().drawn_y, image_xscale,
                                          image_yscale, 0, c_white, 1});
}

// ---- resume ----

const ButtonPlace& P_PLAY::place() const { return play_place; }
int P_PLAY::sprite() const { return spr::S_PLAY2; }

// The runner, which hides the pointer every step, is asleep.
void P_PLAY::on_step() { world().cursor_visible = true; }

void P_PLAY::on_release_over() { alarm[0] = 1; }

void P_PLAY::on_key_released(Key key) {
    if (key != Key::space) return;
    rest_size();
    alarm[0] = 1;
}

void P_PLAY::on_timer(int n) {
    if (n != 0) return;
    World& w = world();
    Globals& g = globals_of(w);
    build_shared_particles(w);
    if (real_eq(g.pause, 1)) {
        g.pause = 0;
        // Also wakes what the runner's culling had put to sleep; its next step culls again.
        w.activate_all();
        w.audio().resume_all();
    }
    // The cube's timer 10 makes a checkpoint five steps on; another vehicle makes none.
    if (real_eq(g.practixd[0], 1))
        if (Instance* cube = w.first(k::O_PLAYER_01)) cube->alarm[10] = 5;
    for (int kind : {k::P_CAPA_XD, k::P_PRATICE, k::P_RESET, k::P_MENU}) w.destroy_all(kind);
    destroy();
}

// ---- back to the menu ----

const ButtonPlace& P_MENU::place() const { return menu_place; }
int P_MENU::sprite() const { return spr::S_MENU_VUELVE; }

void P_MENU::on_pointer_pressed(int button) {
    PauseButton::on_pointer_pressed(button);
    if (button == left_button) ask_advert(world(), false);
}

void P_MENU::on_release_over() { leave(); }

void P_MENU::on_key_released(Key key) {
    if (!leaving_key(key)) return;
    rest_size();
    leave();
}

// The paused sounds stay paused and g.pause stays 1: the menu room's own pause button,
// or none, takes it from there. A level room that matches no route goes back to the menu
// it was entered from, as its completion would, or the screen would stay with no way out
// but finishing the level.
void P_MENU::leave() {
    World& w = world();
    const Globals& g = globals_of(w);
    ask_advert(w, true);
    std::string room = pause_menu_route(g);
    if (room.empty() && level_room(w.room().name) && w.room_index(g.entry_menu_room) >= 0) room = g.entry_menu_room;
    if (!room.empty()) w.goto_room(room);
}

std::string pause_menu_route(const Globals& g) {
    auto one_of = [](double v, int lo, int hi) {
        for (int i = lo; i <= hi; ++i)
            if (real_eq(v, i)) return true;
        return false;
    };
    // Every row that matches asks for its room: the last one decides.
    std::string room;
    if (real_gt(g.dashbr[0], 0)) room = "O_MENU_LVL_BR";
    if (real_eq(g.storysounds[1], 1)) room = "O_MENU_SELECT_MODE";
    if (real_gt(g.darknesy[1], 0)) room = "O_MENU_LVL_DN";
    if (real_gt(g.spacelvlss[1], 0)) room = "O_MENU_LVL_SP";
    if (real_gt(g.dashql[0], 0)) room = "O_MENU_LVL_QL";
    if (one_of(g.muspace[0], 1, 5)) room = "O_MENU_LEVELS";
    if (real_eq(g.muspace[0], 6)) room = "O_MENU_SELECT_MODE";
    if (real_eq(g.muspace[0], 7)) room = "VAULT_MASTER";
    if (real_eq(g.muspace[0], 8)) room = "O_MENU_SELECT_MODE";
    if (one_of(g.world[1], 1, 5)) room = "O_MENU_ADVENTURE_LEVELS";
    if (real_eq(g.world[1], 8)) room = "O_MENU_SELECT_MODE";
    if (one_of(g.dorados[1], 1, 5)) room = "O_MENU_ADVENTURE_LEVELS";
    return room;
}

// ---- restart ----

const ButtonPlace& P_RESET::place() const { return reset_place; }
int P_RESET::sprite() const { return spr::S_RESET; }

void P_RESET::on_release_over() { alarm[0] = 1; }

// The sounds are resumed in practice too: a paused sound counts as playing, so the
// practice loop would never start again. The restore is carried out at the end of the
// step, so the death made here goes with the state it replaces and no second restore
// follows from it.
void P_RESET::on_timer(int n) {
    if (n != 0) return;
    World& w = world();
    w.audio().resume_all();
    if (real_eq(globals_of(w).practixd[0], 1)) {
        come_back_to(w, "practica");
        w.create_instance(k::O_MUERTE_01, 0, 0);
    } else {
        w.restart_room();
    }
}

// ---- practice toggle ----

const ButtonPlace& P_PRATICE::place() const { return practice_place; }
int P_PRATICE::sprite() const { return spr::S_PRACTICE; }
double P_PRATICE::frame() const { return real_eq(globals_of(*this).practixd[0], 1) ? 1 : 0; }

void P_PRATICE::on_release_over() {
    const Globals& g = globals_of(*this);
    if (!real_eq(g.world[1], 0) || !real_eq(g.dorados[1], 0) || !real_eq(g.storysounds[1], 0)) return;
    rest_size();
    switch_practice(world());
}

// ---- overlay ----

void P_CAPA_XD::on_create() { sprite_index = spr::S_CAPA; }

void P_CAPA_XD::on_step() { world().cursor_visible = true; }

void P_CAPA_XD::on_draw_screen() {
    world().draw_list().sprite(DrawSprite{spr::S_CAPA, 0, 0, 0, image_xscale, image_yscale, 0, c_white, 1});
}

}  // namespace ritmo
