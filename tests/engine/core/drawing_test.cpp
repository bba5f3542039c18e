// The drawing phase: who draws, in which order, on which layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw/sprites.h"
#include "tests/support/engine_world.h"

namespace ritmo {
namespace {

enum : int { PAINTER = 1, PLAIN = 2, MOVER = 3, DRIFTER = 4 };

// Each layer handler leaves a rectangle whose x is the instance's id and whose y is the
// handler (0 begin, 1 draw, 2 end, 3 screen).
class Painter : public Kind<Painter, Instance> {
public:
    void mark(double which) { world().draw_list().rect(DrawRect{double(id()), which, 0, 0, false, c_white, 1}); }
    void on_draw_begin() override { mark(0); }
    void on_draw() override { mark(1); }
    void on_draw_end() override { mark(2); }
    void on_draw_screen() override { mark(3); }
};

// Does what the test asks in its draw begin or its draw handler.
class Mover : public Kind<Mover, Instance> {
public:
    std::function<void(World&)> at_begin, at_draw;
    void on_draw_begin() override {
        if (at_begin) at_begin(world());
    }
    void on_draw() override {
        if (at_draw) at_draw(world());
    }
};

class Drawing : public ::testing::Test {
protected:
    Drawing() {
        ew.kinds.add(PAINTER, "PAINTER", no_kind, &make_kind_instance<Painter>);
        ew.kinds.add(MOVER, "MOVER", no_kind, &make_kind_instance<Mover>);
        ew.kinds.add(PLAIN, "PLAIN", no_kind);
        sprite = ew.sprites.add(SpriteInfo{"S_PIC", 20, 10, 10, 5, 4, full_mask(20, 10), 0});
        ew.room("R", 800, 600);
        w = &ew.start("R");
    }
    testing::EngineWorld ew;
    World* w = nullptr;
    int sprite = -1;
};

TEST_F(Drawing, LargerDepthFirstThenCreationOrderInEveryLayer) {
    for (double depth : {5.0, 10.0, -3.0, 10.0}) w->create_instance(PAINTER, 0, 0)->depth = depth;
    Instance* hidden = w->create_instance(PAINTER, 0, 0);
    hidden->visible = false;
    w->step();

    struct Mark { double id, which; Layer layer; double depth; };
    std::vector<Mark> got;
    for (const DrawCommand& c : w->draw_list().commands()) {
        const auto& r = std::get<DrawRect>(c.what);
        got.push_back({r.x1, r.y1, c.layer, c.depth});
    }
    const double order[] = {2, 4, 1, 3};
    const double depth_of[] = {0, 5, 10, -3, 10};
    ASSERT_EQ(got.size(), 16u);
    for (int which = 0; which < 4; ++which) {
        for (int k = 0; k < 4; ++k) {
            const Mark& m = got[which * 4 + k];
            EXPECT_EQ(m.which, which);
            EXPECT_EQ(m.id, order[k]) << "handler " << which << " place " << k;
            EXPECT_EQ(m.layer, which == 3 ? Layer::screen : Layer::world);
            EXPECT_EQ(m.depth, depth_of[static_cast<int>(m.id)]);
        }
    }
}

TEST_F(Drawing, AnInstanceWithoutADrawHandlerDrawsItsSprite) {
    Instance* p = w->create_instance(PLAIN, 50, 60);
    p->sprite_index = sprite;
    p->image_index = 2.5;
    p->image_speed = 0;
    p->image_xscale = -2;
    p->image_yscale = 0.5;
    p->image_angle = 30;
    p->image_blend = 0x00FF00;
    p->image_alpha = 0.25;
    p->depth = 7;
    w->create_instance(PLAIN, 10, 10);   // no sprite: nothing to draw
    w->step();
    ASSERT_EQ(w->draw_list().size(), 1u);
    const DrawCommand& c = w->draw_list().commands()[0];
    EXPECT_EQ(c.layer, Layer::world);
    EXPECT_EQ(c.depth, 7);
    const auto& s = std::get<DrawSprite>(c.what);
    EXPECT_EQ(s.sprite, sprite);
    EXPECT_EQ(s.frame, 2.5);
    EXPECT_EQ(s.x, 50);
    EXPECT_EQ(s.y, 60);
    EXPECT_EQ(s.xscale, -2);
    EXPECT_EQ(s.yscale, 0.5);
    EXPECT_EQ(s.angle, 30);
    EXPECT_EQ(s.blend, Colour(0x00FF00));
    EXPECT_EQ(s.alpha, 0.25);

    p->visible = false;
    w->step();
    EXPECT_TRUE(w->draw_list().empty()) << "invisible, and last step's list is gone";
}

// Sprites that view 0 can't show are left out of the drawing's order; a handler of the
// drawing that moves the view or a sprite brings into the list what then shows, from its
// own turn on, as when every sprite is met at its turn.
TEST_F(Drawing, AHandlerThatMovesTheViewOrASpriteDrawsWhatThenShows) {
    ew.room("WIDE", 4000, 600);
    struct Case {
        const char* what;
        double mover_depth;
        bool in_draw;   // else in draw begin
        bool moves_sprite;   // else the view
        std::vector<double> drawn;   // the x of the sprites drawn, in order
    };
    const Case cases[] = {
        {"view moved in draw begin", 0, false, false, {2100, 2200}},
        {"view moved in draw, before every sprite's turn", 10, true, false, {2100, 2200}},
        {"view moved in draw, between the sprites' turns", 4, true, false, {100, 2200}},
        {"sprite moved into view in draw begin", 0, false, true, {100, 300}},
        {"nothing moved", 0, false, false, {100}},
    };
    for (const Case& c : cases) {
        World& world = ew.start("WIDE");
        world.room().view = View{};
        world.room().view.width = 800;
        world.room().view.height = 600;
        auto sprite_at = [&](double x, double depth) {
            Instance* i = world.create_instance(PLAIN, x, 100);
            i->sprite_index = sprite;
            i->image_speed = 0;
            i->depth = depth;
            return i;
        };
        sprite_at(100, 5);
        sprite_at(2100, 5);
        sprite_at(2200, 1);
        Instance* far = sprite_at(3000, 3);
        auto* mover = static_cast<Mover*>(world.create_instance(MOVER, 0, 0));
        mover->depth = c.mover_depth;
        std::function<void(World&)> act = [&c, far](World& w) {
            if (std::string(c.what) == "nothing moved") return;
            if (c.moves_sprite) far->x = 300;
            else w.room().view.x = 2000;
        };
        (c.in_draw ? mover->at_draw : mover->at_begin) = act;
        world.step();
        std::vector<double> drawn;
        for (const DrawCommand& d : world.draw_list().commands())
            if (const auto* s = std::get_if<DrawSprite>(&d.what)) drawn.push_back(s->x);
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
}

// A sprite is drawn when its picture reaches into the view, however far past its mask, and
// left out when the whole picture lies clear of it by less than its size (the picture's
// test reaches only as far as the picture could at any turn). Of a kind kept apart, whose
// picture is found from its place and not its shape, the same holds but for those just clear.
// A turned view shows its own rectangle of the room, turned on the screen, so what it draws
// is the same at any angle (a sprite by the view's corner, in the square its turn sweeps, is
// left out as well).
TEST_F(Drawing, ASpriteIsDrawnJustWhenItsPictureReachesIntoTheView) {
    // 100 x 20 about its centre, with a mask of the middle 20 x 20.
    const int wide = ew.sprites.add(SpriteInfo{"S_WIDE", 100, 20, 50, 10, 1, SpriteMask{40, 0, 60, 20}, 0});
    ew.kinds.add(DRIFTER, "DRIFTER", no_kind);
    enum Shows { reaches_in, just_clear, far_off };
    struct Case {
        double x, y, xscale, angle;
        Shows shows;
    };
    const Case cases[] = {
        {845, 300, 1, 0, reaches_in},    // the picture from 795, its mask from 835
        {855, 300, 1, 0, just_clear},    // the picture from 805
        {895, 300, 2, 0, reaches_in},    // scaled: from 795
        {905, 300, 2, 0, just_clear},    // from 805
        {400, 640, 1, 90, reaches_in},   // turned upright: from y 590
        {400, 660, 1, 0, just_clear},    // lying: from y 650
        {1000, 300, 1, 0, far_off},
        {400, 900, 1, 90, far_off},
        {950, 700, 1, 0, far_off},       // within the view's half-diagonal of its centre
    };
    struct Way { bool apart; double view_angle; };
    for (const auto [apart, view_angle] : {Way{false, 0}, {true, 0}, {false, 30}, {true, 30}}) {
        World& world = ew.start("R");
        if (apart) ASSERT_TRUE(world.keep_apart(DRIFTER));
        world.room().view = View{};
        world.room().view.width = 800;
        world.room().view.height = 600;
        world.room().view.angle = view_angle;
        for (const Case& c : cases) {
            Instance* i = world.create_instance(apart ? DRIFTER : PLAIN, c.x, c.y);
            i->sprite_index = wide;
            i->image_xscale = c.xscale;
            i->image_angle = c.angle;
        }
        for (int step = 0; step < 2; ++step) {   // the order made, then kept
            world.step();
            for (const Case& c : cases) {
                bool drawn = false;
                for (const DrawCommand& d : world.draw_list().commands())
                    if (const auto* s = std::get_if<DrawSprite>(&d.what); s && s->x == c.x && s->y == c.y && s->angle == c.angle)
                        drawn = true;
                const std::string at = std::to_string(c.x) + " " + std::to_string(c.y) + (apart ? ", kept apart" : "") +
                                       ", view at " + std::to_string(view_angle);
                if (c.shows == reaches_in) EXPECT_TRUE(drawn) << at;
                if (c.shows == far_off || (c.shows == just_clear && !apart)) EXPECT_FALSE(drawn) << at;
            }
        }
    }
}

// A handler of the drawing that moves a sprite out of view before its turn leaves it out of
// the list, whether or not a query has brought the boxes up to date since, and whether or
// not its kind is kept apart (whose pictures the drawing tests one by one).
TEST_F(Drawing, ASpriteMovedOutOfViewBeforeItsTurnIsNotDrawn) {
    ew.room("WIDE", 4000, 600);
    ew.kinds.add(DRIFTER, "DRIFTER", no_kind);
    struct Case {
        bool in_draw;   // else in draw begin
        bool queried;   // a query after the move brings the boxes up to date
        bool apart;
    };
    for (const Case c : {Case{false, false, false}, {false, true, false}, {true, false, false}, {true, true, false},
                         {false, false, true}, {false, true, true}, {true, false, true}, {true, true, true}}) {
        World& world = ew.start("WIDE");
        if (c.apart) ASSERT_TRUE(world.keep_apart(DRIFTER));
        world.room().view = View{};
        world.room().view.width = 800;
        world.room().view.height = 600;
        std::vector<Instance*> sprites;
        for (double x : {100.0, 300.0}) {
            Instance* i = world.create_instance(c.apart ? DRIFTER : PLAIN, x, 100);
            i->sprite_index = sprite;
            i->image_speed = 0;
            i->depth = 5;
            sprites.push_back(i);
        }
        world.step();   // the order kept from here on
        auto* mover = static_cast<Mover*>(world.create_instance(MOVER, 0, 0));
        mover->depth = 10;
        std::function<void(World&)> act = [&](World& w) {
            sprites[0]->x = 3000;
            if (c.queried) w.collision_rectangle(0, 0, 10, 10, c.apart ? DRIFTER : PLAIN, nullptr);
        };
        (c.in_draw ? mover->at_draw : mover->at_begin) = act;
        world.step();
        std::vector<double> drawn;
        for (const DrawCommand& d : world.draw_list().commands())
            if (const auto* s = std::get_if<DrawSprite>(&d.what)) drawn.push_back(s->x);
        EXPECT_EQ(drawn, std::vector<double>{300}) << (c.in_draw ? "in draw" : "in draw begin")
                                                   << (c.queried ? ", boxes brought up to date" : "")
                                                   << (c.apart ? ", kept apart" : "");
    }
}

// The drawing's order is kept from step to step and its sprites found from their
// pictures' boxes near the view; step after step it draws what an order made afresh from
// every awake instance draws, as instances come and go, move, change depth and scale, as
// the view moves and turns, and across steps drawn with the drawing switched off.
TEST(KeptDrawOrder, DrawsWhatAnOrderMadeAfreshDraws) {
    struct Copy {
        testing::EngineWorld ew;
        World* w = nullptr;
        std::vector<Instance*> made;
        Instance* make(double x, double y, double depth) {
            Instance* i = w->create_instance(PLAIN, x, y);
            i->sprite_index = 0;
            i->image_speed = 0;
            i->depth = depth;
            made.push_back(i);
            return i;
        }
    };
    Copy kept, afresh;
    for (Copy* c : {&kept, &afresh}) {
        c->ew.kinds.add(PAINTER, "PAINTER", no_kind, &make_kind_instance<Painter>);
        c->ew.kinds.add(PLAIN, "PLAIN", no_kind);
        c->ew.sprites.add(SpriteInfo{"S_PIC", 20, 10, 10, 5, 4, full_mask(20, 10), 0});
        c->ew.room("R", 4000, 600);
        c->w = &c->ew.start("R");
        c->w->room().view = View{};
        c->w->room().view.width = 800;
        c->w->room().view.height = 600;
        c->w->draw_order_afresh = c == &afresh;
        c->w->create_instance(PAINTER, 0, 0)->depth = 3;
        for (int k = 0; k < 40; ++k) c->make(k * 100.0, 100 + k % 5 * 100, k % 4);
    }
    struct Step {
        const char* what;
        std::function<void(Copy&)> act;
    };
    const Step steps[] = {
        {"the first drawing", [](Copy&) {}},
        {"the view moves on", [](Copy& c) { c.w->room().view.x = 450; }},
        {"depths change", [](Copy& c) { c.made[6]->depth = -2, c.made[9]->depth = 7; }},
        {"one goes, two come", [](Copy& c) { c.made[7]->destroy(), c.make(700, 50, 1), c.make(600, 450, 1); }},
        {"a picture far off grows into the view", [](Copy& c) { c.made[30]->image_xscale = 60; }},
        {"one moves into the view while drawing is off",
         [](Copy& c) { c.w->drawing_enabled = false, c.made[35]->x = 500; }},
        {"drawing on again", [](Copy& c) { c.w->drawing_enabled = true; }},
        {"one made hidden, another hidden", [](Copy& c) { c.make(800, 300, 0)->visible = false, c.made[8]->visible = false; }},
        {"the view turned", [](Copy& c) { c.w->room().view.angle = 30; }},
        {"the view straight and far on", [](Copy& c) { c.w->room().view.angle = 0, c.w->room().view.x = 2500; }},
        {"asleep in the view", [](Copy& c) { c.w->deactivate_region(2500, 0, 400, 600, true); }},
        {"the view back, a state saved", [](Copy& c) { c.w->room().view.x = 450, c.w->save_state("s"); }},
        {"two go, one comes", [](Copy& c) { c.made[10]->destroy(), c.made[11]->destroy(), c.make(650, 250, 2); }},
        {"the state restored: its copies in the places of the last drawing's instances",
         [](Copy& c) { c.w->restore_state("s"); }},
        {"drawn from the copies", [](Copy&) {}},
    };
    for (const Step& step : steps) {
        std::vector<std::vector<double>> lists[2];
        for (Copy* c : {&kept, &afresh}) {
            step.act(*c);
            c->w->step();
            for (const DrawCommand& d : c->w->draw_list().commands()) {
                if (const auto* s = std::get_if<DrawSprite>(&d.what)) lists[c == &afresh].push_back({d.depth, s->x, s->y, s->xscale});
                else lists[c == &afresh].push_back({d.depth, std::get<DrawRect>(d.what).x1});
            }
        }
        EXPECT_EQ(lists[0], lists[1]) << step.what;
        EXPECT_EQ(lists[0].size() > 1, kept.w->drawing_enabled) << step.what;
    }
}

// A depth that is not a number (a division by zero in a handler) draws as depth 0, in
// creation order among the others there, as the draw list gives it.
TEST_F(Drawing, ADepthThatIsNotANumberDrawsAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double depth : {0.0, nan, 1.0, nan, -1.0, 0.0}) {
        Instance* i = w->create_instance(PLAIN, 100 + 10 * static_cast<double>(w->instance_count()), 100);
        i->sprite_index = sprite;
        i->depth = depth;
    }
    for (int step = 0; step < 2; ++step) {   // made afresh, then kept
        w->step();
        std::vector<double> xs;
        for (const DrawCommand& c : w->draw_list().commands()) {
            EXPECT_FALSE(std::isnan(c.depth));
            xs.push_back(std::get<DrawSprite>(c.what).x);
        }
        EXPECT_EQ(xs, (std::vector<double>{120, 100, 110, 130, 150, 140})) << "drawing " << step + 1;
    }
}

// A sprite's drawer draws in place of the plain drawing, from the command that would have
// been drawn, for the instances that may show; the other sprites draw as before.
TEST_F(Drawing, ASpritesDrawerDrawsInPlaceOfThePlainDrawing) {
    const int other = ew.sprites.add(SpriteInfo{"S_OTHER", 20, 10, 0, 0, 1, full_mask(20, 10), 0});
    // Twice over, a step apart: the plain one as it stands and its mirror image.
    w->set_sprite_drawer(sprite, [](World& world, const Instance&, const DrawSprite& plain) {
        DrawSprite mirrored = plain;
        mirrored.xscale = -plain.xscale;
        world.draw_list().sprite(plain);
        world.draw_list().sprite(mirrored);
    });
    struct Case { double x; int sprite; std::vector<double> xscales; };
    const Case cases[] = {{100, sprite, {2, -2}}, {100, other, {2}}, {5000, sprite, {}}};
    for (const Case& c : cases) {
        Instance* i = w->create_instance(PLAIN, c.x, 100);
        i->sprite_index = c.sprite;
        i->image_xscale = 2;
        w->step();
        std::vector<double> xscales;
        for (const DrawCommand& d : w->draw_list().commands()) {
            const auto& s = std::get<DrawSprite>(d.what);
            EXPECT_EQ(s.sprite, c.sprite);
            EXPECT_EQ(s.x, c.x);
            xscales.push_back(s.xscale);
        }
        EXPECT_EQ(xscales, c.xscales) << c.x << " " << c.sprite;
        i->destroy();
    }
}

// Depths of every size and sign, zeros of both signs and infinities among them, draw
// larger first and equal ones in creation order, in a drawing made afresh and in one kept.
TEST_F(Drawing, EveryDepthDrawsInItsPlace) {
    const double inf = std::numeric_limits<double>::infinity();
    const double depths[] = {0.0, -0.0, 1e-300, -1e-300, inf, -inf, 1e300, -1e300, 0.0, -2.5, 2.5, -0.0};
    std::vector<std::pair<double, double>> want;   // depth, x
    for (double depth : depths) {
        const double x = 10 + 10 * static_cast<double>(want.size());
        Instance* i = w->create_instance(PLAIN, x, 100);
        i->sprite_index = sprite;
        i->depth = depth;
        want.push_back({depth, x});
    }
    std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int step = 0; step < 2; ++step) {
        w->step();
        std::vector<std::pair<double, double>> got;
        for (const DrawCommand& c : w->draw_list().commands()) got.push_back({c.depth, std::get<DrawSprite>(c.what).x});
        EXPECT_EQ(got, want) << "drawing " << step + 1;
    }
}

// Without the sprites, a drawing runs every draw handler as a whole drawing does: the same
// handlers in the same order, each layer's, with what they change of the state (here the
// generator, drawn from in a draw begin), and the list holds only what they draw. With
// the sprites again, the drawing is the whole one.
TEST(DrawingWithoutSprites, RunsTheHandlersAsAWholeDrawingDoes) {
    struct Copy {
        testing::EngineWorld ew;
        World* w = nullptr;
    };
    Copy whole, handlers;
    for (Copy* c : {&whole, &handlers}) {
        c->ew.kinds.add(PAINTER, "PAINTER", no_kind, &make_kind_instance<Painter>);
        c->ew.kinds.add(MOVER, "MOVER", no_kind, &make_kind_instance<Mover>);
        c->ew.kinds.add(PLAIN, "PLAIN", no_kind);
        c->ew.sprites.add(SpriteInfo{"S_PIC", 20, 10, 10, 5, 4, full_mask(20, 10), 0});
        c->ew.room("R", 800, 600);
        c->w = &c->ew.start("R");
        c->w->sprites_drawn = c == &whole;
        for (int k = 0; k < 6; ++k) {
            Instance* plain = c->w->create_instance(PLAIN, 50.0 + 100 * k, 100);
            plain->sprite_index = 0;
            plain->depth = k % 3;
            c->w->create_instance(PAINTER, 0, 0)->depth = 2 - k % 4;
        }
        c->w->create_instance(PAINTER, 0, 0)->visible = false;
        auto* mover = static_cast<Mover*>(c->w->create_instance(MOVER, 0, 0));
        mover->depth = 1;
        mover->sprite_index = 0;
        mover->at_begin = [](World& w) { w.rng().integer(0, 9); };
    }
    auto painted = [](const World& w, bool with_sprites) {
        std::vector<std::vector<double>> out;
        for (const DrawCommand& d : w.draw_list().commands()) {
            if (const auto* r = std::get_if<DrawRect>(&d.what)) out.push_back({d.depth, r->x1, r->y1, double(d.layer)});
            else if (with_sprites) out.push_back({d.depth, std::get<DrawSprite>(d.what).x});
        }
        return out;
    };
    for (int step = 0; step < 4; ++step) {
        if (step == 3) handlers.w->sprites_drawn = true;
        for (Copy* c : {&whole, &handlers}) {
            if (step == 2) c->w->room().view.x = 200;
            c->w->step();
        }
        EXPECT_EQ(painted(*handlers.w, true), painted(*whole.w, step == 3)) << "step " << step + 1;
        EXPECT_EQ(handlers.w->state_hash(), whole.w->state_hash()) << "step " << step + 1;
    }
    EXPECT_EQ(painted(*whole.w, false).size(), 6u * 4u);
}

TEST_F(Drawing, DrawingSwitchedOffLeavesTheListEmpty) {
    w->create_instance(PAINTER, 0, 0);
    w->drawing_enabled = false;
    w->step();
    EXPECT_TRUE(w->draw_list().empty());
}

}  // namespace
}  // namespace ritmo
