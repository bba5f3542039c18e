#include "game/contacts/o_act.h"

#include "engine/base/real.h"
#include "game/state/assets.h"
#include "game/state/kinds.h"

namespace ritmo {

namespace {

// Elements animate at this many frames a step from their creation, at both rates.
constexpr double element_frame_speed = 0.7;

struct ElementLook {
    int kind, sprite;
};
constexpr ElementLook looks[] = {
    {k::OBJ_25_HAZARD, spr::S_OBJ_25_HAZARD},   {k::OBJ_29_HAZARD, spr::S_OBJ_29_HAZARD},
    {k::OBJ_31_HAZARD, spr::S_OBJ_31_SIERRA},   {k::OBJ_33_HAZARD, spr::S_OBJ_33_HAZARD},
    {k::OBJ_37_HAZARD, spr::S_OBJ_37_HAZARD},   {k::OBJ_300_LEVEL_END, spr::S_OBJ_300_PORTAL_FINAL},
    // A coin shows the silver coin until its level's values choose its metal.
    {k::O_COINS_01, spr::S_MONEDA_REAL_NO_FAKE}, {k::O_COINS_02, spr::S_MONEDA_REAL_NO_FAKE},
    {k::O_COINS_03, spr::S_MONEDA_REAL_NO_FAKE}, {k::O_COINS_04, spr::S_MONEDA_REAL_NO_FAKE},
    {k::O_COINS_05, spr::S_MONEDA_REAL_NO_FAKE}, {k::O_COINS_06, spr::S_MONEDA_REAL_NO_FAKE},
    {k::O_COINS_07, spr::S_MONEDA_REAL_NO_FAKE}, {k::O_COINS_08, spr::S_MONEDA_REAL_NO_FAKE},
    {k::O_COINS_09, spr::S_MONEDA_REAL_NO_FAKE}, {k::O_COINS_10, spr::S_MONEDA_REAL_NO_FAKE},
    {k::O_COINS_00, spr::S_MONEDA_REAL_NO_FAKE}, {k::OBJ_389_PICKUP, spr::S_OBJ_389_PICKUP},
    {k::OBJ_254_PRACTICE_CHECKPOINT, spr::S_OBJ_254_PRACTICE_CHECKPOINT},
    {k::OBJ_324_SAVE_POINT, spr::S_OBJ_324_SAVE_POINT},
};

}  // namespace

int element_sprite(int kind) {
    for (const ElementLook& l : looks)
        if (l.kind == kind) return l.sprite;
    return spr::S_ELEMENTO;
}

void O_ACT::on_create() {
    act = 0;
    image_speed = element_frame_speed;
    sprite_index = element_sprite(kind());
}

void O_ACT::on_timer(int n) {
    if (n == 0) act = 0;
}

bool element_armed(const Instance& element) {
    const auto* e = dynamic_cast<const O_ACT*>(&element);
    return !e || real_eq(e->act, 0);
}

void spend_latch(Instance& element, int rearm_steps) {
    auto* e = dynamic_cast<O_ACT*>(&element);
    if (!e || !real_eq(e->act, 0)) return;
    e->act = 1;
    e->alarm[0] = rearm_steps;
}

}  // namespace ritmo
