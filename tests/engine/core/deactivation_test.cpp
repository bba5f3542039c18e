// Deactivation: who is put to sleep, and that a sleeper takes part in nothing and keeps
// its whole state for when it wakes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/draw/sprites.h"
#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_kind;
using testing::actor_log;
using testing::EventLog;
using testing::only;

constexpr int child_kind = 2;   // an Actor
constexpr int loose_kind = 3;   // an Actor's class, but not of its family
constexpr int grandchild_kind = 4;   // a CHILD

class Deactivation : public ::testing::Test, public testing::ActorWorld {
protected:
    Deactivation() {
        ew.kinds.add(child_kind, "CHILD", actor_kind);
        ew.kinds.add(loose_kind, "LOOSE", no_kind, &make_kind_instance<Actor>);
        ew.kinds.add(grandchild_kind, "GRANDCHILD", child_kind);
        box = ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 4, full_mask(32, 32), 0});
        ew.room("R", 1000, 1000);
        ew.start("R");
    }
    Actor* boxed(double x, double y, int kind = actor_kind) {
        Actor* a = actor(x, y, kind);
        a->sprite_index = box;
        a->image_speed = 0;
        return a;
    }
    std::vector<bool> awake(std::initializer_list<Actor*> list) {
        std::vector<bool> out;
        for (Actor* a : list) out.push_back(a->active());
        return out;
    }
    std::vector<bool> awake(const std::vector<Actor*>& list) {
        std::vector<bool> out;
        for (Actor* a : list) out.push_back(a->active());
        return out;
    }
    // Every one awake, then a third of them asleep (each alone at its point).
    void lay_out(const std::vector<Actor*>& all) {
        w().activate_all();
        for (std::size_t i = 0; i < all.size(); i += 3) w().deactivate_region(all[i]->x, all[i]->y, 0, 0, true);
    }
    int box = -1;
};

