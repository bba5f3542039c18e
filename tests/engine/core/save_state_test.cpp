// Save states: a named copy of the whole world, put back at the end of a step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include <tuple>

#include "engine/draw/sprites.h"
#include "tests/engine/core/actor_kind.h"
#include "tests/engine/core/test_globals.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_kind;
using testing::actor_log;

// A kind of plain numbers and a text, whose instances stand unchanged across most saves.
constexpr int block_kind = 2;
class Block : public Kind<Block, Instance> {
public:
    int hits = 0;
    double charge = 0;
    std::string label;   // owns memory of its own once it outgrows the text's inline room

    void fields(FieldVisitor& v) {
        v.field("hits", hits);
        v.field("charge", charge);
        v.field("label", label);
    }
};

// An engine world whose shared state is TestGlobals, so that globals take part too.
class SaveStates : public ::testing::Test, public testing::ActorWorld {
protected:
    SaveStates() {
        ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 4, full_mask(32, 32), 0});
        loop = ew.sounds.add(SoundInfo{"MLOOP", 2, 0});
        ew.room("R", 1000, 1000);
        ew.room("OTHER", 500, 500);
        ew.kinds.add(block_kind, "BLOCK", no_kind, &make_kind_instance<Block>);
        world = build();
    }
    std::unique_ptr<World> build(std::uint64_t seed = 7) {
        ew.kinds.finish();
        WorldParts parts;
        parts.kinds = &ew.kinds;
        parts.sprites = &ew.sprites;
        parts.sounds = &ew.sounds;
        parts.rooms = &ew.rooms;
        parts.services = &ew.services;
        parts.globals = std::make_unique<TestGlobals>();
        parts.seed = seed;
        auto w = std::make_unique<World>(std::move(parts));
        EXPECT_TRUE(w->start("R"));
        return w;
    }
    Actor* make(World& w, double x, double y) {
        auto* a = dynamic_cast<Actor*>(w.create_instance(actor_kind, x, y));
        a->sprite_index = 0;
        return a;
    }
    TestGlobals& g(World& w) { return w.globals<TestGlobals>(); }
    // Three actors with motion, a timer, animation, depth and a solid, two of them asleep,
    // globals and the generator moved on, then three steps.
    std::tuple<Actor*, Actor*, Actor*> populate(World& w) {
        Actor* a = make(w, 10, 20);
        Actor* b = make(w, 300, 300);
        Actor* c = make(w, 600, 600);
        a->hspeed = 2;
        a->gravity = 0.5;
        a->alarm[3] = 50;
        a->image_speed = 0.25;
        b->depth = -4;
        c->solid = true;
        w.deactivate_kind(actor_kind);
        w.activate_region(0, 0, 100, 100, true);   // a awake; b and c asleep
        g(w).winner[2] = 1;
        g(w).gravedad[0] = -1;
        g(w).titulo = "antes";
        w.rng().integer(0, 100);
        for (int s = 0; s < 3; ++s) w.step();
        return {a, b, c};
    }

    std::unique_ptr<World> world;
    int loop = -1;
};

TEST_F(SaveStates, RestoringPutsBackEveryPartOfTheWorld) {
    World& w = *world;
    auto [a, b, c] = populate(w);
    w.save_state("check");
    const std::uint64_t saved = w.state_hash();
    const std::string saved_json = w.state_json();
    ASSERT_TRUE(w.has_state("check"));

    // Change everything the state covers.
    a->x = 999;
    a->alarm[3] = 1;
    a->direction = 45;
    b->destroy();
    w.activate_all();
    make(w, 1, 1);
    g(w).gravedad[0] = 1;
    g(w).titulo = "después";
    w.rng().integer(0, 100);
    w.room().view.x = 55;
    for (int s = 0; s < 4; ++s) w.step();
    ASSERT_NE(w.state_hash(), saved);

    w.restore_state("check");
    w.step();
    EXPECT_EQ(w.state_hash(), saved);
    // The dump says the same, all but the step it was taken at.
    const std::string now = w.state_json();
    EXPECT_EQ(now.substr(now.find("\"instances\"")), saved_json.substr(saved_json.find("\"instances\"")));
    EXPECT_EQ(g(w).titulo, "antes");
    EXPECT_EQ(g(w).gravedad[0], -1);
    EXPECT_EQ(w.count(actor_kind), 1) << "b and c asleep again";
    EXPECT_EQ(w.count_including_inactive(actor_kind), 3);

    // The restored world runs on exactly as the saved one would have.
    auto twin = build();
    World& t = *twin;
    populate(t);
    ASSERT_EQ(t.state_hash(), saved);
    for (int s = 0; s < 10; ++s) {
        w.step();
        t.step();
    }
    EXPECT_EQ(w.state_hash(), t.state_hash());
}

