// The level element objects: when the emitters fire and how many they let live, with
// particles on and off and in both layouts; the editor clean-up; the swing-up; the
// walking enemy; the falling platform; the spawn trigger; the latch that re-arms at the
// end of an animation.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/real.h"
#include "game/contacts/element_objects.h"
#include "game/contacts/o_act.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/kinds/play_objects.h"
#include "tests/game/body_rows.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::body_rows;
using testing::BodyRow;
using testing::PlayRoom;
using testing::Scenario;

// The emitters' table, transcribed: the particle kind, the first firing (steps after
// creation), the period by layout (0: by the layout's emission period, doubled for the
// ship portal), the particles a firing makes, whether the layout's cap holds them, and
// whether the timer starts only with particles on.
struct EmitterRow {
    int kind;
    int particle;
    int first;
    int period_factor;   // times the emission period; 0 for a fixed period
    int fixed_period;
    int per_firing;
    bool capped;
    bool needs_particles;
    const char* name;
};
constexpr EmitterRow emitter_rows[] = {
    {k::O_PORTAL_NAVE, k::O_PARTICULA_DE_VEHICULOS, 1, 2, 0, 1, true, true, "O_PORTAL_NAVE"},
    {k::O_VELOCIDAD_X0, k::obj_particle1, 4, 1, 0, 1, true, false, "O_VELOCIDAD_X0"},
    {k::O_ORBE_01, k::O_PARTICULA_ACTS, 4, 1, 0, 1, false, true, "O_ORBE_01"},
    {k::PC_XD, k::O_PARTICULA_ACTS, 5, 0, 5, 2, false, false, "PC_XD"},
    {k::O_PATH_01, k::obj_particle1, 1, 1, 0, 1, true, true, "O_PATH_01"},
    {k::O_PATH_05_02, k::obj_particle1, 1, 1, 0, 1, true, true, "O_PATH_05_02"},
};

struct Layout {
    double contapart, repeticiones;
    const char* name;
};
constexpr Layout layouts[] = {{600, 2, "desktop"}, {10, 7, "mobile"}};

// The steps (after the emitter's creation) at which new particles of the kind appeared,
// and how many each time.
std::vector<std::pair<int, int>> firings(Scenario& s, int particle, int steps) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    for (Instance* p : s.instances(particle)) seen.insert({p->handle().slot, p->handle().serial});
    std::vector<std::pair<int, int>> out;
    for (int n = 1; n <= steps; ++n) {
        s.step();
        int made = 0;
        for (Instance* p : s.instances(particle))
            if (seen.insert({p->handle().slot, p->handle().serial}).second) ++made;
        if (made) out.push_back({n, made});
    }
    return out;
}

TEST(ElementEmitters, FireFirstThenEveryPeriodInBothLayouts) {
    for (const EmitterRow& e : emitter_rows) {
        for (const Layout& l : layouts) {
            PlayRoom p;
            p.land();
            Globals& g = p.s.g();
            g.particulitas[0] = 1;
            g.contapart = l.contapart;
            g.repeticiones = l.repeticiones;
            // Over the floor ahead, away from the body, inside the view.
            p.s.world().create_instance(e.kind, p.cube()->x + 400, 150);
            const int period = e.period_factor ? e.period_factor * static_cast<int>(l.repeticiones) : e.fixed_period;
            const auto got = firings(p.s, e.particle, e.first + 2 * period);
            const std::vector<std::pair<int, int>> want = {
                {e.first, e.per_firing}, {e.first + period, e.per_firing}, {e.first + 2 * period, e.per_firing}};
            EXPECT_EQ(got, want) << e.name << " " << l.name;
        }
    }
}

TEST(ElementEmitters, TheCapHoldsTheCappedOnesOnly) {
    for (const EmitterRow& e : emitter_rows) {
        PlayRoom p;
        p.land();
        Globals& g = p.s.g();
        g.particulitas[0] = 1;
        g.contapart = 10;
        g.repeticiones = 7;
        World& w = p.s.world();
        // Ten that last: the cap is full from the start.
        for (int n = 0; n < 10; ++n) {
            Instance* q = w.create_instance(e.particle, 0, 0);
            q->image_alpha = 1000;
            q->alarm[0] = 1000;
        }
        w.create_instance(e.kind, p.cube()->x + 400, 150);
        const auto got = firings(p.s, e.particle, e.first + 8);
        EXPECT_EQ(got.empty(), e.capped) << e.name;
    }
}

