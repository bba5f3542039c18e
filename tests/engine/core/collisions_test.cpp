// Collision dispatch by target kind, handler inheritance, solids, and the shape queries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/rng.h"
#include "engine/draw/sprites.h"
#include "tests/support/engine_world.h"

namespace ritmo {
namespace {

using testing::EventLog;

EventLog hits;

enum : int {
    TARGET = 10, TARGET_CHILD = 11, OTHER = 12, TARGET_GRANDCHILD = 13,
    HITTER = 20, HITTER_CHILD = 21, HITTER_GRANDCHILD = 22, HITTER_HEIR = 23, HIT_BOTH = 24,
    BLOCK = 30, FALLER = 31,
};

void hit(const char* what, Instance& other) { hits.push_back(std::string(what) + " " + std::to_string(other.id())); }

class Target : public Kind<Target, Instance> {};

class Hitter : public Kind<Hitter, Instance> {
public:
    static void add_collisions(CollisionTable& t) {
        t.on(TARGET, [](Instance&, Instance& o) { hit("H>T", o); });
    }
};
class HitterChild : public Kind<HitterChild, Hitter> {
public:
    static void add_collisions(CollisionTable& t) {
        t.on(TARGET, [](Instance&, Instance& o) { hit("HC>T", o); });
    }
};
class HitterHeir : public Kind<HitterHeir, Hitter> {
public:
    static void add_collisions(CollisionTable& t) {
        t.on(OTHER, [](Instance&, Instance& o) { hit("HI>O", o); });
    }
};
class HitBoth : public Kind<HitBoth, Instance> {
public:
    static void add_collisions(CollisionTable& t) {
        t.on(TARGET, [](Instance&, Instance& o) { hit("HB>T", o); });
        t.on(TARGET_CHILD, [](Instance&, Instance& o) { hit("HB>TC", o); });
    }
};
class Faller : public Kind<Faller, Instance> {
public:
    static void add_collisions(CollisionTable& t) {
        t.on(BLOCK, [](Instance& self, Instance& o) {
            hits.push_back("landed y=" + std::to_string(static_cast<int>(self.y)) + " on " + std::to_string(o.id()));
        });
    }
};

class Collisions : public ::testing::Test {
protected:
    Collisions() {
        hits.clear();
        KindTable& k = ew.kinds;
        k.add(TARGET, "TARGET", no_kind, &make_kind_instance<Target>);
        k.add(TARGET_CHILD, "TARGET_CHILD", TARGET);
        k.add(TARGET_GRANDCHILD, "TARGET_GRANDCHILD", TARGET_CHILD);
        k.add(OTHER, "OTHER", no_kind);
        k.add(HITTER, "HITTER", no_kind, &make_kind_instance<Hitter>);
        k.add(HITTER_CHILD, "HITTER_CHILD", HITTER, &make_kind_instance<HitterChild>);
        k.add(HITTER_GRANDCHILD, "HITTER_GRANDCHILD", HITTER_CHILD);
        k.add(HITTER_HEIR, "HITTER_HEIR", HITTER, &make_kind_instance<HitterHeir>);
        k.add(HIT_BOTH, "HIT_BOTH", no_kind, &make_kind_instance<HitBoth>);
        k.add(BLOCK, "BLOCK", no_kind);
        k.add(FALLER, "FALLER", no_kind, &make_kind_instance<Faller>);
        box = ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 1, full_mask(32, 32), 0});
        ew.room("R", 1000, 1000);
        w = &ew.start("R");
    }
    ~Collisions() override { hits.clear(); }

    Instance* make(int kind, double x, double y, bool solid = false) {
        Instance* i = w->create_instance(kind, x, y);
        i->sprite_index = box;
        i->solid = solid;
        return i;
    }

    testing::EngineWorld ew;
    World* w = nullptr;
    int box = -1;
};

