// The story guide: its hint words, its trail squares and their cap, and its fade.
#include <gtest/gtest.h>

#include <string>

#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/story.h"
#include "game/story/guide.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// Language 1 gives the Spanish word, while 2 and 0 both give the English one. The x must match a
// row exactly: 3125 has a word, 3126 gives an empty string in either language.
TEST(GuideHints, EachRowInBothLanguagesAndNoWordOnePixelAside) {
    struct Row {
        double x;
        const char *spanish, *english;
    };
    const Row rows[] = {{825, "Camina", "walk"},     {1950, "Salta", "Jump"},      {3125, "Guarda", "Save"},
                        {4850, "Salta", "Jump"},     {5875, "Vuela", "Fly"},       {9825, "Auto", "Auto"},
                        {11100, "Dobles", "Duals"},  {12300, "Triples", "Triples"}, {13800, "Suerte", "luck"},
                        {17575, "Rapido", "Fast"},   {22425, "X5", "X5"},          {26225, "Bien", "Good"}};
    for (const Row& r : rows) {
        EXPECT_EQ(guide_hint(r.x, 1), r.spanish) << r.x;
        EXPECT_EQ(guide_hint(r.x, 2), r.english) << r.x;
        EXPECT_EQ(guide_hint(r.x, 0), r.english) << r.x;
    }
    EXPECT_EQ(guide_hint(3126, 2), "");
    EXPECT_EQ(guide_hint(3126, 1), "");
}

struct GuideRoom {
    Scenario s;
    // The globals are set before the room starts, so its first step already runs with this switch,
    // cap and gravity.
    GuideRoom(double particles, double cap, double gravity = 1) {
        s.g().particulitas[0] = particles;
        s.g().contapart = cap;
        s.g().gravedad[0] = gravity;
        s.g().lenguaje = 1;
        s.start("R_DEV_GUIDES");
    }
    int squares() { return s.world().count(k::o_cuadrado_blanco_2); }
};

TEST(Guide, TheDevelopmentRoomHoldsThirteenGuides) {
    GuideRoom r(1, 600);
    EXPECT_EQ(r.s.instances(k::O_MIREL).size(), 13u);
}

TEST(Guide, TrailSquaresStayUnderATenthOfTheCapAndNoneWithParticlesOff) {
    struct Case {
        double particles, cap;
        int most;
    };
    for (const Case& c : {Case{1, 600, 60}, Case{1, 10, 1}, Case{0, 600, 0}}) {
        GuideRoom r(c.particles, c.cap);
        int most = 0;
        for (int i = 0; i < 30; ++i) {
            r.s.step();
            // The peak over the thirty steps is kept, since squares may have gone again by the
            // last one.
            most = std::max(most, r.squares());
        }
        EXPECT_LE(most, c.most) << c.cap;
        // The upper bound alone would pass with no squares at all, so the peak must also reach it:
        // 600 / 10 = 60 and 10 / 10 = 1.
        if (c.most > 0) {
            EXPECT_EQ(most, c.most) << c.cap;
        }
    }
}

TEST(Guide, ASquareStandsTwentyPixelsBelowOrAboveUnderReversedGravity) {
    for (double gravity : {1.0, -1.0}) {
        // A cap of 10 leaves room for one square, so the first one found is the one just made. Its
        // birth place is compared with each guide, as the test does not fix which of them made it.
        GuideRoom r(1, 10, gravity);
        r.s.step();
        const Instance* square = r.s.first(k::o_cuadrado_blanco_2);
        ASSERT_NE(square, nullptr);
        bool near_a_guide = false;
        for (const Instance* g : r.s.instances(k::O_MIREL))
            near_a_guide |= std::abs(square->ystart - (g->y + 20 * gravity)) < 1e-9 && square->xstart == g->x;
        EXPECT_TRUE(near_a_guide) << gravity;
    }
}

TEST(Guide, TimerZeroStartsAFadeThatEndsNineteenStepsOnAndThenEmitsNothing) {
    // A tenth of this cap is 600 squares, so a missing square later on comes from the fade and not
    // from a full trail.
    GuideRoom r(1, 6000);
    Instance* guide = r.s.first(k::O_MIREL);
    r.s.world().create_instance(k::O_GLOBO_VACIO, 0, 0);
    r.s.step(5);
    EXPECT_DOUBLE_EQ(guide->image_alpha, 1) << "nothing arms it: fully visible";
    guide->alarm[0] = 1;
    r.s.step(1);
    EXPECT_FALSE(r.s.world().exists(k::O_GLOBO_VACIO));
    EXPECT_NEAR(guide->image_alpha, 0.9, 1e-9);
    // One step ran after the timer was set, and these 18 make the nineteen of the test's name.
    r.s.step(18);
    EXPECT_DOUBLE_EQ(guide->image_alpha, 0);
    // Squares are told apart by their birth x, because a count of them all would mix in those of
    // the other guides.
    const auto mine = [&] {
        int n = 0;
        for (const Instance* sq : r.s.instances(k::o_cuadrado_blanco_2))
            n += sq->xstart == guide->x ? 1 : 0;
        return n;
    };
    const int before = mine();
    r.s.step(3);
    EXPECT_LE(mine(), before) << "no new squares once gone";
}

}  // namespace
}  // namespace ritmo