// With particles off at creation only the speed changer and the save point start their
// timers; the changer's first firing is its last, and the save point goes on.
TEST(ElementEmitters, WithParticlesOffOnlyTheChangerOnceAndTheSavePointForEver) {
    for (const EmitterRow& e : emitter_rows) {
        PlayRoom p;
        p.land();
        Globals& g = p.s.g();
        g.particulitas[0] = 0;
        g.contapart = 600;
        g.repeticiones = 2;
        Instance* emitter = p.s.world().create_instance(e.kind, p.cube()->x + 400, 150);
        const auto got = firings(p.s, e.particle, 30);
        if (e.needs_particles) {
            EXPECT_TRUE(got.empty()) << e.name;
        } else if (e.kind == k::O_VELOCIDAD_X0) {
            EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{4, 1}})) << e.name;
        } else {
            EXPECT_EQ(got.size(), 6u) << e.name << ": every 5 steps, whatever the settings";
        }
        if (e.kind == k::PC_XD) {
            const auto& pulse = dynamic_cast<PC_XD&>(*emitter).pose.pulse;
            EXPECT_GE(pulse, 1) << "it pulses";
            EXPECT_LE(pulse, 1.25);
            EXPECT_DOUBLE_EQ(emitter->image_xscale, 1) << "its shape keeps its scale";
        }
        if (e.kind == k::O_ORBE_01) {
            const auto& orb = dynamic_cast<O_ORBE_01&>(*emitter);
            EXPECT_DOUBLE_EQ(orb.pose.pulse, 1) << "no pulse";
            EXPECT_NEAR(orb.pose.turn, 5 * 30, 1e-9) << "it still turns";
            EXPECT_DOUBLE_EQ(emitter->image_angle, 0) << "its shape stays upright";
        }
    }
}

TEST(ElementEmitters, TheDropMovesAndGoesAfterItsLife) {
    for (auto [fps, speed, life] : {std::tuple{60, 3.0, 40}, {30, 6.0, 20}}) {
        PlayRoom p("", fps);
        p.land();
        p.s.g().particulitas[0] = 1;
        World& w = p.s.world();
        w.create_instance(k::O_GEN_PART, p.cube()->x + 400, 100);
        p.s.step();
        Instance* drop = p.s.first(k::O_GENR_PART_AGUITA);
        ASSERT_TRUE(drop) << fps;
        const double y0 = drop->y;
        p.s.step();
        EXPECT_NEAR(drop->y, y0 - speed, 1e-9) << fps << ": up, as its unflipped emitter sends it";
        const Handle h = drop->handle();   // the pointer goes with the drop
        p.s.step(life - 2);
        EXPECT_TRUE(w.get(h)) << fps;
        p.s.step();
        EXPECT_FALSE(w.get(h)) << fps;
    }
}

// The editor's clean-up: at y 850 the listed objects go at their next step, at 800 they
// stay; the others of the family never go.
TEST(ElementObjects, TheEditorCleanUpTakesWhatStandsBelowEightHundred) {
    struct Case { int kind; bool tidies; };
    const Case cases[] = {{k::O_BLOQUES_001, true}, {k::O_ENE_04_new, true}, {k::O_ENE_20_new, true},
                          {k::O_FLYNG_ON, true},    {k::O_PORTAL_NAVE, true}, {k::O_VELOCIDAD_X0, true},
                          {k::O_ORBE_01, true},     {k::O_PATH_01, true},     {k::T_BLANCO, true},
                          {k::O_BLOQUE_AQUIA, false}, {k::PC_XD, false},      {k::O_ENE_07_new, false}};
    Scenario s(Scenario::ExtraRoom{"room R_EDITOR\nsize 2000 1000\nspeed 60\nview 0 0 889 500\n", ""});
    s.start("R_EDITOR");
    World& w = s.world();
    for (const Case& c : cases) {
        const Handle low = w.create_instance(c.kind, 100, 850)->handle();
        const Handle high = w.create_instance(c.kind, 300, 800)->handle();
        s.step();
        EXPECT_EQ(w.get(low) != nullptr, !c.tidies) << c.kind;
        ASSERT_TRUE(w.get(high)) << c.kind;
        w.get(high)->destroy();
        if (Instance* i = w.get(low)) i->destroy();
    }
    // Elsewhere nothing goes at y 850.
    PlayRoom p;
    Instance* orb = p.s.world().create_instance(k::O_ORBE_01, 100, 850);
    p.s.step();
    EXPECT_TRUE(orb->alive());
}

TEST(ElementObjects, TheSwingingBlockStandsUprightFortyFiveStepsAfterTheRoomStarts) {
    for (int fps : {60, 30}) {
        PlayRoom p("instance O_BLOQUE_AQUIA 600 100\n", fps);
        const auto& block = dynamic_cast<O_BLOQUE_AQUIA&>(*p.s.first(k::O_BLOQUE_AQUIA));
        EXPECT_DOUBLE_EQ(block.pose.turn, -90) << fps;
        p.s.step(44);
        EXPECT_DOUBLE_EQ(block.pose.turn, -2) << fps;
        p.s.step();
        EXPECT_DOUBLE_EQ(block.pose.turn, 0) << fps;
        p.s.step(5);
        EXPECT_DOUBLE_EQ(block.pose.turn, 0) << fps << ": and stays";
    }
}

