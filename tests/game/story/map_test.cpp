// The adventure map: its moves and gates, the cursor's travel, the lock, the entries, the
// chosen cube's picture, the tiles' tints, the labels and the banner.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/state/assets.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/map.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/map.h"
#include "game/state/sprites/play.h"
#include "game/story/map_nodes.h"
#include "game/story/map_pictures.h"
#include "game/story/map_tiles.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// Winner2 at 1 and winner3 at 2 for all five worlds is the state in which each gate of the map
// counts as met; the tint table below shows the same values turning both tiles of a world green.
void win_everything(Globals& g) {
    for (int k = 1; k <= 5; ++k) {
        g.winner2[k] = 1;
        g.winner3[k] = 2;
    }
}

// The map entered with the cursor on `node` and the flags `flags` sets.
struct Map {
    MenuScene m;
    // The node and the flags are written before the room starts, as the cursor takes its place
    // from posicion on entry. No step is run here, so a test can still change globals before the
    // tiles and the cursor act for the first time.
    explicit Map(double node = 0, const std::function<void(Globals&)>& flags = {}) {
        m.g().posicion = node;
        if (flags) flags(m.g());
        m.s.start("O_MENU_ADVENTURE_LEVELS");
    }
    Globals& g() { return m.g(); }
    Instance* cursor() { return m.first(k::O_CUBO_DEL_MENUY); }
    // The tile of `node`: the one standing 50 px below the node's place.
    Instance* tile(int node) {
        // A tile carries no node number, so it is found by its exact place: node 1 is at (925,
        // 700) and its tile at (925, 750). The node's row is used without a null check, so `node`
        // must be one of 0 to 11.
        const MapNode* n = map_node(node);
        for (int kind : {k::M_DECO_07, k::M_DECO_26, k::object397})
            for (Instance* i : m.s.instances(kind))
                if (i->x == n->x && i->y == n->y + 50) return i;
        return nullptr;
    }
    // Steps until the move running ends; the steps it took, counted from the present one.
    int steps_to_idle() {
        // The bound of 100 lets a move that never ends show up as a wrong length instead of
        // hanging the test. A map that is already idle gives 0.
        int n = 0;
        while (g().direccion != 0 && n < 100) m.s.step(), ++n;
        return n;
    }
    // Puts the cursor idle on `node` between cases of one test, its ring about it.
    void stand_on(int node) {
        // The cursor and its ring have coordinates of their own, so setting posicion alone would
        // leave both where the last case ended. Clearing direccion and click frees the lock,
        // without which the next key or tap would be ignored.
        g().posicion = node;
        g().direccion = g().click = 0;
        for (int kind : {k::O_CUBO_DEL_MENUY, k::O_JITBACKS_ICONO_LEVELS}) {
            m.first(kind)->x = map_node(node)->x;
            m.first(kind)->y = map_node(node)->y;
        }
    }
};


// The table of moves is the yardstick: each of the 12 nodes is tried with four keys and with a tap
// on the tiles of the other nodes, first on a new save and then with everything won. Pairs that
// have no row must leave the cursor's node as it was, so a move too many is caught as well as one
// too few.
TEST(MapMoves, EveryKeyAndEveryTapFromEveryNodeWithTheGatesMetAndUnmet) {
    ASSERT_EQ(map_moves().size(), 22u);
    for (bool won : {false, true}) {
        Map map(0, [&](Globals& g) {
            if (won) win_everything(g);
        });
        map.m.s.step();
        for (int from = 0; from <= 11; ++from) {
            for (Key key : {Key::w, Key::a, Key::s, Key::d}) {
                const MapMove* row = nullptr;
                for (const MapMove& mv : map_moves())
                    if (mv.from == from && mv.key == key) row = &mv;
                // On a new save a row opens only if its gate is the unconditional one; with
                // everything won any row opens.
                const bool opens = row && (won || row->gate.kind == FlagTest::always);
                map.stand_on(from);
                map.m.key(key_name(key));
                // Posicion takes the target as soon as the move starts, while the cursor is still
                // travelling, so it is checked before the wait for the move's end.
                EXPECT_EQ(map.g().posicion, opens ? row->to : from) << from << " " << key_name(key) << " " << won;
                // The move started in the step of the release, the last one run; its timer
                // ends it that many steps later.
                const int length = map.steps_to_idle();
                if (opens) {
                    EXPECT_EQ(length, row->key_steps) << from << " " << key_name(key);
                }
            }
            for (int to = 0; to <= 11; ++to) {
                // The target comes first in this call and the start second. Taps are looked up
                // apart from keys, so a pair of nodes may be joined by one and not by the other.
                const MapMove* row = move_into(to, from, MoveVia::tap);
                const bool opens = row && (won || row->gate.kind == FlagTest::always);
                map.stand_on(from);
                const Instance* t = map.tile(to);
                // This stands before the skip below, so the tile of the cursor's own node is
                // checked to exist too.
                ASSERT_NE(t, nullptr) << to;
                // A tap on the tile under the cursor's own node lands on the cursor too.
                if (to == from) continue;
                map.m.tap(t);
                EXPECT_EQ(map.g().posicion, opens ? to : from) << from << " tap " << to << " " << won;
                const int length = map.steps_to_idle();
                if (opens) {
                    EXPECT_EQ(length, row->tap_steps) << from << " tap " << to;
                }
            }
        }
    }
}

