// The shape queries answer from the broad phase the world keeps across steps: whatever
// handlers (or code between steps) write to the fields a shape depends on, every query
// gives what a look at every instance's shape as it now stands would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/rng.h"
#include "engine/draw/sprites.h"
#include "tests/support/engine_world.h"

namespace ritmo {
namespace {

enum : int { SHIFTER = 1, SHIFTER_CHILD = 2, STILL = 3 };

// Runs the test's hook in its begin step, step and end step.
class Shifter : public Kind<Shifter, Instance> {
public:
    static inline std::function<void(Shifter&)> hook;
    void on_begin_step() override { run(); }
    void on_step() override { run(); }
    void on_end_step() override { run(); }

private:
    void run() {
        if (hook) hook(*this);
    }
};

// How many instances the room holds: many, which the broad phase finds, or a few of each
// kind, which the queries naming a kind look at one by one.
class Queries : public ::testing::TestWithParam<int> {
protected:
    Queries() {
        ew.kinds.add(SHIFTER, "SHIFTER", no_kind, &make_kind_instance<Shifter>);
        ew.kinds.add(SHIFTER_CHILD, "SHIFTER_CHILD", SHIFTER);
        ew.kinds.add(STILL, "STILL", no_kind);
        sprites.push_back(ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 1, full_mask(32, 32), 0}));
        sprites.push_back(ew.sprites.add(SpriteInfo{"S_WIDE", 200, 20, 100, 10, 1, full_mask(200, 20), 0}));
        sprites.push_back(ew.sprites.add(SpriteInfo{"S_SPIKE", 30, 30, 15, 15, 1, SpriteMask{10, 12, 20, 30}, 0}));
        ew.room("R", 3000, 600);
        ew.start("R");
        for (int i = 0; i < GetParam(); ++i) {
            const int kind = i % 3 == 0 ? SHIFTER : i % 3 == 1 ? SHIFTER_CHILD : STILL;
            Instance* inst = w().create_instance(kind, rng.real(0, 3000), rng.real(0, 600));
            made.push_back(inst->handle());
            scramble(*inst);
        }
    }
    ~Queries() override { Shifter::hook = nullptr; }

    World& w() { return ew.world(); }

    // Writes one of the fields a shape depends on, at random.
    void scramble(Instance& i) {
        switch (rng.integer(0, 8)) {
            case 0: i.x = rng.real(-100, 3100); break;
            case 1: i.y += rng.real(-40, 40); break;
            case 2: i.image_xscale = rng.pick({1.0, -1.0, 2.5, 0.0}); break;
            case 3: i.image_yscale = rng.pick({1.0, -2.0, 0.5}); break;
            case 4: i.image_angle = rng.pick({0.0, 90.0, 30.0, 180.0}); break;
            case 5: i.sprite_index = rng.pick({no_sprite, sprites[0], sprites[1], sprites[2]}); break;
            case 6: i.mask_index = rng.pick({no_sprite, sprites[2]}); break;
            case 7: i.solid = !i.solid; break;
            default: i.x += 1; break;   // often stays in its cells
        }
    }