TEST(ElementObjects, TheWalkingEnemyPacesBetweenTwoBlocks) {
    // Within the view, where the culling leaves it awake.
    PlayRoom p("instance OBJ_0_SOLID 300 100\ninstance OBJ_0_SOLID 600 100\ninstance O_ENE_ESP_01 475 125\n");
    p.stop_runner();
    World& w = p.s.world();
    Instance* walker = p.s.first(k::O_ENE_ESP_01);
    ASSERT_TRUE(walker);
    int turns = 0;
    double last = walker->hspeed;
    for (int n = 0; n < 200; ++n) {
        p.s.step();
        EXPECT_GT(walker->x, 350 - 1e-9) << n;
        EXPECT_LT(walker->x, 600 + 1e-9) << n;
        EXPECT_DOUBLE_EQ(std::abs(static_cast<double>(walker->hspeed)), 5) << n;
        // It faces its motion from its next step after a turn.
        if (walker->hspeed == last) {
            EXPECT_DOUBLE_EQ(walker->image_xscale, last > 0 ? -1 : 1) << n;
        }
        if (walker->hspeed != last) ++turns;
        last = walker->hspeed;
    }
    EXPECT_GE(turns, 4);
    EXPECT_TRUE(w.exists(k::O_ENE_ESP_01));
}

TEST(ElementObjects, APlatformTouchedForOneStepFallsThirtyStepsLater) {
    for (const BodyRow& row : body_rows) {
        PlayRoom p;
        p.land();
        p.stop_runner();
        if (!swap_in(p, row)) continue;
        World& w = p.s.world();
        const Instance* body = w.first(row.kind);
        // Just under the body, which stands on it from the next step.
        auto& platform = dynamic_cast<object393&>(*w.create_instance(k::object393, body->x - 25, body->y + 25));
        ASSERT_TRUE(p.s.step_until([&] { return truthy(platform.laquesea); }, 15)) << row.name;
        platform.x = platform.x + 600;   // touched for that one step only
        const double y = platform.y;
        p.s.step(29);
        EXPECT_DOUBLE_EQ(platform.y, y) << row.name;
        p.s.step();
        EXPECT_DOUBLE_EQ(platform.y, y + 10) << row.name;
        p.s.step(10);
        EXPECT_DOUBLE_EQ(platform.y, y + 110) << row.name << ": for good";
    }
}

TEST(ElementObjects, TheSpawnTriggerLaysOneBridgeAnAttempt) {
    for (const BodyRow& row : body_rows) {
        PlayRoom p;
        p.land();
        p.stop_runner();
        if (!swap_in(p, row)) continue;
        World& w = p.s.world();
        const Instance* body = w.first(row.kind);
        w.create_instance(k::OBJ_557_SPAWN_TRIGGER, body->x - 25, body->y - 25);
        p.s.step(3);
        ASSERT_EQ(w.count(k::object471), 1) << row.name;
        const Instance* bridge = w.first(k::object471);
        EXPECT_DOUBLE_EQ(bridge->x, 5400) << row.name;
        EXPECT_DOUBLE_EQ(bridge->y, 800) << row.name;
        EXPECT_DOUBLE_EQ(bridge->image_xscale, 7) << row.name;
        EXPECT_FALSE(w.exists(k::OBJ_557_SPAWN_TRIGGER)) << row.name;
    }
}

// The changer object keeps no timer 0 of its own: it stays spent for one run through its
// 15 frames at half a frame a step, 30 steps, and re-arms on its first frame.
TEST(ElementObjects, TheChangerObjectReArmsAtTheEndOfItsAnimation) {
    for (int fps : {60, 30}) {
        PlayRoom p("", fps);
        p.land();
        p.stop_runner();
        World& w = p.s.world();
        auto& changer =
            dynamic_cast<O_VELOCIDAD_X0&>(*w.create_instance(k::O_VELOCIDAD_X0, p.cube()->x - 25, p.cube()->y - 25));
        EXPECT_DOUBLE_EQ(changer.image_index, 0);
        p.s.step();
        ASSERT_DOUBLE_EQ(changer.act, 1) << fps << ": spent by the changer's rule";
        // The changer's own speed is not wanted here: the view would leave it behind.
        p.s.g().velocidad[0] = 0;
        // Out of the body's way, in the view; a timer 0 does nothing to it.
        changer.y = changer.y - 200;
        changer.alarm[0] = 5;
        int steps = 0;
        while (real_eq(changer.act, 1) && steps < 100) {
            p.s.step();
            ++steps;
        }
        EXPECT_EQ(steps, 30) << fps;
        p.s.step();
        EXPECT_DOUBLE_EQ(changer.image_index, 0) << fps << ": armed, on its first frame";
        EXPECT_DOUBLE_EQ(changer.image_speed, 0) << fps;
    }
}