TEST(MapMoves, NodeSevenAndNineHaveOneTargetAKeyAndATileAtNoNodeDoesNothing) {
    struct Case { int from; Key key; int to; };
    // Nodes 7 and 9 are where the road forks, so three keys lead on from each; a wrong row here
    // would send the player down another branch.
    for (auto [from, key, to] : {Case{7, Key::a, 5}, {7, Key::d, 8}, {7, Key::w, 9}, {9, Key::a, 10},
                                 {9, Key::d, 11}, {9, Key::s, 7}}) {
        int found = -1;
        for (const MapMove& mv : map_moves())
            if (mv.from == from && mv.key == key) found = mv.to;
        EXPECT_EQ(found, to);
    }
    Map map(1);
    map.m.s.step();
    // No node has its place at x 1200, so this tile, though of a kind the map uses, belongs to
    // none: the tap must neither move the cursor nor take the lock.
    Instance* stray = map.m.s.world().create_instance(k::M_DECO_07, 1200, 750);
    map.m.tap(stray);
    EXPECT_EQ(map.g().posicion, 1);
    EXPECT_EQ(map.g().direccion, 0);
    EXPECT_EQ(stray->image_blend, 0xFFFFFFu) << "no tint either";
    EXPECT_EQ(tile_node(TileFamily::world, 925, 950), map_node(1)) << "node 1 is known by x alone";
    EXPECT_EQ(tile_node(TileFamily::world, 2725, 700), nullptr) << "node 7 also needs y 750";
}

// The cursor moves by a sum of small steps and is not set onto the node at the end, so its resting
// place can differ from the node's own. These cases pin how far each kind of move really carries
// it, within a tolerance for the rounding of the sum.
TEST(MapMoves, TravelOfTheKeyAndTapMoves) {
    struct Case { int from; const char* key; int tap_to; double dx, dy; };
    const double tol = 1e-6;
    // Three key moves right along the row: exactly on the nodes.
    {
        Map map(0, win_everything);
        map.m.s.step();
        for (const char* k : {"d", "d", "d"}) {
            map.m.key(k);
            map.steps_to_idle();
        }
        map.m.s.step();
        // Node 1 is at x 925, and two further moves of 600 px give 2125, the same as 1525 + 600.
        EXPECT_NEAR(map.cursor()->x, 1525 + 600, tol);
        EXPECT_NEAR(map.cursor()->y, 700, tol);
    }
    // 7 to 9 by key: 7.8 px above node 9; and back: exactly on node 7.
    {
        Map map(7, win_everything);
        map.m.s.step();
        map.m.key("w");
        map.steps_to_idle();
        map.m.s.step();
        // The way up covers 307.8 px where the nodes are 300 apart, which leaves the cursor at
        // 392.2. The way down covers the same 307.8, so the error cancels and y is 700 again.
        EXPECT_NEAR(map.cursor()->y, 400 - 7.8, tol);
        map.m.key("s");
        map.steps_to_idle();
        map.m.s.step();
        EXPECT_NEAR(map.cursor()->y, 700, tol);
        EXPECT_NEAR(map.cursor()->x, 2725, tol);
    }
    // Down to a gold node: 246.24 by key; by tap 256.5 when the tile steps first.
    for (bool tap : {false, true}) {
        Map map(1, win_everything);
        map.m.s.step();
        if (tap) map.m.tap(map.tile(2));
        else map.m.key("s");
        map.steps_to_idle();
        map.m.s.step();
        // The two distances differ by one step of travel, 10.26 px: 24 x 10.26 = 246.24 and 25 x
        // 10.26 = 256.5. Which of them a tap gives depends on whether the tile or the cursor acts
        // first within the step.
        EXPECT_NEAR(map.cursor()->y - 700, tap ? 256.5 : 246.24, tol) << tap;
    }
    // A tile that steps after the cursor: the tap's first step is lost.
    {
        Map map(1, win_everything);
        map.m.s.step();
        // An instance created now steps after those the room began with, so the cursor has already
        // acted when this tile takes the tap. The room's own tile is removed first, or it would
        // take the tap earlier and give the longer distance.
        Instance* late = map.m.s.world().create_instance(k::object397, 925, 1000);
        map.tile(2)->destroy();
        map.m.tap(late);
        map.steps_to_idle();
        map.m.s.step();
        EXPECT_NEAR(map.cursor()->y - 700, 246.24, tol);
    }
}