    // Every query of the world against a look at every awake instance's shape as it stands.
    void expect_queries_agree(const std::string& where) {
        std::vector<Instance*> awake;
        for (Handle h : made)
            if (Instance* i = w().get(h); i && i->active()) awake.push_back(i);
        // Made from the sprite table alone, so that no shape the world keeps can answer for it.
        auto shape_there = [&](const Instance& i, double x, double y) {
            const SpriteInfo* info = w().sprites().get(i.mask_index >= 0 ? i.mask_index : i.sprite_index);
            if (!info) return Shape{};
            return make_shape(MaskRect{info->mask.left, info->mask.top, info->mask.right, info->mask.bottom},
                              info->xorigin, info->yorigin, x, y, i.image_xscale, i.image_yscale, i.image_angle);
        };
        auto shape = [&](const Instance& i) { return shape_there(i, i.x, i.y); };
        for (int probe = 0; probe < 20; ++probe) {
            Instance* self = awake[static_cast<std::size_t>(rng.integer(0, static_cast<long long>(awake.size()) - 1))];
            const double px = rng.real(-100, 3100), py = rng.real(-50, 650);
            const int kind = rng.pick({int{SHIFTER}, int{STILL}, all_kinds});
            const Shape there = w().shape_at(*self, px, py);
            const Shape made_there = shape_there(*self, px, py);
            EXPECT_EQ(there.empty, made_there.empty) << where;
            for (int c = 0; c < 4; ++c) EXPECT_EQ(there.corner[c], made_there.corner[c]) << where << ", probe corner " << c;
            Instance* first = nullptr;
            bool free = true;
            std::vector<Instance*> at_point;
            Instance* at_first = nullptr;
            for (Instance* o : awake) {
                const Shape s = shape(*o);
                if (o != self && w().kinds().is_a(o->kind(), kind) && !first && shapes_overlap(there, s)) first = o;
                if (o != self && o->solid && shapes_overlap(there, s)) free = false;
                if (w().kinds().is_a(o->kind(), kind) && shape_contains(s, px, py)) {
                    at_point.push_back(o);
                    if (!at_first) at_first = o;
                }
            }
            EXPECT_EQ(w().instance_place(*self, px, py, kind), first) << where;
            EXPECT_EQ(w().place_free(*self, px, py), free) << where;
            EXPECT_EQ(w().instance_position(px, py, kind), at_first) << where;
            EXPECT_EQ(w().instances_at(px, py, kind), at_point) << where;
        }
        for (Instance* o : awake) {
            const Shape& cached = w().shape_of(*o);
            const Shape fresh = shape(*o);
            const Shape probed = w().shape_at(*o, o->x, o->y);
            EXPECT_EQ(cached.empty, fresh.empty) << where;
            EXPECT_EQ(probed.empty, fresh.empty) << where;
            if (!fresh.empty) {
                EXPECT_EQ(cached.bounds.left, fresh.bounds.left) << where;
                EXPECT_EQ(cached.bounds.bottom, fresh.bounds.bottom) << where;
                for (int c = 0; c < 4; ++c) {
                    EXPECT_EQ(probed.corner[c], fresh.corner[c]) << where << ", corner " << c;
                    EXPECT_EQ(cached.corner[c], fresh.corner[c]) << where << ", corner " << c;
                }
            }
        }
    }

    testing::EngineWorld ew;
    Rng rng{2024};
    std::vector<int> sprites;
    std::vector<Handle> made;
};

TEST_P(Queries, EveryQueryAgreesWithTheShapesAsTheyStandAfterAnyWrite) {
    expect_queries_agree("at the start");
    int checks_in_handlers = 0;
    Shifter::hook = [&](Shifter& self) {
        // A handler moves itself and another instance, then asks.
        scramble(self);
        Instance* other = w().get(made[static_cast<std::size_t>(rng.integer(0, static_cast<long long>(made.size()) - 1))]);
        if (other) scramble(*other);
        if (rng.integer(0, 30) == 0) {
            expect_queries_agree("in a handler");
            ++checks_in_handlers;
        }
        if (rng.integer(0, 60) == 0) w().deactivate_region(rng.real(0, 3000), 0, 50, 600, true, &self);
        if (rng.integer(0, 60) == 0) w().activate_region(rng.real(0, 3000), 0, 300, 600, true);
    };
    for (int step = 0; step < 40; ++step) {
        w().step();
        expect_queries_agree("after step " + std::to_string(step));
        // Code between steps writes too.
        for (int k = 0; k < 5; ++k)
            if (Instance* i = w().get(made[static_cast<std::size_t>(rng.integer(0, static_cast<long long>(made.size()) - 1))]))
                scramble(*i);
        expect_queries_agree("between steps " + std::to_string(step));
    }
    EXPECT_GT(checks_in_handlers, 10);
}

INSTANTIATE_TEST_SUITE_P(Crowded, Queries, ::testing::Values(120));
INSTANTIATE_TEST_SUITE_P(FewOfAKind, Queries, ::testing::Values(12));

}  // namespace
}  // namespace ritmo
