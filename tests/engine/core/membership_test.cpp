// The step's lists of who has work: only instances whose kind has the handler are on a
// phase's list, the lists follow every creation, destruction, sleep and wake in every
// phase, and they keep creation order across kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/draw/sprites.h"
#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_kind;
using testing::actor_log;
using testing::EventLog;
using testing::only;
using Work = World::Work;

enum : int { IDLE = 2, IDLE_CHILD = 3, STEPPER = 4, STEPPER_CHILD = 5, OTHER_STEPPER = 6 };

// No handler at all.
class Idle : public Kind<Idle, Instance> {};

// A step handler only, which logs as the actors do.
class Stepper : public Kind<Stepper, Instance> {
public:
    void on_step() override { actor_log.push_back(std::to_string(id()) + ":step"); }
};
class OtherStepper : public Kind<OtherStepper, Instance> {
public:
    void on_step() override { actor_log.push_back(std::to_string(id()) + ":step"); }
};

constexpr Work phase_lists[] = {Work::begin_step, Work::keyboard, Work::pointer,  Work::step,
                                Work::boundary,   Work::collisions, Work::end_step, Work::draw_begin,
                                Work::draw,       Work::draw_end,   Work::draw_screen, Work::async,
                                Work::drawing};

// The phase lists each kind belongs on: an actor has every handler, a stepper one.
std::set<Work> lists_of(int kind) {
    switch (kind) {
        case actor_kind: return {std::begin(phase_lists), std::end(phase_lists)};
        case STEPPER:
        case STEPPER_CHILD:
        case OTHER_STEPPER: return {Work::step};
        default: return {};
    }
}

std::vector<std::uint64_t> ids(const std::vector<Instance*>& list) {
    std::vector<std::uint64_t> out;
    for (const Instance* i : list) out.push_back(i->id());
    return out;
}

class Membership : public ::testing::Test, public testing::ActorWorld {
protected:
    Membership() {
        ew.kinds.add(IDLE, "IDLE", no_kind, &make_kind_instance<Idle>);
        ew.kinds.add(IDLE_CHILD, "IDLE_CHILD", IDLE);
        ew.kinds.add(STEPPER, "STEPPER", no_kind, &make_kind_instance<Stepper>);
        ew.kinds.add(STEPPER_CHILD, "STEPPER_CHILD", STEPPER);
        ew.kinds.add(OTHER_STEPPER, "OTHER_STEPPER", no_kind, &make_kind_instance<OtherStepper>);
        box = ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 1, full_mask(32, 32), 0});
        strip = ew.sprites.add(SpriteInfo{"S_STRIP", 32, 32, 0, 0, 4, full_mask(32, 32), 0});
        RoomDesc& r = ew.room("R", 800, 600);
        r.view.width = r.view.height = 100;
        ew.start("R");
    }

    Instance* make(int kind, double x = 100, double y = 100) {
        Instance* i = w().create_instance(kind, x, y);
        made.push_back(i->handle());
        return i;
    }

    // Every list holds exactly what it should, in creation order: the phase lists every
    // awake instance whose kind has the handler; the lists of timers, motion and animation
    // at least every awake instance with a running timer, a speed or a frame that moves, and
    // nothing asleep or gone.
    void expect_lists_right(const std::string& where) {
        std::vector<Instance*> awake;
        for (Handle h : made)
            if (Instance* i = w().get(h); i && i->active()) awake.push_back(i);
        std::sort(awake.begin(), awake.end(), [](Instance* a, Instance* b) { return a->id() < b->id(); });
        EXPECT_EQ(ids(w().listed(Work::awake)), ids(awake)) << where;
        for (Work list : phase_lists) {
            std::vector<Instance*> expected;
            for (Instance* i : awake)
                if (lists_of(i->kind()).count(list)) expected.push_back(i);
            EXPECT_EQ(ids(w().listed(list)), ids(expected)) << where << ", list " << static_cast<int>(list);
        }
        auto must_hold = [&](Work list, auto has_work) {
            const std::vector<Instance*> listed = w().listed(list);
            EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                                       [](Instance* a, Instance* b) { return a->id() < b->id(); }))
                << where;
            for (Instance* i : listed) EXPECT_TRUE(std::count(awake.begin(), awake.end(), i)) << where << ": " << i->id();
            for (Instance* i : awake) {
                if (has_work(*i)) {
                    EXPECT_TRUE(std::count(listed.begin(), listed.end(), i)) << where << ": " << i->id();
                }
            }
        };
        must_hold(Work::timers, [](Instance& i) {
            return std::any_of(i.alarm.begin(), i.alarm.end(), [](int t) { return t > 0; });
        });
        must_hold(Work::motion, [](Instance& i) { return i.hspeed != 0 || i.vspeed != 0 || i.gravity != 0 || i.friction != 0; });
        must_hold(Work::animation, [&](Instance& i) { return i.sprite_index == strip && i.image_speed != 0; });
    }

    // Everything made so far destroyed, everything woken, and a step to let them go.
    void clear_away() {
        for (Handle h : made)
            if (Instance* i = w().get(h)) i->destroy();
        made.clear();
        w().activate_all();
        w().step();
    }

    std::vector<Handle> made;
    int box = -1, strip = -1;
};

