// The scenery: each kind made or gone by its setting (the lasers' draw made either way),
// the two pulses, the turns at both rates, the random heading, the lasers' theme frame
// and the rising laser's flight from its trigger.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/base/real.h"
#include "engine/base/rng.h"
#include "game/contacts/element_objects.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/kinds/scenery.h"
#include "game/visuals/scenery.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// The global switch that governs a kind: decorations is quillon[0] and effects is rtx[0]. In both,
// 0 keeps the scenery and 1 removes it as it is made.
enum class Setting { decorations, effects };

// One row of the table below. The first test reads the setting to know which switch to turn, and
// the last flag to know whether creation must move the world's random generator.
struct SceneryKind {
    int kind;
    Setting setting;
    bool draws_angle;   // takes a random heading at its creation
};

// The three lasers and O_RTX_01 are the kinds that draw from the generator as they are made. A
// kind added here gets the keep-or-gone, depth and draw checks of the first test, but its turn and
// pulse are tested from separate tables.
const SceneryKind every_kind[] = {
    {k::O_C_QUILLON_09, Setting::decorations, false}, {k::O_DECO_001, Setting::decorations, false},
    {k::O_08, Setting::decorations, false},           {k::O_C_QUILLON_04, Setting::decorations, false},
    {k::O_C_QUILLON_08, Setting::decorations, false}, {k::O_LASERS_XD, Setting::effects, true},
    {k::O_LASERS_ENSIMA, Setting::effects, true},     {k::O_LASERS_RODANDO__V, Setting::effects, true},
    {k::O_RTX_01, Setting::effects, true},            {k::O_RTX_02, Setting::effects, false},
    {k::O_RTX_03, Setting::effects, false},
};

// A scenario in the demo room with both settings showing the scenery.
struct Room {
    Scenario s;
    explicit Room(int fps = 60) : s(1, fps) {
        s.start("R_ENGINE_DEMO");
        // Both switches are set after the room has started, so they apply to what make() creates
        // from here on. A test that wants a kind gone sets its switch to 1 before calling make().
        s.g().quillon[0] = 0;
        s.g().rtx[0] = 0;
    }
    // The world owns the instance. The pointer comes back even when the setting ended the instance
    // at its creation, so a caller that expects that must ask alive() or go through the handle.
    Instance* make(int kind, double x = 400, double y = 200) { return s.world().create_instance(kind, x, y); }
};

// Each kind is made twice, in a fresh room per setting, so that nothing but the switch differs
// between the two runs.
TEST(Scenery, EachKindIsKeptOrGoneByItsSettingAndTheLasersDrawEitherWay) {
    for (const SceneryKind& c : every_kind) {
        // The generator's next number after the creation, one slot per setting, kept past the
        // inner loop so the two can be compared.
        std::uint64_t after[2] = {0, 0};
        for (int setting : {0, 1}) {
            Room r;
            (c.setting == Setting::decorations ? r.s.g().quillon[0] : r.s.g().rtx[0]) = setting;
            // A copy, so drawing from it later leaves the world's own generator alone. If the
            // creation draws nothing, both copies give the same next number; if it draws, the
            // world's copy is further on and the numbers differ.
            Rng before = r.s.world().rng();
            const Handle h = r.make(c.kind)->handle();
            const Instance* made = r.s.world().get(h);
            EXPECT_EQ(made && made->alive(), setting == 0) << c.kind << " at setting " << setting;
            // Behind the elements; the glow takes its element's depth and one more.
            if (made && made->alive() && c.kind != k::O_C_QUILLON_09) {
                EXPECT_DOUBLE_EQ(made->depth, scenery_depth) << c.kind;
            }
            Rng now = r.s.world().rng();
            after[setting] = now.next_u64();
            EXPECT_EQ(before.next_u64() != after[setting], c.draws_angle) << c.kind << " at setting " << setting;
        }
        // An instance that is gone at once must still have made its draws. Otherwise switching the
        // effects off would shift every later random number in the world.
        EXPECT_EQ(after[0], after[1]) << c.kind << ": the same draws with the setting on and off";
    }
    // The other setting does not touch a kind, nor does low detail.
    Room r;
    r.s.g().pobre[0] = 1;
    EXPECT_TRUE(r.make(k::O_C_QUILLON_04)->alive());
    EXPECT_TRUE(r.make(k::O_RTX_03)->alive());
    r.s.g().rtx[0] = 1;
    EXPECT_TRUE(r.make(k::O_DECO_001)->alive());
    // Back to 0 before the other switch is turned, so the laser below is tested with its own
    // setting showing it and only quillon[0] hiding things.
    r.s.g().rtx[0] = 0;
    r.s.g().quillon[0] = 1;
    EXPECT_TRUE(r.make(k::O_LASERS_XD)->alive());
}