// Whatever a save state copies, the hash covers: a change to any one of them changes it.
TEST_F(SaveStates, TheHashCoversEverythingTheStateHolds) {
    struct Case { const char* what; std::function<void(World&, Actor&)> change; };
    const Case cases[] = {
        {"solid", [](World&, Actor& a) { a.solid = true; }},
        {"image_blend", [](World&, Actor& a) { a.image_blend = 0x00FF00; }},
        {"mask_index", [](World&, Actor& a) { a.mask_index = 1; }},
        {"persistent", [](World&, Actor& a) { a.persistent = true; }},
        {"xprevious", [](World&, Actor& a) { a.xprevious += 1; }},
        {"yprevious", [](World&, Actor& a) { a.yprevious += 1; }},
        {"xstart", [](World&, Actor& a) { a.xstart += 1; }},
        {"ystart", [](World&, Actor& a) { a.ystart += 1; }},
        {"the direction kept at rest", [](World&, Actor& a) { a.direction = 90; }},
        {"a timer", [](World&, Actor& a) { a.alarm[11] = 3; }},
        {"awake or asleep", [](World& w, Actor&) { w.deactivate_all(); }},
        {"the room's width", [](World& w, Actor&) { w.room().width += 1; }},
        {"the room's height", [](World& w, Actor&) { w.room().height += 1; }},
        {"the room's colour", [](World& w, Actor&) { w.room().colour = 0x123456; }},
        {"the screen layer", [](World& w, Actor&) { w.room().screen_width = 640; }},
        {"the background", [](World& w, Actor&) { w.room().background.alpha = 0.5; }},
        {"a tile layer", [](World& w, Actor&) { w.room().tile_layers.push_back(TileLayer{}); }},
        {"a tile", [](World& w, Actor&) {
             w.room().tile_layers.push_back(TileLayer{});
             w.room().tile_layers.back().tiles.push_back(Tile{"S_BOX", 0, 5, 5, 0, 1, 1, 0});
         }},
        {"the view's followed kind", [](World& w, Actor&) { w.room().view.follow_kind = actor_kind; }},
        {"the view's followed instance", [](World& w, Actor& a) { w.room().view_follow = a.handle(); }},
        {"the view's borders", [](World& w, Actor&) { w.room().view.hborder = 100; }},
        {"the cursor", [](World& w, Actor&) { w.cursor_visible = false; }},
        {"a particle system", [](World& w, Actor&) { w.particles().system_create(); }},
        {"an effect", [](World& w, Actor&) { w.effects().create(DrawEffect::ring, 5, 5, 1, 0xFFFFFF, true); }},
    };
    for (const Case& c : cases) {
        auto fresh = build();
        Actor* a = make(*fresh, 50, 50);
        const std::uint64_t before = fresh->state_hash();
        c.change(*fresh, *a);
        EXPECT_NE(fresh->state_hash(), before) << c.what;
    }
}

