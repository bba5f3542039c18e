// Row stamps: a tracked kind's stamp moves when one of its instances is made, woken, or
// has its y written, by a handler or by its own motion, and for nothing else.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_kind;

constexpr int child_kind = 2;   // an Actor
constexpr int loose_kind = 3;   // not of the Actor's family

class RowStamps : public ::testing::Test, public testing::ActorWorld {
protected:
    RowStamps() {
        ew.kinds.add(child_kind, "CHILD", actor_kind);
        ew.kinds.add(loose_kind, "LOOSE", no_kind, &make_kind_instance<Actor>);
        ew.room("R", 1000, 1000);
        ew.start("R");
    }
};

TEST_F(RowStamps, MoveWithWhatCanBringAnInstanceToAnotherRow) {
    Actor* a = actor(10, 10);   // made before the kind is tracked: it counts all the same
    Actor* loose = actor(10, 10, loose_kind);
    w().track_rows(actor_kind);
    EXPECT_GT(w().row_stamp(actor_kind), 0u) << "where those already made stand is not known";
    EXPECT_EQ(w().row_stamp(actor_kind), w().row_stamp(child_kind)) << "the descendants are tracked with it";

    // `child`: whether the descendant kind's own stamp moves too (a stamp reaches a
    // kind's ancestors, never its descendants).
    struct Case {
        const char* what;
        std::function<void()> act;
        bool stamps, child;
    };
    const Case cases[] = {
        {"y written", [&] { a->y = 50; }, true, false},
        {"y added to", [&] { a->y += 1; }, true, false},
        {"x written", [&] { a->x = 70; }, false, false},
        {"turned and scaled", [&] { a->image_angle = 90, a->image_xscale = 2; }, false, false},
        {"a descendant made", [&] { actor(5, 5, child_kind); }, true, true},
        {"a descendant's y written", [&] { w().first(child_kind)->y = 40; }, true, true},
        {"moved down by its speed", [&] { a->vspeed = 3, w().step(), a->vspeed = 0; }, true, false},
        {"moved sideways by its speed", [&] { a->hspeed = 3, w().step(), a->hspeed = 0; }, false, false},
        {"a step with nothing moving", [&] { w().step(); }, false, false},
        {"put to sleep", [&] { w().deactivate_kind(actor_kind); }, false, false},
        {"y written asleep", [&] { a->y = 60; }, true, false},
        {"woken", [&] { w().activate_kind(actor_kind); }, true, true},
        {"another kind's y written", [&] { loose->y = 90; }, false, false},
        {"another kind made", [&] { actor(5, 5, loose_kind); }, false, false},
        {"destroyed", [&] { w().destroy_all(child_kind); }, false, false},
        {"a save state brought back", [&] { w().save_state("s"), w().restore_state("s"), w().step(); }, true, false},
    };
    for (const Case& c : cases) {
        a = static_cast<Actor*>(w().first_including_inactive(actor_kind));
        loose = static_cast<Actor*>(w().first(loose_kind));
        ASSERT_NE(a, nullptr) << c.what;
        const std::uint64_t before = w().row_stamp(actor_kind), child_before = w().row_stamp(child_kind);
        c.act();
        EXPECT_EQ(w().row_stamp(actor_kind) > before, c.stamps) << c.what;
        EXPECT_EQ(w().row_stamp(child_kind) > child_before, c.child) << c.what;
        EXPECT_GE(w().row_stamp(actor_kind), w().row_stamp(child_kind)) << "the latest over the family: " << c.what;
        EXPECT_LE(w().row_stamp(actor_kind), w().row_clock()) << c.what;
        EXPECT_EQ(w().row_stamp(loose_kind), 0u) << "a kind not tracked keeps none: " << c.what;
    }
}

}  // namespace
}  // namespace ritmo
