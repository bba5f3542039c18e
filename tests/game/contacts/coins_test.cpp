// Coins: counted the moment the body touches them, their slot marked by the level's row,
// the whole coin section written within the touch, and a coin once taken gone for good.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/coins.h"
#include "game/state/assets.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/play.h"
#include "tests/game/play_room.h"
#include "tests/game/startup/save_support.h"

namespace ritmo {
namespace {

using save_test::number_in;
using save_test::read_doc;
using testing::PlayRoom;

// A coin of kind `coin` in the cube's path, 300 px ahead of where it starts.
std::string coin_ahead(int coin, double x = 400) {
    // The result is one line of room text with its newline, so two calls joined with + put two
    // instances in the room. The cast drops any fraction of x, and the height is fixed at 350.
    return "instance " + std::to_string(coin) + " " + std::to_string(static_cast<int>(x)) + " 350\n";
}

// The level's identity, as its room's set-up would leave it (the test room's own set-up
// clears both at every start).
void enter_level(PlayRoom& p, double world, double dorados) {
    // Call this once the room has started and before the step in which the coin is to see its
    // level. After a restart both values must be set again.
    p.s.g().world[1] = world;
    p.s.g().dorados[1] = dorados;
}

// Gives the colour of the first firework in the effect list, or nothing when there is none, and
// checks that firework's size and layer on the way. Later fireworks in the list are not looked at.
std::optional<Colour> firework_colour(World& w) {
    for (const Effect& e : w.effects().effects())
        if (e.kind == DrawEffect::firework) {
            EXPECT_EQ(e.size, 2) << "large";
            EXPECT_FALSE(e.above) << "beneath the instances";
            return e.colour;
        }
    return std::nullopt;
}

// The slot is dereferenced unchecked, so these two helpers are for slots 1 to 50, the range the
// tests walk.
double silver(Globals& g, int slot) { return *silver_slot(g, slot); }
double gold(Globals& g, int slot) { return *gold_slot(g, slot); }

TEST(Coins, TheRowTableGivesEachLevelItsSlots) {
    struct Case { double value; std::optional<int> silver, gold; };
    // The first two silver rows are swapped against the gold ones: world 2 has row 0 and world 1
    // has row 1, while gold 1 has row 0 and gold 2 has row 1. Values without a row, a fraction
    // among them, must give nothing rather than a nearby row.
    for (auto [value, silver, gold] : {Case{2, 0, 1}, Case{1, 1, 0}, Case{3, 2, 2}, Case{4, 3, 3}, Case{5, 4, 4},
                                       Case{0, {}, {}}, Case{8, {}, {}}, Case{6, {}, {}}, Case{2.5, {}, {}}}) {
        EXPECT_EQ(silver_row(value), silver) << value;
        EXPECT_EQ(gold_row(value), gold) << value;
    }
}

TEST(Coins, ATouchCountsMarksItsSlotAndShowsItsFirework) {
    constexpr Colour cyan = 16776960, yellow = 65535;
    struct Case {
        const char* what;
        double world, dorados;
        int coin;
        double silver_count, gold_count;
        int silver_slot, gold_slot;   // 0: none marked
        int look;
        std::optional<Colour> firework;
    };
    // A slot is ten times the row plus the coin's number: gold 3 is row 2, so coin 3 marks 23, and
    // world 1 is row 1, so coin 1 marks 11. World 8 has no row yet still counts and shows its
    // firework. With both identities set, one coin counts in both tallies and marks 14 in both
    // lists; it looks gold, but its firework is the silver one.
    const Case cases[] = {
        {"gold 3, coin 3", 0, 3, 3, 0, 1, 0, 23, spr::S_MONEDA_DORADA, yellow},
        {"world 2, coin 7", 2, 0, 7, 1, 0, 7, 0, spr::S_MONEDA_REAL_NO_FAKE, cyan},
        {"world 1, coin 1", 1, 0, 1, 1, 0, 11, 0, spr::S_MONEDA_REAL_NO_FAKE, cyan},
        {"world 8", 8, 0, 5, 1, 0, 0, 0, spr::S_MONEDA_REAL_NO_FAKE, cyan},
        {"no identity", 0, 0, 4, 0, 0, 0, 0, spr::S_MONEDA_REAL_NO_FAKE, std::nullopt},
        {"world 1 with gold 2", 1, 2, 4, 1, 1, 14, 14, spr::S_MONEDA_DORADA, cyan},
    };
    for (const Case& c : cases) {
        PlayRoom p(coin_ahead(k::O_COINS_01 + c.coin - 1));
        // The identity is in place before the coin's first step, after which its look and frame
        // speed are checked.
        enter_level(p, c.world, c.dorados);
        p.s.step();
        const Instance* coin = p.s.first(k::O_COINS_01 + c.coin - 1);
        ASSERT_NE(coin, nullptr) << c.what;
        EXPECT_EQ(coin->sprite_index, c.look) << c.what;
        EXPECT_DOUBLE_EQ(coin->image_speed, coin_frame_speed) << c.what;
        ASSERT_TRUE(p.s.step_until([&] { return !p.s.world().exists(k::O_COINS_01 + c.coin - 1); }, 60)) << c.what;

        Globals& g = p.s.g();
        EXPECT_EQ(g.monedasxd, c.silver_count) << c.what;
        EXPECT_EQ(g.monedasdo, c.gold_count) << c.what;
        // A marked slot holds its own number. All 100 slots are compared, so a mark in a wrong
        // place fails too; an expected slot of 0 matches none of 1 to 50 and so demands that the
        // whole list is empty.
        for (int slot = 1; slot <= 50; ++slot) {
            EXPECT_EQ(silver(g, slot), slot == c.silver_slot ? slot : 0) << c.what << ", silver " << slot;
            EXPECT_EQ(gold(g, slot), slot == c.gold_slot ? slot : 0) << c.what << ", gold " << slot;
        }
        EXPECT_EQ(firework_colour(p.s.world()), c.firework) << c.what;
        // The section is on disk, as the shared state holds it, whatever the level.
        const IniDocument doc = read_doc(p.s);
        EXPECT_EQ(number_in(doc, "monedas", "global.monedasxd"), c.silver_count) << c.what;
        EXPECT_EQ(number_in(doc, "monedas", "global.monedasdo"), c.gold_count) << c.what;
        // 50 gold slots, 50 silver slots and the two counts make 102 keys, written even when no
        // slot was marked.
        EXPECT_EQ(doc.keys("monedas").size(), 102u) << c.what;
        if (!c.silver_slot && !c.gold_slot) {
            // No slot to remember it by: the next visit has it standing again.
            p.s.world().restart_room();
            // The restarted room's set-up clears the identity, so entering the level comes after
            // this step. The step that follows then shows whether the coin stays.
            p.s.step();
            enter_level(p, c.world, c.dorados);
            p.s.step();
            EXPECT_TRUE(p.s.world().exists(k::O_COINS_01 + c.coin - 1)) << c.what << ": back";
        }
    }
}

TEST(Coins, TheSectionIsWrittenGoldSlotsSilverSlotsThenTheCounts) {
    PlayRoom p(coin_ahead(k::O_COINS_02));
    enter_level(p, 2, 0);
    ASSERT_TRUE(p.s.step_until([&] { return !p.s.world().exists(k::O_COINS_02); }, 60));
    std::vector<std::string> expected;
    // The key lists are compared as ordered vectors, so a change in the order of writing fails
    // here even if every value is right.
    for (int i = 1; i <= 50; ++i) expected.push_back("global.monedado" + save_test::padded(i, 2));
    for (int i = 1; i <= 50; ++i) expected.push_back("global.moneda" + save_test::padded(i, 2));
    expected.push_back("global.monedasdo");
    expected.push_back("global.monedasxd");
    const IniDocument doc = read_doc(p.s);
    EXPECT_EQ(doc.keys("monedas"), expected);
    EXPECT_EQ(number_in(doc, "monedas", "global.moneda02"), 2.0);
}

TEST(Coins, ACoinTakenBeforeRemovesItselfUncountedAtItsFirstActiveStep) {
    // The near coin is in the view; the far one waits, culled, until the view comes near.
    PlayRoom p(coin_ahead(k::O_COINS_03, 600) + coin_ahead(k::O_COINS_05, 2500));
    // World 3 is row 2, so coins 3 and 5 belong to slots 23 and 25, which are marked below before
    // either coin has had a step.
    enter_level(p, 3, 0);
    Globals& g = p.s.g();
    *silver_slot(g, 23) = 23;
    *silver_slot(g, 25) = 25;
    // Starting from 9 instead of 0 shows both a wrong extra count and a wrong reset.
    g.monedasxd = 9;
    p.s.step();
    EXPECT_FALSE(p.s.world().exists(k::O_COINS_03)) << "gone at its first step";
    // A coin taken before still shows its firework and writes the section as it goes; only the
    // count is left out.
    EXPECT_EQ(firework_colour(p.s.world()), Colour{16776960});
    EXPECT_EQ(number_in(read_doc(p.s), "monedas", "global.moneda23"), 23.0) << "written again";
    // The plain existence check does not see a culled instance, so the count that includes
    // inactive ones is what tells a sleeping coin from one that is gone.
    ASSERT_EQ(p.s.world().count_including_inactive(k::O_COINS_05), 1);
    EXPECT_FALSE(p.s.world().exists(k::O_COINS_05)) << "asleep beyond the view";
    p.s.step(5);
    EXPECT_EQ(p.s.world().count_including_inactive(k::O_COINS_05), 1) << "still waiting";
    ASSERT_TRUE(p.s.step_until([&] { return p.s.world().count_including_inactive(k::O_COINS_05) == 0; }, 400));
    EXPECT_EQ(g.monedasxd, 9) << "no count";
}

TEST(Coins, TwoInstancesOfOneCoinCountOnce) {
    // World 4 is row 3, so both instances share slot 36. The second stands 150 px further on,
    // which leaves it standing when the first is touched.
    PlayRoom p(coin_ahead(k::O_COINS_06, 400) + coin_ahead(k::O_COINS_06, 550));
    enter_level(p, 4, 0);
    ASSERT_TRUE(p.s.step_until([&] { return p.s.world().count(k::O_COINS_06) < 2; }, 60));
    EXPECT_EQ(p.s.world().count(k::O_COINS_06), 1);
    p.s.step();
    EXPECT_EQ(p.s.world().count(k::O_COINS_06), 0) << "the twin saw the slot marked";
    // These further steps give a late second count time to show.
    p.s.step(30);
    EXPECT_EQ(p.s.g().monedasxd, 1);
    EXPECT_EQ(p.s.g().moneda36, 36);
}

TEST(Coins, FiftyAndOneMoreIsFiftyOneInTheFileAndFiftyNextStep) {
    // Coin 10 with gold 5, which is row 4, gives slot 4 * 10 + 10 = 50, the last of the list.
    PlayRoom p(coin_ahead(k::O_COINS_01 + 9));
    enter_level(p, 0, 5);
    p.s.g().monedasdo = 50;
    ASSERT_TRUE(p.s.step_until([&] { return !p.s.world().exists(k::O_COINS_10); }, 60));
    // The touch adds one and writes the file before the cap is applied, so memory and file both
    // hold 51 here. The cap in the next step changes memory alone.
    EXPECT_EQ(p.s.g().monedasdo, 51);
    EXPECT_EQ(number_in(read_doc(p.s), "monedas", "global.monedasdo"), 51.0);
    EXPECT_EQ(p.s.g().monedado50, 50);
    p.s.step();
    EXPECT_EQ(p.s.g().monedasdo, 50) << "capped at the beginning of the next step";
    EXPECT_EQ(number_in(read_doc(p.s), "monedas", "global.monedasdo"), 51.0) << "the file keeps 51";
}

TEST(Coins, TheUncountedCoinThePickupAndTheKeyOnlyVanish) {
    PlayRoom p(coin_ahead(k::O_COINS_00) + coin_ahead(k::OBJ_389_PICKUP, 600));
    // World 2 has a silver row, so the count of zero below comes from the kind of coin and not
    // from a missing identity.
    enter_level(p, 2, 0);
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.first(k::O_COINS_00)->image_speed, coin_frame_speed);
    ASSERT_TRUE(p.s.step_until([&] { return !p.s.world().exists(k::O_COINS_00); }, 60));
    EXPECT_EQ(firework_colour(p.s.world()), Colour{16776960});
    ASSERT_TRUE(p.s.step_until([&] { return !p.s.world().exists(k::OBJ_389_PICKUP); }, 60));
    // The one effect is the coin's firework from before, so the pickup added none.
    EXPECT_EQ(p.s.world().effects().size(), 1u) << "the pickup shows nothing";
    EXPECT_EQ(p.s.g().monedasxd, 0);
    EXPECT_FALSE(read_doc(p.s).has_section("monedas")) << "nothing written";
    EXPECT_TRUE(p.cube()) << "no harm done";

    // The key is destroyed directly, without any touch, so its firework must come from the
    // destruction itself. The newest effect is the last in the list.
    Instance* key = p.s.world().create_instance(k::O_LLAVE, 700, 300);
    key->destroy();
    EXPECT_EQ(p.s.world().effects().effects().back().colour, Colour{65535});
}

TEST(Coins, AtThirtyStepsASecondTheCoinTurnsAtTheSamePace) {
    PlayRoom p(coin_ahead(k::O_COINS_01, 600), 30);
    enter_level(p, 2, 0);
    p.s.step();
    Instance* coin = p.s.first(k::O_COINS_01);
    ASSERT_NE(coin, nullptr);
    // Set to zero after the coin's first step, so that the six steps below are measured alone. The
    // coin stands at 600 to keep it out of the cube's reach meanwhile.
    coin->image_index = 0;
    p.s.step(6);
    EXPECT_NEAR(coin->image_index, 6 * coin_frame_speed, 1e-9);
}

}  // namespace
}  // namespace ritmo
