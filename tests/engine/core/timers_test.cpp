// The twelve timers of an instance, counted in steps.
#include <gtest/gtest.h>

#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_log;
using testing::EventLog;
using testing::only;

class Timers : public ::testing::Test, public testing::ActorWorld {
protected:
    Timers() {
        ew.room("R");
        ew.start("R");
    }
    // The step numbers at which `a` had timer n fire, over the next `steps` steps.
    std::vector<std::uint64_t> firings(Actor* a, int n, int steps) {
        std::vector<std::uint64_t> at;
        const std::string want = std::to_string(a->id()) + ":timer " + std::to_string(n);
        for (int i = 0; i < steps; ++i) {
            actor_log.clear();
            w().step();
            for (const std::string& e : actor_log)
                if (e == want) at.push_back(w().step_count());
        }
        return at;
    }
};

TEST_F(Timers, ATimerSetToDFiresDStepsLaterAndZeroOrLessNever) {
    struct Case { int d; std::vector<std::uint64_t> at; };
    for (const auto& [d, at] : {Case{1, {1}}, Case{2, {2}}, Case{5, {5}}, Case{0, {}}, Case{-1, {}}}) {
        Actor* a = actor();   // between steps: as if set at the end of step 0
        a->alarm[4] = d;
        const std::uint64_t base = w().step_count();
        std::vector<std::uint64_t> got = firings(a, 4, 8);
        for (auto& s : got) s -= base;
        EXPECT_EQ(got, at) << "d=" << d;
        EXPECT_LE(a->alarm[4], 0) << "a fired timer rests at 0";
        a->destroy();
    }
}

TEST_F(Timers, ATimerSetInAHandlerCountsFromThatStep) {
    Actor* a = actor();
    a->hooks["step"] = [](Actor& self) {
        if (self.world().step_count() == 2) self.alarm[1] = 3;
    };
    EXPECT_EQ(firings(a, 1, 8), (std::vector<std::uint64_t>{5}));
}

// The begin step comes before the timer phase, so a timer written there (or in the creation
// of an instance made there) meets the timer phase of the same step.
TEST_F(Timers, ATimerWrittenInTheBeginStepCountsInThatSameStep) {
    Actor* a = actor();
    Actor* made = nullptr;
    a->hooks["begin_step"] = [&made](Actor& self) {
        if (self.world().step_count() != 2) return;
        self.alarm[0] = 1;
        self.alarm[1] = 3;
        Actor::when_created = [](Actor& m) { m.alarm[2] = 2; };
        made = dynamic_cast<Actor*>(self.world().create_instance(testing::actor_kind, 0, 0));
        Actor::when_created = nullptr;
    };
    std::vector<EventLog> per_step;
    for (int s = 0; s < 5; ++s) {
        actor_log.clear();
        w().step();
        per_step.push_back(only(actor_log, {"timer"}));
    }
    ASSERT_NE(made, nullptr);
    const std::string m = std::to_string(made->id());
    EXPECT_EQ(per_step[1], (EventLog{"1:timer 0"})) << "step 2";
    EXPECT_EQ(per_step[2], (EventLog{m + ":timer 2"})) << "step 3";
    EXPECT_EQ(per_step[3], (EventLog{"1:timer 1"})) << "step 4";
    EXPECT_EQ(per_step[4], (EventLog{})) << "step 5";
}