TEST_F(Collisions, HandlersAreFoundByTargetKindAndInheritedDownTheClasses) {
    struct Case { int hitter, target; EventLog expected; };
    const Case cases[] = {
        {HITTER, TARGET, {"H>T"}}, {HITTER, TARGET_CHILD, {"H>T"}}, {HITTER, OTHER, {}},
        // the child's handler for the same target replaces the parent's
        {HITTER_CHILD, TARGET, {"HC>T"}}, {HITTER_CHILD, TARGET_CHILD, {"HC>T"}},
        // a kind without code takes its nearest ancestor's class
        {HITTER_GRANDCHILD, TARGET, {"HC>T"}}, {HITTER_GRANDCHILD, OTHER, {}},
        // a child that adds a target keeps the parent's
        {HITTER_HEIR, TARGET, {"H>T"}}, {HITTER_HEIR, OTHER, {"HI>O"}},
        // with rules for a kind and for its ancestor, a partner meets only the rule of its
        // nearest ancestor
        {HIT_BOTH, TARGET, {"HB>T"}}, {HIT_BOTH, TARGET_CHILD, {"HB>TC"}}, {HIT_BOTH, TARGET_GRANDCHILD, {"HB>TC"}},
        {HITTER, TARGET_GRANDCHILD, {"H>T"}},
        // a kind without handlers meets others silently
        {TARGET, OTHER, {}},
    };
    for (const Case& c : cases) {
        hits.clear();
        Instance* h = make(c.hitter, 100, 100);
        Instance* t = make(c.target, 110, 110);
        w->step();
        EventLog expected;
        for (const std::string& e : c.expected) expected.push_back(e + " " + std::to_string(t->id()));
        EXPECT_EQ(hits, expected) << c.hitter << " meets " << c.target;
        h->destroy();
        t->destroy();
        w->step();
    }
}

TEST_F(Collisions, OneCallPerOverlappedPartnerInCreationOrder) {
    make(HITTER, 100, 100);
    const Instance* a = make(TARGET, 120, 100);
    make(OTHER, 100, 100);
    const Instance* b = make(TARGET_CHILD, 90, 90);
    make(TARGET, 300, 300);   // far away
    w->step();
    EXPECT_EQ(hits, (EventLog{"H>T " + std::to_string(a->id()), "H>T " + std::to_string(b->id())}));
}

TEST_F(Collisions, RulesRunInTheirOrderEachMeetingItsPartnersInCreationOrder) {
    make(HIT_BOTH, 100, 100);
    const Instance* c1 = make(TARGET_CHILD, 110, 100);
    const Instance* t1 = make(TARGET, 100, 110);
    const Instance* g1 = make(TARGET_GRANDCHILD, 90, 90);
    const Instance* t2 = make(TARGET, 120, 120);
    w->step();
    auto id = [](const Instance* i) { return " " + std::to_string(i->id()); };
    EXPECT_EQ(hits, (EventLog{"HB>T" + id(t1), "HB>T" + id(t2), "HB>TC" + id(c1), "HB>TC" + id(g1)}));
}

TEST_F(Collisions, ManyInstancesWithHandlersMeetTheSamePartnersOncePerPair) {
    // Enough instances with handlers for the phase to sort them through its grid.
    std::vector<Instance*> hitters;
    for (int i = 0; i < 24; ++i) hitters.push_back(make(HITTER, 100.0 * i, 500));
    Instance* wide = make(TARGET, -50, 490);   // across every hitter and many grid cells
    wide->image_xscale = 100;
    std::vector<Instance*> small;
    for (int i = 0; i < 24; i += 3) small.push_back(make(TARGET_CHILD, 100.0 * i + 10, 510));
    w->step();
    std::map<std::string, int> seen;
    for (const std::string& h : hits) ++seen[h];
    EXPECT_EQ(seen["H>T " + std::to_string(wide->id())], 24);
    for (Instance* t : small) EXPECT_EQ(seen["H>T " + std::to_string(t->id())], 1) << t->x;
    EXPECT_EQ(hits.size(), 24u + small.size());
}

TEST_F(Collisions, TouchingEdgesDoNotCollide) {
    struct Case { double dx, dy; bool hit; };
    for (auto [dx, dy, hit] : {Case{32, 0, false}, {31.5, 0, true}, {0, 32, false}, {0, -32, false},
                               {-32, 0, false}, {32, 32, false}, {31, 31, true}, {0, 0, true}}) {
        hits.clear();
        Instance* h = make(HITTER, 100, 100);
        Instance* t = make(TARGET, 100 + dx, 100 + dy);
        w->step();
        EXPECT_EQ(hits.size(), hit ? 1u : 0u) << dx << "," << dy;
        EXPECT_EQ(w->place_meeting(*h, h->x, h->y, TARGET), hit) << dx << "," << dy;
        h->destroy();
        t->destroy();
        w->step();
    }
}

