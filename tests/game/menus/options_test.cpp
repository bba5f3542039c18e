// The options screen: the seven toggles (frames, flips, the swell, values outside their
// pair), the panel's save five steps after the last tap, the save of a tap left pending
// when the screen or the game ends, sound at once, and a run whose --fps overrides the rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/menus/button.h"
#include "game/menus/options.h"
#include "game/startup/save_file.h"
#include "game/state/assets.h"
#include "game/state/kinds/options.h"
#include "game/state/sounds.h"
#include "game/state/sprites/menus.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// The press in the next step, held over it for a step, the release in the step after.
void tap_holding(MenuScene& m, const Instance* i, double& held_scale) {
    m.script_press(static_cast<double>(i->x), static_cast<double>(i->y), 1);
    m.s.step();
    held_scale = i->image_xscale;
    m.s.step();
}

double& setting_of(MenuScene& m, int kind) {
    return static_cast<OptionToggle*>(m.first(kind))->setting(m.g());
}

TEST(OptionToggles, EachFlipsItsSettingAndShowsItsFrame) {
    struct Case {
        int kind;
        double first, second;
        int frame_first, frame_second;
        double held;
        int sprite;
    };
    for (const Case& c : {Case{k::O_BRUNDLE_DECO, 0, 1, 0, 1, 1.1, spr::S_BRUNDLE_DECO},
                          Case{k::O_QUILLON_DECO, 0, 1, 2, 3, 1.1, spr::S_QUILLON_DECO},
                          Case{k::O_PARTICLES_DECO, 1, 0, 4, 5, 1.1, spr::S_PARTICLES_DECO},
                          Case{k::O_LOW_DETAIL_DECO, 0, 1, 6, 7, 1, spr::S_LOW_DETAIL_DECO},
                          Case{k::O_RTX_DECO, 0, 1, 6, 7, 1.1, spr::S_RTX_DECO},
                          Case{k::O_SOUNDS_DECO, 0, 1, 8, 9, 1.1, spr::S_SOUNDS_DECO},
                          Case{k::O_ANIMATED, 60, 30, 10, 11, 1.1, spr::S_ANIMATED}}) {
        SCOPED_TRACE(c.kind);
        // No settling: the opening curtain's lock holds, and a toggle acts all the same.
        MenuScene m("O_MENU_GRAPHICS");
        Instance* toggle = m.first(c.kind);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(static_cast<int>(toggle->sprite_index), c.sprite) << "a strip of its own";
        double& v = setting_of(m, c.kind);
        v = c.first;
        m.s.step();
        EXPECT_EQ(toggle->image_index, c.frame_first);
        ASSERT_EQ(m.g().mensajes[0], 1) << "the lock is held";
        double held = 0;
        tap_holding(m, toggle, held);
        EXPECT_DOUBLE_EQ(held, c.held);
        EXPECT_DOUBLE_EQ(v, c.second) << "flipped in the release";
        EXPECT_DOUBLE_EQ(toggle->image_xscale, 1);
        EXPECT_DOUBLE_EQ(toggle->image_yscale, 1);
        m.s.step();
        EXPECT_EQ(toggle->image_index, c.frame_second);
        tap_holding(m, toggle, held);
        EXPECT_DOUBLE_EQ(v, c.first) << "and back";
        // A value outside the pair stays, and the frame shown before stays with it.
        v = 2;
        tap_holding(m, toggle, held);
        m.s.step();
        EXPECT_DOUBLE_EQ(v, 2);
        EXPECT_EQ(toggle->image_index, c.frame_first);
    }
}

TEST(OptionToggles, EveryToggleLiesOnThePanel) {
    MenuScene m("O_MENU_GRAPHICS");
    const Instance* panel = m.first(k::O_FONDO_GRAPHICS);
    ASSERT_NE(panel, nullptr);
    for (int kind : {k::O_BRUNDLE_DECO, k::O_QUILLON_DECO, k::O_PARTICLES_DECO, k::O_LOW_DETAIL_DECO, k::O_RTX_DECO,
                     k::O_SOUNDS_DECO, k::O_ANIMATED}) {
        const Instance* t = m.first(kind);
        ASSERT_NE(t, nullptr) << kind;
        const Box tb = m.s.world().shape_of(*t).bounds, pb = m.s.world().shape_of(*panel).bounds;
        EXPECT_TRUE(tb.left >= pb.left && tb.right <= pb.right && tb.top >= pb.top && tb.bottom <= pb.bottom) << kind;
    }
}

TEST(OptionsPanel, SavesTheSevenSettingsFiveStepsAfterTheLastTap) {
    MenuScene m("O_MENU_GRAPHICS");
    const Instance* sound = m.first(k::O_SOUNDS_DECO);
    m.tap(sound);   // released in this step, R
    EXPECT_EQ(m.g().sonido[0], 1);
    m.s.step(options_save_steps - 1);
    EXPECT_EQ(read_saved_key(m.g().key_sonido(0)), 0) << "R + 4: not yet";
    m.s.step();
    EXPECT_EQ(read_saved_key(m.g().key_sonido(0)), 1) << "R + 5";

    // Two releases three steps apart: one save, five steps after the second.
    m.tap(sound);   // A: back to 0
    m.tap(sound);   // A + 3: 1 again
    EXPECT_EQ(m.g().sonido[0], 1);
    m.g().sonido[0] = 0;   // the save writes what is in force when it fires
    m.s.step(2);
    EXPECT_EQ(read_saved_key(m.g().key_sonido(0)), 1) << "A + 5: the second release restarted the timer";
    m.s.step(3);
    EXPECT_EQ(read_saved_key(m.g().key_sonido(0)), 0) << "five steps after the second";
}

