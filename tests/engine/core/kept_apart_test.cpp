// Kinds kept apart from the broad phase: the same world with and without them kept apart
// answers every query alike, puts to sleep, wakes and ends the same instances in its
// culls, and a kind that some collision rule could meet is never kept apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/rng.h"
#include "engine/draw/sprites.h"
#include "tests/support/engine_world.h"

namespace ritmo {
namespace {

enum : int { DRIFTER = 1, DRIFTER_CHILD = 2, BLOCK = 3, BLOCK_CHILD = 4, SEEKER = 5, BLOCK_PARENT = 6, LOOSE = 7 };

// Meets the blocks: its rule keeps them (and their line) in the broad phase.
class Seeker : public Kind<Seeker, Instance> {
public:
    static void add_collisions(CollisionTable& t) {
        t.on(BLOCK, [](Instance& self, Instance&) { self.image_alpha = self.image_alpha * 0.5; });
    }
};

// One room, filled and changed by the same draws of one generator, kept apart or not.
struct Filled {
    testing::EngineWorld ew;
    Rng rng{77};
    std::vector<int> sprites;

    explicit Filled(bool apart, int population = 150) {
        ew.kinds.add(BLOCK_PARENT, "BLOCK_PARENT", no_kind);
        ew.kinds.add(DRIFTER, "DRIFTER", no_kind);
        ew.kinds.add(DRIFTER_CHILD, "DRIFTER_CHILD", DRIFTER);
        ew.kinds.add(BLOCK, "BLOCK", BLOCK_PARENT);
        ew.kinds.add(BLOCK_CHILD, "BLOCK_CHILD", BLOCK);
        ew.kinds.add(SEEKER, "SEEKER", no_kind, &make_kind_instance<Seeker>);
        ew.kinds.add(LOOSE, "LOOSE", no_kind);
        sprites.push_back(ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 1, full_mask(32, 32), 0}));
        sprites.push_back(ew.sprites.add(SpriteInfo{"S_WIDE", 200, 20, 100, 10, 1, full_mask(200, 20), 0}));
        ew.room("R", 4000, 800);
        ew.start("R");
        if (apart) EXPECT_TRUE(w().keep_apart(DRIFTER));
        for (int i = 0; i < population; ++i) make();
    }
    World& w() { return ew.world(); }

    void make() {
        const int kind = rng.pick({int{DRIFTER}, int{DRIFTER_CHILD}, int{BLOCK}, int{SEEKER}, int{LOOSE}});
        Instance* i = w().create_instance(kind, rng.real(0, 4000), rng.real(0, 800));
        i->sprite_index = sprites[static_cast<std::size_t>(rng.integer(0, 1))];
        i->speed = rng.real(0, 12);
        i->direction = rng.real(0, 360);
        i->solid = kind == BLOCK || rng.integer(0, 10) == 0;
    }

    // One of the writes a handler or the code between steps makes.
    void change() {
        const std::vector<Instance*> all = w().all_of_including_inactive(all_kinds);
        if (all.empty()) return;
        Instance& i = *all[static_cast<std::size_t>(rng.integer(0, static_cast<long long>(all.size()) - 1))];
        switch (rng.integer(0, 7)) {
            case 0: i.x = rng.real(-100, 4100); break;
            case 1: i.image_xscale = rng.pick({1.0, 0.0, -2.0}); break;
            case 2: i.solid = !i.solid; break;
            case 3: i.sprite_index = rng.pick({no_sprite, sprites[0], sprites[1]}); break;
            case 4: i.destroy(); break;
            case 5: make(); break;
            default: i.y += rng.real(-60, 60); break;
        }
    }

    // A cull as the runner makes one, around a view somewhere along the room; the
    // children of the drifters end where they would be put to sleep.
    void cull() {
        const double vx = rng.real(0, 3500), vy = rng.real(-100, 500);
        const Instance* except = w().first(SEEKER);
        w().cull_regions({Region{vx + 900, 0, 4000, 800}, Region{0, 0, vx, 800}}, Region{vx, vy - 300, vx + 1000, 1100},
                         except, {DRIFTER_CHILD});
    }

    void step() {
        for (int k = 0; k < 6; ++k) change();
        if (rng.integer(0, 2) == 0) cull();
        if (rng.integer(0, 8) == 0) w().deactivate_region(rng.real(0, 4000), 0, 300, 800, true);
        if (rng.integer(0, 8) == 0) w().activate_region(rng.real(0, 4000), 0, 600, 800, true);
        if (rng.integer(0, 20) == 0) w().deactivate_region(rng.real(0, 4000), 0, 2000, 800, false);
        if (rng.integer(0, 10) == 0) w().save_state("back");
        if (rng.integer(0, 25) == 0) w().restore_state("back");
        w().step();
    }

