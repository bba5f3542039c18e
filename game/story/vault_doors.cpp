#include "game/story/vault_doors.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/startup.h"
#include "game/state/sprites/vaults.h"
#include "game/story/vault_keeper.h"
#include "game/story/vaults.h"

namespace ritmo {

namespace {

constexpr int door_leave_steps = 30;
constexpr int firework_large = 2;

void rest_scale(Instance& i) { i.image_xscale = i.image_yscale = 1; }
void held_scale(Instance& i) { i.image_xscale = i.image_yscale = vault_button_held_scale; }

}  // namespace

void O_GG_03::on_create() {
    sprite_index = spr::S_GG_03;
    image_speed = 0;
    image_index = 0;
    rest_scale(*this);
}

// The open frame waits for timer 0: a door that opens shows it 120 steps later, and
// timer 0 is set again whenever it is not running, so the frame follows the condition.
void O_GG_03::on_step() {
    image_speed = 0;
    if (!vault_door_condition(world(), vault_index(world()))) image_index = 0;
    else if (alarm[0] <= 0) alarm[0] = vault_door_show_steps;
}

void O_GG_03::on_timer(int n) {
    World& w = world();
    const int vault = vault_index(w);
    if (n == 0) {
        image_index = vault_door_condition(w, vault) ? 1 : 0;
    } else if (n == 1 && vault != vault_none && w.room_index("R_INTRO_STORY") >= 0) {
        w.create_instance(k::OPEN, 0, 0);
        globals_of(w).secuencia = vault_row(vault).clip;
        w.goto_room("R_INTRO_STORY");
    } else if (n == 2 && w.room_index("QL_PARTY_TIME") >= 0) {
        w.create_instance(k::OPEN, 0, 0);
        w.goto_room("QL_PARTY_TIME");
    }
}

void O_GG_03::on_pointer_held(int button) {
    if (button == 1) held_scale(*this);
}
void O_GG_03::on_pointer_leave() { rest_scale(*this); }
void O_GG_03::on_global_pointer_released(int button) {
    if (button == 1) rest_scale(*this);
}

// The door acts as soon as its condition holds, its open frame shown or not yet.
void O_GG_03::on_pointer_released(int button) {
    if (button != 1) return;
    World& w = world();
    const int vault = vault_index(w);
    if (!vault_door_condition(w, vault) || !real_eq(globals_of(w).mensajes[0], 0)) return;
    w.create_instance(k::CLOSE, 0, 0);
    rest_scale(*this);
    alarm[vault == vault_master ? 2 : 1] = door_leave_steps;
}

void O_GG_02::on_create() {
    sprite_index = spr::S_GG_02;
    image_speed = 0;
    rest_scale(*this);
}

// Only in the master vault: a lock placed anywhere else stays whatever the flags say.
void O_GG_02::on_step() {
    if (vault_index(world()) != vault_master) return;
    const LockRow* row = lock_at(x);
    if (row && row->holds(globals_of(*this))) destroy();
}

// Below the instances, so the vault's pictures stand over the burst.
void O_GG_02::on_destroy() {
    if (const LockRow* row = lock_at(x))
        world().effects().create(DrawEffect::firework, x, y, firework_large, row->colour, /*above=*/false);
}

void O_GG_02::on_pointer_held(int button) {
    if (button == 1) held_scale(*this);
}
void O_GG_02::on_pointer_leave() { rest_scale(*this); }
void O_GG_02::on_global_pointer_released(int button) {
    if (button == 1) rest_scale(*this);
}

}  // namespace ritmo