// The scales a pulse goes through from a placed one, step by step.
std::vector<double> pulse_of(int kind, double xscale, int steps) {
    Room r;
    Instance* d = r.make(kind);
    // Set after the creation, so it replaces the scale the kind starts with. A negative xscale is
    // a mirrored picture, while the height starts at its magnitude.
    d->image_xscale = xscale;
    d->image_yscale = std::fabs(xscale);
    std::vector<double> out;
    for (int n = 0; n < steps; ++n) {
        r.s.step();
        out.push_back(d->image_xscale);
        // The spark keeps its mirror in the width alone, so its height follows the magnitude; the
        // light has both scales equal. This is checked at each step, not only at the end.
        EXPECT_DOUBLE_EQ(d->image_yscale, kind == k::O_C_QUILLON_08 ? std::fabs(d->image_xscale) : d->image_xscale);
    }
    return out;
}

// The starts lie above, inside and below the band of 0.17 to 0.25, so from 0.1 the light has to
// grow into it. From 1 it needs 139 steps to come down, which leaves 261 of the 400 for pulsing.
TEST(Scenery, TheLightShrinksToItsBandAndPulsesInItByOneStep) {
    for (double from : {1.0, 0.2, 0.1}) {
        const std::vector<double> s = pulse_of(k::O_C_QUILLON_04, from, 400);
        double before = from;
        bool in_band = false;
        int rests = 0;
        for (std::size_t n = 0; n < s.size(); ++n) {
            const double change = s[n] - before;
            EXPECT_TRUE(real_eq(std::fabs(change), 0.006) || real_eq(change, 0)) << "from " << from << " step " << n;
            if (real_eq(change, 0)) ++rests;
            // Once set this stays set: after the first value inside the band, each later one must
            // stay within a single 0.006 step of its bounds, that is from 0.164 to 0.256.
            in_band = in_band || (real_ge(s[n], 0.17) && real_le(s[n], 0.25));
            if (in_band) {
                EXPECT_GE(s[n], 0.17 - 0.006 - 1e-9) << "from " << from << " step " << n;
                EXPECT_LE(s[n], 0.25 + 0.006 + 1e-9) << "from " << from << " step " << n;
            }
            before = s[n];
        }
        EXPECT_TRUE(in_band) << from;
        EXPECT_GT(rests, 0) << from << ": it rests a step at the top";
    }
    // From 1 it shrinks by 0.006 a step until it is at or below 0.17.
    const std::vector<double> s = pulse_of(k::O_C_QUILLON_04, 1, 140);
    EXPECT_NEAR(s[0], 0.994, 1e-9);
    // Index 137 is the 138th step: 1 - 0.828 = 0.172, still above 0.17. The next gives 0.166, the
    // first value at or below the bound, and the one after is back at 0.172.
    EXPECT_NEAR(s[137], 1 - 138 * 0.006, 1e-9);
    EXPECT_NEAR(s[138], 1 - 139 * 0.006, 1e-9);
    EXPECT_NEAR(s[139], 1 - 138 * 0.006, 1e-9) << "the turn at the bottom within one step";
}