// Zero never fires: a due timer that an earlier handler of the timer phase puts to 0 (or
// below) is stopped, on another instance or on its own.
TEST_F(Timers, ADueTimerSetToZeroBeforeItsHandlerDoesNotFire) {
    struct Case { const char* what; int value; bool own; EventLog fired; };
    const Case cases[] = {
        {"another's, to 0", 0, false, {"1:timer 0"}},
        {"another's, to -1", -1, false, {"1:timer 0"}},
        {"another's, to 2: restarted", 2, false, {"1:timer 0"}},
        {"its own, to 0", 0, true, {"1:timer 0"}},
    };
    for (const Case& c : cases) {
        testing::ActorWorld fresh;
        fresh.ew.room("R");
        fresh.ew.start("R");
        Actor* first = fresh.actor();
        Actor* second = fresh.actor();
        Actor* target = c.own ? first : second;
        first->alarm[0] = 1;
        target->alarm[5] = 1;
        const int value = c.value;
        first->hooks["timer"] = [target, value](Actor& self) {
            if (self.last_timer == 0) target->alarm[5] = value;
        };
        actor_log.clear();
        fresh.w().step();
        EXPECT_EQ(only(actor_log, {"timer"}), c.fired) << c.what;
        EXPECT_EQ(target->alarm[5], c.value) << c.what;
    }
}

TEST_F(Timers, RewritingARunningTimerRestartsIt) {
    Actor* a = actor();
    a->alarm[0] = 5;
    a->hooks["step"] = [](Actor& self) {
        if (self.world().step_count() == 3) self.alarm[0] = 5;
    };
    EXPECT_EQ(firings(a, 0, 12), (std::vector<std::uint64_t>{8}));
}

TEST_F(Timers, TimersExpiringTogetherFireInAscendingNumber) {
    Actor* a = actor();
    for (int n : {7, 2, 11, 0}) a->alarm[n] = 2;
    w().step();
    actor_log.clear();
    w().step();
    EXPECT_EQ(only(actor_log, {"timer"}), (EventLog{"1:timer 0", "1:timer 2", "1:timer 7", "1:timer 11"}));
}

TEST_F(Timers, ATimerSetByATimerHandlerWaitsItsFullCount) {
    Actor* a = actor();
    a->alarm[0] = 1;
    a->alarm[1] = 1;
    a->hooks["timer"] = [](Actor& self) {
        if (self.last_timer == 0 && self.world().step_count() == 1) {
            self.alarm[5] = 1;   // was not running
            self.alarm[1] = 2;   // due in this same phase: rewritten, so it restarts
            self.alarm[0] = 1;   // its own timer, again
        }
    };
    std::vector<EventLog> per_step;
    for (int s = 0; s < 4; ++s) {
        actor_log.clear();
        w().step();
        per_step.push_back(only(actor_log, {"timer"}));
    }
    EXPECT_EQ(per_step[0], (EventLog{"1:timer 0"}));
    EXPECT_EQ(per_step[1], (EventLog{"1:timer 0", "1:timer 5"}));
    EXPECT_EQ(per_step[2], (EventLog{"1:timer 1"}));
    EXPECT_EQ(per_step[3], (EventLog{}));
}

TEST_F(Timers, SettingAnotherInstancesTimerCountsTheSameWhicheverComesFirst) {
    // The setter's handler runs in the timer phase, before or after the target's own turn
    // in that phase; either way the target waits the full count.
    for (bool target_first : {true, false}) {
        Actor* target = nullptr;
        Actor* setter = nullptr;
        if (target_first) {
            target = actor();
            setter = actor();
        } else {
            setter = actor();
            target = actor();
        }
        setter->alarm[2] = 1;
        setter->hooks["timer"] = [target](Actor&) { target->alarm[9] = 2; };
        const std::uint64_t base = w().step_count();
        std::vector<std::uint64_t> got = firings(target, 9, 6);
        for (auto& s : got) s -= base;
        // Set during step 1: fires in step 3.
        EXPECT_EQ(got, (std::vector<std::uint64_t>{3})) << (target_first ? "target first" : "setter first");
        target->destroy();
        setter->destroy();
        w().step();
    }
    // From another instance's step handler: the ordinary count.
    Actor* target = actor();
    Actor* setter = actor();
    const std::uint64_t base = w().step_count();
    setter->hooks["step"] = [target, base](Actor& self) {
        if (self.world().step_count() == base + 2) target->alarm[11] = 4;
    };
    EXPECT_EQ(firings(target, 11, 10), (std::vector<std::uint64_t>{base + 6}));
}

}  // namespace
}  // namespace ritmo