    // Who lives and who is awake, and what the queries answer at points the generator
    // picks (handles: the same draws give the same slots and serials in both worlds).
    std::vector<std::string> answers() {
        std::vector<std::string> out;
        auto name = [](const Instance* i) {
            return i ? std::to_string(i->handle().slot) + ":" + std::to_string(i->handle().serial) : std::string("-");
        };
        for (const Instance* i : w().all_of_including_inactive(all_kinds))
            out.push_back(name(i) + (i->active() ? " awake" : " asleep"));
        const std::vector<Instance*> awake = w().all_of(all_kinds);
        for (int probe = 0; probe < 30 && !awake.empty(); ++probe) {
            const Instance& self = *awake[static_cast<std::size_t>(rng.integer(0, static_cast<long long>(awake.size()) - 1))];
            const double px = rng.real(-50, 4050), py = rng.real(-50, 850);
            for (int kind : {int{DRIFTER}, int{DRIFTER_CHILD}, int{BLOCK}, all_kinds}) {
                std::string a = "place " + name(w().instance_place(self, px, py, kind));
                a += " at " + name(w().instance_position(px, py, kind));
                for (const Instance* i : w().instances_at(px, py, kind)) a += " " + name(i);
                a += w().collision_rectangle(px, py, px + 120, py + 40, kind, &self) ? " rect" : " none";
                out.push_back(a);
            }
            out.push_back(w().place_free(self, px, py) ? "free" : "taken");
        }
        return out;
    }
};

TEST(KeptApart, AnswersPutsToSleepWakesAndEndsAsTheBroadPhaseDoes) {
    // The third keeps its drifters apart from step 20 on, when the room is full of them.
    Filled plain(false), apart(true), later(false);
    for (int step = 0; step < 60; ++step) {
        if (step == 20) EXPECT_TRUE(later.w().keep_apart(DRIFTER));
        plain.step();
        apart.step();
        later.step();
        const std::vector<std::string> answers = plain.answers();
        ASSERT_EQ(answers, apart.answers()) << "after step " << step;
        ASSERT_EQ(answers, later.answers()) << "after step " << step;
        ASSERT_EQ(plain.w().state_hash(), apart.w().state_hash()) << "after step " << step;
        ASSERT_EQ(plain.w().state_hash(), later.w().state_hash()) << "after step " << step;
    }
    // The drifters were culled: some slept, some woke again, some of the children ended.
    EXPECT_GT(apart.w().count_including_inactive(DRIFTER), apart.w().count(DRIFTER));
}

// With a few of each kind, the queries naming a kind look at its instances one by one, and
// the collision turns at those of the kinds their rules name: kept apart or not, they
// answer, cull and meet as the broad phase does.
TEST(KeptApart, FewOfAKindAnswerAsTheBroadPhaseDoes) {
    Filled apart(true, 12), plain(false, 12), broad(true, 12);
    broad.w().few_by_broad_phase = true;
    for (int step = 0; step < 80; ++step) {
        apart.step();
        plain.step();
        broad.step();
        const std::vector<std::string> answers = broad.answers();
        ASSERT_EQ(answers, apart.answers()) << "after step " << step;
        ASSERT_EQ(answers, plain.answers()) << "after step " << step;
        ASSERT_EQ(broad.w().state_hash(), apart.w().state_hash()) << "after step " << step;
        ASSERT_EQ(broad.w().state_hash(), plain.w().state_hash()) << "after step " << step;
    }
}

// Without drawing, a kept-apart instance's shape is worked out only when something asks for
// it: every answer, cull and hash is still the broad phase's.
TEST(KeptApart, AnswersAsTheBroadPhaseDoesWithDrawingOff) {
    Filled plain(false), apart(true);
    plain.w().drawing_enabled = apart.w().drawing_enabled = false;
    for (int step = 0; step < 60; ++step) {
        plain.step();
        apart.step();
        ASSERT_EQ(plain.answers(), apart.answers()) << "after step " << step;
        ASSERT_EQ(plain.w().state_hash(), apart.w().state_hash()) << "after step " << step;
    }
}

