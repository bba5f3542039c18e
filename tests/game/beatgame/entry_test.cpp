// The way into the beat game: "datos.ini" as the entry finds it and leaves it, the entry's
// values and its advert unit, the controller's reload, the beat badge, and the intro's
// timeline with the prompt's inputs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/draw/colour.h"
#include "engine/draw/effects.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "game/beatgame/intro.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/sounds.h"
#include "tests/game/beatgame/menu_support.h"

namespace fs = std::filesystem;

namespace ritmo {
namespace {

using testing::BeatMenu;
using testing::slurp;

// Takes the beat game through its rooms with a save folder laid out beforehand, then looks at the
// globals, the saved files and the instances. R_VALORES is the entry: it resets globals, reads and
// rewrites "datos.ini", can award the badge in "data.ini" and plays the intro. Files and globals
// have to be laid before the room starts, or the entry would not find them. The intro tests count
// the room's steps and check the shapes, and then the prompt's inputs, at exact ones.
IniDocument datos(BeatMenu& m) { return IniDocument::parse(slurp(m.s.save_folder().file("datos.ini"))); }

TEST(BeatEntry, DatosIniAsFoundAndAsLeft) {
    enum class After { twelve_keys, left_alone };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> lay;
        std::set<int> done;   // the flags read as 1
        After after;
    };
    auto text = [](std::string t) { return [t](const std::string& path) { std::ofstream(path) << t; }; };
    // The junk case reads as stage 2 alone: 05 holds a word instead of a number, and 08 sits under
    // [OTRA] and not [NIVELES]. The rewrite still gives all twelve keys and keeps the other
    // section.
    const Case cases[] = {
        {"none", [](const std::string&) {}, {}, After::twelve_keys},
        {"only key 03", text("[NIVELES]\nglobal.nivel[03]=1\n"), {3}, After::twelve_keys},
        {"all twelve", text([] {
             std::string t = "[NIVELES]\n";
             for (int k = 1; k <= 12; ++k) t += beat_stage_key(k) + "=1\n";
             return t;
         }()),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, After::twelve_keys},
        {"junk among the keys", text("[NIVELES]\nglobal.nivel[02]=1\nthis is no key\nglobal.nivel[05]=done\n=7\n"
                                     "[OTRA]\nkept=4\nglobal.nivel[08]=1\n"),
         {2}, After::twelve_keys},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, {}, After::left_alone},
#ifndef _WIN32   // Windows has no named pipes in a folder
        {"a named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, {}, After::left_alone},
#endif
        {"too large", [](const std::string& path) {
             // Padding of max_read_bytes on top of the first lines puts the file over the limit,
             // so its key 01 is not taken although it comes early.
             std::ofstream out(path);
             out << "[NIVELES]\nglobal.nivel[01]=1\n" << std::string(max_read_bytes, ';') << "\n";
         },
         {}, After::left_alone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeatMenu m;
        const std::string path = m.s.save_folder().file("datos.ini");
        c.lay(path);
        // symlink_status looks at what stands at the path without opening it, so a named pipe
        // cannot block the test here.
        const auto type_before = fs::symlink_status(path).type();
        // file_size is an error for a folder, so only a regular file has its size kept; 0 means
        // there is none to compare.
        const auto size_before = fs::exists(path) && fs::is_regular_file(path) ? fs::file_size(path) : 0;
        m.s.start("R_VALORES");
        m.s.step(1);
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(m.g().nivel[k], c.done.count(k) ? 1 : 0) << "stage " << k;
        if (c.after == After::left_alone) {
            EXPECT_EQ(fs::symlink_status(path).type(), type_before);
            if (size_before) EXPECT_EQ(fs::file_size(path), size_before);
            continue;
        }
        const IniDocument doc = datos(m);
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(doc.number("NIVELES", beat_stage_key(k)), c.done.count(k) ? 1.0 : 0.0) << "key " << k;
        if (std::string(c.name) == "junk among the keys") EXPECT_EQ(doc.number("OTRA", "kept"), 4.0);
    }
}

TEST(BeatEntry, EveryVisitStartsFromTheEntryValuesWithAnAdvertUnitOfTheTwo) {
    std::set<std::string> picked;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        testing::Scenario s(seed);
        s.services().settings.advert_unit_ids_beat[0] = "unit-one";
        s.services().settings.advert_unit_ids_beat[1] = "unit-two";
        Globals& g = s.g();
        // Each value set here differs from the one expected after the entry, so a reset that
        // misses one of them fails.
        g.page = 2, g.tema = 7, g.nspeed = 3, g.mensajes[0] = 1, g.player = 1, g.xang[0] = 90, g.gravedad[0] = -1;
        g.menus = 0, g.velocidad[0] = 0.5;
        s.start("R_VALORES");
        s.step(1);
        EXPECT_EQ(g.page, 1);
        EXPECT_EQ(g.tema, 1);
        EXPECT_EQ(g.colorbeat, 16776960);
        EXPECT_EQ(g.nspeed, 0);
        EXPECT_EQ(g.mensajes[0], 0);
        EXPECT_EQ(g.player, 0);
        EXPECT_EQ(g.xang[0], 0);
        EXPECT_EQ(g.gravedad[0], 1);
        EXPECT_EQ(g.menus, 1);
        EXPECT_EQ(g.velocidad[0], 0);
        ASSERT_TRUE(g.interId == "unit-one" || g.interId == "unit-two") << g.interId;
        picked.insert(g.interId);
        const auto calls = s.services().null_adverts()->calls();
        ASSERT_GE(calls.size(), 2u);
        // The unit is already part of the first call, so it has to be picked before the adverts
        // are initialised, and loading comes after that.
        EXPECT_EQ(calls[0], "initialise " + g.interId);
        EXPECT_EQ(calls[1], "load");
    }
    EXPECT_EQ(picked.size(), 2u) << "each unit has its chance";
}

// Starts at the stage menu without passing the entry, so nivel shows the controller's own reload:
// the file has all twelve flags set, yet 7 to 12 stay 0.
TEST(BeatEntry, TheControllersRoomStartReloadsOnlyStagesOneToSix) {
    BeatMenu m;
    m.lay_flags({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    m.s.start("R_MENU_STAGES");
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(m.g().nivel[k], k <= 6 ? 1 : 0) << k;
}

TEST(BeatBadge, StagesOneToElevenEarnItOnceAndForAll) {
    struct Case {
        const char* name;
        std::initializer_list<int> done;
        double before, after;
    };
    // Stages 1 to 10 and 12 are eleven in number but earn nothing, as stage 11 itself is missing.
    // The last case has no stage done and still keeps the badge it came with.
    for (const Case& c : {Case{"1 to 11", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 1},
                          Case{"1 to 10 and 12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, 0, 0},
                          Case{"already earned", {}, 1, 1}}) {
        SCOPED_TRACE(c.name);
        BeatMenu m;
        m.lay_flags(c.done);
        std::ofstream(m.s.save_folder().file("data.ini")) << "[data]\nglobal.lenguaje=1\n[monedas]\nkept=3\n";
        m.g().winnerbeats = c.before;
        m.s.start("R_VALORES");
        m.s.step(1);
        EXPECT_EQ(m.g().winnerbeats, c.after);
        const IniDocument doc = IniDocument::parse(slurp(m.s.save_folder().file("data.ini")));
        EXPECT_EQ(doc.number("monedas", "kept"), 3.0);
        EXPECT_EQ(doc.number("data", "global.lenguaje"), 1.0);
        EXPECT_EQ(doc.keys("data").size(), 1u);
        // Only a badge won in this visit is written. With before at 1 the global stays 1 and the
        // file gains no key.
        if (c.before == 0 && c.after == 1) {
            EXPECT_EQ(doc.number("beats", "global.winnerbeats"), 1.0);
            EXPECT_EQ(doc.keys("beats").size(), 1u) << "that key alone";
        } else {
            EXPECT_FALSE(doc.has_key("beats", "global.winnerbeats"));
        }
    }
}

TEST(BeatBadge, TheEleventhStageCompletedInPlayWritesItAtOnce) {
    BeatMenu m;
    m.lay_flags({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    m.s.start("R_VALORES");
    m.s.step(1);
    ASSERT_EQ(m.g().winnerbeats, 0);
    m.g().playlvl = 11;
    // Creating the object is enough: the global and both files are checked with no step in
    // between. playlvl must be set first, as it tells which stage was completed.
    m.s.world().create_instance(k::O_GG_new, 0, 0);
    EXPECT_EQ(m.g().winnerbeats, 1);
    const IniDocument doc = IniDocument::parse(slurp(m.s.save_folder().file("data.ini")));
    EXPECT_EQ(doc.number("beats", "global.winnerbeats"), 1.0);
    EXPECT_EQ(datos(m).number("NIVELES", "global.nivel[11]"), 1.0);
}

// ---- the intro ----

struct IntroRun : BeatMenu {
    IntroRun() { s.start("R_VALORES"); }
    // Runs to the end of the room's step n.
    void to(int n) { s.step(n - static_cast<int>(now())); }
    // The lookup by O_INTRO_01 can return an instance of another kind, so the exact kind is
    // compared. At step 168 O_INTRO_02 is still there while this gives null.
    Instance* first_shape() const {
        Instance* i = s.first(k::O_INTRO_01);
        return i && i->kind() == k::O_INTRO_01 ? i : nullptr;
    }
    O_INTRO_01* shape(int kind) const { return static_cast<O_INTRO_01*>(s.first(kind)); }
};

// One run serves all the cases, so they must stand in ascending order of step, and a new case goes
// in by its number.
TEST(BeatIntro, TheTimelineHoldsAtItsSteps) {
    IntroRun r;
    struct Case {
        int step;
        std::function<void(IntroRun&)> check;
    };
    const Case cases[] = {
        {9, [](IntroRun& r) { EXPECT_EQ(r.shape(k::O_INTRO_01)->vibrar, 0); }},
        {10, [](IntroRun& r) {
             auto* first = r.shape(k::O_INTRO_01);
             EXPECT_EQ(first->vibrar, 1);
             EXPECT_EQ(r.shape(k::O_INTRO_03)->vibrar, 1);
             // An alarm of 3 at the end of step 10 goes off in step 13, which is why the scale is
             // still 1 at step 12 and may differ at 13.
             EXPECT_EQ(first->alarm[0], 3);
         }},
        {12, [](IntroRun& r) { EXPECT_NEAR(r.shape(k::O_INTRO_01)->image_xscale, 1, 1e-9); }},
        {13, [](IntroRun& r) {
             // The scale and the next alarm can vary, so the check accepts each allowed outcome:
             // 0.9, 1 or 1.1, and an alarm of 1 to 3 steps.
             const double s = r.shape(k::O_INTRO_01)->image_xscale;
             EXPECT_TRUE(std::abs(s - 1) < 1e-9 || std::abs(s - 1.1) < 1e-9 || std::abs(s - 0.9) < 1e-9) << s;
             const int next = r.shape(k::O_INTRO_01)->alarm[0];
             EXPECT_TRUE(next >= 1 && next <= 3) << next;
         }},
        {26, [](IntroRun& r) { EXPECT_EQ(r.shape(k::O_INTRO_03)->image_angle, 350); }},
        {27, [](IntroRun& r) { EXPECT_EQ(r.shape(k::O_INTRO_01)->image_angle, 360); }},
        {30, [](IntroRun& r) { EXPECT_EQ(r.shape(k::O_INTRO_01)->image_angle, 360) << "the spin stops"; }},
        {134, [](IntroRun& r) { EXPECT_EQ(r.shape(k::O_INTRO_01)->mueve, 0); }},
        {135, [](IntroRun& r) {
             EXPECT_EQ(r.shape(k::O_INTRO_01)->mueve, 1);
             // Losing 0.1 a step, the alpha is 0.9 at step 135 and reaches 0 at step 144, within
             // rounding.
             EXPECT_NEAR(r.s.first(k::O_INTRO_02)->image_alpha, 0.9, 1e-9);
         }},
        {144, [](IntroRun& r) { EXPECT_LE(r.s.first(k::O_INTRO_02)->image_alpha, 1e-9) << "invisible"; }},
        {148, [](IntroRun& r) { EXPECT_EQ(r.shape(k::O_INTRO_01)->mueve, 1); }},
        {149, [](IntroRun& r) { EXPECT_EQ(r.shape(k::O_INTRO_01)->mueve, 2); }},
        {167, [](IntroRun& r) {
             EXPECT_NE(r.first_shape(), nullptr);
             EXPECT_FALSE(r.s.world().exists(k::O_INTRO));
             EXPECT_EQ(r.first_of<O_DECO_MENU_07>(k::O_DECO_MENU_07)->ya, 0);
         }},
        {168, [](IntroRun& r) {
             EXPECT_EQ(r.first_shape(), nullptr);
             EXPECT_FALSE(r.s.world().exists(k::O_INTRO_03));
             EXPECT_TRUE(r.s.world().exists(k::O_INTRO_02)) << "the middle shape stays";
             EXPECT_TRUE(r.s.world().exists(k::O_INTRO));
             EXPECT_EQ(r.s.world().count(k::O_DECO_MENU_01), 15);
             EXPECT_EQ(r.first_of<O_DECO_MENU_07>(k::O_DECO_MENU_07)->ya, 1);
             // Counts only the white fireworks of size 2, so other effects alive at this step do
             // not disturb the figure.
             int large_white = 0;
             for (const Effect& e : r.s.world().effects().effects())
                 large_white += e.kind == DrawEffect::firework && e.size == 2 && e.colour == 0xFFFFFF;
             EXPECT_EQ(large_white, 2);
             EXPECT_EQ(r.s.world().room().colour, make_colour_rgb(10, 18, 18));
         }},
        {178, [](IntroRun& r) { EXPECT_EQ(r.first_of<O_INTRO>(k::O_INTRO)->vibrar, 1) << "full size ten steps on"; }},
        {260, [](IntroRun& r) { EXPECT_LT(r.s.first(k::O_DECO_MENU_07)->image_alpha, 1); }},
        {268, [](IntroRun& r) { EXPECT_NEAR(r.s.first(k::O_DECO_MENU_07)->image_alpha, 1, 1e-9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        r.to(c.step);
        c.check(r);
    }
    EXPECT_EQ(r.s.room(), "R_VALORES") << "the room waits for the player";
    EXPECT_TRUE(r.s.world().audio().is_playing(snd::M_A_MENU));
}

TEST(BeatIntro, TheStartPromptAnswersFromStep168) {
    for (const char* input : {"tap", "space", "enter"}) {
        for (auto [step, room] : {std::pair{167, "R_VALORES"}, {168, "R_MENU_PRINCIPAL"}}) {
            SCOPED_TRACE(std::string(input) + " at " + std::to_string(step));
            IntroRun r;
            const std::string at = std::to_string(step);
            // A tap answers on its release, so the press goes in one step earlier and the release
            // falls on the step under test. A key answers on its press and is released a step
            // later.
            if (std::string(input) == "tap")
                r.s.script(std::to_string(step - 1) + " press 0 300 300\n" + at + " release 0 300 300\n");
            else
                r.s.script(at + " key_press " + input + "\n" + std::to_string(step + 1) + " key_release " + input + "\n");
            r.to(step);
            EXPECT_EQ(r.s.room(), room);
            // Five more steps show that an input given at 167 is not kept and acted on once the
            // prompt answers.
            r.to(step + 5);
            EXPECT_EQ(r.s.room(), room) << "nothing later either";
        }
    }
}

}  // namespace
}  // namespace ritmo
