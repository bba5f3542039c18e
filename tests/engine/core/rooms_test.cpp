// Entering, leaving and restarting rooms; the order of a room start; requests in a step.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/sounds.h"
#include "tests/engine/core/actor_kind.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_kind;
using testing::actor_log;
using testing::EventLog;
using testing::only;

// Each test registers its rooms on `ew`, starts one, then checks the world through `w()` and the
// order of events through `actor_log`. Log entries made by an instance begin with its id, counted
// from 1 in order of creation.
class Rooms : public ::testing::Test, public testing::ActorWorld {
protected:
    Rooms() {
        // CHILD has ACTOR's kind as its parent, so counts and lookups by `actor_kind` take in
        // both. LOOSE is made of the same class but has no parent kind, so they pass it over.
        ew.kinds.add(5, "CHILD", actor_kind);
        ew.kinds.add(loose_kind, "LOOSE", no_kind, &make_kind_instance<Actor>);
    }
    static constexpr int loose_kind = 6;   // an Actor, outside ACTOR's family
    void add_room(const std::string& text, const std::string& file) {
        std::vector<RoomProblem> problems;
        RoomDesc d = parse_room(text, file, problems);
        // An ASSERT leaves only this helper, not the test that called it: after a failed parse the
        // room is not added and the test body goes on.
        ASSERT_TRUE(problems.empty()) << problems.front().text();
        ew.rooms.add(std::move(d));
    }
    void two_rooms() {
        add_room("room FIRST\ninstance ACTOR 10 10\ninstance CHILD 20 20\n", "FIRST.room");
        add_room("room SECOND\ninstance ACTOR 30 30\n", "SECOND.room");
        // The lambda copies a pointer to a string literal, which lives as long as the program, so
        // the routine can run long after this loop.
        for (const char* name : {"FIRST", "SECOND"})
            ew.rooms.set_setup(name, [name](World&) { actor_log.push_back(std::string("setup ") + name); });
    }
    EventLog room_events() {
        return only(actor_log, {"create", "destroy", "room_start", "room_end", "game_start", "setup"});
    }
};

TEST_F(Rooms, ARoomStartsWithCreationsThenSetUpThenGameStartThenRoomStart) {
    two_rooms();
    // This takes the place of the routine that two_rooms() gave FIRST, which is why plain "setup
    // FIRST" is absent from the expected log.
    ew.rooms.set_setup("FIRST", [](World& w) {
        actor_log.push_back("0:setup FIRST");
        // The placed instances exist and have run their creation handlers.
        EXPECT_EQ(w.count(actor_kind), 2);
        // Made during set-up, this one gets id 3 and still receives game_start and room_start,
        // since both go out after the set-up routine.
        w.create_instance(actor_kind, 0, 0);
    });
    ew.start("FIRST");
    // Events go out one kind at a time to all the instances, not instance by instance.
    EXPECT_EQ(room_events(), (EventLog{"1:create", "2:create", "0:setup FIRST", "3:create",
                                       "1:game_start", "2:game_start", "3:game_start",
                                       "1:room_start", "2:room_start", "3:room_start"}));
    EXPECT_EQ(w().room().name, "FIRST");
    EXPECT_EQ(w().first(5)->x, 20);
}

TEST_F(Rooms, LeavingEndsTheRoomWithoutDestructionAndPersistentInstancesComeAlong) {
    two_rooms();
    ew.start("FIRST");
    Actor* keeper = dynamic_cast<Actor*>(w().first(actor_kind));
    keeper->persistent = true;
    keeper->depth = 99;
    const Handle kh = keeper->handle();
    // A handle is kept rather than a pointer, because the instance does not outlive the room and
    // the handle can still be asked about afterwards.
    const Handle gone = w().first(5)->handle();
    actor_log.clear();
    w().goto_room("SECOND");
    EXPECT_EQ(w().room().name, "FIRST") << "the change waits for the end of the step";
    w().step();
    EXPECT_EQ(w().room().name, "SECOND");
    // room_events() would let "destroy" through, so its absence is part of the check. The keeper
    // gets room_end and room_start but no second create; 3 is the ACTOR placed in SECOND.
    EXPECT_EQ(room_events(), (EventLog{"1:room_end", "2:room_end", "3:create", "setup SECOND",
                                       "1:room_start", "3:room_start"}));
    EXPECT_EQ(w().get(kh), keeper);
    EXPECT_EQ(keeper->depth, 99);
    EXPECT_EQ(w().get(gone), nullptr);
    EXPECT_EQ(w().count(actor_kind), 2);
}

