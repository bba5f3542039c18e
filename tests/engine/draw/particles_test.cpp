/*
 * Drives a particle world through its public calls and checks what comes back. A test asks for
 * particles with a burst or an emitter stream, advances the world with step, then reads counts,
 * particle fields or draw commands. Requests take effect at the next step, so the order of asking,
 * stepping and checking matters. The world holds systems, types and emitters under integer ids,
 * while the random generator stays outside and is passed in, so a result depends on the seed and
 * on the sequence of calls.
 */
#include "engine/draw/particles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ritmo {
namespace {

// A world with one system and one type that lives ten steps and stands still.
struct ParticleScene {
    // Must stay the first member: members initialise in declaration order, and the two ids below
    // are made by calling it.
    ParticleWorld world;
    Rng rng{42};
    int system = world.system_create();
    int dot = world.type_create();

    // Equal ends leave the random range no width, so the tests can count steps exactly.
    ParticleScene() { world.type(dot).life_min = world.type(dot).life_max = 10; }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(rng);
    }
    // Needs a live system with at least one particle in it. particles() gives null for a destroyed
    // system, and front() of an empty vector is undefined.
    const Particle& only() const { return world.particles(system)->front(); }
};

// Compares exactly, without a tolerance, because runs from one seed repeat the same arithmetic.
// Order counts too: the same particles in another order are not the same run.
bool same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].speed != b[i].speed || a[i].direction != b[i].direction ||
            a[i].size != b[i].size || a[i].age != b[i].age || a[i].life != b[i].life || a[i].colour != b[i].colour)
            return false;
    }
    return true;
}

TEST(DrawParticles, BurstMakesItsCountAtTheNextStep) {
    struct Case { int count; int made; };
    // A negative count is a chance, and -1 is one in one, so it makes exactly one particle. That
    // checks the negative path without any luck involved.
    for (auto [count, made] : {Case{0, 0}, {1, 1}, {7, 7}, {250, 250}, {-1, 1}}) {
        ParticleScene s;
        s.world.burst_at(s.system, 100, 50, s.dot, count);
        // A burst is just queued here. Particles appear when the world steps.
        EXPECT_EQ(s.world.particle_count(s.system), 0);
        s.steps(1);
        EXPECT_EQ(s.world.particle_count(s.system), made) << count;
    }
}

TEST(DrawParticles, NegativeCountIsAOneInNChance) {
    ParticleScene s;
    // A life of 1000 outlasts the 400 steps, so nothing dies and the final count is the number of
    // chances that came up.
    s.world.type(s.dot).life_min = s.world.type(s.dot).life_max = 1000;
    for (int i = 0; i < 400; ++i) {
        s.world.burst_at(s.system, 0, 0, s.dot, -4);
        s.steps(1);
    }
    // 400 tries at one in four average 100, with a standard deviation of about 8.7. The bounds lie
    // 40 away on both sides, over four deviations, so a fair generator stays well inside.
    EXPECT_GT(s.world.particle_count(s.system), 60);
    EXPECT_LT(s.world.particle_count(s.system), 140);
}

TEST(DrawParticles, ParticleLivesItsLifeInSteps) {
    ParticleScene s;
    s.world.burst_at(s.system, 0, 0, s.dot, 3);
    // The step that makes the burst also ages it, so nine steps give age 9. The tenth brings the
    // age up to the life of 10 and the particles go.
    s.steps(9);
    EXPECT_EQ(s.world.particle_count(s.system), 3);
    EXPECT_EQ(s.only().age, 9);
    s.steps(1);
    EXPECT_EQ(s.world.particle_count(s.system), 0);

    // With a range, each particle's life falls inside it.
    s.world.type(s.dot).life_min = 5;
    s.world.type(s.dot).life_max = 15;
    s.world.burst_at(s.system, 0, 0, s.dot, 200);
    // At age 4 all are still below the shortest life of 5, so none may be missing. Eleven more
    // steps make 15, the longest life, so none may be left.
    s.steps(4);
    EXPECT_EQ(s.world.particle_count(s.system), 200);
    s.steps(11);
    EXPECT_EQ(s.world.particle_count(s.system), 0);
}

