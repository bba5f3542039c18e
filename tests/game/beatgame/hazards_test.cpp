// The hazards' lives by speed class, and what becomes of the player at the room's edge,
// under a ceiling slab, and through two deaths.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/adverts.h"
#include "game/beatgame/emitters.h"
#include "game/beatgame/hazards.h"
#include "game/beatgame/player.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "tests/game/beatgame/beat_support.h"

namespace ritmo {
namespace {

using testing::BeatRun;

// Stage 12's room with its stage and emitters taken away: nothing comes but what a test
// makes.
struct QuietRoom {
    BeatRun r{12};
    QuietRoom() {
        EXPECT_TRUE(r.to_frame(1));
        // F_ENE_01 is left standing, with its timers stopped below, because the column test arms
        // slot 7 of it to get a block made the way a stage does.
        for (int kind : {k::NIVEL_12_MAKE, k::F_ENE_02, k::F_ENE_03, k::F_BLOKS_01}) r.w().destroy_all(kind);
        for (int t = 1; t <= 7; ++t) emitter().alarm[static_cast<std::size_t>(t)] = 0;
        r.s.step(1);
    }
    // The class goes into the globals before the instance exists, so that its creation already
    // sees it, and it stays set for the steps that follow. Made between two steps, the hazard has
    // its first step in the next one run.
    O_ENE_01& make(int kind, double x, double y, double nspeed) {
        r.g().nspeed = nspeed;
        return *static_cast<O_ENE_01*>(r.w().create_instance(kind, x, y));
    }
    F_ENE_01& emitter() { return *static_cast<F_ENE_01*>(r.s.first(k::F_ENE_01)); }
    // Looked up afresh on each call, since a death removes the instance; tests that expect a
    // survivor check the result for null.
    O_PLAYER_01_new* player() { return static_cast<O_PLAYER_01_new*>(r.s.first(k::O_PLAYER_01_new)); }
};

// Steps one at a time while the hazard lives: the step it was harmful last, the step
// `mark` first held, and the step it went in (its steps counted from 1).
struct Life {
    // Zero stands for never: a hazard that was at no time harmful, never met the mark, or was
    // still alive after 1000 steps.
    int last_harmful = 0, marked = 0, gone = 0;
};

// The handle is resolved again after each step, as the hazard may have ended in it. `last_harmful`
// is overwritten in each harmful step and so ends as the last of them, while `marked` keeps the
// first step that satisfied the mark. Both are read after the step has run, so the step a hazard
// goes in counts for neither.
template <class Mark>
Life live(QuietRoom& q, Handle h, Mark mark) {
    Life life;
    for (int step = 1; step <= 1000; ++step) {
        q.r.s.step(1);
        auto* i = static_cast<O_ENE_01*>(q.r.w().get(h));
        if (!i) {
            life.gone = step;
            break;
        }
        if (real_eq(i->activo, 1)) life.last_harmful = step;
        if (!life.marked && mark(*i)) life.marked = step;
    }
    return life;
}

// Full size comes halfway through the life in each class: at class 0 the scale reaches 1 in step
// 100 and the circle is gone in step 200. The harm ends in between, after step 139.
TEST(BeatHazards, TheCircleGrowsAndFadesByClass) {
    struct Case {
        double nspeed;
        int full, harmful_through, gone;
    };
    for (auto [nspeed, full, harmful_through, gone] :
         {Case{0, 100, 139, 200}, {1, 40, 55, 80}, {2, 20, 27, 40}, {3, 10, 13, 20}, {4, 7, 8, 14}}) {
        QuietRoom q;
        O_ENE_01& c = q.make(k::O_ENE_01, 300, 300, nspeed);
        const Life life = live(q, c.handle(), [](O_ENE_01& i) { return real_ge(i.image_xscale, 1); });
        EXPECT_EQ(life.marked, full) << nspeed;
        EXPECT_EQ(life.last_harmful, harmful_through) << nspeed;
        EXPECT_EQ(life.gone, gone) << nspeed;
    }
}

// The start of the harmful phase is read from `alv` reaching 1 and its end from `activo`, which
// ties the two fields together. The phase shortens with the class: steps 151 to 160 are ten steps
// at class 0, steps 26 to 28 three at class 3.
TEST(BeatHazards, TheBeamsPassThroughTheirPhasesByClass) {
    struct Case {
        double nspeed;
        int first_harmful, last_harmful, gone;
    };
    for (int kind : {k::O_BEAT_02, k::O_BEAT_03, k::O_BEAT_04})
        for (auto [nspeed, first_harmful, last_harmful, gone] :
             {Case{0, 151, 160, 168}, {1, 109, 116, 122}, {2, 76, 81, 86}, {3, 26, 28, 30}}) {
            QuietRoom q;
            O_ENE_01& b = q.make(kind, 0, 300, nspeed);
            const Life life = live(q, b.handle(), [](O_ENE_01& i) { return real_eq(i.alv, 1); });
            EXPECT_EQ(life.marked, first_harmful) << kind << " at " << nspeed;
            EXPECT_EQ(life.last_harmful, last_harmful) << kind << " at " << nspeed;
            EXPECT_EQ(life.gone, gone) << kind << " at " << nspeed;
        }
}

// Here the mark is `activo` itself, so the first and last harmful steps bound a span of 50 steps,
// followed by harmless ones until it goes in step 66.
TEST(BeatHazards, ThePulseIsHarmfulInSteps11To60) {
    QuietRoom q;
    O_ENE_01& p = q.make(k::O_BEAT_01, 0, 300, 2);
    const Life life = live(q, p.handle(), [](O_ENE_01& i) { return real_eq(i.activo, 1); });
    EXPECT_EQ(life.marked, 11);
    EXPECT_EQ(life.last_harmful, 60);
    EXPECT_EQ(life.gone, 66);
}

// The mark never holds because no phase before the fade is measured; just the end of the harm and
// the end of the life matter.
TEST(BeatHazards, TheTrailSquareFadesByClass) {
    struct Case {
        double nspeed;
        int harmful_through, gone;
    };
    for (auto [nspeed, harmful_through, gone] :
         {Case{0, 65, 101}, {1, 32, 51}, {2, 21, 35}, {3, 16, 26}, {4, 13, 21}}) {
        QuietRoom q;
        O_ENE_01& sq = q.make(k::O_ENE_CUADRO, 300, 300, nspeed);
        const Life life = live(q, sq.handle(), [](O_ENE_01&) { return false; });
        EXPECT_EQ(life.last_harmful, harmful_through) << nspeed;
        EXPECT_EQ(life.gone, gone) << nspeed;
    }
}

TEST(BeatHazards, AColumnGrowsToTwelveBlocksAndEachShrinksAway) {
    QuietRoom q;
    // Made by its slot, in a step's timer phase, as a stage makes it: that step is its first.
    q.r.g().nspeed = 4;
    // Clearing `siete` and setting alarm 7 to 1 makes the slot fire in the next step.
    q.emitter().siete = 0;
    q.emitter().alarm[7] = 1;
    q.r.s.step(1);
    ASSERT_EQ(q.r.w().count(k::O_ENE_07), 1);
    const Handle h = q.r.w().first(k::O_ENE_07)->handle();
    // The block already counted is the first of the column and has had its first step, hence a
    // peak starting at 1 and a loop starting at 2. The peak is the number alive together, and the
    // watch ends when that first block goes.
    int most = 1, gone = 0;
    for (int step = 2; step <= 200 && !gone; ++step) {
        q.r.s.step(1);
        most = std::max(most, q.r.w().count(k::O_ENE_07));
        if (!q.r.w().get(h)) gone = step;
    }
    EXPECT_EQ(most, 12);
    EXPECT_EQ(gone, 41) << "at class 4";
}

// Destroying the first bullet by hand must leave its ring at once, with no step in between. The
// second one leaves by flying, so it is followed by handle until that no longer resolves.
TEST(BeatHazards, ABulletLeavesARingOnAClearAndOnLeaving) {
    QuietRoom q;
    O_ENE_01& b = q.make(k::O_BALA_02, 1920, 500, 0);
    q.r.s.step(1);
    b.destroy();
    EXPECT_EQ(q.r.w().count(k::O_ONDA__E), 1);
    O_ENE_01& out = q.make(k::O_BALA_02, 1900, 500, 4);
    const Handle h = out.handle();
    ASSERT_TRUE(q.r.s.step_until([&] { return !q.r.w().get(h); }, 200));
    EXPECT_GE(q.r.w().count(k::O_ONDA__E), 1);
}

// At 2 a step the count would reach 60 in step 30 and pass it in step 31. Being alive after 63
// steps therefore shows that the runner came in and the count stopped short.
TEST(BeatHazards, AnEdgeRunnerCountsItsStepsOutside) {
    QuietRoom q;
    O_ENE_01& run = q.make(k::O_ENE_02, -167, 110, 0);
    const Handle h = run.handle();
    q.r.s.step(3);
    EXPECT_DOUBLE_EQ(static_cast<O_ENE_01*>(q.r.w().get(h))->contador, 6) << "2 a step while wholly outside";
    q.r.s.step(60);
    EXPECT_NE(q.r.w().get(h), nullptr) << "inside before the count passed 60";
}

// The second step also shows that one exit makes a single O_MUERTE, not one for each step spent
// outside.
TEST(BeatPlayer, LeavingTheRoomIsADeath) {
    QuietRoom q;
    O_PLAYER_01_new* p = q.player();
    p->x = -200;
    q.r.s.step(2);
    EXPECT_FALSE(q.r.w().exists(k::O_PLAYER_01_new));
    EXPECT_EQ(q.r.w().count(k::O_MUERTE), 1);
}

// On a floor slab the free player stands 40 px above its top; under the ceiling slab (laid
// at the room's top edge) 40 px below its bottom, inside the room.
TEST(BeatPlayer, ASlabOverTheFreePlayerPutsItOnTheRoomSide) {
    // The floor case expects 700 - 40 = 660. The ceiling case expects 420, which puts the bottom
    // of a slab laid at 0 at 380.
    struct Case {
        double slab_y, player_y, expected_y;
    };
    for (auto [slab_y, player_y, expected_y] : {Case{700, 800, 660}, {0, 200, 420}}) {
        QuietRoom q;
        q.player()->y = player_y;
        q.r.w().create_instance(k::O_BLOCK_01, 0, slab_y);
        q.r.s.step(3);
        ASSERT_NE(q.player(), nullptr) << slab_y;
        EXPECT_NEAR(q.player()->y, expected_y, 10) << slab_y;
    }
}

// The 130 pixels count along each axis, so direction 45 moves 130 right and 130 up, not 130 along
// the diagonal. Direction 90 from y 140 would end at 10 and is refused, and direction 10 gives no
// jump either. Even then the press grants the harmless steps and shows the ring.
TEST(BeatPlayer, APressOnTheActionButtonDashes130PixelsWithFiveSafeSteps) {
    struct Case {
        double direction, x, y, dx, dy;
    };
    for (auto [direction, x, y, dx, dy] : {Case{0, 960, 540, 130, 0}, {45, 960, 540, 130, -130},
                                           {270, 960, 540, 0, 130}, {90, 960, 140, 0, 0}, {10, 960, 540, 0, 0}}) {
        QuietRoom q;
        q.r.g().dash[0] = 0;   // rings shown
        O_PLAYER_01_new* p = q.player();
        p->x = x;
        p->y = y;
        // With no speed of its own, the player's displacement in the step is the dash alone.
        p->speed = 0;
        p->direction = direction;
        // Scripts name absolute step numbers, so the press is set for the very next step. The
        // release falls one step later, beyond the single step run here.
        const std::uint64_t at = q.r.w().step_count() + 1;
        q.r.s.script(std::to_string(at) + " press 0 990 560\n" + std::to_string(at + 1) + " release 0 990 560\n");
        q.r.s.step(1);
        p = q.player();
        EXPECT_DOUBLE_EQ(p->x, x + dx) << direction;
        EXPECT_DOUBLE_EQ(p->y, y + dy) << direction;
        EXPECT_DOUBLE_EQ(p->activo, 0) << direction;
        EXPECT_EQ(static_cast<int>(p->alarm[1]), 5) << direction;
        EXPECT_TRUE(q.r.w().exists(k::O_ONDA)) << direction;
    }
}

// The full stage is used, since the restart after a death has to bring a new player for the second
// round.
TEST(BeatPlayer, TwoDeathsAskForTwoAdverts) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    auto* ads = dynamic_cast<NullAdverts*>(r.s.services().adverts.get());
    ASSERT_NE(ads, nullptr);
    // Calls made while the stage was starting are left out of the count.
    const std::size_t before = ads->calls().size();
    for (int death = 0; death < 2; ++death) {
        auto* p = static_cast<O_PLAYER_01_new*>(r.s.first(k::O_PLAYER_01_new));
        ASSERT_NE(p, nullptr);
        p->vida = 0;
        r.s.step(1);
        ASSERT_TRUE(r.w().exists(k::O_MUERTE));
        // Long enough for the death to run out and the room to hold a player again, which the next
        // round fetches anew.
        r.s.step(91);
    }
    std::vector<std::string> asked(ads->calls().begin() + static_cast<std::ptrdiff_t>(before), ads->calls().end());
    std::size_t shows = 0;
    for (const std::string& c : asked) shows += c.find("show") != std::string::npos;
    EXPECT_EQ(shows, 2u);
}

// Escape comes ten steps into the death. The 120 steps after it outlast the 92 that a death and
// its restart are given in the test above, so a restart still pending would show as a different
// room.
TEST(BeatPlayer, EscapeDuringTheDeathLeavesWithNoRestart) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    static_cast<O_PLAYER_01_new*>(r.s.first(k::O_PLAYER_01_new))->vida = 0;
    r.s.step(10);
    const int at = static_cast<int>(r.w().step_count()) + 1;
    r.s.script(std::to_string(at) + " key_press escape\n" + std::to_string(at + 1) + " key_release escape\n");
    r.s.step(120);
    EXPECT_EQ(r.s.room(), "R_MENU_STAGES");
}

}  // namespace
}  // namespace ritmo