TEST_F(Deactivation, ByKindReachesDescendantsAndQueriesSkipSleepers) {
    Actor* a = boxed(0, 0);
    Actor* c = boxed(0, 0, child_kind);
    Actor* l = boxed(0, 0, loose_kind);
    w().deactivate_kind(actor_kind);
    EXPECT_EQ(awake({a, c, l}), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(w().count(actor_kind), 0);
    EXPECT_FALSE(w().exists(actor_kind));
    EXPECT_EQ(w().first(actor_kind), nullptr);
    EXPECT_EQ(w().count_including_inactive(actor_kind), 2);
    EXPECT_EQ(w().count_including_inactive(all_kinds), 3);
    EXPECT_EQ(w().instance_count(), 1u);
    EXPECT_EQ(w().get(a->handle()), a) << "asleep is not gone";
    // Whether any of a kind's family sleeps, after each change: ACTOR, CHILD, LOOSE, all.
    auto asleep = [&] {
        return std::vector<bool>{w().any_asleep(actor_kind), w().any_asleep(child_kind), w().any_asleep(loose_kind),
                                 w().any_asleep(all_kinds)};
    };
    EXPECT_EQ(asleep(), (std::vector<bool>{true, true, false, true}));

    w().activate_kind(child_kind);
    EXPECT_EQ(awake({a, c, l}), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(asleep(), (std::vector<bool>{true, false, false, true})) << "the parent sleeps, the child not";
    w().deactivate_all(l);
    EXPECT_EQ(awake({a, c, l}), (std::vector<bool>{false, false, true}));
    w().activate_all();
    EXPECT_EQ(awake({a, c, l}), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(asleep(), (std::vector<bool>{false, false, false, false}));
    w().deactivate_kind(child_kind);
    c->destroy();
    EXPECT_EQ(asleep(), (std::vector<bool>{false, false, false, false})) << "a sleeper destroyed sleeps no more";
}

TEST_F(Deactivation, TheRulesThatMustSeeSleepersFindThem) {
    EXPECT_FALSE(w().exists_including_inactive(actor_kind));
    EXPECT_EQ(w().first_including_inactive(actor_kind), nullptr);
    Actor* a = boxed(0, 0);
    Actor* c = boxed(5, 5, child_kind);
    a->destroy();
    w().deactivate_kind(actor_kind);
    ASSERT_FALSE(w().exists(actor_kind));
    EXPECT_TRUE(w().exists_including_inactive(actor_kind));
    EXPECT_EQ(w().first_including_inactive(actor_kind), c) << "the first in creation order that is not gone";
    EXPECT_EQ(w().first_including_inactive(child_kind), c);
    EXPECT_EQ(w().first_including_inactive(loose_kind), nullptr);
    w().activate_all();
    EXPECT_EQ(w().first_including_inactive(actor_kind), w().first(actor_kind)) << "awake ones too";
}

TEST_F(Deactivation, DestroyingAKindIncludingSleepersReachesEveryOne) {
    Actor* awake_one = boxed(0, 0);
    Actor* asleep = boxed(5, 5, child_kind);
    Actor* other = boxed(9, 9, loose_kind);
    w().deactivate_kind(child_kind);
    actor_log.clear();
    w().destroy_all(actor_kind);
    EXPECT_EQ(only(actor_log, {"destroy"}).size(), 1u) << "the plain form leaves sleepers alone";
    EXPECT_TRUE(asleep->alive());
    actor_log.clear();
    w().destroy_all_including_inactive(actor_kind);
    EXPECT_FALSE(awake_one->alive());
    EXPECT_FALSE(asleep->alive());
    EXPECT_EQ(only(actor_log, {"destroy"}).size(), 1u) << "the sleeper's destruction handler ran";
    EXPECT_TRUE(other->alive());
    EXPECT_EQ(w().count_including_inactive(actor_kind), 0);
}

TEST_F(Deactivation, ByRegionPartlyInsideOrWhollyOutside) {
    // The region is (100, 100) to (300, 300); the boxes are 32 wide.
    Actor* inside = boxed(150, 150);
    Actor* partly = boxed(80, 280);
    Actor* outside = boxed(40, 40);
    Actor* far = boxed(600, 150);
    Actor* point_in = actor(200, 120);    // no shape: its position counts
    Actor* point_out = actor(90, 200);
    const auto all = {inside, partly, outside, far, point_in, point_out};

    w().deactivate_region(100, 100, 200, 200, /*inside=*/true);
    EXPECT_EQ(awake(all), (std::vector<bool>{false, false, true, true, false, true}));
    w().activate_all();

    w().deactivate_region(100, 100, 200, 200, /*inside=*/false);
    EXPECT_EQ(awake(all), (std::vector<bool>{true, true, false, false, true, false}));
    w().activate_all();

    // The caller is left as it is, wherever it stands.
    w().deactivate_region(100, 100, 200, 200, /*inside=*/false, far);
    EXPECT_EQ(awake(all), (std::vector<bool>{true, true, false, true, true, false}));
    w().deactivate_region(100, 100, 200, 200, /*inside=*/true, inside);
    EXPECT_EQ(awake(all), (std::vector<bool>{true, false, false, true, false, false}));

    w().activate_region(0, 0, 100, 100, /*inside=*/true);
    EXPECT_EQ(awake(all), (std::vector<bool>{true, false, true, true, false, false}));
    w().activate_region(0, 0, 100, 100, /*inside=*/false);
    EXPECT_EQ(awake(all), (std::vector<bool>{true, true, true, true, true, true}));
}

TEST_F(Deactivation, ASleeperTakesPartInNothingAndKeepsItsState) {
    Actor* awake_one = boxed(100, 100);
    Actor* sleeper = boxed(110, 110, child_kind);
    sleeper->alarm[0] = 3;
    sleeper->hspeed = 2;
    sleeper->gravity = 1;
    sleeper->image_speed = 1;
    sleeper->solid = true;
    sleeper->depth = -7;
    w().deactivate_kind(child_kind);
    const std::string sid = std::to_string(sleeper->id()) + ":";

    actor_log.clear();
    for (int s = 0; s < 5; ++s) {
        w().step();
        for (const DrawCommand& c : w().draw_list().commands()) {
            if (auto* sp = std::get_if<DrawSprite>(&c.what)) {
                EXPECT_NE(sp->x, 110) << "a sleeper is not drawn";
            }
        }
    }
    for (const std::string& e : actor_log) EXPECT_NE(e.rfind(sid, 0), 0u) << "a sleeper got " << e;
    EXPECT_TRUE(only(actor_log, {"collide"}).empty()) << "nobody meets a sleeper";
    EXPECT_EQ(sleeper->x, 110);
    EXPECT_EQ(sleeper->y, 110);
    EXPECT_EQ(sleeper->hspeed, 2);
    EXPECT_EQ(sleeper->vspeed, 0);
    EXPECT_EQ(sleeper->alarm[0], 3);
    EXPECT_EQ(sleeper->image_index, 0);
    EXPECT_EQ(sleeper->depth, -7);
    EXPECT_TRUE(w().place_free(*awake_one, 110, 110)) << "a sleeping solid blocks nothing";
    EXPECT_FALSE(w().place_meeting(*awake_one, 100, 100, child_kind));
    EXPECT_EQ(w().instance_position(120, 120, child_kind), nullptr);
    EXPECT_FALSE(w().collision_rectangle(0, 0, 500, 500, child_kind, nullptr));
    EXPECT_NE(w().state_json().find("\"active\":false"), std::string::npos) << "the dump still lists it";

    // Awake again, it goes on from where it was: its timer counts its last three steps.
    w().activate_all();
    std::vector<std::uint64_t> fired;
    const std::uint64_t base = w().step_count();
    for (int s = 0; s < 4; ++s) {
        actor_log.clear();
        w().step();
        if (!only(actor_log, {"timer"}).empty()) fired.push_back(w().step_count() - base);
        if (s == 0) {
            EXPECT_EQ(sleeper->x, 112);
            EXPECT_FALSE(only(actor_log, {"collide"}).empty());
        }
    }
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{3}));
}

TEST_F(Deactivation, ATimerDueWhenPutToSleepFiresOnWaking) {
    // Both timers run out in step 1; the first one's handler puts the second instance to
    // sleep before its turn comes.
    Actor* putter = boxed(500, 500, loose_kind);
    Actor* victim = boxed(0, 0);
    putter->alarm[2] = 1;
    victim->alarm[1] = 1;
    putter->hooks["timer"] = [](Actor& self) { self.world().deactivate_kind(actor_kind); };
    actor_log.clear();
    w().step();
    EXPECT_EQ(only(actor_log, {"timer"}), (EventLog{std::to_string(putter->id()) + ":timer 2"}));
    for (int s = 0; s < 3; ++s) w().step();
    actor_log.clear();
    w().activate_all();
    w().step();
    EXPECT_EQ(only(actor_log, {"timer"}), (EventLog{std::to_string(victim->id()) + ":timer 1"}));
}

// The cull as one change ends where its passes one after another end, wherever the wake
// region lies over the sleep region: over one side, a corner, all of it, inside it, apart
// from it, and of no proper size.
TEST_F(Deactivation, TheCullEndsWhereItsPassesEnd) {
    std::vector<Actor*> all;
    for (double y = 0; y < 1000; y += 70)
        for (double x = 0; x < 1000; x += 70) all.push_back(all.size() % 5 == 4 ? actor(x, y) : boxed(x, y));
    // A third of them asleep to begin with (70 px apart, a point meets only its own).
    auto lay_out = [&] { Deactivation::lay_out(all); };
    auto awake_now = [&] { return awake(all); };
    const Region sleep{300, 200, 600, 500};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Region& wake : {Region{100, 100, 300, 800}, Region{700, 100, 400, 800}, Region{0, 0, 1000, 300},
                               Region{0, 600, 1000, 300}, Region{200, 100, 250, 250}, Region{0, 0, 1000, 1000},
                               Region{400, 300, 200, 200}, Region{0, 0, 100, 100}, Region{350, 290, 560, 411},
                               Region{500, 300, -200, 100}, Region{nan, 300, 200, 100}}) {
        lay_out();
        w().cull_in_passes = true;
        w().cull_regions({sleep, Region{0, 0, 120, 1000}}, wake, all[7]);
        const std::vector<bool> passes = awake_now();
        lay_out();
        w().cull_in_passes = false;
        w().cull_regions({sleep, Region{0, 0, 120, 1000}}, wake, all[7]);
        EXPECT_EQ(awake_now(), passes) << "wake " << wake.left << " " << wake.top << " " << wake.width << " " << wake.height;
    }
}