TEST_F(Collisions, CarriedIntoASolidPutsBackBeforeTheHandler) {
    for (bool solid : {true, false}) {
        hits.clear();
        Instance* f = make(FALLER, 100, 0);
        Instance* b = make(BLOCK, 90, 40, solid);
        f->vspeed = 10;   // bottom edge from 32 to 42: into the block's top at 40
        w->step();
        const std::string at = solid ? "0" : "10";
        EXPECT_EQ(hits, (EventLog{"landed y=" + at + " on " + std::to_string(b->id())})) << solid;
        EXPECT_EQ(f->y, solid ? 0 : 10) << solid;
        EXPECT_EQ(f->vspeed, 10) << "the speed is the handler's business";
        f->destroy();
        b->destroy();
        w->step();
    }
}

TEST_F(Collisions, PlaceFreeAndMeetingAskTheSameShapes) {
    Instance* self = make(HITTER, 0, 0);
    make(BLOCK, 100, 100, /*solid=*/true);
    make(TARGET, 300, 100, /*solid=*/false);
    make(TARGET_CHILD, 500, 100);
    struct Case { double x, y; bool free, meets_target; };
    for (auto [x, y, free, meets] : {Case{68, 100, true, false}, {69, 100, false, false}, {100, 132, true, false},
                                     {100, 131, false, false}, {300, 100, true, true}, {500, 100, true, true},
                                     {268, 100, true, false}, {700, 700, true, false}}) {
        EXPECT_EQ(w->place_free(*self, x, y), free) << x << "," << y;
        EXPECT_EQ(w->place_meeting(*self, x, y, TARGET), meets) << x << "," << y;
        EXPECT_EQ(w->instance_place(*self, x, y, TARGET) != nullptr, meets) << x << "," << y;
    }
    // The instance's own place is left as it was.
    EXPECT_EQ(self->x, 0);
    // An instance never meets itself.
    EXPECT_FALSE(w->place_meeting(*self, 0, 0, HITTER));
}

TEST_F(Collisions, InstancePlaceAndPositionFindTheFirstInCreationOrder) {
    Instance* self = make(HITTER, 0, 0);
    Instance* first = make(TARGET_CHILD, 100, 100);
    Instance* second = make(TARGET, 110, 110);
    EXPECT_EQ(w->instance_place(*self, 100, 100, TARGET), first);
    EXPECT_EQ(w->instance_place(*self, 100, 100, TARGET_CHILD), first);
    EXPECT_EQ(w->instance_place(*self, 130, 130, TARGET), first);
    EXPECT_EQ(w->instance_place(*self, 140, 140, TARGET), second);

    struct Case { double x, y; std::vector<Instance*> at; };
    for (const auto& [x, y, at] : {Case{100, 100, {first}}, Case{131.9, 131.9, {first, second}},
                                   Case{132, 120, {second}}, Case{141.9, 110, {second}}, Case{142, 110, {}},
                                   Case{99.9, 100, {}}}) {
        EXPECT_EQ(w->instances_at(x, y, TARGET), at) << x << "," << y;
        EXPECT_EQ(w->instance_position(x, y, TARGET), at.empty() ? nullptr : at.front()) << x << "," << y;
    }
    EXPECT_EQ(w->instance_position(120, 120, OTHER), nullptr);
}

TEST_F(Collisions, MoveContactSolidStopsTouching) {
    make(BLOCK, 100, 100, true);
    struct Case { double x, y, direction, max, end_x, end_y; };
    for (auto [x, y, dir, max, ex, ey] : {
             Case{100, 0, 270, 1000, 100, 68},   // down onto the top
             {100, 0, 270, 10, 100, 10},          // only as far as allowed
             {100, 0, 270, 0, 100, 68},           // 0 means no limit
             {100, 68, 270, 50, 100, 68},         // already touching
             {0, 100, 0, 500, 68, 100},           // sideways into the left face
             {200, 100, 180, 500, 132, 100},      // from the right
             {100, 0, 90, 20, 100, -20},          // away from it
             {110, 110, 0, 50, 110, 110},         // starting inside: no move
         }) {
        Instance* m = make(HITTER, x, y);
        w->move_contact_solid(*m, dir, max);
        EXPECT_NEAR(m->x, ex, 1e-9) << x << "," << y << " dir " << dir;
        EXPECT_NEAR(m->y, ey, 1e-9) << x << "," << y << " dir " << dir;
        m->destroy();
    }
}