TEST(Scenery, TheSparkPulsesInSizeKeepingItsMirror) {
    struct Case { double from; std::vector<double> first; };
    // Each step changes the size by 0.07. The mirrored case runs through the same magnitudes with
    // the sign kept, and a scale of 0 stays at 0 instead of growing out of it.
    const Case cases[] = {
        // Down to 0.65, a step past the bound, and up again in the step after; 1 held a step.
        {1, {0.93, 0.86, 0.79, 0.72, 0.65, 0.72, 0.79, 0.86, 0.93, 1, 1, 0.93}},
        {-1, {-0.93, -0.86, -0.79, -0.72, -0.65, -0.72, -0.79, -0.86, -0.93, -1, -1, -0.93}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> s = pulse_of(k::O_C_QUILLON_08, c.from, 12);
        for (std::size_t n = 0; n < c.first.size(); ++n) EXPECT_NEAR(s[n], c.first[n], 1e-9) << c.from << " step " << n;
    }
}

// The amounts are degrees for one step, not for a unit of time: ten steps at 1.6 give 16 degrees
// at 60 and at 30 alike.
TEST(Scenery, TurnsAreTheSameAmountsAStepAtBothRates) {
    struct Case { int kind; double per_step; };
    const Case cases[] = {{k::O_C_QUILLON_09, 1.6}, {k::O_DECO_001, 1.5}, {k::O_08, 0},
                          {k::O_LASERS_XD, 0},       {k::O_LASERS_ENSIMA, 1}, {k::O_LASERS_RODANDO__V, 1},
                          {k::O_RTX_01, 1.6},        {k::O_RTX_02, 1.6},      {k::O_RTX_03, 0}};
    for (int fps : {60, 30}) {
        for (const Case& c : cases) {
            Room r(fps);
            Instance* d = r.make(c.kind);
            auto angle = [&] {
                // The glow under an element turns its drawn pose; the rest their own angle.
                const auto* glow = dynamic_cast<const O_C_QUILLON_09*>(d);
                // The cast gives null for the other kinds, which then add nothing to their
                // image_angle.
                return d->image_angle + (glow ? glow->pose.turn : 0);
            };
            // Some kinds start at a random heading, so the turn is measured from where each one
            // began.
            const double start = angle();
            r.s.step(10);
            EXPECT_NEAR(angle() - start, 10 * c.per_step, 1e-9) << c.kind << " at " << fps;
        }
    }
}

TEST(Scenery, TheRandomHeadingIsAWholeFactorOfTensFrom20To3240) {
    std::set<double> seen;
    // Each seed gives a new generator and a single heading, so the bounds are checked over 3000
    // separate first draws.
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        Rng rng(seed);
        const double a = decoration_angle(rng);
        EXPECT_TRUE(real_eq(std::fmod(a, 10), 0)) << a;
        EXPECT_GE(a, 20);
        EXPECT_LE(a, 3240);
        seen.insert(a);
    }
    EXPECT_TRUE(seen.count(20) && seen.count(3240)) << "both ends are drawn";
    // There are 323 multiples of ten from 20 to 3240. The test asks for more than 150 different
    // ones, not for all of them.
    EXPECT_GT(seen.size(), 150u);
}

TEST(Scenery, TheLasersFrameFollowsTheThemeIndex) {
    struct Case { double index; double frame, alpha; };
    // Indices 3 to 12 show frame index - 3 at full alpha, so 7 gives frame 4. Indices 0 to 2 hide
    // the laser with alpha 0.
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 1},  {4, 1, 1},   {5, 2, 1},   {6, 3, 1},
                          {7, 4, 1}, {8, 5, 1}, {9, 6, 1}, {10, 7, 1}, {11, 8, 1},  {12, 9, 1},
                          // Any other index leaves the laser as it was.
                          {13, 5, 0.5}, {-1, 5, 0.5}, {3.5, 5, 0.5}};
    for (const Case& c : cases) {
        Room r;
        Instance* laser = r.make(k::O_LASERS_XD);
        // Starting values that show whether the step wrote anything. Index 8 also leads to frame
        // 5, but there the alpha goes from 0.5 to 1, which tells it from a laser left alone.
        laser->image_index = 5;
        laser->image_alpha = 0.5;
        r.s.g().color[0] = c.index;
        r.s.step();
        EXPECT_DOUBLE_EQ(laser->image_index, c.frame) << c.index;
        EXPECT_DOUBLE_EQ(laser->image_alpha, c.alpha) << c.index;
        EXPECT_DOUBLE_EQ(laser->image_speed, 0) << "its own animation is held";
    }
}

TEST(Scenery, TheRisingLaserFliesLeftFromItsFirstTouchOfTheTriggerForGood) {
    Room r;
    Instance* laser = r.make(k::O_LASERS_ENSIMA, 400, 200);
    // Far to the right of the laser, so the first five steps pass without a touch.
    Instance* trigger = r.make(k::OBJ_244_LASER_TRIGGER, 3000, 200);
    EXPECT_FALSE(trigger->visible) << "the trigger is not drawn in play";
    r.s.step(5);
    EXPECT_DOUBLE_EQ(laser->hspeed, 0) << "before";
    EXPECT_DOUBLE_EQ(laser->x, 400);
    // Moved up and left by 25 so that the two overlap at the next step.
    trigger->x = laser->x - 25;
    trigger->y = laser->y - 25;
    r.s.step();
    EXPECT_DOUBLE_EQ(laser->hspeed, -30) << "at the touch";
    // With the trigger out of reach again, the speed can last only if the laser keeps it: three
    // steps at -30 take it 90 to the left.
    trigger->x = 3000;
    const double x = laser->x;
    r.s.step(3);
    EXPECT_DOUBLE_EQ(laser->hspeed, -30) << "after";
    EXPECT_DOUBLE_EQ(laser->x, x - 90);
    // The other lasers pass through it.
    Instance* still = r.make(k::O_LASERS_XD, 400, 200);
    // The same offset of 25 that set the rising laser off, now against a laser of another kind
    // standing at 400, 200.
    trigger->x = 375;
    trigger->y = 175;
    r.s.step();
    EXPECT_DOUBLE_EQ(still->hspeed, 0);
}

}  // namespace
}  // namespace ritmo
