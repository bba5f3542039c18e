#include "game/contacts/o_act.h"

#include "engine/base/real.h"
#include "game/state/assets.h"
#include "game/state/kinds/element_kinds.h"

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
    // Speed changers, from the stop to the fastest tier.
    {k::OBJ_81_SPEED_STOP, spr::S_ARROW_SPEED_STOP},  {k::OBJ_82_SPEED_1, spr::S_ARROW_SPEED_GREEN},
    {k::OBJ_83_SPEED_2, spr::S_ARROW_SPEED_CYAN},     {k::OBJ_84_SPEED_3, spr::S_ARROW_SPEED_YELLOW},
    {k::OBJ_85_SPEED_4, spr::S_ARROW_SPEED_ORANGE},   {k::OBJ_86_SPEED_5, spr::S_ARROW_SPEED_RED},
    {k::OBJ_87_SPEED_6, spr::S_ARROW_SPEED_PINK},     {k::OBJ_88_SPEED_7, spr::S_ARROW_SPEED_PURPLE},
    // Orbs, in the colours their rings take over them.
    {k::OBJ_99_ORB_JUMP, spr::S_ORB_YELLOW},          {k::OBJ_100_ORB_JUMP_LOW, spr::S_ORB_PINK},
    {k::OBJ_101_ORB_JUMP_HIGH, spr::S_ORB_ORANGE},    {k::OBJ_102_ORB_FLIP, spr::S_ORB_CYAN},
    {k::OBJ_103_ORB_FLIP_PUSH, spr::S_ORB_GREEN},     {k::OBJ_104_ORB_PUSH_DOWN, spr::S_ORB_BLACK},
    {k::OBJ_105_ORB_RISE, spr::S_ORB_GREEN},          {k::OBJ_106_ORB_DASH, spr::S_ORB_RED},
    {k::OBJ_107_ORB_JUMP_LEFT, spr::S_ORB_YELLOW},    {k::OBJ_108_ORB_JUMP_RIGHT, spr::S_ORB_YELLOW},
    {k::OBJ_109_ORB_FLIP_LEFT, spr::S_ORB_PINK},      {k::OBJ_110_ORB_FLIP_RIGHT, spr::S_ORB_PINK},
    {k::OBJ_111_ORB_JUMP_TOP, spr::S_ORB_WHITE},      {k::OBJ_112_ORB_FLIP_JUMP, spr::S_ORB_GREEN},
    // Pads, in the colours of their particles.
    {k::OBJ_115_PAD_JUMP, spr::S_PAD_YELLOW},         {k::OBJ_116_PAD_JUMP_LOW, spr::S_PAD_PINK},
    {k::OBJ_117_PAD_JUMP_HIGH, spr::S_PAD_ORANGE},    {k::OBJ_118_PAD_FLIP, spr::S_PAD_CYAN},
    {k::OBJ_119_PAD_FLIP_PUSH, spr::S_PAD_GREEN},     {k::OBJ_121_PAD_PUSH_DOWN, spr::S_PAD_GREEN},
    {k::OBJ_122_PAD_PUSH_UP, spr::S_PAD_GREEN},       {k::OBJ_123_PAD_JUMP_RIGHT, spr::S_PAD_YELLOW},
    {k::OBJ_124_PAD_JUMP_LEFT, spr::S_PAD_YELLOW},    {k::OBJ_464_PAD_RISE, spr::S_PAD_BLUE},
    // The mode portals, anchored at their centre.
    {k::OBJ_38_GRAVITY_NORMAL, spr::S_PORTAL_GRAVEDAD}, {k::OBJ_39_GRAVITY_REVERSED, spr::S_PORTAL_GRAVEDAD},
    {k::OBJ_40_FREE_MOVE_MODE, spr::S_PORTAL_MODO},     {k::OBJ_41_AUTO_RUN_MODE, spr::S_PORTAL_MODO},
    {k::OBJ_42_SIZE_025, spr::S_PORTAL_TAMANO},         {k::OBJ_43_SIZE_050, spr::S_PORTAL_TAMANO},
    {k::OBJ_44_SIZE_075, spr::S_PORTAL_TAMANO},         {k::OBJ_53_DIRECTION_RIGHT, spr::S_PORTAL_DIRECCION},
    {k::OBJ_54_DIRECTION_LEFT, spr::S_PORTAL_DIRECCION}, {k::OBJ_72_SHIP_PORTAL, spr::S_PORTAL_NAVE},
    {k::OBJ_73_CUBE_PORTAL, spr::S_PORTAL_CUBO},        {k::OBJ_74_UFO_PORTAL, spr::S_PORTAL_UFO},
    {k::OBJ_75_ROBOT_PORTAL, spr::S_PORTAL_ROBOT},      {k::OBJ_76_BALL_PORTAL, spr::S_PORTAL_BOLA},
    {k::OBJ_77_WAVE_PORTAL, spr::S_PORTAL_WAVE},        {k::OBJ_78_SWING_PORTAL, spr::S_PORTAL_SWING},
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