TEST(MapLock, OneMoveAStepNothingEntersDuringAMoveAndCurtainsDoNotStopMoves) {
    {
        Map map(7, win_everything);
        map.m.s.step();
        // Both keys go down and come up in the same steps. Either may win, so nodes 8 and 9 are
        // both accepted; what matters is that the loser changes nothing. From 9, for instance, d
        // would lead on to 11 if the lock did not hold.
        const auto t = map.m.now() + 1;
        map.m.s.script(std::to_string(t) + " key_press d\n" + std::to_string(t) + " key_press w\n" +
                       std::to_string(t + 1) + " key_release d\n" + std::to_string(t + 1) + " key_release w\n");
        map.m.s.step(2);
        EXPECT_TRUE(map.g().posicion == 8 || map.g().posicion == 9);
        const double target = map.g().posicion;
        map.steps_to_idle();
        EXPECT_EQ(map.g().posicion, target) << "the second key found the lock";
    }
    // Posicion is already 1 while the cursor is on its way there, and node 1 has both a level for
    // enter and tap and a hard one for space. The room staying the same therefore shows that the
    // running move stops all three, not that there was nothing to enter.
    for (const char* what : {"enter", "tap", "space"}) {
        Map map(0, win_everything);
        map.m.s.step();
        map.m.key("d");
        ASSERT_EQ(map.g().posicion, 1);
        if (std::string(what) == "enter") map.m.key("enter");
        if (std::string(what) == "tap") map.m.tap(map.cursor());
        if (std::string(what) == "space") map.m.key("space");
        map.m.s.step();
        EXPECT_EQ(map.m.room(), "O_MENU_ADVENTURE_LEVELS") << what;
    }
    {
        Map map(0);
        // Setting mensajes[0] by hand stands for a curtain that holds the menus' lock. Moves do
        // not look at it.
        map.g().mensajes[0] = 1;
        map.m.key("d");
        EXPECT_EQ(map.g().posicion, 1) << "under a curtain";
    }
    {
        // The back button leaves during a move; the next visit starts idle on the node.
        Map map(0);
        map.m.s.step(12);
        map.m.key("d");
        // The globals outlive the room, so a move cut short leaves direccion and click set. Unless
        // the next entry clears them the map would stay locked; posicion is already 1, so the
        // cursor appears on that node at (925, 700).
        map.m.s.world().goto_room("O_MENU_SELECT_MODE");
        map.m.s.step();
        map.m.s.world().goto_room("O_MENU_ADVENTURE_LEVELS");
        map.m.s.step(2);
        EXPECT_EQ(map.g().direccion, 0);
        EXPECT_EQ(map.g().click, 0);
        EXPECT_EQ(map.cursor()->x, 925);
        EXPECT_EQ(map.cursor()->y, 700);
    }
}