TEST(ElementObjects, TheTintedEnemyTakesTheThemeColourAndKeepsItOutsideTheTable) {
    PlayRoom p("instance O_ENE_18_new 600 100\n");
    Instance* enemy = p.s.first(k::O_ENE_18_new);
    ASSERT_TRUE(enemy);
    struct Case { double index, colour; };
    for (auto [index, colour] : {Case{3, 255}, Case{12, 16664941}, Case{0, 16664941}, Case{13, 16664941}, Case{11, 65280}}) {
        p.s.g().color[0] = index;
        enemy->image_alpha = 0.5;
        p.s.step();
        EXPECT_EQ(static_cast<double>(enemy->image_blend), colour) << index;
        if (index >= 1 && index <= 12) {
            EXPECT_DOUBLE_EQ(enemy->image_alpha, 1) << index;
        }
    }
    EXPECT_GT(dynamic_cast<O_ENE_18_new&>(*enemy).pose.turn, 0) << "it turns while it shows its own picture";
}

TEST(ElementObjects, TheTurningDecorationStandsUnderThreeKindsUnlessDecorationsAreOff) {
    for (double quillon : {0.0, 1.0}) {
        Scenario s(Scenario::ExtraRoom{"room R_TEST_DECO\nsize 2000 500\nspeed 60\nview 0 0 889 500\n"
                                       "instance O_PORTAL_NAVE 100 100\ninstance O_VELOCIDAD_X0 300 100\n"
                                       "instance O_ORBE_01 500 100\ninstance PC_XD 700 100\n",
                                       ""});
        s.g().quillon[0] = quillon;
        s.start("R_TEST_DECO");
        const auto decorations = s.instances(k::O_C_QUILLON_09);
        ASSERT_EQ(decorations.size(), quillon == 0 ? 3u : 0u) << quillon;
        for (const Instance* d : decorations) {
            EXPECT_DOUBLE_EQ(d->image_xscale, 0.5);
            EXPECT_TRUE(d->x == 100 || d->x == 300 || d->x == 500) << d->x;
        }
        s.step(10);
        for (const Instance* d : s.instances(k::O_C_QUILLON_09))
            EXPECT_NEAR(dynamic_cast<const O_C_QUILLON_09&>(*d).pose.turn, 16, 1e-9);
    }
}

TEST(ElementObjects, TheWhiteMarkerShowsInTheEditorOnlyAndGoesInLowDetail) {
    Scenario editor(Scenario::ExtraRoom{"room R_EDITOR\nsize 2000 1000\nspeed 60\nview 0 0 889 500\n", ""});
    editor.start("R_EDITOR");
    Instance* seen = editor.world().create_instance(k::T_BLANCO, 100, 100);
    editor.step();
    EXPECT_DOUBLE_EQ(seen->image_alpha, 1);
    PlayRoom p;
    Instance* unseen = p.s.world().create_instance(k::T_BLANCO, 600, 100);
    p.s.step();
    EXPECT_DOUBLE_EQ(unseen->image_alpha, 0);
    p.s.g().pobre[0] = 1;
    EXPECT_FALSE(p.s.world().create_instance(k::T_BLANCO, 600, 100)->alive());
}

// The colour object takes the theme colour as it comes onto the view's edge.
TEST(ElementObjects, TheColourObjectTakesTheThemeColourCrossingTheViewsEdge) {
    PlayRoom p;
    p.land();
    World& w = p.s.world();
    p.s.g().color[0] = 3;
    const View& v = w.room().view;
    // Beyond the right edge, then across it as the view comes on.
    Instance* c = w.create_instance(k::O_COLOR, v.x + v.width + 100, 100);
    c->image_blend = 0;
    p.s.step();
    EXPECT_EQ(static_cast<double>(c->image_blend), 0) << "wholly outside";
    ASSERT_TRUE(p.s.step_until([&] { return c->image_blend != 0; }, 30)) << "crossing the edge";
    EXPECT_EQ(static_cast<double>(c->image_blend), 255);
    p.s.g().color[0] = 4;
    p.s.step(3);
    EXPECT_EQ(static_cast<double>(c->image_blend), 255) << "inside, it keeps what it took";
}

}  // namespace
}  // namespace ritmo
