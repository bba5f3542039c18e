#include "game/visuals/element_particles.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/run_state.h"

namespace ritmo {

namespace {

struct KindColour {
    int kind;
    Colour bgr;
};
// The orbs in the colours of their rings; 111 has none of its own.
constexpr KindColour orb_colours[] = {
    {k::OBJ_99_ORB_JUMP, 65535},          {k::OBJ_100_ORB_JUMP_LOW, 16711935},  {k::OBJ_101_ORB_JUMP_HIGH, 4235519},
    {k::OBJ_102_ORB_FLIP, 16776960},      {k::OBJ_103_ORB_FLIP_PUSH, 65280},    {k::OBJ_104_ORB_PUSH_DOWN, 0},
    {k::OBJ_105_ORB_RISE, 32768},         {k::OBJ_106_ORB_DASH, 255},           {k::OBJ_107_ORB_JUMP_LEFT, 65535},
    {k::OBJ_108_ORB_JUMP_RIGHT, 65535},   {k::OBJ_109_ORB_FLIP_LEFT, 16711935}, {k::OBJ_110_ORB_FLIP_RIGHT, 16711935},
    {k::OBJ_112_ORB_FLIP_JUMP, 32768},
};
constexpr KindColour pad_colours[] = {
    {k::OBJ_115_PAD_JUMP, 65535},  {k::OBJ_116_PAD_JUMP_LOW, 16711935}, {k::OBJ_117_PAD_JUMP_HIGH, 33023},
    {k::OBJ_118_PAD_FLIP, 16776960}, {k::OBJ_119_PAD_FLIP_PUSH, 65280}, {k::OBJ_121_PAD_PUSH_DOWN, 65280},
    {k::OBJ_122_PAD_PUSH_UP, 65280}, {k::OBJ_123_PAD_JUMP_RIGHT, 65535}, {k::OBJ_124_PAD_JUMP_LEFT, 65535},
};

constexpr int particle1_elements[] = {
    k::OBJ_81_SPEED_STOP,      k::OBJ_82_SPEED_1,        k::OBJ_83_SPEED_2,        k::OBJ_84_SPEED_3,
    k::OBJ_85_SPEED_4,         k::OBJ_86_SPEED_5,        k::OBJ_87_SPEED_6,        k::OBJ_88_SPEED_7,
    k::OBJ_115_PAD_JUMP,       k::OBJ_116_PAD_JUMP_LOW,  k::OBJ_117_PAD_JUMP_HIGH, k::OBJ_118_PAD_FLIP,
    k::OBJ_119_PAD_FLIP_PUSH,  k::OBJ_121_PAD_PUSH_DOWN, k::OBJ_122_PAD_PUSH_UP,   k::OBJ_123_PAD_JUMP_RIGHT,
    k::OBJ_124_PAD_JUMP_LEFT,  k::OBJ_38_GRAVITY_NORMAL, k::OBJ_39_GRAVITY_REVERSED, k::OBJ_53_DIRECTION_RIGHT};

constexpr int portal_particle_elements[] = {
    k::OBJ_72_SHIP_PORTAL,  k::OBJ_73_CUBE_PORTAL, k::OBJ_74_UFO_PORTAL,     k::OBJ_75_ROBOT_PORTAL,
    k::OBJ_76_BALL_PORTAL,  k::OBJ_77_WAVE_PORTAL, k::OBJ_78_SWING_PORTAL,   k::OBJ_38_GRAVITY_NORMAL,
    k::OBJ_39_GRAVITY_REVERSED, k::OBJ_41_AUTO_RUN_MODE};

constexpr int burst_particle_elements[] = {
    k::OBJ_38_GRAVITY_NORMAL, k::OBJ_39_GRAVITY_REVERSED, k::OBJ_40_FREE_MOVE_MODE, k::OBJ_41_AUTO_RUN_MODE,
    k::OBJ_42_SIZE_025,       k::OBJ_43_SIZE_050,         k::OBJ_44_SIZE_075,       k::OBJ_47_TELEPORT_A_EXIT,
    k::OBJ_48_TELEPORT_B,     k::OBJ_53_DIRECTION_RIGHT,  k::OBJ_54_DIRECTION_LEFT, k::OBJ_99_ORB_JUMP,
    k::OBJ_100_ORB_JUMP_LOW,  k::OBJ_101_ORB_JUMP_HIGH,   k::OBJ_102_ORB_FLIP,      k::OBJ_103_ORB_FLIP_PUSH,
    k::OBJ_104_ORB_PUSH_DOWN, k::OBJ_105_ORB_RISE,        k::OBJ_106_ORB_DASH,      k::OBJ_107_ORB_JUMP_LEFT,
    k::OBJ_108_ORB_JUMP_RIGHT, k::OBJ_109_ORB_FLIP_LEFT,  k::OBJ_110_ORB_FLIP_RIGHT, k::OBJ_111_ORB_JUMP_TOP,
    k::OBJ_112_ORB_FLIP_JUMP, k::OBJ_324_SAVE_POINT};

template <std::size_t N>
Instance* element_under(const Instance& particle, const int (&kinds)[N]) {
    const World& w = particle.world();
    for (int kind : kinds)
        if (Instance* e = w.instance_place(particle, particle.x, particle.y, kind)) return e;
    return nullptr;
}

constexpr double particle1_fade = 0.1, particle1_gone = 0.07;
constexpr int portal_particle_life_60 = 20, portal_particle_life_30 = 40;

}  // namespace

Colour element_colour(const Instance& element) {
    const KindTable& kinds = element.world().kinds();
    for (const KindColour& c : orb_colours)
        if (kinds.is_a(element.kind(), c.kind)) return c.bgr;
    for (const KindColour& c : pad_colours)
        if (kinds.is_a(element.kind(), c.kind)) return c.bgr;
    return element.image_blend;
}

std::optional<Colour> burst_particle_colour(const Instance& particle) {
    if (const Instance* e = element_under(particle, burst_particle_elements)) return element_colour(*e);
    return std::nullopt;
}

// ---- obj_particle1 ----

void obj_particle1::on_create() {
    sprite_index = spr::S_PARTICULA_DECO;
    image_xscale = image_yscale = world().rng().pick({0.6, 0.7, 0.8});
}

void obj_particle1::on_step() {
    image_alpha -= particle1_fade;
    if (image_alpha < particle1_gone) {
        destroy();
        return;
    }
    if (const Instance* e = element_under(*this, particle1_elements)) image_blend = element_colour(*e);
}

// ---- O_PARTICULA_DE_VEHICULOS ----

void O_PARTICULA_DE_VEHICULOS::on_create() {
    sprite_index = spr::S_PARTICULA_DECO;
    alarm[0] = at_rate(globals_of(*this), portal_particle_life_60, portal_particle_life_30);
}

void O_PARTICULA_DE_VEHICULOS::on_step() {
    World& w = world();
    image_angle += 1;
    if (const Instance* e = element_under(*this, portal_particle_elements)) {
        w.move_towards_point(*this, e->x, e->y, static_cast<double>(w.rng().integer(2, 4)));
        image_blend = element_colour(*e);
        image_alpha = w.rng().real(0.5, 0.9);
    }
}

void O_PARTICULA_DE_VEHICULOS::on_timer(int n) {
    if (n == 0) destroy();
}

// ---- O_GENR_PART_AGUITA ----

void O_GENR_PART_AGUITA::on_create() {
    sprite_index = spr::S_PARTICULA_DECO;
    alarm[0] = at_rate(globals_of(*this), drop_life_60, drop_life_30);
}

void O_GENR_PART_AGUITA::on_timer(int n) {
    if (n == 0) destroy();
}

}  // namespace ritmo
