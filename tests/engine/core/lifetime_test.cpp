// When instances come and go: creation and destruction handlers, what a destroyed
// instance still takes part in, and which instances an iteration sees.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_kind;
using testing::actor_log;
using testing::EventLog;
using testing::only;

// Records the order in which creation, destruction and phase handlers run, and checks which
// instances the walks and queries see around them. Tests plug code in through
// `Actor::when_created` for new actors and through `hooks` for a named event of one actor. The log
// collects entries such as "2:destroy", the id and then the event, and `only` filters it by event.
// Ids count up from 1 in creation order, so the expected numbers depend on the order in which a
// test makes its instances.
constexpr int child_kind = 2;      // no code of its own: an Actor
constexpr int stranger_kind = 3;   // no code, no parent

class Lifetime : public ::testing::Test, public testing::ActorWorld {
protected:
    Lifetime() {
        ew.kinds.add(child_kind, "CHILD", actor_kind);
        ew.kinds.add(stranger_kind, "STRANGER", no_kind);
        ew.room("R");
        ew.room("R2");
        ew.start("R");
    }
};

TEST_F(Lifetime, TheCreationHandlerHasRunWhenCreateReturns) {
    Actor* inner = nullptr;
    Actor::when_created = [&](Actor& a) {
        a.depth = 42;
        // Only the first actor makes another. The handler runs for the inner one too, so without
        // the test on the id it would create instances without end.
        if (a.id() == 1) inner = dynamic_cast<Actor*>(a.world().create_instance(actor_kind, 5, 5));
        actor_log.push_back(std::to_string(a.id()) + ":create done");
    };
    Actor* outer = actor(1, 2);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(outer->depth, 42);
    EXPECT_EQ(inner->depth, 42);
    // The inner creation runs from start to finish inside the outer one, so its two entries stand
    // between those of the outer.
    EXPECT_EQ(actor_log, (EventLog{"1:create", "2:create", "2:create done", "1:create done"}));
    // The creation handler sees its position already set.
    EXPECT_EQ(outer->x, 1);
    EXPECT_EQ(outer->yprevious, 2);
    // An unknown kind number gives null, not a plain instance.
    EXPECT_EQ(w().create_instance(99, 0, 0), nullptr);
}

TEST_F(Lifetime, DestroyRunsTheHandlerAtOnceAndTheInstanceSitsOutTheRestOfTheStep) {
    Actor* a = actor();
    Actor* b = actor();
    // `a` was created first and has its turn first, so `b` is destroyed before its own begin_step
    // comes up.
    a->hooks["begin_step"] = [b](Actor& self) {
        b->destroy();
        actor_log.push_back(std::to_string(self.id()) + ":after destroy");
    };
    actor_log.clear();
    w().step();
    // "2:destroy" stands before "1:after destroy" because the handler runs inside the call. No
    // later entry starts with 2, although the step goes on through its other phases.
    EXPECT_EQ(only(actor_log, {"begin_step", "destroy", "after", "step", "end_step", "draw", "timer"}),
              (EventLog{"1:begin_step", "2:destroy", "1:after destroy", "1:step", "1:end_step", "1:draw"}));
}

TEST_F(Lifetime, ADestroyedInstanceIsSkippedByEveryQueryButStaysReadable) {
    Actor* b = actor(7, 8);   // created first, so every "first" query would find it
    Actor* a = actor();
    const Handle hb = b->handle();
    // The checked members start with values other than those expected below, so the test fails if
    // the hook never ran.
    struct Seen {
        int count = -1, with = -1, all_of = -1;
        bool exists_child = true, exists = false, handle_gone = false, alive = true;
        Instance* first = nullptr;
        double x_after = 0;
    } seen;
    a->hooks["step"] = [&](Actor& self) {
        b->destroy();
        seen.count = self.world().count(actor_kind);
        seen.exists = self.world().exists(actor_kind);
        seen.first = self.world().first(actor_kind);
        seen.with = 0;
        self.world().with(actor_kind, [&](Instance&) { ++seen.with; });
        seen.all_of = static_cast<int>(self.world().all_of(actor_kind).size());
        seen.handle_gone = self.world().get(hb) == nullptr;
        seen.alive = b->alive();
        seen.x_after = b->x;   // still the same object until the step is over
        self.hooks.erase("step");
    };
    w().step();
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(seen.exists);
    EXPECT_EQ(seen.first, a);
    EXPECT_EQ(seen.with, 1);
    EXPECT_EQ(seen.all_of, 1);
    EXPECT_TRUE(seen.handle_gone);
    EXPECT_FALSE(seen.alive);
    EXPECT_EQ(seen.x_after, 7);
    EXPECT_EQ(w().get(hb), nullptr);
    // This count includes sleeping instances, so 1 shows that `b` is gone and not merely
    // deactivated.
    EXPECT_EQ(w().count_including_inactive(actor_kind), 1);

    // A newcomer may take the freed slot; the old handle still finds nothing.
    Actor* c = actor();
    // A handle holds a serial besides the slot, so a newcomer in the same slot does not answer to
    // the old handle.
    EXPECT_EQ(w().get(hb), nullptr);
    EXPECT_EQ(w().get(c->handle()), c);
    a->destroy();
    c->destroy();
    EXPECT_FALSE(w().exists(actor_kind));
    EXPECT_EQ(w().first(actor_kind), nullptr);
}