TEST_F(Membership, AKindWithoutTheHandlerIsOnNoListAndIsNeverVisited) {
    Instance* idle = make(IDLE);
    Instance* stepper = make(STEPPER);
    Instance* idle_child = make(IDLE_CHILD);
    Instance* stepper_child = make(STEPPER_CHILD);   // takes its parent's handler
    actor_log.clear();
    w().step();
    EXPECT_EQ(only(actor_log, {"step"}), (EventLog{std::to_string(stepper->id()) + ":step",
                                                   std::to_string(stepper_child->id()) + ":step"}));
    for (Work list : phase_lists) {
        const std::vector<Instance*> l = w().listed(list);
        EXPECT_EQ(std::count(l.begin(), l.end(), idle) + std::count(l.begin(), l.end(), idle_child), 0)
            << static_cast<int>(list);
    }
    // Standing still, with no timer and a sprite of one frame, they have no work either.
    idle->sprite_index = box;
    idle_child->sprite_index = box;
    w().step();
    for (Work list : {Work::timers, Work::motion, Work::animation}) EXPECT_TRUE(w().listed(list).empty());
    // Work of their own puts them on the list concerned, and only while it lasts.
    idle->alarm[0] = 2;
    idle_child->hspeed = 1;
    idle->sprite_index = strip;
    expect_lists_right("given work");
    EXPECT_EQ(ids(w().listed(Work::timers)), ids({idle}));
    w().step();
    w().step();   // the timer ran out
    idle_child->hspeed = 0;
    idle->image_speed = 0;
    w().step();
    for (Work list : {Work::timers, Work::motion, Work::animation}) EXPECT_TRUE(w().listed(list).empty());
    expect_lists_right("work done");
}

