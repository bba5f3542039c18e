// The advertising glue against the recording advert service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/startup/adverts_glue.h"
#include "game/state/kinds/startup.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;
using Calls = std::vector<std::string>;

// The calls recorded since the last look.
Calls new_calls(Scenario& s, std::size_t& seen) {
    // The caller keeps seen as an index into the whole record, so each call is reported once: with
    // seen at 1 and three calls recorded, the second and third come back and seen becomes 3.
    const Calls& all = s.services().null_adverts()->calls();
    Calls fresh(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return fresh;
}

// The glue enters with its room: it is placed, then the room starts again around it.
void start_with_glue(Scenario& s) {
    s.start("R_ENGINE_DEMO");
    s.world().create_instance(k::objtramp, 0, 0);
    s.world().restart_room();
    // The restart is carried out within this step, so the glue's delay counts from the step after
    // it.
    s.step();
    ASSERT_NE(s.first(k::objtramp), nullptr) << "the glue lives on across room changes";
}

TEST(AdvertGlue, OnMobileInitialisesAndLoadsTwentyStepsIntoTheRoom) {
    Scenario s;
    s.services().settings.os = OsKind::mobile;
    s.services().settings.advert_unit_id = "unit-glue";
    start_with_glue(s);
    std::size_t seen = 0;
    // Nothing may happen in the first 19 steps; the twentieth makes both calls, initialise before
    // load. As seen began at 0, calls made while the room started would show here too.
    s.step(advert_glue_delay_steps - 1);
    EXPECT_EQ(new_calls(s, seen), Calls{});
    s.step();
    EXPECT_EQ(new_calls(s, seen), (Calls{"initialise unit-glue", "load"}));
    EXPECT_EQ(s.g().interId, "unit-glue");

    s.services().null_adverts()->queue_loaded_notice();
    s.step();
    EXPECT_EQ(new_calls(s, seen), Calls{"show"});

    // A notice that says loaded under another kind must not lead to a show.
    s.world().queue_notice(AsyncNotice{"something_else", "", "loaded", ""});
    s.step();
    EXPECT_EQ(new_calls(s, seen), Calls{});
}

// The glue goes along with the room change, and the new room's start puts the first
// load off to 20 steps into that room.
TEST(AdvertGlue, EachRoomStartArmsTheTwentyStepsAgain) {
    Scenario s;
    s.services().settings.os = OsKind::mobile;
    s.services().settings.advert_unit_id = "unit-glue";
    start_with_glue(s);
    std::size_t seen = 0;
    // Ten steps and the one that changes room use up 11 of the 20. A countdown carried over would
    // end 9 steps into the new room, inside the 19 that must stay silent.
    s.step(10);
    s.world().goto_room("MENU_PRINCIPAL");
    s.step();   // the room changes at the end of this step
    ASSERT_EQ(s.room(), "MENU_PRINCIPAL");
    ASSERT_NE(s.first(k::objtramp), nullptr);
    s.step(advert_glue_delay_steps - 1);
    EXPECT_EQ(new_calls(s, seen), Calls{}) << "the first room's 20 steps were cut short";
    s.step();
    EXPECT_EQ(new_calls(s, seen), (Calls{"initialise unit-glue", "load"}));
}

TEST(AdvertGlue, OnDesktopNeverInitialises) {
    Scenario s;
    // The unit id is set, so a missing id cannot be why nothing is initialised.
    s.services().settings.advert_unit_id = "unit-glue";
    start_with_glue(s);
    s.step(advert_glue_delay_steps + 5);
    EXPECT_EQ(s.services().null_adverts()->calls(), Calls{});
    EXPECT_FALSE(s.services().adverts->initialised());
    EXPECT_EQ(s.g().interId, "");
}

TEST(AdvertDeaths, EveryDeathLoadsAndTheEleventhShows) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.services().adverts->initialise("unit-deaths");
    std::size_t seen = s.services().null_adverts()->calls().size();
    for (int death = 1; death <= 21; ++death) {
        count_death_for_adverts(s.world());
        // The count climbs from 1 to 10 with one load each. The next death shows and puts it back
        // to 1, not 0, so shows come ten deaths apart: death 20 gives 10, death 21 gives 1.
        const bool shows = death == 11 || death == 21;
        const Calls expected = shows ? Calls{"load", "show", "load"} : Calls{"load"};
        EXPECT_EQ(new_calls(s, seen), expected) << "death " << death;
        EXPECT_EQ(s.g().anuncio[0], shows ? 1 : (death < 11 ? death : death - 10)) << "death " << death;
    }
}

TEST(AdvertDeaths, OnDesktopTheCallsDoNothing) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    for (int death = 1; death <= 11; ++death) count_death_for_adverts(s.world());
    const Calls& calls = s.services().null_adverts()->calls();
    // A show before initialise is still recorded, under a text of its own, and the eleventh death
    // asks for one.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show (not initialised)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show"), 0);
    EXPECT_TRUE(s.services().adverts->take_notices().empty());
}

TEST(AdvertGlue, OneGlueOnly) {
    Scenario s;
    start_with_glue(s);
    s.world().create_instance(k::objtramp, 0, 0);
    EXPECT_EQ(s.world().count(k::objtramp), 1);
}

}  // namespace
}  // namespace ritmo