TEST_F(Rooms, RestartBuildsTheRoomAgainWithoutGameStart) {
    two_rooms();
    ew.start("FIRST");
    Actor* first = dynamic_cast<Actor*>(w().first(actor_kind));
    first->hooks["step"] = [](Actor& a) { a.world().restart_room(); };
    actor_log.clear();
    w().step();
    // The rebuilt instances are new ones: ids go on at 3 and 4 and do not start again from 1.
    EXPECT_EQ(room_events(), (EventLog{"1:room_end", "2:room_end", "3:create", "4:create", "setup FIRST",
                                       "3:room_start", "4:room_start"}));
    EXPECT_EQ(w().room().name, "FIRST");
    EXPECT_EQ(w().count(all_kinds), 2);
}

TEST_F(Rooms, ARoomKnowsTheRoomItWasEnteredFromThroughRestarts) {
    two_rooms();
    add_room("room THIRD\n", "THIRD.room");
    ew.start("FIRST");
    EXPECT_EQ(w().room().entered_from, "") << "the first room of the game";
    w().goto_room("SECOND");
    w().step();
    EXPECT_EQ(w().room().entered_from, "FIRST");
    w().restart_room();
    w().step();
    EXPECT_EQ(w().room().entered_from, "FIRST") << "a restart keeps it";
    // The world is already in SECOND here. Were this treated as an ordinary change, `entered_from`
    // would become "SECOND".
    w().goto_room("SECOND");
    w().step();
    EXPECT_EQ(w().room().entered_from, "FIRST") << "and so does a room asking for itself";
    w().goto_room("THIRD");
    w().step();
    EXPECT_EQ(w().room().entered_from, "SECOND");
}

TEST_F(Rooms, TheLastRequestOfAStepWins) {
    using Requests = std::function<void(World&)>;
    // `rebuilt` says whether the ACTOR placed at the start is gone after the step. It tells a
    // restart of FIRST from no change at all, as both end in a room named FIRST.
    struct Case { const char* what; Requests ask; const char* room; bool rebuilt; };
    // A request that names no room is dropped and leaves an earlier one standing: THIRD then
    // NOWHERE ends in THIRD, and index -4 does not undo the goto to SECOND.
    const Case cases[] = {
        {"goto then restart", [](World& w) { w.goto_room("SECOND"); w.restart_room(); }, "FIRST", true},
        {"restart then goto", [](World& w) { w.restart_room(); w.goto_room("SECOND"); }, "SECOND", true},
        {"goto twice", [](World& w) { w.goto_room("THIRD"); w.goto_room("SECOND"); }, "SECOND", true},
        {"goto then an unknown room", [](World& w) { w.goto_room("THIRD"); w.goto_room("NOWHERE"); }, "THIRD", true},
        {"an unknown room alone", [](World& w) { w.goto_room("NOWHERE"); }, "FIRST", false},
        {"goto by index", [](World& w) { w.goto_room(w.room_index("SECOND")); w.goto_room(-4); }, "SECOND", true},
    };
    for (const Case& c : cases) {
        testing::ActorWorld fresh;
        fresh.ew.kinds.add(5, "CHILD", actor_kind);
        for (const char* text : {"room FIRST\ninstance ACTOR 10 10\n", "room SECOND\ninstance ACTOR 30 30\n", "room THIRD\n"}) {
            std::vector<RoomProblem> problems;
            fresh.ew.rooms.add(parse_room(text, "", problems));
        }
        World& w = fresh.ew.start("FIRST");
        const Handle before = w.first(actor_kind)->handle();
        ::testing::internal::CaptureStderr();
        // Only the requests run under the capture, not the step, so an unknown name has to be
        // reported when it is asked for.
        c.ask(w);
        const std::string err = ::testing::internal::GetCapturedStderr();
        w.step();
        EXPECT_EQ(w.room().name, c.room) << c.what;
        EXPECT_EQ(w.get(before) == nullptr, c.rebuilt) << c.what;
        // The check is picked by the word "unknown" in the case's description, so rewording a
        // description can switch it on or off.
        if (std::string(c.what).find("unknown") != std::string::npos) {
            EXPECT_NE(err.find("no room named NOWHERE"), std::string::npos) << c.what;
        }
    }
}

