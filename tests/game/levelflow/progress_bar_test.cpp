// The progress bar and the pause button, as far as play relies on them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/services.h"
#include "game/levelflow/fps_meter.h"
#include "game/levelflow/progress_bar.h"
#include "game/state/assets.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/sprites/play.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// These tests start a room, set the runner or the globals by hand, step, and read the result from
// the instance's fields or from the step's draw list. For the bar, ya[0] and juego[0] are set
// before the room starts, and the bar then follows the runner's x as a percentage of the room's
// width. The frame rate meter is fed made-up rates at chosen steps, and the pause button is
// checked against a moved view.
TEST(ProgressBar, FollowsTheRunnersXAcrossTheRoomHeldBetweenEmptyAndFull) {
    Scenario s;
    s.g().ya[0] = 1;
    s.g().juego[0] = 1;
    s.start("R_DEV_RUN");   // 6500 px wide
    auto* bar = dynamic_cast<O_BARRA_UNI*>(s.first(k::O_BARRA_UNI));
    ASSERT_NE(bar, nullptr);
    Instance& runner = *s.first(k::object294);
    struct Case { double x, progress; };
    // In a room 6500 px wide, 3250 gives 3250 / 6500 = 50 percent. The values -50 and 7000 lie
    // outside the room and must be held at 0 and 100.
    for (auto [x, progress] : {Case{-50, 0}, Case{0, 0}, Case{3250, 50}, Case{6500, 100}, Case{7000, 100}}) {
        runner.x = x;
        // A runner with speed left would move during the step, and the bar would no longer match
        // the x just set.
        runner.hspeed = 0;
        s.step();
        EXPECT_DOUBLE_EQ(bar->progreso, progress) << x;
    }
    EXPECT_EQ(s.world().room().screen_width, 889);
    EXPECT_EQ(s.world().room().screen_height, 500);
}

TEST(ProgressBar, InAMenusContextEveryBarRemovesItselfAtOnce) {
    Scenario s;
    s.g().ya[0] = 1;
    s.start("R_DEV_RUN");
    // One pass would not show that a bar made again is also removed again, so the check is
    // repeated over three steps.
    for (int i = 0; i < 3; ++i) {
        s.g().juego[0] = 2;
        s.step();
        EXPECT_FALSE(s.world().exists(k::O_BARRA_UNI)) << "made again every end step, gone at once";
        for (const DrawCommand& c : s.draw_list().commands())
            if (const auto* sprite = std::get_if<DrawSprite>(&c.what)) {
                // A bar that lives for only part of a step could still leave a picture behind,
                // which the instance check above cannot see.
                EXPECT_NE(sprite->sprite, spr::SB____S_BARRA_VACIA) << "no bar is ever drawn";
            }
    }
}

TEST(ProgressBar, RunningLeftTheBarShrinks) {
    Scenario s;
    s.g().ya[0] = 1;
    s.g().juego[0] = 1;
    s.start("R_DEV_RUN");
    auto* bar = dynamic_cast<O_BARRA_UNI*>(s.first(k::O_BARRA_UNI));
    Instance& runner = *s.first(k::object294);
    // About 46 percent of the way across, far enough from both ends that the limits at 0 and 100
    // cannot hide the change.
    runner.x = 3000;
    s.g().dimension[0] = 1;
    runner.alarm[11] = 1;   // takes up the leftward speed
    // Gives the alarm time to fire and turn the runner before the first reading is taken.
    s.step(3);
    const double before = bar->progreso;
    s.step(10);
    EXPECT_LT(bar->progreso, before);
    // With no runner the bar keeps what it showed last.
    const double last = bar->progreso;
    runner.destroy();
    s.step(3);
    EXPECT_DOUBLE_EQ(bar->progreso, last);
}

// The screen-layer sprites of one drawn step, and the texts.
struct Drawn {
    // Both lists hold copies, so they do not depend on the draw list they were read from.
    std::vector<DrawSprite> sprites;
    std::vector<DrawText> texts;
};
Drawn screen_of(const Scenario& s) {
    Drawn d;
    for (const DrawCommand& c : s.draw_list().commands()) {
        // Pictures on other layers are passed over, so a coin standing in the room is not taken
        // for a counter.
        if (c.layer != Layer::screen) continue;
        if (const auto* sprite = std::get_if<DrawSprite>(&c.what)) d.sprites.push_back(*sprite);
        if (const auto* text = std::get_if<DrawText>(&c.what)) d.texts.push_back(*text);
    }
    return d;
}