TEST(MapEntries, EachNodeEntersItsRoomAtOnceWithItsIdentity) {
    // The identity values as the level stands after its own set-up, which sets the same.
    struct Case { int node; const char* room; double world, dorados; };
    // The gold levels at the even nodes 2 to 10 have world 0 and dorados of half the node, such as
    // 3 for node 6. Worlds 1 and 2 are crossed on purpose in the table: LVL_01_WORLD_01 stands
    // with world 2 and LVL_01_WORLD_02 with 1. Node 0 leads to the map itself, so its room does
    // not change.
    for (auto [node, room, world, dorados] :
         {Case{0, "O_MENU_ADVENTURE_LEVELS", 1, 0}, {1, "LVL_01_WORLD_01", 2, 0}, {2, "LVL_DORADO_01", 0, 1},
          {3, "LVL_01_WORLD_02", 1, 0}, {4, "LVL_DORADO_02", 0, 2}, {5, "LVL_01_WORLD_03", 3, 0},
          {6, "LVL_DORADO_03", 0, 3}, {7, "LVL_01_WORLD_04", 4, 0}, {8, "LVL_DORADO_04", 0, 4},
          {9, "LVL_01_WORLD_05", 5, 0}, {10, "LVL_DORADO_05", 0, 5}, {11, "O_MENU_WORLD_02", 1, 0}}) {
        for (bool by_tap : {false, true}) {
            Map map(node);
            map.m.s.step();
            // The lock a curtain holds does not stop an entry.
            map.g().mensajes[0] = 1;
            if (by_tap) {
                map.m.script_press(map.cursor()->x, map.cursor()->y, 1);
                map.m.s.step();
            } else {
                // Enter is pressed and not released, and the single step below must be enough to
                // change the room: entry is on the press.
                map.m.s.script(std::to_string(map.m.now() + 1) + " key_press enter\n");
            }
            map.m.s.step();
            EXPECT_EQ(map.m.room(), room) << node << " " << by_tap;
            EXPECT_EQ(map.g().world[1], world) << node;
            EXPECT_EQ(map.g().dorados[1], dorados) << node;
        }
    }
}

TEST(MapEntries, SpaceEntersTheHardLevelOnlyFromTheFirstWorldWhileIdle) {
    for (int node = 0; node <= 11; ++node) {
        Map map(node);
        map.m.s.step();
        map.m.key("space");
        map.m.s.step();
        // The space key reaches a level that has no node of its own. From the other nodes, the
        // gold ones included, it must leave the room as it is.
        EXPECT_EQ(map.m.room(), node == 1 ? "LVL_01_WORLD_08" : "O_MENU_ADVENTURE_LEVELS") << node;
        if (node == 1) {
            EXPECT_EQ(map.g().world[1], 8);
        }
    }
    Map map(0);
    map.m.s.step();
    map.m.key("d");
    // The cursor's node is already 1 here, so only the running move can be what stops the entry.
    map.m.key("space");
    map.m.s.step();
    EXPECT_EQ(map.m.room(), "O_MENU_ADVENTURE_LEVELS") << "during the move to node 1";
}

// A choice up to 150 is a still frame of S_PLAYER_01, so 110 shows frame 110 at speed 0. The
// thousands each pick a special sprite that plays at speed 1, except that 4000 with modo at 1
// falls back to S_PLAYER_01. A frame of -1 in the table means the frame is not checked. Both rooms
// must agree, though their cubes are different objects.
TEST(MapPicture, TheCursorAndTheVaultCubeShowTheChosenCube) {
    struct Case { double choice, modo; int sprite; double frame, speed; };
    for (auto [choice, modo, sprite, frame, speed] :
         {Case{1, 0, spr::S_PLAYER_01, 1, 0}, {110, 0, spr::S_PLAYER_01, 110, 0}, {150, 0, spr::S_PLAYER_01, 150, 0},
          {1000, 0, spr::S_CUBO_ESPECIAL_01, -1, 1}, {2000, 0, spr::S_CUBO_ESPECIAL_02, -1, 1},
          {3000, 0, spr::S_CUBO_ESPECIAL_03, -1, 1}, {4000, 0, spr::S_CUBO_ESPECIAL_04, -1, 1},
          {4000, 1, spr::S_PLAYER_01, -1, 0}, {5000, 0, spr::S_CUBO_ESPECIAL_05, -1, 1}}) {
        for (const char* room : {"O_MENU_ADVENTURE_LEVELS", "O_MENU_WORLD_02"}) {
            MenuScene m;
            m.g().cubosnew[0] = choice;
            m.g().modo[0] = modo;
            m.s.start(room);
            m.s.step(3);
            const Instance* c = m.first(std::string(room) == "O_MENU_WORLD_02" ? k::O_CUBO_WORLD_02 : k::O_CUBO_DEL_MENUY);
            ASSERT_NE(c, nullptr) << room;
            EXPECT_EQ(c->sprite_index, sprite) << choice << " " << room;
            if (frame >= 0) {
                EXPECT_EQ(c->image_index, frame) << choice << " " << room;
            }
            EXPECT_EQ(c->image_speed, speed) << choice << " " << room;
        }
    }
}