TEST_F(Rooms, UnknownKindsInARoomAreReportedAndSkipped) {
    add_room("room HAUNTED\n"
             "instance ACTOR 1 1\n"
             "instance GHOST 2 2\n"
             "instance 77 3 3\n"
             "instance 5 4 4\n"
             "instance 99999999999999999999 5 5\n"
             "instance ACTOR 6 6\n",
             "HAUNTED.room");
    ::testing::internal::CaptureStderr();
    // add_room() accepts the text without a problem; kinds are looked up only when the room is
    // started.
    ew.start("HAUNTED");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("HAUNTED.room:3: unknown kind GHOST; skipped"), std::string::npos) << err;
    EXPECT_NE(err.find("HAUNTED.room:4: unknown kind 77; skipped"), std::string::npos) << err;
    EXPECT_NE(err.find("HAUNTED.room:6: unknown kind 99999999999999999999; skipped"), std::string::npos) << err;
    std::vector<double> xs;
    // Each placed x is different, so the list shows which lines survived: 1, 4 and 6.
    w().with(all_kinds, [&](Instance& i) { xs.push_back(i.x); });
    EXPECT_EQ(xs, (std::vector<double>{1, 4, 6})) << "a kind by number is found too";
    EXPECT_EQ(w().first(5)->kind(), 5);
}

TEST_F(Rooms, PlacedInstancesTakeTheirScalesAngleAndBlendBeforeTheirCreationHandler) {
    add_room("room R\ninstance ACTOR 1 2 xscale=-1 yscale=3 angle=90 blend=#00FF00\n", "R.room");
    double seen_xscale = 0;
    // The scale is read inside the creation handler, since reading it after the start would not
    // show which came first. The initial 0 makes the check fail if the handler never runs.
    Actor::when_created = [&](Actor& a) { seen_xscale = a.image_xscale; };
    ew.start("R");
    Instance* a = w().first(actor_kind);
    EXPECT_EQ(seen_xscale, -1);
    EXPECT_EQ(a->image_yscale, 3);
    EXPECT_EQ(a->image_angle, 90);
    EXPECT_EQ(a->image_blend, 0x00FF00u);
    EXPECT_EQ(a->xstart, 1);
    EXPECT_EQ(a->ystart, 2);
}

TEST_F(Rooms, SetUpRoutinesBelongToTheirRoomByName) {
    two_rooms();
    int third_ran = 0;
    // A routine can be registered for a room that was never added; it simply does not run.
    ew.rooms.set_setup("THIRD", [&](World&) { ++third_ran; });
    ew.start("FIRST");
    EXPECT_EQ(only(actor_log, {"setup"}), (EventLog{"setup FIRST"}));
    EXPECT_EQ(third_ran, 0);
    EXPECT_NE(ew.rooms.setup("SECOND"), nullptr);
    // Names must match whole: THIRD has a routine, but THIRD_ROOM finds none.
    EXPECT_EQ(ew.rooms.setup("THIRD_ROOM"), nullptr);
}

TEST_F(Rooms, TheRoomSpeedSetsTheLengthOfAStepForSound) {
    // The sound lasts 0.1 seconds, which is 3 steps at 30 a second and 6 at 60. FAST gives no
    // speed and so gets 60.
    for (const auto& [room, steps] : {std::pair{"SLOW", 3}, std::pair{"FAST", 6}}) {
        testing::ActorWorld fresh;
        const int t = fresh.ew.sounds.add(SoundInfo{"MTICK", 0.1, 0});
        for (const char* text : {"room SLOW\nspeed 30\n", "room FAST\n"}) {
            std::vector<RoomProblem> problems;
            fresh.ew.rooms.add(parse_room(text, "", problems));
        }
        World& w = fresh.ew.start(room);
        EXPECT_EQ(w.room().speed, steps == 3 ? 30 : 60);
        w.audio().play(t, 0, false);
        // The sound must still play after every step but the last: at 30 a second, two steps make
        // about 0.067 seconds and the third reaches 0.1.
        for (int s = 1; s < steps; ++s) {
            w.step();
            EXPECT_TRUE(w.audio().is_playing(t)) << room << " step " << s;
        }
        w.step();
        EXPECT_FALSE(w.audio().is_playing(t)) << room << " after " << steps << " steps";
    }
}