TEST(OptionsPanel, ATapOnThePanelAloneWritesTheSevenKeysAndNoOther) {
    MenuScene m("O_MENU_GRAPHICS");
    const std::string file = m.s.save_folder().file("data.ini");
    ASSERT_FALSE(std::filesystem::exists(file));
    m.tap(1700, 1000);   // the panel's corner, where no toggle lies
    m.s.step(options_save_steps);
    IniFile ini;
    ASSERT_TRUE(ini.open(file));
    struct Key { const char* key; double value; };
    for (auto [key, value] : {Key{"global.sonido[00]", 0}, {"global.pobre[00]", 0}, {"global.particulitas[00]", 1},
                              {"global.quillon[00]", 0}, {"global.dash[00]", 1}, {"global.rtx[00]", 1},
                              {"global.sistemafps", 60}}) {
        EXPECT_TRUE(ini.key_exists("perfil", key)) << key;
        EXPECT_EQ(ini.read_real("perfil", key, -1), value) << key;
    }
    EXPECT_FALSE(ini.key_exists("perfil", "global.cubosnew[00]"));
    EXPECT_FALSE(ini.section_exists("data"));
}

TEST(OptionsPanel, APendingSaveIsWrittenWhenTheScreenEnds) {
    MenuScene m("O_MENU_GRAPHICS");
    m.settle();
    m.key("escape");   // the back button: the room changes 30 steps after this release
    m.s.step(menu_leave_steps - 3);
    m.tap(m.first(k::O_SOUNDS_DECO));   // under the curtain, two steps before the change
    EXPECT_EQ(m.g().sonido[0], 1);
    EXPECT_EQ(m.room(), "MENU_PRINCIPAL") << "the screen ended before the panel's timer";
    EXPECT_EQ(read_saved_key(m.g().key_sonido(0)), 1);
}

TEST(OptionsPanel, APendingSaveIsWrittenWhenTheGameEnds) {
    for (bool closed_from_outside : {false, true}) {
        SCOPED_TRACE(closed_from_outside ? "the window closed" : "ended in a step");
        MenuScene m("O_MENU_GRAPHICS");
        m.tap(m.first(k::O_RTX_DECO));
        EXPECT_EQ(m.g().rtx[0], 0);
        if (closed_from_outside) {
            m.s.world().close();
        } else {
            m.s.world().end_game();
            m.s.step();
        }
        EXPECT_TRUE(m.s.world().game_ended());
        EXPECT_EQ(read_saved_key(m.g().key_rtx(0)), 0);
    }
}

TEST(OptionsPanel, AnFpsOverrideNeverReachesTheSavedRate) {
    testing::Scenario s(1, 30);
    s.start("O_MENU_GRAPHICS");
    s.step();
    ASSERT_EQ(s.g().fps_override, 30);
    const Instance* rate = s.first(k::O_ANIMATED);
    EXPECT_EQ(rate->image_index, 10) << "the player's 60, not the run's 30";
    auto tap = [&](const Instance* i) {
        const std::uint64_t t = s.world().step_count() + 1;
        const std::string at = std::to_string(static_cast<double>(i->x)) + " " + std::to_string(static_cast<double>(i->y));
        s.script(std::to_string(t) + " press 0 " + at + "\n" + std::to_string(t + 1) + " release 0 " + at + "\n");
        s.step(2 + options_save_steps);
    };
    tap(s.first(k::O_PARTICLES_DECO));
    EXPECT_EQ(read_saved_key(s.g().key_sistemafps()), 60) << "another toggle's save keeps the player's rate";
    EXPECT_EQ(read_saved_key(s.g().key_particulitas(0)), 0);
    tap(rate);
    EXPECT_EQ(s.g().sistemafps, 30);
    EXPECT_EQ(read_saved_key(s.g().key_sistemafps()), 30) << "the player's own choice";
    EXPECT_EQ(s.g().fps_override, 30) << "and the run keeps its override";
}

TEST(OptionSound, TurnsOffAndOnAtOnce) {
    MenuScene m("O_MENU_GRAPHICS");
    m.s.step(2);
    EXPECT_TRUE(m.s.world().audio().is_playing(snd::Menu_SC));
    const Instance* sound = m.first(k::O_SOUNDS_DECO);
    m.tap(sound);
    m.s.step();
    EXPECT_FALSE(m.s.world().audio().is_playing(snd::Menu_SC)) << "muted at the next step";
    m.tap(sound);
    m.s.step();
    EXPECT_TRUE(m.s.world().audio().is_playing(snd::Menu_SC)) << "the menu music again";
}

}  // namespace
}  // namespace ritmo
