// The colour triggers and the background triggers against every body there is, and what
// the theme colour reaches: the second glows, the animated background, the colour
// objects, the runner's colour value and the low-detail theme.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/real.h"
#include "game/state/assets.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/play.h"
#include "tests/game/body_rows.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::body_rows;
using testing::BodyRow;
using testing::PlayRoom;

// Transcribed from the colour triggers' table: trigger, index set, colour (BGR).
struct ColourRow {
    int kind;
    double index;
    double colour;
};
// Kind and index part ways at the end: trigger 137 sets index 12 and trigger 138 sets 11. In BGR
// order the low byte is red, so 255 is pure red and 16711680 pure blue.
constexpr ColourRow colour_rows[] = {
    {k::OBJ_127_COLOR_1, 1, 16777215}, {k::OBJ_128_COLOR_2, 2, 8421504},  {k::OBJ_129_COLOR_3, 3, 255},
    {k::OBJ_130_COLOR_4, 4, 16711680}, {k::OBJ_131_COLOR_5, 5, 32768},    {k::OBJ_132_COLOR_6, 6, 16711935},
    {k::OBJ_133_COLOR_7, 7, 8388736},  {k::OBJ_134_COLOR_8, 8, 65535},    {k::OBJ_135_COLOR_9, 9, 128},
    {k::OBJ_136_COLOR_10, 10, 16776960}, {k::OBJ_137_COLOR_12, 12, 16664941}, {k::OBJ_138_COLOR_11, 11, 65280}};

// Two second glows and two colour objects are placed so that a trigger reaching only the first
// instance of a kind would fail.
constexpr const char* theme_objects =
    "instance O_RESPLANDO_XD2 0 0\ninstance O_RESPLANDO_XD2 0 0\ninstance O_FONDO_ANI 0 0\n"
    "instance O_COLOR 600 100\ninstance O_COLOR 700 100\n";

// The cube has landed and the runner is stopped before a test begins, so a trigger placed on the
// body is met where it was put and the run does not carry the body past it.
struct Standing {
    PlayRoom p;
    explicit Standing(int fps = 0) : p(theme_objects, fps) {
        p.land();
        p.stop_runner();
    }
    // The position is taken from the body at the time of the call, so after a swap the new body
    // has to be passed, not the cube. The offset of 25 px left and up lays the trigger over the
    // body for the next step.
    Instance* put_on(const Instance& body, int kind) {
        return p.s.world().create_instance(kind, body.x - 25, body.y - 25);
    }
};

TEST(ColourTriggers, EachSetsItsIndexAndColourWhateverTheBody) {
    for (const BodyRow& body_row : body_rows) {
        for (const ColourRow& c : colour_rows) {
            for (int fps : {60, 30}) {
                Standing st(fps);
                World& w = st.p.s.world();
                VehicleBody* body = swap_in(st.p, body_row);
                // This leaves only the loop over the two rates. The remaining colours come back
                // here with the same missing body and are skipped in the same way.
                if (!body) break;
                const std::string what =
                    std::string(body_row.name) + " " + std::to_string(c.kind) + " at " + std::to_string(fps);
                // A frame well past the start, so that a replay shows as an index below 5.
                for (Instance* glow : st.p.s.instances(k::O_RESPLANDO_XD2)) glow->image_index = 5;
                // A handle is kept instead of the pointer because the trigger is destroyed during
                // the step; looking the handle up afterwards then gives null.
                const Handle h = st.put_on(*body, c.kind)->handle();
                st.p.s.step();
                EXPECT_FALSE(w.get(h)) << what << ": gone at its first touch";
                EXPECT_DOUBLE_EQ(st.p.s.g().color[0], c.index) << what;
                EXPECT_DOUBLE_EQ(st.p.s.g().colorrealxd, c.colour) << what << ": the runner's end step";
                for (const Instance* o : st.p.s.instances(k::O_COLOR)) {
                    EXPECT_EQ(static_cast<double>(o->image_blend), c.colour) << what;
                    EXPECT_DOUBLE_EQ(o->image_alpha, 1) << what;
                }
                for (const Instance* glow : st.p.s.instances(k::O_RESPLANDO_XD2)) {
                    EXPECT_EQ(glow->sprite_index, spr::s_resplandor_2) << what;
                    // Its first frame was shown in the step's drawing; the next step's
                    // animation moves it on.
                    EXPECT_LT(glow->image_index, 5) << what << ": played again from the start";
                    // Each glow draws black or white for itself, so either is accepted here and
                    // the two are not compared.
                    const double blend = glow->image_blend;
                    EXPECT_TRUE(blend == 0 || blend == 16777215) << what;
                }
                EXPECT_EQ(w.first(k::O_FONDO_ANI)->alarm[0], 1) << what << ": a new animation at the next step";
                EXPECT_EQ(w.count(body_row.kind), 1) << what;
            }
        }
    }
}