// States saved one after another, each a little changed from the last, share what did
// not change; each still brings back exactly its own world, in any order, and a state
// saved after a restore as well.
TEST_F(SaveStates, EachOfManyStatesBringsBackItsOwnWorld) {
    World& w = *world;
    std::vector<Block*> blocks;
    for (int i = 0; i < 40; ++i) {
        blocks.push_back(static_cast<Block*>(w.create_instance(block_kind, 20.0 * i, 500)));
        blocks.back()->sprite_index = 0;
    }
    make(w, 10, 10)->hspeed = 1;
    w.deactivate_region(400, 0, 600, 1000, true);   // the blocks from x 400 on asleep
    w.step();
    auto block = [&](int i) { return static_cast<Block*>(w.all_of_including_inactive(block_kind)[i]); };
    struct Change { const char* what; std::function<void()> make; };
    const Change changes[] = {
        {"nothing at all", [] {}},
        {"a built-in field of an asleep block, written from outside", [&] { block(30)->y = 7; }},
        {"a kind's own numbers", [&] { block(2)->hits = 3; block(31)->charge = -0.5; }},
        {"a short text", [&] { block(3)->label = "a"; }},
        {"a text that owns memory", [&] { block(3)->label = std::string(100, 'x'); }},
        {"the same text written again", [&] { block(3)->label = std::string(100, 'x'); }},
        {"a block gone and its slot taken by an actor", [&] {
             block(5)->destroy();
             w.step();
             make(w, 5, 5);
         }},
        {"a timer and the sleepers woken", [&] { block(1)->alarm[2] = 4; w.activate_all(); }},
        {"the globals and the generator", [&] { g(w).gravedad[0] = -1; w.rng().integer(0, 9); }},
    };
    std::vector<std::uint64_t> hash;
    std::vector<std::string> json;
    for (const Change& c : changes) {
        c.make();
        w.step();
        w.save_state(c.what);
        hash.push_back(w.state_hash());
        json.push_back(w.state_json());
    }
    auto restored = [&](std::size_t k) {
        w.restore_state(changes[k].what);
        w.step();
        const std::string now = w.state_json();
        EXPECT_EQ(w.state_hash(), hash[k]) << changes[k].what;
        EXPECT_EQ(now.substr(now.find("\"instances\"")), json[k].substr(json[k].find("\"instances\"")))
            << changes[k].what;
    };
    for (std::size_t k : {8u, 0u, 4u, 1u, 6u, 2u, 7u, 3u, 5u, 0u}) restored(k);

    // A state saved after a restore and a change, in place of an older one.
    restored(4);
    block(0)->charge = 9;
    w.step();
    w.save_state(changes[6].what);
    const std::uint64_t replaced = w.state_hash();
    restored(8);
    w.restore_state(changes[6].what);
    w.step();
    EXPECT_EQ(w.state_hash(), replaced);
    restored(4);

    // A world forgets its states and saves anew.
    w.forget_states();
    EXPECT_FALSE(w.has_state(changes[0].what));
    w.save_state("after");
    const std::uint64_t after = w.state_hash();
    block(0)->hits = 1;
    w.restore_state("after");
    w.step();
    EXPECT_EQ(w.state_hash(), after);
}

TEST_F(SaveStates, EffectsAreTakenIntoTheState) {
    World& w = *world;
    w.effects().create(DrawEffect::firework, 10, 10, 2, 0xFFFFFF, false);
    w.step();
    w.save_state("s");
    w.effects().create(DrawEffect::ring, 20, 20, 0, 0xFFFFFF, true);   // started after the save
    w.step();
    ASSERT_EQ(w.effects().size(), 2u);
    w.restore_state("s");
    w.step();
    ASSERT_EQ(w.effects().size(), 1u) << "the one started after the save is gone";
    EXPECT_EQ(w.effects().effects()[0].kind, DrawEffect::firework);
    EXPECT_EQ(w.effects().effects()[0].age, 1) << "and the other is as old as it was, having aged one step since";
}

TEST_F(SaveStates, TheRunComesBackAndTheProgressStays) {
    World& w = *world;
    make(w, 10, 10);
    w.save_state("s");
    // Earned after the save: a flag, a setting, a counter of the run that must survive.
    g(w).winner[3] = 1;
    g(w).volumen = 0.25;
    g(w).record[1] = -8;
    g(w).muertes[0] = 5;
    // The run itself.
    g(w).gravedad[0] = -1;
    g(w).sistemafps = 30;
    g(w).nombre[0] = "otro";
    g(w).titulo = "otro";
    w.restore_state("s");
    w.step();
    EXPECT_EQ(g(w).winner[3], 1);
    EXPECT_EQ(g(w).volumen, 0.25);
    EXPECT_EQ(g(w).record[1], -8);
    EXPECT_EQ(g(w).muertes[0], 5);
    EXPECT_EQ(g(w).gravedad[0], 1);
    EXPECT_EQ(g(w).sistemafps, 60);
    EXPECT_EQ(g(w).nombre[0], "nadie");
    EXPECT_EQ(g(w).titulo, "ritmo");
}

TEST_F(SaveStates, AStateKnowsItsRoomAndAnotherRoomsStateRestartsTheRoom) {
    World& w = *world;
    EXPECT_EQ(w.state_room("r"), "");
    w.save_state("r");
    EXPECT_EQ(w.state_room("r"), "R");
    w.goto_room("OTHER");
    w.step();
    ASSERT_EQ(w.room().name, "OTHER");
    EXPECT_EQ(w.state_room("r"), "R") << "the state outlives its room";
    make(w, 5, 5);
    testing::actor_log.clear();
    w.restore_state("r");
    w.step();
    EXPECT_EQ(w.room().name, "OTHER") << "never carried off to the state's room";
    EXPECT_EQ(w.count(actor_kind), 0) << "the room started over";
    EXPECT_EQ(testing::only(actor_log, {"room_end"}).size(), 1u);
}