TEST(DrawParticles, DestroyingTwiceOrNeverCreatedIsHarmless) {
    ParticleScene s;
    const int emitter = s.world.emitter_create(s.system);
    s.world.emitter_stream(s.system, emitter, s.dot, 2);
    // Puts live particles into the system first, so the destroy calls below have something to
    // remove.
    s.steps(2);

    s.world.emitter_destroy(s.system, emitter);
    s.world.emitter_destroy(s.system, emitter);
    s.world.emitter_destroy(s.system, 12345);
    s.world.emitter_destroy(9999, emitter);
    EXPECT_FALSE(s.world.emitter_exists(s.system, emitter));

    s.world.type_destroy(s.dot);
    s.world.type_destroy(s.dot);
    s.world.type_destroy(-1);
    EXPECT_FALSE(s.world.type_exists(s.dot));
    EXPECT_EQ(s.world.particle_count(s.system), 0) << "a type's particles go with it";

    s.world.system_destroy(s.system);
    s.world.system_destroy(s.system);
    s.world.system_destroy(-1);
    s.world.system_destroy(777);
    EXPECT_FALSE(s.world.system_exists(s.system));
    EXPECT_EQ(s.world.system_count(), 0);

    // Everything aimed at the gone ids does nothing.
    s.world.burst_at(s.system, 0, 0, s.dot, 5);
    s.world.emitter_burst(s.system, emitter, s.dot, 5);
    s.world.emitter_region(s.system, emitter, 0, 1, 0, 1, EmitterShape::ellipse, EmitterDistribution::gaussian);
    s.world.system_depth(s.system, 5);
    // type() still hands back something writable for a destroyed id, but writing to it must not
    // bring the type back.
    s.world.type(s.dot).life_max = 3;
    EXPECT_FALSE(s.world.type_exists(s.dot));
    // An emitter lives inside a system, so without one there is no id to give and the answer is
    // -1.
    EXPECT_EQ(s.world.emitter_create(s.system), -1);
    s.steps(3);
    EXPECT_EQ(s.world.particle_count(s.system), 0);
    // The count is 0 for an empty system and a destroyed one alike. Here the pointer is null, so a
    // caller must check it before using it.
    EXPECT_EQ(s.world.particles(s.system), nullptr);
}

TEST(DrawParticles, IdsAreNotHandedOutAgain) {
    ParticleWorld world;
    const int first_system = world.system_create();
    const int first_type = world.type_create();
    world.system_destroy(first_system);
    world.type_destroy(first_type);
    const int second_system = world.system_create();
    EXPECT_NE(second_system, first_system);
    EXPECT_NE(world.type_create(), first_type);
    // clear() empties the world but must not restart the id counter. If it did, an old id still
    // held by a caller would suddenly mean a new system.
    world.clear();
    EXPECT_EQ(world.system_count(), 0);
    const int third = world.system_create();
    EXPECT_NE(third, first_system);
    EXPECT_NE(third, second_system);
}

TEST(DrawParticles, StreamAddsItsCountEveryStepUntilStopped) {
    ParticleScene s;
    // Long lives keep deaths out of the sum: 5 steps of 3 particles must give exactly 15.
    s.world.type(s.dot).life_min = s.world.type(s.dot).life_max = 1000;
    const int emitter = s.world.emitter_create(s.system);
    s.world.emitter_region(s.system, emitter, 10, 20, 30, 40, EmitterShape::rectangle, EmitterDistribution::linear);
    s.world.emitter_stream(s.system, emitter, s.dot, 3);
    s.steps(5);
    EXPECT_EQ(s.world.particle_count(s.system), 15);
    // A stream count of zero stops the stream and leaves the particles already made alone.
    s.world.emitter_stream(s.system, emitter, s.dot, 0);
    s.steps(5);
    EXPECT_EQ(s.world.particle_count(s.system), 15);
}

TEST(DrawParticles, EmittersPlaceParticlesInsideTheirRegion) {
    struct Case { EmitterShape shape; EmitterDistribution distribution; };
    for (auto [shape, distribution] :
         {Case{EmitterShape::rectangle, EmitterDistribution::linear}, {EmitterShape::ellipse, EmitterDistribution::linear},
          {EmitterShape::diamond, EmitterDistribution::gaussian}, {EmitterShape::line, EmitterDistribution::linear},
          {EmitterShape::ellipse, EmitterDistribution::inverse_gaussian}}) {
        ParticleScene s;
        const int emitter = s.world.emitter_create(s.system);
        s.world.emitter_region(s.system, emitter, 100, 300, 50, 150, shape, distribution);
        s.world.emitter_burst(s.system, emitter, s.dot, 300);
        s.world.emitter_destroy(s.system, emitter);   // the burst keeps its region
        s.steps(1);
        ASSERT_EQ(s.world.particle_count(s.system), 300);
        for (const Particle& p : *s.world.particles(s.system)) {
            // The region's centre is (200, 100) and its half sizes are 100 and 50. A particle at
            // (250, 75) gives a = 0.5 and b = -0.5: the ellipse sum is 0.5, inside, and the
            // diamond sum is 1, right on the edge. The type stands still, so the position after
            // one step is still the one the emitter chose.
            const double a = (p.x - 200) / 100, b = (p.y - 100) / 50;   // -1..1 across the region
            ASSERT_LE(std::fabs(a), 1 + 1e-9);
            ASSERT_LE(std::fabs(b), 1 + 1e-9);
            if (shape == EmitterShape::ellipse) {
                ASSERT_LE(a * a + b * b, 1 + 1e-9);
            }
            if (shape == EmitterShape::diamond) {
                ASSERT_LE(std::fabs(a) + std::fabs(b), 1 + 1e-9);
            }
            if (shape == EmitterShape::line) {
                // The line runs from the left top corner to the right bottom one, so both scaled
                // offsets are equal all along it.
                ASSERT_NEAR(a, b, 1e-9);
            }
        }
    }
}