TEST_F(Lifetime, DestroyingTwiceRunsTheHandlerOnce) {
    Actor* a = actor();
    Actor* b = actor();
    // The instance must already count as destroyed when its handler starts; otherwise this call
    // would run the handler again, and again from there.
    b->hooks["destroy"] = [](Actor& self) { self.destroy(); };   // from inside its own handler
    a->hooks["step"] = [b](Actor&) {
        b->destroy();
        b->destroy();
        // Goes through the world instead of the instance, and must be ignored just the same. `b`
        // can still be used here because the object lasts until the step is over.
        b->world().destroy(*b);
    };
    w().step();
    EXPECT_EQ(only(actor_log, {"destroy"}), (EventLog{"2:destroy"}));
    EXPECT_EQ(w().count(actor_kind), 1);
}

TEST_F(Lifetime, DestroyAllReachesDescendantsOnly) {
    actor();
    actor(0, 0, child_kind);
    w().create_instance(stranger_kind, 0, 0);
    w().destroy_all(actor_kind);
    // The child is reached through its parent kind, in creation order. The stranger is the one
    // instance left in the count below.
    EXPECT_EQ(only(actor_log, {"destroy"}), (EventLog{"1:destroy", "2:destroy"}));
    EXPECT_EQ(w().count(all_kinds), 1);
}

TEST_F(Lifetime, AnInstanceCreatedDuringAPhaseWaitsForTheNextPhase) {
    // `phase` is where the newcomer is made, `missed` the event it must not get in that step, and
    // `received` the one it must get exactly once. Null means that no later event is expected of
    // it.
    struct Case { const char* phase; const char* missed; const char* received; };
    // The draw phase is one walk over the instances that existed when it began.
    for (auto [phase, missed, received] : {Case{"begin_step", "begin_step", "step"}, {"timer", "timer", "step"},
                                           {"step", "step", "end_step"}, {"end_step", "end_step", "draw"},
                                           {"draw_begin", "draw", nullptr}, {"draw", "draw_end", nullptr}}) {
        actor_log.clear();
        Actor* maker = actor();
        maker->alarm[0] = 1;   // so that the timer phase has an event for the maker
        // Set after the maker exists, so it acts on the newcomer alone. Its alarm is then due as
        // well, which makes the timer case a real test: the event must be missed because the
        // newcomer came too late, not because it had no alarm.
        Actor::when_created = [](Actor& a) { a.alarm[0] = 1; };
        // Nothing else is created in between, so the newcomer gets the maker's id plus one. The
        // colon keeps id 1 from matching an entry of id 12.
        const std::string newcomer = std::to_string(maker->id() + 1) + ":";
        maker->hooks[phase] = [](Actor& self) {
            self.world().create_instance(actor_kind, 0, 0);
            self.hooks.clear();
        };
        w().step();
        int missed_count = 0, received_count = 0;
        for (const std::string& e : actor_log) {
            // `rfind` with position 0 can match only at the very start, so this skips entries of
            // other instances.
            if (e.rfind(newcomer, 0) != 0) continue;
            // Takes the event name up to the first space. For "2:timer 0" the prefix has 2
            // characters and the space is at 7, so 5 characters are taken: "timer". Without a
            // space, `find` returns npos and the length is so large that the rest of the entry is
            // taken.
            const std::string name = e.substr(newcomer.size(), e.find(' ') - newcomer.size());
            missed_count += name == missed;
            received_count += received && name == received;
        }
        EXPECT_EQ(missed_count, 0) << "created in " << phase;
        if (received) {
            EXPECT_EQ(received_count, 1) << "created in " << phase;
        }
        // This handler is shared by all actors, so it is cleared before the next round creates its
        // maker.
        Actor::when_created = nullptr;
        w().destroy_all(all_kinds);
        // Destroyed instances stay in memory until a step is over; this one lets them go before
        // the next round.
        w().step();
    }
}

TEST_F(Lifetime, WithWalksDescendantsInCreationOrderOverASnapshot) {
    actor();                                       // 1
    actor(0, 0, child_kind);                       // 2
    w().create_instance(stranger_kind, 0, 0);      // 3
    Actor* last = actor();                         // 4
    actor(0, 0, child_kind);                       // 5

    struct Case { int kind; std::vector<std::uint64_t> ids; };
    for (const auto& [kind, ids] : {Case{actor_kind, {1, 2, 4, 5}}, Case{child_kind, {2, 5}},
                                    Case{stranger_kind, {3}}, Case{all_kinds, {1, 2, 3, 4, 5}}}) {
        std::vector<std::uint64_t> visited;
        w().with(kind, [&](Instance& i) { visited.push_back(i.id()); });
        EXPECT_EQ(visited, ids) << "kind " << kind;
    }

    // Instances made during the walk are not visited; ones destroyed before their turn are not either.
    std::vector<std::uint64_t> visited;
    w().with(actor_kind, [&](Instance& i) {
        visited.push_back(i.id());
        // At the first visit, 6 is created and 4 destroyed. The walk then goes on to 2 and 5: the
        // newcomer is not in the snapshot, and 4 is skipped although it is.
        if (i.id() == 1) {
            i.world().create_instance(actor_kind, 0, 0);   // 6
            last->destroy();
        }
    });
    EXPECT_EQ(visited, (std::vector<std::uint64_t>{1, 2, 5}));
    // 1, 2, 5 and the newcomer 6; the destroyed 4 no longer counts.
    EXPECT_EQ(w().count(actor_kind), 4);

    // Deactivated instances are left out of the walk.
    w().deactivate_kind(child_kind);
    visited.clear();
    w().with(actor_kind, [&](Instance& i) { visited.push_back(i.id()); });
    // 2 and 5 are asleep and 4 is destroyed. 6 is visited now because it existed when this walk
    // began.
    EXPECT_EQ(visited, (std::vector<std::uint64_t>{1, 6}));
}

}  // namespace
}  // namespace ritmo
