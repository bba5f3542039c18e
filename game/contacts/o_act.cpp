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
    // The mode portals, anchored at their centre.
    {k::OBJ_38_GRAVITY_NORMAL, spr::S_PORTAL_GRAVEDAD}, {k::OBJ_39_GRAVITY_REVERSED, spr::S_PORTAL_GRAVEDAD},
    {k::OBJ_40_FREE_MOVE_MODE, spr::S_PORTAL_MODO},     {k::OBJ_41_AUTO_RUN_MODE, spr::S_PORTAL_MODO},
    {k::OBJ_42_SIZE_025, spr::S_PORTAL_TAMANO},         {k::OBJ_43_SIZE_050, spr::S_PORTAL_TAMANO},
    {k::OBJ_44_SIZE_075, spr::S_PORTAL_TAMANO},         {k::OBJ_53_DIRECTION_RIGHT, spr::S_PORTAL_DIRECCION},
    {k::OBJ_54_DIRECTION_LEFT, spr::S_PORTAL_DIRECCION}, {k::OBJ_72_SHIP_PORTAL, spr::S_PORTAL_NAVE},
    {k::OBJ_73_CUBE_PORTAL, spr::S_PORTAL_CUBO},        {k::OBJ_74_UFO_PORTAL, spr::S_PORTAL_UFO},
    {k::OBJ_75_ROBOT_PORTAL, spr::S_PORTAL_ROBOT},      {k::OBJ_76_BALL_PORTAL, spr::S_PORTAL_BOLA},
    {k::OBJ_77_WAVE_PORTAL, spr::S_PORTAL_WAVE},        {k::OBJ_78_SWING_PORTAL, spr::S_PORTAL_SWING},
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