TEST(ProgressBar, CountersAndTouchPictureByLevelKindAndPlayMode) {
    const int silver = spr::S_MONEDA_REAL_NO_FAKE_01, gold = spr::S_MONEDA_DORADA_01;
    const int desktop = spr::S_BOTONES_TOUCH_W, mobile = spr::S_BOTONES_TOUCH;
    // The first four numbers and the system are the input, the rest is what must be drawn. Where
    // pictures is 0, the value of picture is never compared.
    struct Case {
        const char* what;
        double world, dorados, story, play_mode;
        OsKind os;
        std::vector<int> counters;   // coin sprites, in drawing order
        int pictures;                // touch pictures drawn
        int picture;
    };
    const Case cases[] = {
        {"adventure, free movement", 2, 0, 0, 2, OsKind::desktop, {silver}, 1, desktop},
        {"gold, free movement, mobile", 0, 3, 0, 2, OsKind::mobile, {gold}, 1, mobile},
        {"hard level", 8, 0, 0, 2, OsKind::desktop, {}, 1, desktop},
        {"both counters", 1, 2, 0, 2, OsKind::desktop, {silver, gold}, 2, desktop},
        {"story", 0, 0, 1, 2, OsKind::mobile, {}, 1, mobile},
        {"adventure in auto-run", 2, 0, 0, 1, OsKind::desktop, {silver}, 0, desktop},
        {"gold and story in auto-run", 0, 1, 1, 1, OsKind::mobile, {gold}, 0, mobile},
        {"no level kind", 0, 0, 0, 2, OsKind::desktop, {}, 0, desktop},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.services().settings.os = c.os;
        s.g().ya[0] = 1;
        s.g().juego[0] = 1;
        s.start("R_DEV_RUN");
        Globals& g = s.g();
        // The level kind is set after the room has started, and the single step below draws with
        // it.
        g.world[1] = c.world;
        g.dorados[1] = c.dorados;
        g.storysounds[1] = c.story;
        g.mododejuego = c.play_mode;
        // Two different counts let the texts show which number belongs to which coin.
        g.monedasxd = 17;
        g.monedasdo = 4;
        s.step();
        const Drawn d = screen_of(s);
        std::vector<int> counters;
        int pictures = 0;
        for (const DrawSprite& sp : d.sprites) {
            if (sp.sprite == silver || sp.sprite == gold) {
                counters.push_back(sp.sprite);
                EXPECT_EQ(sp.x, 25) << c.what;
                EXPECT_EQ(sp.y, 25) << c.what;
            }
            // Both variants are counted, so a picture for the wrong system is caught by the
            // comparison instead of being overlooked.
            if (sp.sprite == desktop || sp.sprite == mobile) {
                ++pictures;
                EXPECT_EQ(sp.sprite, c.picture) << c.what;
                EXPECT_EQ(sp.x, 142) << c.what;
                EXPECT_EQ(sp.y, 445) << c.what;
            }
        }
        EXPECT_EQ(counters, c.counters) << c.what;
        EXPECT_EQ(pictures, c.pictures) << c.what;
        // Each counter reads the coin, "X" at 42 and its count at 63, a quarter larger.
        std::vector<std::string> texts;
        for (const DrawText& t : d.texts) {
            texts.push_back(t.text);
            EXPECT_EQ(t.xscale, 1.25) << c.what;
            EXPECT_EQ(t.x, t.text == "X" ? 42 : 63) << c.what;
        }
        std::vector<std::string> expected;
        for (int coin : c.counters) {
            // The count is drawn before its "X", so the row with both counters expects "17", "X",
            // "4", "X".
            expected.push_back(coin == silver ? "17" : "4");
            expected.push_back("X");
        }
        EXPECT_EQ(texts, expected) << c.what;
    }
}

TEST(FrameRateMeter, ShowsThreeThousandUntilItsFirstCountedSampleSeventyFiveStepsIn) {
    // The same step numbers are expected at both rates: the meter counts steps, not seconds.
    for (int fps : {60, 30}) {
        Scenario s(1, fps);
        s.start("R_ENGINE_DEMO");
        World& w = s.world();
        auto* meter = dynamic_cast<FPS_MEDIDOR*>(w.create_instance(k::FPS_MEDIDOR, 0, 0));
        ASSERT_NE(meter, nullptr);
        // Low rates at the samples 15 and 45 steps in, which come before the arming.
        w.fps_measured = 5;
        // Passes the samples at 15 and 45. Had either counted, minfps would be 5 and could not
        // stand at 3000 later.
        s.step(45);
        EXPECT_EQ(meter->activar, 0) << fps;
        w.fps_measured = 50;
        s.step(15);
        EXPECT_EQ(meter->activar, 1) << fps << ": armed 60 steps in";
        // 45 + 15 + 14 = 74 steps, the last one before the sample that counts.
        s.step(14);
        EXPECT_EQ(meter->minfps, 3000) << fps;
        s.step();
        EXPECT_EQ(meter->minfps, 50) << fps << ": the sample 75 steps in";
        w.fps_measured = 70;
        // Reaches the next sample at step 105, where 70 is above the lowest rate so far and must
        // leave it at 50.
        s.step(30);
        EXPECT_EQ(meter->minfps, 50) << fps << ": only falls";

        std::vector<std::string> texts;
        for (const DrawCommand& c : s.draw_list().commands())
            if (const auto* t = std::get_if<DrawText>(&c.what); t && c.layer == Layer::screen) {
                texts.push_back(t->text);
                EXPECT_EQ(t->x, 0);
                // The text is already in the list here, so the size runs 1, 2, 3 and the lines
                // stand at 24, 48 and 72.
                EXPECT_EQ(t->y, 24.0 * static_cast<double>(texts.size()));
                EXPECT_EQ(t->font, titles_font(w));
                EXPECT_EQ(t->colour, c_white);
            }
        ASSERT_EQ(texts.size(), 3u) << fps;
        // From top to bottom: the latest rate, the lowest counted rate and the number of
        // instances.
        EXPECT_EQ(texts[0], "70");
        EXPECT_EQ(texts[1], "50");
        EXPECT_EQ(texts[2], std::to_string(w.instance_count()));
    }
}

TEST(PauseButton, ClearsThePauseAndKeepsToTheViewsCorner) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.g().pause = 1;
    Instance* pause = s.world().create_instance(k::O_PAUSE, 850, 30);
    // Checked before any step, so the clearing belongs to the button's creation.
    EXPECT_EQ(s.g().pause, 0);
    s.world().room().view.x = 300;
    s.world().room().view.y = 40;
    s.step();
    // The button was made at 850, 30, yet it must stand at 1160, 69: its place comes from the view
    // and not from where it was created.
    EXPECT_EQ(pause->x, 300 + 860);
    EXPECT_EQ(pause->y, 40 + 29);
}

}  // namespace
}  // namespace ritmo