// A kind spared from culls is never put to sleep by one, its descendants neither, in one
// change or in passes; the cull still wakes one that slept already, and the others of
// the room are culled as before.
TEST_F(Deactivation, TheCullSparesTheKindsLeftOutOfIt) {
    w().spare_from_culls(child_kind);
    const Region sleep{500, 0, 500, 1000}, wake{0, 0, 400, 1000};
    for (bool passes : {false, true}) {
        Actor* spared = boxed(600, 100, child_kind);
        Actor* below_it = boxed(600, 300, grandchild_kind);
        Actor* asleep_in_wake = boxed(100, 100, child_kind);
        Actor* asleep_in_sleep = boxed(700, 100, child_kind);
        Actor* other = boxed(600, 500);
        w().deactivate_region(100, 100, 0, 0, true);
        w().deactivate_region(700, 100, 0, 0, true);
        w().cull_in_passes = passes;
        w().cull_regions({sleep}, wake);
        EXPECT_EQ(awake({spared, below_it, asleep_in_wake, asleep_in_sleep, other}),
                  (std::vector<bool>{true, true, true, false, false}))
            << (passes ? "in passes" : "in one change");
        for (Actor* a : {spared, below_it, asleep_in_wake, asleep_in_sleep, other}) w().destroy(*a);
        w().cull_in_passes = false;
    }
}