TEST(DrawParticles, MovesByItsSpeedAndGravityAndFadesOverItsLife) {
    ParticleScene s;
    ParticleType& t = s.world.type(s.dot);
    t.speed_min = t.speed_max = 2;
    t.direction_min = t.direction_max = 0;
    t.colour_start = c_white;
    t.colour_end = c_black;
    t.alpha_start = 1;
    t.alpha_end = 0;
    s.world.burst_at(s.system, 100, 100, s.dot, 1);
    s.steps(5);
    // Direction 0 points along x, so five steps at speed 2 move it by 10 and leave y alone.
    EXPECT_NEAR(s.only().x, 110, 1e-9);
    EXPECT_NEAR(s.only().y, 100, 1e-9);
    // Age 5 of life 10 is halfway. White to black gives 127.5 for each channel, which rounds up to
    // 128, and alpha 1 to 0 gives 0.5.
    EXPECT_EQ(s.only().colour, make_colour_rgb(128, 128, 128));
    EXPECT_NEAR(s.only().alpha, 0.5, 1e-9);

    // Gravity pulls down the screen (270 degrees) and turns the motion with it.
    t.gravity_amount = 0.5;
    t.gravity_direction = 270;
    // The particle was born before gravity was set, so this works because a step reads the type's
    // current values and not a copy taken at birth.
    s.steps(2);
    EXPECT_GT(s.only().y, 100.5);
    // Turning from 0 towards 270 gives a small negative angle, not one just below 360.
    EXPECT_LT(s.only().direction, 0);
    EXPECT_GT(s.only().speed, 2);
}

TEST(DrawParticles, DyingParticleSpawnsItsDeathType) {
    ParticleScene s;
    const int spark = s.world.type_create();
    s.world.type(spark).life_min = s.world.type(spark).life_max = 50;
    s.world.type(s.dot).life_min = s.world.type(s.dot).life_max = 3;
    s.world.type(s.dot).death_type = spark;
    s.world.type(s.dot).death_count = 4;
    s.world.burst_at(s.system, 30, 40, s.dot, 2);
    s.steps(3);
    // Both particles die in the third step and leave four sparks apiece, 2 * 4 = 8, in that same
    // step.
    ASSERT_EQ(s.world.particle_count(s.system), 8);
    for (const Particle& p : *s.world.particles(s.system)) {
        EXPECT_EQ(p.type, spark);
        EXPECT_EQ(p.x, 30);
        // Unlike a burst, a spawned particle is not aged by the step that makes it.
        EXPECT_EQ(p.age, 0);
    }
}

// Random streams and bursts over many steps: the whole run must come out the same for
// one seed, and a copy taken midway must carry on exactly like the original.
void busy_run(ParticleWorld& w, int sys, int type, int emitter, Rng& rng, int steps) {
    for (int i = 0; i < steps; ++i) {
        // The index starts at zero again on each call, so worlds that are to be compared must be
        // driven with the same split into calls.
        if (i % 7 == 0) w.burst_at(sys, i, 2 * i, type, 5);
        // A one in three chance per step, so the number of particles depends on the generator and
        // not just their places.
        w.emitter_burst(sys, emitter, type, -3);
        w.step(rng);
    }
}

// Sets up a world where chance decides as much as possible: life, speed, direction, size and place
// all have a range. Lives of 10 to 40 steps make births and deaths overlap during a run.
struct BusyWorld {
    ParticleWorld world;
    int sys = world.system_create();
    int type = world.type_create();
    int emitter = world.emitter_create(sys);
    BusyWorld() {
        ParticleType& t = world.type(type);
        t.life_min = 10;
        t.life_max = 40;
        t.speed_min = 0.5;
        t.speed_max = 3;
        t.direction_min = 0;
        t.direction_max = 360;
        t.direction_incr = 1.5;
        t.size_min = 0.2;
        t.size_max = 0.8;
        t.size_incr = -0.01;
        t.gravity_amount = 0.1;
        world.emitter_region(sys, emitter, 0, 640, 0, 480, EmitterShape::ellipse, EmitterDistribution::gaussian);
        world.emitter_stream(sys, emitter, type, 2);
    }
};