// In each phase a handler makes, destroys, puts to sleep or wakes instances of every sort;
// the lists are right at once, after the step, and the next step visits what they say.
TEST_F(Membership, CreateDestroySleepAndWakeInEveryPhaseKeepTheListsRight) {
    const char* phases[] = {"begin_step", "timer",  "key_held",      "pointer_held", "step",
                            "intersect_boundary", "outside_view", "collide", "end_step", "animation_end",
                            "draw_begin", "draw",   "draw_end",      "draw_screen",  "async"};
    enum Action { create, destroy, sleep, wake };
    for (const char* phase : phases) {
        for (Action action : {create, destroy, sleep, wake}) {
            const std::string what = std::string(phase) + " " + std::to_string(action);
            SCOPED_TRACE(what);
            // Straddling the room's right edge, outside the view, overlapping a partner, with
            // a timer due, a key held, the pointer over it and a one-frame sprite going round:
            // every phase has an event for the doer.
            auto* doer = static_cast<Actor*>(make(actor_kind, 780, 300));
            auto* partner = static_cast<Actor*>(make(actor_kind, 790, 300));
            for (Actor* a : {doer, partner}) a->sprite_index = box;
            doer->alarm[0] = 1;
            doer->hspeed = 1;
            std::vector<Instance*> targets = {make(actor_kind), make(STEPPER), make(IDLE), make(STEPPER_CHILD),
                                              make(OTHER_STEPPER)};
            targets[1]->sprite_index = strip;
            targets[2]->alarm[3] = 5;
            targets[3]->gravity = 0.5;
            // The targets stand together, away from the doer, so one region takes them all.
            if (action == wake) w().deactivate_region(99, 99, 2, 2, true);
            expect_lists_right("before");
            bool done = false;
            doer->hooks[phase] = [&, targets](Actor& self) {
                if (done) return;
                done = true;
                World& world = self.world();
                switch (action) {
                    case create:
                        for (Instance* t : targets) make(t->kind(), 150, 100);
                        break;
                    case destroy:
                        for (Instance* t : targets) t->destroy();
                        break;
                    case sleep: world.deactivate_region(99, 99, 2, 2, true); break;
                    case wake: world.activate_region(99, 99, 2, 2, true); break;
                }
                expect_lists_right("in the phase");
            };
            RawInput in;
            in.keys_down.set(static_cast<std::size_t>(Key::a));
            in.buttons_down[0][0] = true;
            in.has_position[0] = in.position_in_room[0] = true;
            in.x[0] = 790;
            in.y[0] = 310;
            w().set_input(in);
            w().queue_notice(AsyncNotice{"test", "1", "ok", ""});
            w().step();
            EXPECT_TRUE(done);
            expect_lists_right("after the step");
            // The next step visits the awake instances with a step handler, in creation order.
            std::vector<Instance*> expected;
            for (Instance* i : w().listed(Work::awake))
                if (lists_of(i->kind()).count(Work::step)) expected.push_back(i);
            EventLog want;
            for (Instance* i : expected) want.push_back(std::to_string(i->id()) + ":step");
            doer->hooks.clear();
            actor_log.clear();
            w().set_input(RawInput{});
            w().step();
            EXPECT_EQ(only(actor_log, {"step"}), want);
            expect_lists_right("next step");
            clear_away();
        }
    }
}

// A long run of one kind, steady for a few steps, then changed from inside its own step
// phase: the walk meets whom it would have met, less one that left ahead of it, with one
// woken ahead of it in its place, and never one made during the walk.
TEST_F(Membership, ChangesInsideASteadyRunOfOneKindAreMetAsTheListsSay) {
    enum Action { create, destroy, sleep, wake };
    for (Action action : {create, destroy, sleep, wake}) {
        SCOPED_TRACE(action);
        std::vector<Actor*> run;
        for (int i = 0; i < 8; ++i) run.push_back(static_cast<Actor*>(make(actor_kind, 100 + 40 * i, 100)));
        Actor* target = run[5];
        const double tx = target->x, ty = target->y;
        if (action == wake) w().deactivate_region(tx - 1, ty - 1, 2, 2, true);
        for (int i = 0; i < 3; ++i) w().step();
        EventLog want;
        for (Actor* a : run)
            if (a != target || action == create || action == wake) want.push_back(std::to_string(a->id()) + ":step");
        bool done = false;
        run[2]->hooks["step"] = [&](Actor& self) {
            if (done) return;
            done = true;
            switch (action) {
                case create: make(actor_kind, 500, 100); break;
                case destroy: target->destroy(); break;
                case sleep: self.world().deactivate_region(tx - 1, ty - 1, 2, 2, true); break;
                case wake: self.world().activate_region(tx - 1, ty - 1, 2, 2, true); break;
            }
        };
        actor_log.clear();
        w().step();
        EXPECT_TRUE(done);
        EXPECT_EQ(only(actor_log, {"step"}), want);
        expect_lists_right("after the step");
        clear_away();
    }
}