TEST(MapPicture, TheCursorFacesTheWayOfTheKeyHeldAndATapLeavesIt) {
    Map map(1, win_everything);
    map.m.s.step();
    const auto t = map.m.now() + 1;
    // The key is still down when the facing is checked, before the release that starts a move: the
    // cursor turns on the press.
    map.m.s.script(std::to_string(t) + " key_press a\n");
    map.m.s.step(2);
    EXPECT_EQ(map.cursor()->image_xscale, -1);
    map.m.s.script(std::to_string(t + 2) + " key_release a\n" + std::to_string(t + 3) + " key_press d\n");
    map.m.s.step(2);
    EXPECT_EQ(map.cursor()->image_xscale, 1);
    // The last key turns the cursor left again while it rests on the left of node 1. The tap then
    // carries it right, so a facing that followed the travel would have to change.
    map.m.s.script(std::to_string(t + 4) + " key_release d\n" + std::to_string(t + 5) + " key_press a\n" +
                   std::to_string(t + 6) + " key_release a\n");
    map.m.s.step(2);
    map.steps_to_idle();
    ASSERT_EQ(map.cursor()->image_xscale, -1);
    map.m.tap(map.tile(1));
    map.steps_to_idle();
    EXPECT_EQ(map.g().posicion, 1);
    EXPECT_EQ(map.cursor()->image_xscale, -1) << "a tap keeps the facing";
}

// World k owns node 2k - 1 and the gold node 2k. Winner2 at 1 turns the world's node green and the
// next world's cyan; winner3 turns the gold node red at 0, magenta at 1 and green at 2. With only
// world 2 won, node 1 stays cyan, node 3 is green, node 4 magenta and node 5 cyan.
TEST(MapTints, TheTilesShowTheFlags) {
    const Colour W = 0xFFFFFF, C = make_colour_rgb(0, 255, 255), G = make_colour_rgb(0, 255, 0),
                 R = make_colour_rgb(255, 0, 0), M = make_colour_rgb(255, 0, 255);
    struct Case {
        const char* what;
        std::function<void(Globals&)> flags;
        Colour tints[12];
    };
    const Case cases[] = {
        {"new save", [](Globals&) {}, {G, C, R, W, R, W, R, W, R, W, R, W}},
        {"world 1", [](Globals& g) { g.winner2[1] = g.winner3[1] = 1; }, {G, G, M, C, R, W, R, W, R, W, R, W}},
        {"gold 1, then world 1 again", [](Globals& g) { g.winner2[1] = 1, g.winner3[1] = 2; },
         {G, G, G, C, R, W, R, W, R, W, R, W}},
        {"world 5", [](Globals& g) { win_everything(g); g.winner3[5] = 1; }, {G, G, G, G, G, G, G, G, G, G, M, G}},
        {"world 2 without world 1", [](Globals& g) { g.winner2[2] = g.winner3[2] = 1; },
         {G, C, R, G, M, C, R, W, R, W, R, W}},
        {"flags of 7 keep the tint", [](Globals& g) { g.winner2[1] = 7, g.winner3[1] = 7; },
         {G, W, W, W, W, W, R, W, R, W, R, W}},
    };
    for (const Case& c : cases) {
        Map map(0, c.flags);
        // A value the tint rules do not know must leave a tile alone. World 2's flags are changed
        // here, before the first step, so nodes 1 to 5 still have their white when the rules first
        // run; the gold nodes from 6 on have flags of 0 and turn red.
        if (std::string(c.what) == "flags of 7 keep the tint") {
            // Before any step the tiles show their sprites' own colours; 7 then keeps them.
            for (int n = 0; n <= 11; ++n) EXPECT_EQ(map.tile(n)->image_blend, W);
            map.g().winner2[2] = 7;
            map.g().winner3[2] = 7;
        }
        map.m.s.step();
        for (int n = 0; n <= 11; ++n) EXPECT_EQ(map.tile(n)->image_blend, c.tints[n]) << c.what << " node " << n;
    }
    Map map(0, [](Globals& g) { g.winner2[1] = 1, g.winner3[1] = 2; });
    map.m.s.step();
    // The same unknown value after a first tinting shows that a tile keeps its last tint and does
    // not go back to white.
    map.g().winner2[1] = 7;
    map.g().winner3[1] = 7;
    map.m.s.step();
    EXPECT_EQ(map.tile(1)->image_blend, G) << "a flag of 7 keeps the tint it had";
    EXPECT_EQ(map.tile(2)->image_blend, G);
    EXPECT_EQ(map.tile(3)->image_blend, C);
}