TEST(ColourTriggers, TheSecondGlowRestartsAtTheRulesSpeedThenTakesThePlatformsOwn) {
    // The rule sets frame 0 and the animation then advances once: to 1 at 60 steps a second and to
    // 2 at 30. One step later the speed is 1 at both rates.
    for (auto [fps, speed] : {std::pair{60, 1.0}, {30, 2.0}}) {
        Standing st(fps);
        Instance* glow = st.p.s.first(k::O_RESPLANDO_XD2);
        // With the speed at zero beforehand, the index can only move if the rule has set a speed.
        glow->image_speed = 0;
        // The rule runs after the glow's own step; the glow's next step sets its speed by
        // platform (1 on the desktop), which this run catches between the two.
        st.put_on(*st.p.cube(), k::OBJ_130_COLOR_4);
        st.p.s.step();
        EXPECT_DOUBLE_EQ(glow->image_index, speed) << fps << ": frame 0, then one animation at its speed";
        st.p.s.step();
        EXPECT_DOUBLE_EQ(glow->image_speed, 1) << fps;
    }
}

// With two second glows, each draws its own black or white.
TEST(ColourTriggers, TwoSecondGlowsTakeTheirColoursIndependently) {
    // Each of the twelve triggers gives both glows a new draw. Seeing the pair equal at least once
    // and different at least once rules out a shared colour as well as a fixed opposite one.
    Standing st;
    bool differed = false, same = false;
    for (const ColourRow& c : colour_rows) {
        st.put_on(*st.p.cube(), c.kind);
        st.p.s.step();
        const auto glows = st.p.s.instances(k::O_RESPLANDO_XD2);
        ASSERT_EQ(glows.size(), 2u);
        (glows[0]->image_blend == glows[1]->image_blend ? same : differed) = true;
    }
    EXPECT_TRUE(differed);
    EXPECT_TRUE(same);
}

TEST(ColourTriggers, InLowDetailTheIndexGoesBackToTwelveAtTheRunnersNextSpeed) {
    Standing st;
    Globals& g = st.p.s.g();
    // Low detail is switched on after the room has started, so the glows are already there.
    g.pobre[0] = 1;
    EXPECT_TRUE(st.p.s.world().exists(k::O_RESPLANDO_XD2)) << "made before low detail";
    st.put_on(*st.p.cube(), k::OBJ_129_COLOR_3);
    st.p.s.step();
    EXPECT_DOUBLE_EQ(g.color[0], 3);
    // An alarm at 1 goes off in the next step, which brings on the runner's speed recompute at
    // once. Until then the index stays at the 3 the trigger set.
    st.p.runner()->alarm[11] = 1;
    st.p.s.step();
    EXPECT_DOUBLE_EQ(g.color[0], 12);
}

TEST(ColourTriggers, ABackgroundTriggerSetsItsImageAtEveryStepOfContactAndStays) {
    for (const BodyRow& row : body_rows) {
        for (auto [kind, image] : {std::pair{k::OBJ_125_BACKGROUND_0, "background0"}, {k::OBJ_126_BACKGROUND_8, "background8"}}) {
            Standing st;
            World& w = st.p.s.world();
            VehicleBody* body = swap_in(st.p, row);
            // Here the break leaves the loop over the two triggers, so the whole row is skipped.
            if (!body) break;
            st.put_on(*body, kind);
            for (int n = 0; n < 3; ++n) {
                // The picture name is overwritten before each step, so a trigger that acted only
                // at the first contact would fail at the second round.
                w.room().background.picture_name = "background2";
                st.p.s.step();
                EXPECT_EQ(w.room().background.picture_name, image) << row.name << " step " << n;
                EXPECT_EQ(w.room().background.picture, w.sprites().find(image)) << row.name;
            }
            EXPECT_TRUE(w.exists(kind)) << row.name;
            // "background" has ten letters, so image[10] is the digit after it, 0 or 8. The text
            // searched for then ends in 0 or 8 and a comma, which keeps a longer number that
            // starts with the same digit from matching.
            EXPECT_NE(w.state_json().find(std::string("\"background\":{\"image\":") + image[10] + ","),
                      std::string::npos)
                << row.name;
        }
    }
}

}  // namespace
}  // namespace ritmo