// A probe for a kind answers from its awake instances and their descendants' at the moment
// it asks: one made, put to sleep, woken or destroyed between two probes changes the answer.
TEST_F(Collisions, PlaceMeetingSeesAKindsInstancesComeAndGo) {
    Instance* self = make(HITTER, 0, 0);
    make(OTHER, 10, 10);
    Instance* target = nullptr;
    struct Case { const char* what; std::function<void()> act; bool meets; };
    const Case cases[] = {
        {"nothing of the kind", [] {}, false},
        {"a grandchild made", [&] { target = make(TARGET_GRANDCHILD, 10, 10); }, true},
        {"its kind asleep", [&] { w->deactivate_kind(TARGET); }, false},
        {"its parent kind woken", [&] { w->activate_kind(TARGET_CHILD); }, true},
        {"moved away", [&] { target->x = 500; }, false},
        {"moved back", [&] { target->x = 10; }, true},
        {"destroyed", [&] { target->destroy(); }, false},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(w->place_meeting(*self, 0, 0, TARGET), c.meets) << c.what;
        EXPECT_EQ(w->collision_rectangle(0, 0, 31, 31, TARGET, self), c.meets) << c.what;
    }
}

// The solids of a move are found once for its whole way: one that only the way's far end
// reaches still stops it, and what is not solid or is asleep does not.
TEST_F(Collisions, MoveContactSolidMeetsWhatLiesFarAlongItsWay) {
    make(BLOCK, 900, 0, true);
    make(BLOCK, 400, 300, false);
    make(BLOCK, 600, 300, true);
    Instance* asleep = make(BLOCK, 200, 600, true);
    make(BLOCK, 500, 600, true);
    make(BLOCK, 300, 900, true);
    w->deactivate_region(asleep->x, asleep->y, 0, 0, true);
    struct Case { double x, y, direction, max, end_x, end_y; };
    for (auto [x, y, dir, max, ex, ey] : {
             Case{0, 0, 0, 0, 868, 0},             // the whole 1000 px: the block at 900
             {0, 0, 0, 860, 860, 0},                // stops short of it, as far as allowed
             {300, 300, 0, 1000, 568, 300},         // past the block that is not solid
             {0, 600, 0, 1000, 468, 600},           // through the one asleep
         }) {
        Instance* m = make(HITTER, x, y);
        w->move_contact_solid(*m, dir, max);
        EXPECT_NEAR(m->x, ex, 1e-6) << x << "," << y << " dir " << dir;
        EXPECT_NEAR(m->y, ey, 1e-6) << x << "," << y << " dir " << dir;
        m->destroy();
    }
    // Down and right the steps are 0.7071 px on each axis: the last one free leaves the
    // mover's corner 96 steps on, just short of the block's at 68 px on each.
    Instance* m = make(HITTER, 200, 800);
    w->move_contact_solid(*m, 315, 0);
    const double step = std::sqrt(0.5);
    EXPECT_NEAR(m->x, 200 + 96 * step, 1e-6);
    EXPECT_NEAR(m->y, 800 + 96 * step, 1e-6);
}

TEST_F(Collisions, DistanceToObjectIsTheGapBetweenBoxes) {
    Instance* self = make(HITTER, 0, 0);
    EXPECT_EQ(w->distance_to_object(*self, TARGET), 1000000) << "nothing to measure";
    Instance* far = make(TARGET, 100, 0);
    EXPECT_DOUBLE_EQ(w->distance_to_object(*self, TARGET), 68);
    Instance* diagonal = make(TARGET_CHILD, 35, 36);   // 3 across, 4 down
    EXPECT_DOUBLE_EQ(w->distance_to_object(*self, TARGET), 5);
    EXPECT_DOUBLE_EQ(w->distance_to_object(*self, TARGET_CHILD), 5);
    diagonal->x = diagonal->y = 10;
    EXPECT_DOUBLE_EQ(w->distance_to_object(*self, TARGET), 0) << "overlapping";
    (void)far;
}

