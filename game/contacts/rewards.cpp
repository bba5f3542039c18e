// What the body collects or leaves behind: the ten coins (372 to 381), the uncounted coin
// (382) and the pickup (389), the practice checkpoint (254) and the save point (324).
// None of them has a latch, a rate branch or a sound.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/coins.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"

namespace ritmo {

namespace {

// The coin's destruction writes the coin section within this contact, so a game that
// ends right after the touch keeps the coin.
void touch_coin(Instance&, Instance& element) {
    if (auto* coin = dynamic_cast<Coin*>(&element)) take_coin(*coin);
}

// The uncounted coin's firework comes with its destruction; the pickup just goes.
void touch_vanishing(Instance&, Instance& element) { element.destroy(); }

// Outside practice the checkpoint stays, so switching practice on (which restarts the
// room) finds it again.
void touch_practice_checkpoint(Instance&, Instance& element) {
    World& w = element.world();
    if (!real_eq(globals_of(w).practixd[0], 1)) return;
    // The flag and the element's going come before the save, so the state holds the flag
    // and not the spent element.
    w.create_instance(k::O_BANDERITA_XD, element.x, element.y);
    element.destroy();
    w.save_state("practica");
}

// In either mode and at any play mode; a free-movement death comes back here.
void touch_save_point(Instance&, Instance& element) {
    World& w = element.world();
    element.destroy();
    burst_at(w, element);
    glow_replay(w);
    w.save_state("worlds");
}

}  // namespace

void register_rewards(CollisionTable& t) {
    for (int coin : family_kinds<Family::coin>) t.on(coin, touch_coin);
    t.on(k::O_COINS_00, touch_vanishing);
    t.on(k::OBJ_389_PICKUP, touch_vanishing);
    t.on(k::OBJ_254_PRACTICE_CHECKPOINT, touch_practice_checkpoint);
    t.on(k::OBJ_324_SAVE_POINT, touch_save_point);
}

}  // namespace ritmo