// The count of the spared kinds' sleeps moves with each way one of their instances can
// come to be asleep, and with a kind newly spared; for nothing else.
TEST_F(Deactivation, TheSparedKindsSleepsAreCounted) {
    boxed(600, 100, child_kind);        // to be spared
    boxed(600, 300, grandchild_kind);   // spared with its parent kind
    boxed(600, 500);
    boxed(600, 700, loose_kind);
    struct Case {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    const Case cases[] = {
        {"a kind spared", [&] { w().spare_from_culls(child_kind); }, true},
        {"one of another kind put to sleep", [&] { w().deactivate_region(600, 500, 0, 0, true); }, false},
        {"a kind of another family put to sleep", [&] { w().deactivate_kind(loose_kind); }, false},
        {"a cull over them", [&] { w().cull_regions({Region{500, 0, 500, 1000}}, Region{0, 0, 400, 1000}); }, false},
        {"a spared one put to sleep", [&] { w().deactivate_region(600, 100, 0, 0, true); }, true},
        {"a spared one woken", [&] { w().activate_kind(child_kind); }, false},
        {"a spared one's descendant put to sleep", [&] { w().deactivate_region(600, 300, 0, 0, true); }, true},
        {"a save state holding it asleep brought back", [&] { w().save_state("s"), w().restore_state("s"), w().step(); }, true},
        {"all woken", [&] { w().activate_all(); }, false},
        {"a save state with none asleep brought back", [&] { w().save_state("t"), w().restore_state("t"), w().step(); }, false},
        {"a spared one made", [&] { boxed(50, 50, child_kind); }, false},
        {"steps", [&] { w().step(), w().step(); }, false},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = w().spared_sleeps();
        c.act();
        EXPECT_EQ(w().spared_sleeps() != before, c.moves) << c.what;
    }
}

// The kinds a cull keeps awake are never put to sleep and are woken wherever they lie, as
// a cull followed by waking the whole kind leaves them; everything else ends alike.
TEST_F(Deactivation, TheCullKeepsItsAwakeKindsAsWakingThemAfterwardsWould) {
    std::vector<Actor*> all;
    for (double y = 0; y < 1000; y += 90)
        for (double x = 0; x < 1000; x += 90) all.push_back(boxed(x, y, all.size() % 4 == 1 ? loose_kind : actor_kind));
    const Region sleep{300, 0, 700, 1000}, wake{0, 200, 500, 300};
    lay_out(all);
    w().cull_regions({sleep}, wake, nullptr);
    w().activate_kind(loose_kind);
    const std::vector<bool> then_woken = awake(all);
    for (bool passes : {true, false}) {
        lay_out(all);
        w().cull_in_passes = passes;
        w().cull_regions({sleep}, wake, nullptr, {}, {loose_kind});
        EXPECT_EQ(awake(all), then_woken) << (passes ? "in passes" : "as one change");
    }
    w().cull_in_passes = false;
    for (Actor* a : all)
        if (a->kind() == loose_kind) EXPECT_TRUE(a->active());
}

}  // namespace
}  // namespace ritmo