TEST_F(Rooms, TheViewFollowsTheFirstInstanceOfItsKindWithinTheRoom) {
    add_room("room LONG\nsize 2000 500\nview 0 0 400 500 follow=ACTOR\ninstance ACTOR 1000 250\n", "LONG.room");
    ew.start("LONG");
    Instance* a = w().first(actor_kind);
    w().step();
    // The view is 400 wide and centres on its target: 1000 - 200 = 800.
    EXPECT_EQ(w().room().view.x, 800);
    a->x = 1950;
    w().step();
    // Centring would give 1950 - 200 = 1750, but the furthest a 400-wide view can go in a
    // 2000-wide room is 1600.
    EXPECT_EQ(w().room().view.x, 1600) << "held inside the room";
}

// The view's followed kind is asked afresh at every drawing: the first awake instance of
// the kind then, whatever was followed before. With nothing to follow it stays put.
TEST_F(Rooms, TheViewFollowsWhatIsAskedThisStep) {
    add_room("room LONG\nsize 3000 500\nview 0 0 400 500 follow=ACTOR\n"
             "instance ACTOR 1000 250\ninstance ACTOR 1500 250\ninstance LOOSE 2000 250\n", "LONG.room");
    ew.start("LONG");
    const std::vector<Instance*> actors = w().all_of(actor_kind);
    Instance* a = actors[0];
    Instance* b = actors[1];
    Instance* loose = w().first(loose_kind);
    const View& v = w().room().view;
    // Puts to sleep whatever lies in a 2 by 2 square around the instance's present position, so
    // the instances must stand apart and any move has to come after the call.
    auto asleep = [&](Instance* i) { w().deactivate_region(i->x - 1, i->y - 1, 2, 2, true); };

    w().step();
    EXPECT_EQ(v.x, 800);
    w().room().view.follow_kind = loose_kind;
    w().step();
    EXPECT_EQ(v.x, 1800) << "a new kind asked for is followed at once";
    w().room().view.follow_kind = actor_kind;
    asleep(a);
    w().step();
    EXPECT_EQ(v.x, 1300) << "the first awake one of the kind";
    asleep(b);
    // Following the sleeper would bring the view to 2300, so an unchanged 1300 shows that it is
    // ignored.
    b->x = 2500;
    w().step();
    EXPECT_EQ(v.x, 1300) << "a sleeping target leaves the view where it is";
    w().activate_all();
    // With `a` awake again at 1000 it would be first of its kind and pull the view to 800;
    // destroying it leaves `b`, at 2500.
    a->destroy();
    w().step();
    EXPECT_EQ(v.x, 2300) << "awake again";

    // Following one instance by its handle, where the game asks for that.
    w().room().view_follow = loose->handle();
    // `follow_kind` still names ACTOR's kind and `b` is awake at 2500, so 1000 rather than 2300
    // shows that the handle goes before the kind.
    loose->x = 1200;
    w().step();
    EXPECT_EQ(v.x, 1000);
    asleep(loose);
    loose->x = 100;
    w().step();
    EXPECT_EQ(v.x, 1000) << "asleep: the view waits";
    // Even with the followed instance gone, the view does not fall back to `b` through
    // `follow_kind`.
    loose->destroy();
    w().step();
    EXPECT_EQ(v.x, 1000) << "gone: the view stays";
}

TEST_F(Rooms, ARoomFileIsReadWhenItsRoomIsEnteredAndABadLineIsSaidThen) {
    testing::TempFolder dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // folder is listed.
    std::ofstream(dir.file("FIRST.room")) << "room FIRST\ninstance ACTOR 10 10\n";
    std::ofstream(dir.file("SECOND.room")) << "room SECOND\ninstance ACTOR 30 30\ninstance NO_SUCH_KIND\n";
    std::vector<std::string> said;
    // The callback is kept and called later, when a room is read, so `said` must outlive the room
    // changes below.
    ew.rooms.list_folder(dir.path(), [&](const RoomProblem& p) { said.push_back(p.text()); });
    ew.start("FIRST");
    w().step();
    EXPECT_TRUE(said.empty()) << "the room not yet entered is not read";
    w().goto_room("SECOND");
    w().step();
    EXPECT_EQ(w().room().name, "SECOND");
    // A bad line costs only its own instance; the rest of the room is still built.
    EXPECT_EQ(w().first(actor_kind)->x, 30);
    EXPECT_EQ(said, (std::vector<std::string>{"SECOND.room:3: instance needs 3 values"}));
}

}  // namespace
}  // namespace ritmo
