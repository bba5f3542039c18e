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