TEST_F(Membership, CreationOrderIsKeptAcrossKindsThroughSleepDestructionAndRestore) {
    // Kinds interleaved, each with its own loop: the step still meets them in creation order.
    std::vector<Instance*> made_in_order;
    for (int k : {int{STEPPER}, int{OTHER_STEPPER}, int{STEPPER_CHILD}, int{STEPPER}, actor_kind, int{OTHER_STEPPER},
                  int{STEPPER_CHILD}})
        made_in_order.push_back(make(k, 100 + 40 * made_in_order.size(), 100));
    auto step_order = [&] {
        actor_log.clear();
        w().step();
        return only(actor_log, {"step"});
    };
    auto expect_in_creation_order = [&](const std::string& where) {
        EventLog want;
        for (Instance* i : w().listed(Work::step)) want.push_back(std::to_string(i->id()) + ":step");
        ASSERT_EQ(w().listed(Work::step).size(), w().count(STEPPER) + w().count(OTHER_STEPPER) + w().count(actor_kind))
            << where;
        EXPECT_EQ(step_order(), want) << where;
        expect_lists_right(where);
    };
    expect_in_creation_order("as made");
    // An early one put to sleep and woken comes back in its own place, not at the end.
    Instance* early = made_in_order[1];
    w().deactivate_region(early->x - 1, early->y - 1, 2, 2, true);
    EXPECT_FALSE(early->active());
    expect_in_creation_order("one asleep");
    w().activate_region(early->x - 1, early->y - 1, 2, 2, true);
    expect_in_creation_order("woken");
    EXPECT_EQ(w().listed(Work::step)[1], early);
    // A destroyed one leaves a gap; a new one goes last.
    made_in_order[3]->destroy();
    const std::uint64_t late = make(STEPPER, 900, 100)->id();
    expect_in_creation_order("one gone, one new");
    EXPECT_EQ(w().listed(Work::step).back()->id(), late);
    // A restored state brings the order back as it was saved.
    w().save_state("s");
    make(OTHER_STEPPER, 950, 100);
    w().restore_state("s");
    w().step();
    expect_in_creation_order("restored");
    EXPECT_EQ(w().listed(Work::step).back()->id(), late);
}

// The slots freed in a step go back in creation order whatever the order of the deaths,
// so the instances made next take the same slots (and handles) every run.
TEST_F(Membership, SlotsFreedInAStepAreTakenAgainInCreationOrderWhateverTheOrderOfTheDeaths) {
    std::vector<std::uint32_t> slots;
    for (int i = 0; i < 3; ++i) slots.push_back(make(STEPPER, 100 + 10 * i, 100)->handle().slot);
    std::vector<Instance*> victims;
    for (Handle h : made) victims.push_back(w().get(h));
    for (int i : {2, 0, 1}) victims[i]->destroy();
    w().step();
    // The last freed is taken first: the newest of the three.
    for (int i : {2, 1, 0}) EXPECT_EQ(make(IDLE)->handle().slot, slots[i]);
}

// The collision phase gives its turns to the instances awake as it begins: one woken by an
// earlier handler of the phase is met by the others at once, but takes its own turn from
// the next step.
TEST_F(Membership, AnInstanceWokenInTheCollisionPhaseTakesItsOwnTurnFromTheNextStep) {
    auto put = [&](double x, double y) {
        auto* a = static_cast<Actor*>(make(actor_kind, x, y));
        a->sprite_index = box;
        return a;
    };
    Actor* first = put(0, 0);
    Actor* second = put(500, 500);
    Actor* sleeper = put(510, 510);   // overlaps the second
    Actor* partner = put(10, 10);     // overlaps the first
    w().deactivate_region(535, 535, 1, 1, true, second);
    ASSERT_FALSE(sleeper->active());
    first->hooks["collide"] = [&](Actor& self) { self.world().activate_region(535, 535, 1, 1, true); };
    actor_log.clear();
    w().step();
    const std::string s = std::to_string(second->id()), z = std::to_string(sleeper->id());
    EXPECT_EQ(only(actor_log, {"collide"}),
              (EventLog{std::to_string(first->id()) + ":collide " + std::to_string(partner->id()), s + ":collide " + z,
                        std::to_string(partner->id()) + ":collide " + std::to_string(first->id())}));
    first->hooks.clear();
    actor_log.clear();
    w().step();
    EXPECT_EQ(only(actor_log, {"collide"}).size(), 4u);
}

}  // namespace
}  // namespace ritmo
