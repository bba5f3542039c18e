// The background tinter: the palette tints of the tile layers at depths 2000 and 3000 as
// it is made, and the background's colour and drift against the run every step of a level.
#include <gtest/gtest.h>

#include "engine/draw/colour.h"
#include "game/state/kinds/play_objects.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// Three tile layers with one tile each. The layer at 1000 is the control: it must come through
// with its colour unchanged.
const char* const room_with_layers =
    "room R_TEST_TILES\nsize 2000 500\nview 0 0 889 500\n"
    "tiles 2000\ntile S_OBJ_0_SOLID 0 0\ntiles 3000\ntile S_OBJ_0_SOLID 50 0\ntiles 1000\ntile S_OBJ_0_SOLID 100 0\n"
    "instance object294 100 360\n";

struct Tinted {
    Scenario s{Scenario::ExtraRoom{room_with_layers, ""}};
    Colour layer(double depth) {
        for (const TileLayer& l : s.world().room().tile_layers)
            if (l.depth == depth) return l.blend;
        // No layer at that depth. The cases expect no colour equal to 0, so a missing layer fails
        // the comparison instead of passing unseen.
        return 0;
    }
};

TEST(BackgroundTinter, TheTwoPaletteEntriesTintTheirLayersAsItIsMade) {
    struct Case { double entry1, entry2; Colour at_2000, at_3000, own; };
    // The first entry goes to the layer at 2000 and the second to the one at 3000. The tinter's
    // own blend does not simply follow them: it stays white for 4 and 22, yet takes the colour of
    // entry 6.
    const Case cases[] = {
        {4, 22, make_colour_rgb(255, 0, 255), make_colour_rgb(0, 255, 255), c_white},   // the saved defaults
        {6, 0, make_colour_rgb(0x7D, 0, 0x7D), c_white, make_colour_rgb(0x7D, 0, 0x7D)},
        {48, -1, c_white, c_white, c_white},                                            // no entry: left alone
    };
    for (const Case& c : cases) {
        Tinted t;
        t.s.g().ya[0] = 1;
        t.s.start("R_TEST_TILES");
        // Both entries must be in place before the tinter is made, since the tints are checked
        // straight after its creation, without a step.
        t.s.g().color[1] = c.entry1;
        t.s.g().color[2] = c.entry2;
        const Instance* tinter = t.s.world().create_instance(k::O_TILES_FONDOS, 0, 0);
        EXPECT_EQ(t.layer(2000), c.at_2000) << c.entry1;
        EXPECT_EQ(t.layer(3000), c.at_3000) << c.entry2;
        EXPECT_EQ(t.layer(1000), c_white) << "other depths are never tinted";
        EXPECT_EQ(static_cast<Colour>(tinter->image_blend), c.own) << c.entry1 << " " << c.entry2;
    }
}

TEST(BackgroundTinter, TheBackgroundTakesTheThemeColourAndDriftsAgainstTheRun) {
    struct Case { int fps; double factor, direction, juego, drift; };
    // Direction 0 drifts to the left and direction 1 to the right, and a factor of 0 stops the
    // drift.
    const Case cases[] = {
        {60, 1, 0, 1, -0.8}, {60, 5, 1, 1, 1.6}, {30, 2, 0, 1, -2.0}, {60, 0, 0, 1, 0},
        {60, 3, 0, 2, 0},   // in menu context the background is left as it is
    };
    for (const Case& c : cases) {
        Scenario s(1, c.fps);
        s.start("R_ENGINE_DEMO");
        s.world().create_instance(k::O_TILES_FONDOS, 0, 0);
        s.g().velocidad[0] = c.factor;
        s.g().dimension[0] = c.direction;
        s.g().juego[0] = c.juego;
        s.g().colorrealxd = 255;
        // Cleared so that the menu case, which must not touch the background, reads exactly 0
        // after the step. The colour is remembered below for the same purpose.
        s.world().room().background.hspeed = 0;
        const Colour before = s.world().room().background.blend;
        s.step();
        EXPECT_NEAR(s.world().room().background.hspeed, c.drift, 1e-9) << c.fps << " " << c.factor;
        EXPECT_EQ(s.world().room().background.blend, c.juego == 1 ? 255u : before) << c.fps << " " << c.factor;
    }
}

}  // namespace
}  // namespace ritmo