// A turned, scaled, kept-apart instance whose box lies on an edge of the wake region or a
// hair inside or outside it, just after a move: the cull keeps it awake exactly when its
// box touches the region.
TEST(KeptApart, TheCullKeepsAwakeExactlyWhatTouchesTheWakeRegion) {
    Filled f(true);
    World& w = f.w();
    w.drawing_enabled = false;
    w.destroy_all_including_inactive(all_kinds);
    w.step();
    struct Case { double angle, scale; int edge; double past; };   // edge 4: none, the region holds it
    const Case cases[] = {
        {0, 1, 0, 0},       {0, 1, 0, 1e-9},      {0, 1, 1, -1e-9},    {45, 2.5, 0, 0},  {45, 2.5, 2, 1e-7},
        {45, 2.5, 3, -1e-7}, {30, -1.5, 1, 1e-12}, {30, -1.5, 3, 0.25}, {90, 0.5, 2, 0},  {200, 3, 1, -0.25},
        {45, 2.5, 4, 0},
    };
    for (const Case& c : cases) {
        Instance* d = w.create_instance(DRIFTER, 0, 0);
        d->sprite_index = f.sprites[1];
        d->image_angle = c.angle;
        d->image_xscale = c.scale;
        const double x = 2000.3, y = 400.7;
        const Box b = w.shape_at(*d, x, y).bounds;
        // The wake region ends (or starts) on the box's opposite edge, moved `past` outward.
        Region wake{-5000, -5000, 20000, 20000};
        if (c.edge == 0) wake = Region{b.right + c.past, -5000, 10000, 20000};
        if (c.edge == 1) wake = Region{b.left - c.past - 10000, -5000, 10000, 20000};
        if (c.edge == 2) wake = Region{-5000, b.bottom + c.past, 20000, 10000};
        if (c.edge == 3) wake = Region{-5000, b.top - c.past - 10000, 20000, 10000};
        const bool touches = b.right >= wake.left && b.left <= wake.left + wake.width && b.bottom >= wake.top &&
                             b.top <= wake.top + wake.height;
        d->x = x;
        d->y = y;
        w.cull_regions({Region{-5000, -5000, 20000, 20000}}, wake);
        EXPECT_EQ(d->active(), touches) << "turned " << c.angle << " edge " << c.edge << " past " << c.past;
        w.destroy(*d);
        w.step();
    }
}

TEST(KeptApart, AKindStillFoundByItsNameIsCulledAndWokenAsBefore) {
    Filled f(true);
    World& w = f.w();
    w.destroy_all_including_inactive(all_kinds);
    Instance* d = w.create_instance(DRIFTER, 2000, 400);
    d->sprite_index = f.sprites[0];
    Instance* fading = w.create_instance(DRIFTER_CHILD, 2100, 400);
    fading->sprite_index = f.sprites[0];
    EXPECT_EQ(w.instance_position(2010, 410, DRIFTER), d);
    EXPECT_EQ(w.instances_at(2110, 410, all_kinds), std::vector<Instance*>{fading});
    EXPECT_TRUE(w.place_free(*fading, 2000, 400));
    d->solid = true;
    EXPECT_FALSE(w.place_free(*fading, 2000, 400)) << "a solid one kept apart blocks";
    w.move_contact_solid(*fading, 180, 0);
    EXPECT_DOUBLE_EQ(fading->x, 2032) << "and stops a move into contact";
    d->solid = false;
    EXPECT_TRUE(w.place_free(*fading, 2000, 400));
    const Region room_right{1500, 0, 4000, 800}, far_left{0, 0, 500, 800};
    w.cull_regions({room_right}, far_left, nullptr, {DRIFTER_CHILD});
    EXPECT_FALSE(d->active()) << "asleep in the sleep region";
    EXPECT_FALSE(fading->alive()) << "an ended kind goes where it would sleep";
    EXPECT_EQ(w.instance_position(2010, 410, DRIFTER), nullptr);
    w.cull_regions({far_left}, Region{1800, 0, 400, 800}, nullptr, {DRIFTER_CHILD});
    EXPECT_TRUE(d->active()) << "woken in the wake region";
    EXPECT_EQ(w.instance_position(2010, 410, DRIFTER), d);
}

TEST(KeptApart, NeverAKindThatACollisionRuleCouldMeet) {
    struct Case {
        int kind;
        bool kept;
        const char* why;
    };
    for (auto [kind, kept, why] : {Case{BLOCK, false, "a rule's target"}, Case{BLOCK_CHILD, false, "a target's descendant"},
                                   Case{BLOCK_PARENT, false, "a target's ancestor"}, Case{SEEKER, true, "met by none"},
                                   Case{LOOSE, true, "met by none"}, Case{99, false, "no such kind"}}) {
        Filled f(false);
        EXPECT_EQ(f.w().keep_apart(kind), kept) << why;
    }
}

}  // namespace
}  // namespace ritmo