TEST(MapPictures, LabelsTakeTheFrameOfTheirPlaceAndTheBannerStaysOnTheScreen) {
    Map map(0);
    map.m.s.step();
    int seen = 0;
    for (Instance* l : map.m.s.instances(k::O_NOMBRE_NIVELES_ADVENTURE)) {
        EXPECT_EQ(l->image_index, level_name_frame(l->x, l->y));
        EXPECT_EQ(l->image_xscale, 0.5);
        EXPECT_EQ(l->image_yscale, 0.5);
        // Each frame sets its own bit. All five bits must be set at the end, since the loop would
        // also pass with no labels, or with one frame repeated.
        seen |= 1 << static_cast<int>(l->image_index);
    }
    EXPECT_EQ(seen, 0b11111);
    Instance* stray = map.m.s.world().create_instance(k::O_NOMBRE_NIVELES_ADVENTURE, 100, 100);
    stray->image_index = 3;
    map.m.s.step();
    EXPECT_EQ(stray->image_index, 3) << "another place keeps its frame";
    for (int node : {0, 11}) {
        Map at(node, win_everything);
        at.m.s.step(2);
        const View& v = at.m.s.world().room().view;
        // The two end nodes put the view against the room's edges: 0 on the left, and 3650 - 1920
        // = 1730 on the right. The banner has to be drawn relative to the view, so at node 11 its
        // x is 1730 + 960 = 2690.
        EXPECT_EQ(v.x, node == 0 ? 0 : 3650 - 1920);
        int banners = 0;
        for (const auto& cmd : at.m.s.draw_list().commands())
            if (const auto* sp = std::get_if<DrawSprite>(&cmd.what); sp && sp->sprite == spr::S_MAP_BANNER) {
                ++banners;
                EXPECT_EQ(sp->x, v.x + 960);
                EXPECT_EQ(sp->y, v.y + 115);
            }
        EXPECT_EQ(banners, 1) << node;
    }
}

TEST(MapComingBack, CompletionAndThePauseMenuPutTheCursorBackOnTheLevelsNode) {
    // Nodes 0 and 11 are left out because they lead to menus, not to levels.
    for (int node = 1; node <= 10; ++node) {
        for (bool won : {true, false}) {
            Map map(node, win_everything);
            map.m.s.step();
            map.m.s.script(std::to_string(map.m.now() + 1) + " key_press enter\n" + std::to_string(map.m.now() + 2) +
                           " key_release enter\n");
            map.m.s.step(40);
            ASSERT_EQ(map.m.room(), map_node(node)->room);
            if (won) {
                // Creating O_GG stands for finishing the level; the other way out opens the pause
                // menu with escape, waits for it and presses escape again.
                map.m.s.world().create_instance(k::O_GG, 0, 0);
            } else {
                map.m.key("escape");
                map.m.s.step(18);
                map.m.key("escape");
            }
            ASSERT_TRUE(map.m.s.step_until([&] { return map.m.room() == "O_MENU_ADVENTURE_LEVELS"; }, 200))
                << node << " " << won;
            map.m.s.step();
            EXPECT_EQ(map.g().posicion, node);
            // The room's start puts the cursor exactly on the node, so these can be compared
            // without the tolerance the travel tests need.
            EXPECT_EQ(map.cursor()->x, map_node(node)->x) << node << " " << won;
            EXPECT_EQ(map.cursor()->y, map_node(node)->y) << node << " " << won;
        }
    }
}

}  // namespace
}  // namespace ritmo