TEST_F(Collisions, AScaleOfZeroMeansNoShape) {
    Instance* h = make(HITTER, 100, 100);
    Instance* t = make(TARGET, 100, 100, /*solid=*/true);
    t->image_xscale = 0;
    w->step();
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(w->place_meeting(*h, 100, 100, TARGET));
    EXPECT_TRUE(w->place_free(*h, 100, 100));
    EXPECT_EQ(w->instance_position(100, 100, TARGET), nullptr);

    t->image_xscale = 1;
    h->image_yscale = 0;
    w->step();
    EXPECT_TRUE(hits.empty()) << "a shape-less instance meets nothing";
    EXPECT_TRUE(w->place_free(*h, 100, 100));
    EXPECT_FALSE(w->place_meeting(*h, 100, 100, TARGET));

    h->image_yscale = -1;   // mirrored up about its origin: y from 68 to 100
    w->step();
    EXPECT_TRUE(hits.empty()) << "touching the target's top edge only";
    EXPECT_FALSE(w->place_free(*h, 100, 101));
}

// Pushes what it meets about, now and then ends it or makes another target: what the
// later turns of the phase meet depends on what the earlier ones did.
class Pusher : public Kind<Pusher, Instance> {
public:
    static void add_collisions(CollisionTable& t) {
        t.on(TARGET, [](Instance& self, Instance& o) { push("P>T", self, o); });
        t.on(TARGET_CHILD, [](Instance& self, Instance& o) { push("P>TC", self, o); });
    }

private:
    static void push(const char* what, Instance& self, Instance& o) {
        hit(what, o);
        Rng& rng = self.world().rng();
        o.x += rng.real(-40, 40);
        if (rng.integer(0, 3) == 0) self.y += rng.real(-30, 30);
        if (rng.integer(0, 25) == 0) o.destroy();
        if (rng.integer(0, 40) == 0) self.world().create_instance(TARGET, o.x, o.y);
    }
};

// A crowd of pushers among wandering targets (and blocks that no rule names), the same in
// every world made with the same numbers.
struct Crowd {
    testing::EngineWorld ew;
    explicit Crowd(int pushers, int targets, bool by_broad_phase) {
        ew.kinds.add(TARGET, "TARGET", no_kind, &make_kind_instance<Target>);
        ew.kinds.add(TARGET_CHILD, "TARGET_CHILD", TARGET);
        ew.kinds.add(BLOCK, "BLOCK", no_kind);
        ew.kinds.add(HITTER, "PUSHER", no_kind, &make_kind_instance<Pusher>);
        const int box = ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 1, full_mask(32, 32), 0});
        ew.room("R", 300, 200);
        World& w = ew.start("R", 5);
        w.few_by_broad_phase = by_broad_phase;
        Rng rng{11};
        auto make = [&](int kind) {
            Instance* i = w.create_instance(kind, rng.real(0, 300), rng.real(0, 200));
            i->sprite_index = box;
            i->speed = rng.real(0, 2);
            i->direction = rng.real(0, 360);
        };
        for (int i = 0; i < pushers; ++i) make(HITTER);
        for (int i = 0; i < targets; ++i) make(i % 3 == 2 ? TARGET_CHILD : TARGET);
        for (int i = 0; i < 60; ++i) make(BLOCK);
    }
};

// Whether the partners of a turn come from the few instances of the kinds its rules name
// or from the broad phase, every turn meets the same partners in the same order, with
// the phase's turns taken one by one (few pushers) or from the phase's start (many).
TEST(CollisionsWithFewPartners, MeetAsTheBroadPhaseGivesThem) {
    struct Case { int pushers, targets; };
    for (const Case c : {Case{10, 10}, Case{30, 6}, Case{30, 20}, Case{8, 40}}) {
        Crowd quick(c.pushers, c.targets, false), plain(c.pushers, c.targets, true);
        std::size_t met = 0;
        for (int step = 0; step < 150; ++step) {
            hits.clear();
            quick.ew.world().step();
            const EventLog seen = hits;
            hits.clear();
            plain.ew.world().step();
            ASSERT_EQ(seen, hits) << c.pushers << " pushers, " << c.targets << " targets, step " << step;
            ASSERT_EQ(quick.ew.world().state_hash(), plain.ew.world().state_hash()) << "step " << step;
            met += seen.size();
        }
        EXPECT_GT(met, 30u) << c.pushers << " pushers, " << c.targets << " targets";
    }
    hits.clear();
}

}  // namespace
}  // namespace ritmo