TEST_F(SaveStates, RestoringANameNeverSavedDoesNothing) {
    World& w = *world;
    make(w, 10, 10)->hspeed = 1;
    auto twin = build();
    make(*twin, 10, 10)->hspeed = 1;
    w.save_state("real");
    w.restore_state("never");
    EXPECT_FALSE(w.has_state("never"));
    w.step();
    twin->step();
    EXPECT_EQ(w.state_hash(), twin->state_hash());

    // Nor does it take the place of a room change asked for before it.
    w.goto_room("OTHER");
    w.restore_state("never");
    w.step();
    EXPECT_EQ(w.room().name, "OTHER");
}

TEST_F(SaveStates, TheRestoreWaitsForTheEndOfTheStep) {
    World& w = *world;
    Actor* a = make(w, 10, 10);
    w.save_state("start");
    a->x = 500;
    double seen_in_end_step = 0;
    a->hooks["step"] = [](Actor& self) { self.world().restore_state("start"); };
    a->hooks["end_step"] = [&](Actor& self) { seen_in_end_step = self.x; };
    w.step();
    EXPECT_EQ(seen_in_end_step, 500);
    Instance* back = w.first(actor_kind);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, 10);
    EXPECT_EQ(back->id(), 1u);
}

TEST_F(SaveStates, HandlesFollowTheRestoredWorld) {
    World& w = *world;
    Actor* kept = make(w, 1, 1);
    Actor* lost_then_back = make(w, 2, 2);
    const Handle hk = kept->handle(), hb = lost_then_back->handle();
    w.save_state("s");
    lost_then_back->destroy();
    w.step();   // frees it; its slot may go to the next one
    Actor* newcomer = make(w, 3, 3);
    const Handle hn = newcomer->handle();
    Actor* another = make(w, 4, 4);
    const Handle ha = another->handle();
    w.restore_state("s");
    w.step();
    EXPECT_EQ(w.get(hn), nullptr) << "made after the save";
    EXPECT_EQ(w.get(ha), nullptr) << "made after the save";
    ASSERT_NE(w.get(hk), nullptr);
    EXPECT_EQ(w.get(hk)->x, 1);
    ASSERT_NE(w.get(hb), nullptr) << "destroyed after the save, back with it";
    EXPECT_EQ(w.get(hb)->x, 2);
    // New instances never take an id the restored world still uses, or one handed out before.
    Actor* fresh = make(w, 5, 5);
    EXPECT_GT(fresh->id(), ha.serial);
    EXPECT_NE(w.get(fresh->handle()), nullptr);
    EXPECT_EQ(w.count(actor_kind), 3);
}

TEST_F(SaveStates, SoundIsLeftAsItIs) {
    World& w = *world;
    w.save_state("quiet");
    w.audio().play(loop, 1, true);
    w.audio().set_master_gain(0.3);
    w.restore_state("quiet");
    w.step();
    EXPECT_TRUE(w.audio().is_playing(loop));
    EXPECT_DOUBLE_EQ(w.audio().master_gain(), 0.3);
}

TEST_F(SaveStates, AGainGivenWithTheRestoreIsSetAfterEveryHandlerOfTheStep) {
    World& w = *world;
    w.save_state("quiet");
    w.restore_state("quiet", 1.0);
    w.audio().set_master_gain(0.3);   // a fade later in the same step
    w.step();
    EXPECT_DOUBLE_EQ(w.audio().master_gain(), 1);
    w.audio().set_master_gain(0.4);
    w.restore_state("quiet");
    w.step();
    EXPECT_DOUBLE_EQ(w.audio().master_gain(), 0.4) << "the next restore without a gain leaves it";
}

TEST_F(SaveStates, ARestoreOverridesARoomChangeAskedBeforeIt) {
    World& w = *world;
    make(w, 1, 1);
    w.save_state("here");
    w.goto_room("OTHER");
    w.restore_state("here");
    w.step();
    EXPECT_EQ(w.room().name, "R");
    EXPECT_EQ(w.count(actor_kind), 1);
    EXPECT_TRUE(testing::only(actor_log, {"room_end"}).empty()) << "a restore is not a room change";
}

}  // namespace
}  // namespace ritmo
