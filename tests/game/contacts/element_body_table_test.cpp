// Every speed changer, orb and pad against every body, at 60 and at 30 steps per second,
// under both gravities where the rule branches on gravity and in both play modes where
// the latch depends on it. What the element does comes from its row below, what the body
// does next from its row in the body table; the test walks their product. Each case is a
// body in the air taking one element (with a press over the jump zone for an orb), then
// one more step without it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/real.h"
#include "game/contacts/o_act.h"
#include "game/state/assets.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/play.h"
#include "tests/game/contacts/element_support.h"

namespace ritmo {
namespace {

using testing::BodyRow;
using testing::body_rows;
using testing::BodyState;
using testing::PlayRoom;

enum Fx : unsigned { ring = 1, burst = 2, glow = 4, ray = 8, flame = 16, pose = 32, clears = 64 };
enum class Angle { kept, zero, negated, flip_push };
enum class Latch { none, always, auto_run_only };

struct ElementRow {
    int kind;
    bool press = false;                  // acts only in a step with a press
    bool by_gravity = false;             // the rule branches on the gravity in force
    std::optional<double> at_60{}, at_30{};  // vertical speed given under normal gravity
    bool flips = false;
    Angle angle = Angle::kept;
    std::optional<double> direction{};   // g.dimension[0] given
    std::optional<double> modo{};        // g.modo[0] given
    std::optional<double> factor{}, tier{};  // g.velocidad[0], g.valocidad[1] given
    bool timer11 = false;                // the runner takes up its speed next step
    Latch latch = Latch::none;
    int rearm_60 = 0, rearm_30 = 0;
    unsigned fx = 0;
    double glow_at_30 = 2;               // the glow replay's frame speed at 30 (1 at 60)
};

constexpr unsigned thrown = ring | burst | glow;
constexpr unsigned mode_fx = ring | flame | pose;
constexpr unsigned changer_fx = ray | glow | clears;

const ElementRow speed_rows[] = {
    {.kind = k::OBJ_81_SPEED_STOP, .factor = 0, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 30},
    {.kind = k::OBJ_82_SPEED_1, .factor = 0.25, .tier = 1, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 30, .fx = changer_fx},
    {.kind = k::OBJ_83_SPEED_2, .factor = 0.5, .tier = 2, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 30, .fx = changer_fx},
    {.kind = k::OBJ_84_SPEED_3, .factor = 1, .tier = 3, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 30, .fx = changer_fx},
    {.kind = k::OBJ_85_SPEED_4, .factor = 2, .tier = 4, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 30, .fx = changer_fx},
    {.kind = k::OBJ_86_SPEED_5, .factor = 3, .tier = 5, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 30, .fx = changer_fx},
    {.kind = k::OBJ_87_SPEED_6, .factor = 4, .tier = 6, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 30, .fx = changer_fx},
    {.kind = k::OBJ_88_SPEED_7, .factor = 5, .tier = 7, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 30, .fx = changer_fx},
};

const ElementRow orb_rows[] = {
    {.kind = k::OBJ_99_ORB_JUMP, .press = true, .by_gravity = true, .at_60 = -15, .at_30 = -30, .latch = Latch::auto_run_only, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_100_ORB_JUMP_LOW, .press = true, .by_gravity = true, .at_60 = -10, .at_30 = -20, .latch = Latch::auto_run_only, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_101_ORB_JUMP_HIGH, .press = true, .by_gravity = true, .at_60 = -23, .at_30 = -46, .latch = Latch::auto_run_only, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_102_ORB_FLIP, .press = true, .by_gravity = true, .at_60 = -3, .at_30 = -6, .flips = true, .angle = Angle::zero, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_103_ORB_FLIP_PUSH, .press = true, .by_gravity = true, .at_60 = 15, .at_30 = 30, .flips = true, .angle = Angle::flip_push, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_104_ORB_PUSH_DOWN, .press = true, .by_gravity = true, .at_60 = 25, .at_30 = 50, .angle = Angle::zero, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_105_ORB_RISE, .press = true, .by_gravity = true, .modo = 1, .fx = mode_fx},
    {.kind = k::OBJ_106_ORB_DASH, .press = true, .by_gravity = true, .modo = 2, .fx = mode_fx},
    {.kind = k::OBJ_107_ORB_JUMP_LEFT, .press = true, .by_gravity = true, .at_60 = -21, .at_30 = -42, .direction = 1, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_108_ORB_JUMP_RIGHT, .press = true, .by_gravity = true, .at_60 = -21, .at_30 = -42, .direction = 0, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_109_ORB_FLIP_LEFT, .press = true, .by_gravity = true, .at_60 = 15, .at_30 = 30, .flips = true, .angle = Angle::zero, .direction = 1, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_110_ORB_FLIP_RIGHT, .press = true, .by_gravity = true, .at_60 = 15, .at_30 = 30, .flips = true, .angle = Angle::zero, .direction = 0, .timer11 = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_111_ORB_JUMP_TOP, .press = true, .by_gravity = true, .at_60 = -32, .at_30 = -64, .latch = Latch::auto_run_only, .rearm_60 = 30, .rearm_30 = 15, .fx = thrown},
    {.kind = k::OBJ_112_ORB_FLIP_JUMP, .press = true, .by_gravity = true, .at_60 = -25, .at_30 = -50, .flips = true, .angle = Angle::zero, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 15, .fx = ring | glow},
};

const ElementRow pad_rows[] = {
    {.kind = k::OBJ_115_PAD_JUMP, .by_gravity = true, .at_60 = -23, .at_30 = -46, .fx = glow, .glow_at_30 = 1},
    {.kind = k::OBJ_116_PAD_JUMP_LOW, .by_gravity = true, .at_60 = -15, .at_30 = -30, .fx = glow},
    {.kind = k::OBJ_117_PAD_JUMP_HIGH, .by_gravity = true, .at_60 = -30, .at_30 = -60, .fx = glow},
    {.kind = k::OBJ_118_PAD_FLIP, .by_gravity = true, .at_60 = -3, .at_30 = -6, .flips = true, .latch = Latch::always, .rearm_60 = 30, .rearm_30 = 15, .fx = glow},
    {.kind = k::OBJ_119_PAD_FLIP_PUSH, .by_gravity = true, .at_60 = -20, .at_30 = -40, .flips = true, .angle = Angle::negated, .fx = glow},
    {.kind = k::OBJ_121_PAD_PUSH_DOWN, .by_gravity = true, .at_60 = 25, .at_30 = 50, .angle = Angle::zero, .fx = glow},
    {.kind = k::OBJ_122_PAD_PUSH_UP, .by_gravity = true, .at_60 = -25, .at_30 = -50, .angle = Angle::zero, .fx = glow},
    {.kind = k::OBJ_123_PAD_JUMP_RIGHT, .by_gravity = true, .at_60 = -25, .at_30 = -50, .direction = 0, .fx = glow},
    {.kind = k::OBJ_124_PAD_JUMP_LEFT, .by_gravity = true, .at_60 = -25, .at_30 = -50, .direction = 1, .fx = glow},
    {.kind = k::OBJ_464_PAD_RISE, .by_gravity = true, .modo = 1, .fx = mode_fx},
};

// The runner's speed by factor, px a step at 60 and at 30, running right.
struct RunnerSpeed {
    double factor, at_60, at_30;
};
constexpr RunnerSpeed runner_speeds[] = {{0, 0, 0},      {0.25, 5, 10}, {0.5, 7.5, 15}, {1, 10, 20},
                                         {2, 12.5, 25}, {3, 15, 30},   {4, 17.5, 35}, {5, 20, 40}};

double runner_px(double factor, double direction, int rate) {
    for (const RunnerSpeed& r : runner_speeds)
        if (real_eq(r.factor, factor)) return (rate == 30 ? r.at_30 : r.at_60) * (real_eq(direction, 1) ? -1 : 1);
    ADD_FAILURE() << "no runner speed for factor " << factor;
    return 0;
}

int count_at(World& w, int kind, double x, double y) {
    int n = 0;
    for (const Instance* i : w.all_of(kind))
        if (real_eq(i->x, x) && real_eq(i->y, y)) ++n;
    return n;
}

// The angle the case starts from: off every quarter turn, so that a kept, zeroed and
// negated angle all differ.
constexpr double angle_before = 40;
// The speed factor set, not yet taken up by the runner: what a changer leaves alone.
constexpr double factor_before = 1;
constexpr double tier_before = 3;

struct Case {
    const BodyRow& body;
    const ElementRow& row;
    int rate, sign;
    double mode;   // g.mododejuego
    int button;    // of the press, for an orb
};

void run_case(const Case& c) {
    const ElementRow& row = c.row;
    SCOPED_TRACE(std::string(c.body.name) + ", element " + std::to_string(row.kind) + ", at " + std::to_string(c.rate) +
                 ", gravity " + std::to_string(c.sign) + ", play mode " + std::to_string(static_cast<int>(c.mode)) +
                 ", button " + std::to_string(c.button));
    PlayRoom p("", c.rate);
    World& w = p.s.world();
    Globals& g = p.s.g();
    // Every effect kept, so that what a rule makes can be counted.
    g.dash[0] = 0;
    g.particulitas[0] = 1;
    g.pobre[0] = 0;
    g.cubosnew[0] = 4000;
    g.gravedad[0] = c.sign;
    c.body.make(p);
    g.mododejuego = c.mode;
    g.velocidad[0] = factor_before;
    g.valocidad[1] = tier_before;
    g.xang[0] = angle_before;
    w.destroy_all(k::O_FLAMITA_XD);
    // A body's creation may flash a ray of its own (the wave's does) where the element will stand.
    w.destroy_all(k::O_RAYITO_XD);
    Instance* body = c.body.find(p);
    ASSERT_TRUE(body);
    Instance& glow_instance = *w.create_instance(k::O_RESPLANDOR_XD, 0, 0);
    glow_instance.sprite_index = spr::S_VACIO;
    glow_instance.image_speed = 0;
    // The tinted square removes itself at once while particles are on: only the kinds that
    // stand before the contact can be seen kept or cleared.
    std::vector<int> standing;
    for (int kind : testing::decorative_particles) {
        w.create_instance(kind, body->x, body->y);
        if (w.count(kind) > 0) standing.push_back(kind);
    }
    const double vspeed_before = body->vspeed;
    const double turned = angle_before + c.body.turn(g, c.rate);
    Instance& e = testing::place_on_body(w, row.kind, *body);
    const double ex = e.x, ey = e.y;
    if (row.press) testing::press_next_step(p, c.button);

    p.s.step();
    body = c.body.find(p);
    ASSERT_TRUE(body);
    // A body that turns gravity on a press does so in the zone's begin step in free
    // movement, before the contact, and in its own end step in auto-run, after it.
    const bool turns = c.body.turns_on_press && row.press;
    const int sign = c.body.gravity_at_contact(c.sign, row.press) * (turns && c.mode == 2 ? -1 : 1);
    const double given = c.rate == 30 ? row.at_30.value_or(0) : row.at_60.value_or(0);
    const double vspeed = row.at_60 ? given * sign
                                    : c.body.next_vspeed({c.rate, sign, 0, vspeed_before, row.press, row.press, factor_before});
    EXPECT_NEAR(body->vspeed, vspeed, 1e-9) << "vertical speed right after the contact";
    EXPECT_DOUBLE_EQ(g.gravedad[0], (row.flips ? -sign : sign) * (turns && c.mode == 1 ? -1 : 1));
    double angle = turned;
    if (row.angle == Angle::zero) angle = 0;
    else if (row.angle == Angle::negated) angle = -turned;
    else if (row.angle == Angle::flip_push) angle = sign == -1 && c.button == 2 ? 0 : 180;
    EXPECT_NEAR(g.xang[0], angle, 1e-9) << "icon angle";
    EXPECT_DOUBLE_EQ(g.dimension[0], row.direction.value_or(0));
    EXPECT_DOUBLE_EQ(g.modo[0], row.modo.value_or(0));
    // In free movement the runner's walk has set the factor from the keys (none: 0).
    EXPECT_DOUBLE_EQ(g.velocidad[0], row.factor.value_or(c.mode == 2 ? 0 : factor_before));
    EXPECT_DOUBLE_EQ(g.valocidad[1], row.tier.value_or(tier_before));
    EXPECT_EQ(p.runner()->alarm[11] == 1, row.timer11) << "the runner's timer 11";
    const bool spent = row.latch == Latch::always || (row.latch == Latch::auto_run_only && c.mode == 1);
    EXPECT_EQ(!element_armed(e), spent);
    if (spent) { EXPECT_EQ(static_cast<int>(e.alarm[0]), c.rate == 30 ? row.rearm_30 : row.rearm_60) << "re-arm steps"; }
    EXPECT_EQ(count_at(w, k::O_ONDA, ex, ey), row.fx & ring ? 1 : 0) << "ring";
    EXPECT_EQ(count_at(w, k::O_DECO_ORBE_AMARILLA, ex, ey), row.fx & burst ? 1 : 0) << "burst";
    EXPECT_EQ(count_at(w, k::O_RAYITO_XD, ex, ey), row.fx & ray ? 1 : 0) << "ray flash";
    EXPECT_EQ(w.count(k::O_FLAMITA_XD), row.fx & flame ? 1 : 0) << "flame";
    if (row.fx & glow) {
        const double speed = c.rate == 30 ? row.glow_at_30 : 1;
        EXPECT_EQ(glow_instance.sprite_index, spr::S_RESPLANDOR) << "glow replay";
        EXPECT_DOUBLE_EQ(glow_instance.image_speed, speed);
        EXPECT_DOUBLE_EQ(glow_instance.image_index, speed) << "from frame 0, one animation step on";
    } else {
        EXPECT_EQ(glow_instance.sprite_index, spr::S_VACIO) << "no glow replay";
    }
    if (c.body.cube_icon) {
        const Instance* icon = w.first(k::O_CUBE_PRIMARIO);
        ASSERT_TRUE(icon);
        if (row.fx & pose) {
            EXPECT_EQ(icon->sprite_index, spr::S_CUBO_ESPECIAL_04);
            EXPECT_DOUBLE_EQ(icon->image_speed, 0);
            const double f = icon->image_index;
            EXPECT_TRUE(f == 8 || f == 45 || f == 11 || f == 113) << "pose frame " << f;
        } else {
            EXPECT_DOUBLE_EQ(icon->image_speed, 1) << "the special animates on";
        }
    }
    for (int kind : standing) {
        const int sprayed = kind == k::o_cuadrado_blanco_2 ? c.body.squares_at_end : 0;
        if (row.fx & clears) EXPECT_EQ(w.count(kind), sprayed) << "particle kind " << kind << " cleared";
        else EXPECT_GE(w.count(kind), 1) << "particle kind " << kind << " kept";
    }

    // The body's next step, the element gone.
    e.destroy();
    const BodyState next{c.rate, static_cast<int>(g.gravedad[0]), g.modo[0], body->vspeed, row.press, false, g.velocidad[0]};
    const double factor = g.velocidad[0], direction = g.dimension[0];
    p.s.step();
    body = c.body.find(p);
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->vspeed, c.body.next_vspeed(next), 1e-9) << "the body's next step";
    if (c.mode == 1) {
        EXPECT_DOUBLE_EQ(p.runner()->hspeed, row.timer11 ? runner_px(factor, direction, c.rate) : 0) << "runner speed";
    }
}

void walk(const ElementRow* rows, std::size_t n) {
    for (const BodyRow& body : body_rows())
        for (std::size_t i = 0; i < n; ++i)
            for (int rate : {60, 30})
                for (int sign : {1, -1}) {
                    if (sign == -1 && !rows[i].by_gravity) continue;
                    for (double mode : {1.0, 2.0}) {
                        if (mode == 2 && rows[i].latch != Latch::auto_run_only) continue;
                        for (int button : {1, 2}) {
                            if (button == 2 && rows[i].angle != Angle::flip_push) continue;
                            run_case({body, rows[i], rate, sign, mode, button});
                        }
                    }
                }
}

TEST(ElementBodyTable, SpeedChangers) { walk(speed_rows, std::size(speed_rows)); }
TEST(ElementBodyTable, Orbs) { walk(orb_rows, std::size(orb_rows)); }
TEST(ElementBodyTable, Pads) { walk(pad_rows, std::size(pad_rows)); }

}  // namespace
}  // namespace ritmo
