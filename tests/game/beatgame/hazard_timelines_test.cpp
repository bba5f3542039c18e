// The lives of the saw, the falling debris, the riser and the bullets, step by step from
// the step their slot makes them (their first), by speed class.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/beatgame/emitters.h"
#include "game/beatgame/hazards.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "tests/game/beatgame/beat_support.h"

namespace ritmo {
namespace {

using testing::BeatRun;
using testing::ScriptedStage;

// A play room where nothing comes but what a test's slot makes.
struct Field {
    ScriptedStage st{testing::cue_fixture("quiet")};
    BeatRun& r = st.r;
    Field() {
        EXPECT_TRUE(r.to_frame(2));
        r.player()->activo = 0;   // out of harm, so no hit disarms a hazard
    }

    // Fires slot `slot` of emitter `emitter` once in the next step, at speed class `nspeed`,
    // and gives the handles of the `kind` it made.
    std::vector<Handle> fire(int emitter, int slot, double nspeed, int kind) {
        auto& e = *static_cast<BeatEmitter*>(r.s.first(emitter));
        std::set<std::uint64_t> before;
        for (Instance* i : r.w().all_of(kind)) before.insert(key(i->handle()));
        r.g().nspeed = nspeed;
        e.flag(slot) = 0;
        e.alarm[static_cast<std::size_t>(slot)] = 1;
        r.s.step(1);
        std::vector<Handle> made;
        for (Instance* i : r.w().all_of(kind))
            if (!before.count(key(i->handle()))) made.push_back(i->handle());
        return made;
    }
    O_ENE_01* get(Handle h) { return static_cast<O_ENE_01*>(r.w().get(h)); }
    static std::uint64_t key(Handle h) { return h.serial; }   // never given twice
};

TEST(BeatHazardTimelines, TheSawCrossesShrinksThroughItsMirrorAndFades) {
    struct Row {
        int step;
        double travelled, scale, alpha, activo;
    };
    struct Run {
        double nspeed;
        std::vector<Row> rows;
        int gone;   // 0: it leaves the room first, the rows end before
    };
    const Run runs[] = {
        {0,
         {{181, 1267, 1, 1, 1},
          {182, 1274, 0.95, 1, 1},
          {219, 1533, -0.9, 1, 1},
          {220, 1540, -1, 0.98, 1},
          {252, 1764, -1, 0.34, 1},
          {253, 1771, -1, 0.32, 0},
          {264, 1848, -1, 0.10, 0}},
         265},
        {1, {{127, 1270, 1, 1, 1}, {128, 1280, 0.95, 1, 1}, {165, 1650, -0.9, 1, 1},
             {166, 1660, -1, 0.98, 1}},
         0},
    };
    for (const Run& run : runs) {
        Field f;
        // One saw from each of two emitters, each on the left or the right side.
        std::vector<Handle> saws = f.fire(k::F_ENE_01, 4, run.nspeed, k::O_ENE_04);
        for (Handle h : f.fire(k::F_ENE_02, 4, run.nspeed, k::O_ENE_04)) saws.push_back(h);
        ASSERT_EQ(saws.size(), 2u);
        // The second saw is one step younger: both are followed by their own step count.
        struct Seen {
            double start_x, pick;
        };
        std::vector<Seen> seen;
        for (std::size_t n = 0; n < saws.size(); ++n) {
            O_ENE_01* s = f.get(saws[n]);
            const double steps = n == 0 ? 2 : 1;
            const double speed = std::abs(s->hspeed);
            const double start = s->hspeed > 0 ? s->x - speed * steps : s->x + speed * steps;
            EXPECT_TRUE(start == 0 || start == 1920) << start;
            EXPECT_EQ(s->hspeed > 0, start == 0) << "toward the other side";
            EXPECT_TRUE(real_eq(std::fmod(s->y, 100), 0) && s->y >= 200 && s->y <= 900) << s->y;
            seen.push_back({start, s->image_angle - steps * speed / 2});
            EXPECT_TRUE(std::set<double>({10, 40, 70, 100, 140, 180}).count(seen.back().pick)) << seen.back().pick;
        }
        f.r.g().nspeed = 3;   // a class change after their creation: their speeds stay
        const std::uint64_t born[2] = {f.r.w().step_count() - 1, f.r.w().step_count()};
        const int last = (run.gone ? run.gone : run.rows.back().step) + 1;
        for (int i = 0; i < last; ++i) {
            f.r.s.step(1);
            for (std::size_t n = 0; n < saws.size(); ++n) {
                const int own = static_cast<int>(f.r.w().step_count() - born[n]) + 1;
                SCOPED_TRACE("step " + std::to_string(own) + " of saw " + std::to_string(n));
                if (own == run.gone) EXPECT_EQ(f.get(saws[n]), nullptr);
                for (const Row& row : run.rows) {
                    if (row.step != own) continue;
                    O_ENE_01* s = f.get(saws[n]);
                    ASSERT_NE(s, nullptr);
                    EXPECT_NEAR(s->x, seen[n].start_x == 0 ? row.travelled : 1920 - row.travelled, 1e-9);
                    EXPECT_NEAR(s->image_xscale, row.scale, 1e-9);
                    EXPECT_NEAR(s->image_yscale, row.scale, 1e-9);
                    EXPECT_NEAR(s->image_alpha, row.alpha, 1e-9);
                    EXPECT_DOUBLE_EQ(s->activo, row.activo);
                    EXPECT_NEAR(s->image_angle, seen[n].pick + own * std::abs(s->hspeed) / 2, 1e-6);
                }
            }
        }
    }
}

TEST(BeatHazardTimelines, AStillSawEndsWithItsLifetime) {
    Field f;
    const std::vector<Handle> saws = f.fire(k::F_ENE_01, 4, 0, k::O_ENE_04);
    ASSERT_EQ(saws.size(), 1u);
    f.get(saws[0])->hspeed = 0;   // where it never shrinks
    f.r.s.step(298);
    ASSERT_NE(f.get(saws[0]), nullptr) << "in its 299th step";
    f.r.s.step(1);
    ASSERT_NE(f.get(saws[0]), nullptr) << "in its 300th step";
    f.r.s.step(1);
    EXPECT_EQ(f.get(saws[0]), nullptr) << "the lifetime of 300 ends it in its 301st";
}

// Down from the top edge, its gravity a twentieth of its speed up to 0.5.
TEST(BeatHazardTimelines, TheDebrisFallsEverFaster) {
    struct Row {
        int step;
        double speed, fallen;
    };
    struct Run {
        double nspeed;
        std::vector<Row> rows;
    };
    const Run runs[] = {
        {0, {{1, 1.05, 1.05}, {2, 1.1025, 2.1525}, {10, 1.628894627, 13.206787162}, {20, 2.653297705, 34.719251808}}},
        {4,
         {{1, 5.25, 5.25},
          {2, 5.5125, 10.7625},
          {14, 9.899657997, 102.892817941},
          {15, 10.394640897, 113.287458838},
          {16, 10.894640897, 124.182099735},
          {20, 12.894640897, 172.760663323}}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.nspeed);
        Field f;
        const std::vector<Handle> made = f.fire(k::F_ENE_01, 5, run.nspeed, k::O_ENE_05);
        ASSERT_EQ(made.size(), 1u);
        O_ENE_01* d = f.get(made[0]);
        EXPECT_TRUE(real_eq(std::fmod(d->x, 100), 0) && d->x >= 0 && d->x <= 1900) << d->x;
        EXPECT_TRUE(std::set<double>({0.8, 0.7, 0.6, 0.5, 0.4}).count(d->image_xscale)) << d->image_xscale;
        EXPECT_DOUBLE_EQ(d->image_yscale, d->image_xscale);
        EXPECT_DOUBLE_EQ(d->direction, 270);
        EXPECT_DOUBLE_EQ(d->activo, 1) << "harmful from its first step";
        int step = 1;
        double angle = d->image_angle, speed = run.rows[0].speed;
        for (const Row& row : run.rows) {
            for (; step < row.step; ++step) {
                speed = d->speed;
                angle = d->image_angle;
                f.r.s.step(1);
            }
            ASSERT_EQ(f.get(made[0]), d);
            EXPECT_NEAR(d->speed, row.speed, 1e-8) << "step " << row.step;
            EXPECT_NEAR(d->y, row.fallen, 1e-8) << "step " << row.step;
            if (row.step > 1) EXPECT_NEAR(d->image_angle - angle, speed / 2, 1e-9) << "step " << row.step;
        }
        EXPECT_NEAR(d->gravity, std::min(run.rows.back().speed / 20, 0.5), 0.03);
    }
}

// Up from the bottom edge until its turn, then sideways toward the far side at the same
// speed; the turn comes after one of three delays of its class.
TEST(BeatHazardTimelines, TheRiserTurnsSidewaysAfterOneOfItsDelays) {
    struct Run {
        double nspeed, speed;
        std::set<int> delays;
    };
    const Run runs[] = {{0, 10, {30, 45, 60}}, {1, 20, {20, 25, 30}}, {2, 30, {10, 15, 20}},
                        {3, 35, {5, 10, 15}},  {4, 40, {5, 7, 10}}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.nspeed);
        Field f;
        std::set<int> seen;
        for (int n = 0; n < 30; ++n) {
            const std::vector<Handle> made = f.fire(k::F_ENE_01, 6, run.nspeed, k::O_ENE_06);
            ASSERT_EQ(made.size(), 1u);
            O_ENE_01* r = f.get(made[0]);
            const double x0 = r->x;
            EXPECT_DOUBLE_EQ(r->y, 1080 - run.speed);
            f.r.g().nspeed = 0;   // its speed is its class's at creation
            int step = 1;
            while (r->hspeed == 0 && step < 100) {
                EXPECT_NEAR(r->y, 1080 - run.speed * step, 1e-9);
                EXPECT_DOUBLE_EQ(r->activo, 1);
                f.r.s.step(1);
                ++step;
                ASSERT_EQ(f.get(made[0]), r);
            }
            const int delay = step - 1;
            EXPECT_TRUE(run.delays.count(delay)) << delay;
            seen.insert(delay);
            EXPECT_DOUBLE_EQ(r->vspeed, 0);
            EXPECT_DOUBLE_EQ(r->hspeed, x0 < 960 ? run.speed : -run.speed);
            EXPECT_NEAR(r->y, 1080 - run.speed * delay, 1e-9) << "no rise in the step it turns";
            EXPECT_NEAR(r->x, x0 + r->hspeed, 1e-9);
            r->destroy();
        }
        EXPECT_EQ(seen, run.delays) << "each delay comes";
    }
}

// From its corner along the diagonal, or from its side along its row; harmless for 30
// steps; a white ring where it leaves.
TEST(BeatHazardTimelines, TheBulletsFlyFromTheirCornersAndSides) {
    struct Corner {
        double x, y, direction;
    };
    const Corner corners[] = {{1920, 0, 209}, {0, 1080, 29}, {0, 0, 331}, {1920, 1080, 151}};
    const double speeds[] = {10, 15, 20, 25, 30};
    for (double nspeed : {0.0, 2.0, 4.0}) {
        SCOPED_TRACE(nspeed);
        const double v = speeds[static_cast<int>(nspeed)];
        Field f;
        std::vector<Handle> made = f.fire(k::F_ENE_02, 1, nspeed, k::O_BALA_01);
        ASSERT_EQ(made.size(), 1u);
        const std::vector<Handle> pair = f.fire(k::F_ENE_02, 2, nspeed, k::O_BALA_02);
        ASSERT_EQ(pair.size(), 2u);
        f.r.g().nspeed = 0;
        made.insert(made.end(), pair.begin(), pair.end());
        struct Start {
            double x, y, direction, angle;
        };
        std::vector<Start> starts;
        for (std::size_t n = 0; n < made.size(); ++n) {
            O_ENE_01* b = f.get(made[n]);
            const double steps = n == 0 ? 2 : 1;   // the corner bullet is a step older
            const double rad = b->direction * std::numbers::pi / 180;
            const Start s{b->x - v * steps * std::cos(rad), b->y + v * steps * std::sin(rad), b->direction,
                          b->image_angle - steps * v / 2};
            if (n == 0) {
                bool corner = false;
                for (const Corner& c : corners)
                    corner = corner || (std::abs(s.x - c.x) < 1e-6 && std::abs(s.y - c.y) < 1e-6 && s.direction == c.direction);
                EXPECT_TRUE(corner) << s.x << "," << s.y << " at " << s.direction;
                EXPECT_DOUBLE_EQ(b->image_xscale, 0.6);
            } else {
                EXPECT_TRUE(std::abs(s.x) < 1e-6 || std::abs(s.x - 1920) < 1e-6) << s.x;
                EXPECT_DOUBLE_EQ(s.direction, s.x > 960 ? 180 : 0);
                EXPECT_TRUE(real_eq(std::fmod(s.y, 100), 0) && s.y >= 100 && s.y <= 1000) << s.y;
                EXPECT_DOUBLE_EQ(b->image_xscale, 0.5);
            }
            EXPECT_DOUBLE_EQ(b->speed, v);
            starts.push_back(s);
        }
        // Steps 30 and 31 of the younger two; the corner bullet is a step ahead.
        for (int own = 2; own <= 31; ++own) {
            f.r.s.step(1);
            for (std::size_t n = 0; n < made.size(); ++n) {
                const int steps = own + (n == 0 ? 1 : 0);
                O_ENE_01* b = f.get(made[n]);
                ASSERT_NE(b, nullptr) << steps;
                const double rad = starts[n].direction * std::numbers::pi / 180;
                EXPECT_NEAR(b->x, starts[n].x + v * steps * std::cos(rad), 1e-6) << steps;
                EXPECT_NEAR(b->y, starts[n].y - v * steps * std::sin(rad), 1e-6) << steps;
                EXPECT_NEAR(b->image_angle, starts[n].angle + steps * v / 2, 1e-6) << steps;
                EXPECT_DOUBLE_EQ(b->activo, steps >= 31 ? 1 : 0) << steps;
            }
        }
        // The side bullets leave the room, each leaving a white ring on its row.
        const int rings = f.r.w().count(k::O_ONDA__E);
        const double rows[2] = {f.get(made[1])->y, f.get(made[2])->y};
        for (std::size_t n = 1; n < made.size(); ++n) {
            const double y = rows[n - 1];
            ASSERT_TRUE(f.r.s.step_until([&] { return f.get(made[n]) == nullptr; }, 400));
            bool ring = false;
            for (Instance* i : f.r.w().all_of(k::O_ONDA__E)) ring = ring || real_eq(i->y, y);
            EXPECT_TRUE(ring) << "a ring on row " << y;
        }
        EXPECT_GE(f.r.w().count(k::O_ONDA__E), rings + 1);
    }
}

// A shot leaves a particle where it stands every step; each particle the shot touches
// takes off at speed 2 in one of ten directions, under a gravity of 0.5 against the shot's
// motion: up behind a falling shot, down behind a rising one.
TEST(BeatHazardTimelines, AShotsParticlesTakeOffAgainstItsMotion) {
    struct Case {
        double y, away;
    };
    const std::set<double> directions = {30, 60, 90, 120, 150, 210, 240, 270, 300, 330};
    for (auto [y, away] : {Case{0, 90}, {1080, 270}}) {
        SCOPED_TRACE(y);
        Field f;
        f.r.g().nspeed = 0;
        const Handle shot = f.r.w().create_instance(k::O_ENE_03, 500, y)->handle();
        int sprayed = 0;
        for (int step = 1; step <= 15; ++step) {
            f.r.s.step(1);
            ASSERT_NE(f.get(shot), nullptr);
            for (Instance* p : f.r.w().all_of(k::O_PARTICULA_CIRCULO)) {
                if (!real_eq(p->gravity, 0.5)) {
                    EXPECT_DOUBLE_EQ(p->x, 500) << "left standing in the shot's column";
                    continue;
                }
                ++sprayed;
                EXPECT_DOUBLE_EQ(p->gravity_direction, away);
                if (p->speed == 2) EXPECT_TRUE(directions.count(p->direction)) << p->direction;
            }
        }
        EXPECT_GE(f.r.w().count(k::O_PARTICULA_CIRCULO), 10) << "one a step, less those sent out of the room";
        EXPECT_GT(sprayed, 0);
    }
}

}  // namespace
}  // namespace ritmo