TEST(DrawParticles, SameSeedSameRun) {
    BusyWorld a, b, c;
    Rng ra(7), rb(7), rc(8);
    busy_run(a.world, a.sys, a.type, a.emitter, ra, 120);
    busy_run(b.world, b.sys, b.type, b.emitter, rb, 120);
    busy_run(c.world, c.sys, c.type, c.emitter, rc, 120);
    // Without this, two empty lists would also count as the same run.
    ASSERT_GT(a.world.particle_count(a.sys), 50);
    EXPECT_TRUE(same(*a.world.particles(a.sys), *b.world.particles(b.sys)));
    // Another seed must give another run, or the equality above would hold even if the generator
    // were ignored.
    EXPECT_FALSE(same(*a.world.particles(a.sys), *c.world.particles(c.sys)));
}

TEST(DrawParticles, CopyCarriesOnLikeTheOriginalAndStaysApart) {
    BusyWorld a;
    Rng rng(3);
    busy_run(a.world, a.sys, a.type, a.emitter, rng, 60);

    ParticleWorld copy = a.world;
    // The world does not contain its generator, so both have to be copied to replay the same
    // future.
    Rng copy_rng = rng;
    busy_run(a.world, a.sys, a.type, a.emitter, rng, 60);
    // Ids are copied along with the world, so those from the original name the same things in the
    // copy.
    busy_run(copy, a.sys, a.type, a.emitter, copy_rng, 60);
    EXPECT_TRUE(same(*a.world.particles(a.sys), *copy.particles(a.sys)));

    // Destroying the copy's system must leave the original's alone, which would fail if the two
    // shared their systems.
    copy.system_destroy(a.sys);
    EXPECT_TRUE(a.world.system_exists(a.sys));
    EXPECT_GT(a.world.particle_count(a.sys), 0);
}

TEST(DrawParticles, DrawsAtTheSystemsPlaceWithOldParticlesInFront) {
    ParticleScene s;
    s.world.type(s.dot).shape = ParticleShape::star;
    s.world.system_depth(s.system, -30);
    // The two bursts are a step apart, so x = 1 marks the older particle and x = 2 the newer one
    // in the draw order below.
    s.world.burst_at(s.system, 1, 0, s.dot, 1);
    s.steps(1);
    s.world.burst_at(s.system, 2, 0, s.dot, 1);
    s.steps(1);
    const int gui = s.world.system_create();
    s.world.system_layer(gui, Layer::screen);
    s.world.burst_at(gui, 3, 0, s.dot, 1);
    s.steps(1);

    DrawList list;
    list.set_depth(500);   // ignored: systems carry their own place
    s.world.draw(list);
    ASSERT_EQ(list.size(), 3u);
    const auto& c = list.commands();
    EXPECT_EQ(std::get<DrawParticle>(c[0].what).x, 2) << "the newer one first, so the old one covers it";
    EXPECT_EQ(std::get<DrawParticle>(c[1].what).x, 1);
    EXPECT_EQ(std::get<DrawParticle>(c[1].what).shape, static_cast<int>(ParticleShape::star));
    EXPECT_EQ(c[0].depth, -30);
    EXPECT_EQ(c[0].layer, Layer::world);
    EXPECT_EQ(c[2].layer, Layer::screen);

    s.world.system_draw_order(s.system, false);
    // Emptied so that index 0 belongs to the second draw, where the oldest particle now comes
    // first.
    list.clear();
    s.world.draw(list);
    EXPECT_EQ(std::get<DrawParticle>(list.commands()[0].what).x, 1);
}

TEST(DrawParticles, UnknownTypeGivesAScratchThatGoesNowhere) {
    ParticleScene s;
    s.world.type(4242).life_max = 1;
    EXPECT_FALSE(s.world.type_exists(4242));
    // The scratch has its defaults again on each call, so the 1 written above is gone and cannot
    // leak into a later lookup. Use find_type to learn whether a type exists, since it answers
    // null.
    EXPECT_EQ(s.world.type(4242).life_max, 100);
    EXPECT_EQ(s.world.find_type(4242), nullptr);
    s.world.burst_at(s.system, 0, 0, 4242, 10);
    s.steps(1);
    EXPECT_EQ(s.world.particle_count(s.system), 0);
}

TEST(DrawParticles, SystemClearDropsParticlesAndPendingBurstsButKeepsEmitters) {
    ParticleScene s;
    const int emitter = s.world.emitter_create(s.system);
    // Four particles become live and four more are waiting when the system is cleared. Forgetting
    // either group would leave four after the next step.
    s.world.burst_at(s.system, 0, 0, s.dot, 4);
    s.steps(1);
    s.world.burst_at(s.system, 0, 0, s.dot, 4);
    s.world.system_clear(s.system);
    s.steps(1);
    EXPECT_EQ(s.world.particle_count(s.system), 0);
    EXPECT_TRUE(s.world.emitter_exists(s.system, emitter));
}

}  // namespace
}  // namespace ritmo
