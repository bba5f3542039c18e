// The start room: the splash and its timing, the menu music, the first values of the
// shared state, the particle tuning and the shared particle set.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <variant>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include "engine/base/real.h"
#include "game/startup/level_tracks.h"
#include "game/startup/o_inicio.h"
#include "game/startup/particle_set.h"
#include "game/state/assets.h"
#include "game/state/kinds/startup.h"
#include "game/state/sounds.h"
#include "tests/game/startup/save_support.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn below so that the
// child runs with the environment of the test.
extern char** environ;

namespace ritmo {
namespace {

using save_test::write_text;
using testing::Scenario;

// Finds the start room's object in its real type. The splash test calls this again after each step
// and holds no reference from one step to the next.
O_INICIO& start_object(Scenario& s) {
    auto* o = dynamic_cast<O_INICIO*>(s.first(k::O_INICIO));
    EXPECT_NE(o, nullptr);
    return *o;
}

// The splash in its three kinds of run: default, a 30-steps-per-second run, and a saved
// 30-steps-per-second setting; the start room's timing is the same in all.
struct RunKind {
    // A run is set up by two inputs: `fps` goes to the Scenario constructor, and `file` is the
    // text of "data.ini" put in place before the start.
    const char* name;
    int fps;
    const char* file;
};
// The last two rows reach 30 by different routes, one through the run's own setting and one
// through the saved key, so a timing that depends on either of them shows up.
const RunKind run_kinds[] = {
    {"default", 0, ""},
    {"--fps 30", 30, ""},
    {"saved 30", 0, "[perfil]\nglobal.sistemafps=30\n"},
};

// The timeline under test: alpha climbs by 0.01 a step to 1 at step 100, step 101 only flips
// `transparencia`, alpha falls from step 102 to 0 at step 201, and step 202 changes the room. The
// comparisons use real_eq because sums of 0.01 are not exact in binary.
TEST(StartUp, SplashRisesForOneHundredStepsTurnsAtStep101AndLeavesAtStep202) {
    for (const RunKind& r : run_kinds) {
        SCOPED_TRACE(r.name);
        Scenario s(1, r.fps);
        // The file has to be there before start(), which loads the saved keys.
        write_text(s, r.file);
        s.start("Valores");
        EXPECT_TRUE(real_eq(start_object(s).image_alpha, 0));
        for (int step = 1; step <= 100; ++step) {
            s.step();
            ASSERT_TRUE(real_eq(start_object(s).transparencia, 0)) << "step " << step;
            ASSERT_TRUE(real_eq(start_object(s).image_alpha, step * 0.01)) << "step " << step;
        }
        s.step();   // 101
        EXPECT_TRUE(real_eq(start_object(s).transparencia, 1));
        EXPECT_TRUE(real_eq(start_object(s).image_alpha, 1)) << "the turn changes nothing else";
        for (int step = 102; step <= 201; ++step) {
            s.step();
            // Step 102 gives 1 - 1 * 0.01 = 0.99 and step 201 gives 1 - 100 * 0.01 = 0. The offset
            // is 101 because the turn takes a step of its own.
            ASSERT_TRUE(real_eq(start_object(s).image_alpha, 1 - (step - 101) * 0.01)) << "step " << step;
        }
        EXPECT_TRUE(real_eq(start_object(s).image_alpha, 0));
        EXPECT_EQ(s.room(), "Valores");
        s.step();   // 202
        EXPECT_EQ(s.room(), "M_SELECT_LENGUAGE_0");
        // The count is in world steps, so a run at 30 must also take 202 of them and not half as
        // many.
        EXPECT_EQ(s.world().step_count(), 202u);
    }
}

// The first step has to stay silent: the music belongs to the timer that fires in the second step.
// The log is compared whole, so a second start of the track would fail too. The 200 further steps
// bring the run to step 202, where the room changes.
TEST(StartUp, MenuMusicStartsLoopedInTheSecondStep) {
    Scenario s;
    s.start("Valores");
    s.step();
    EXPECT_TRUE(s.sound_log().empty());
    s.step();
    EXPECT_EQ(s.sound_log(), std::vector<std::string>{"play Menu_SC loop"});
    EXPECT_TRUE(s.world().audio().is_playing(snd::Menu_SC));
    s.step(200);
    EXPECT_TRUE(s.world().audio().is_playing(snd::Menu_SC)) << "it loops on into the language room";
}

TEST(StartUp, WithSoundOffTheMusicIsStartedAndStoppedInOneHandler) {
    Scenario s;
    // The key works the other way round from what its name suggests: 1 turns the sound off, and
    // the default 0 leaves it on.
    write_text(s, "[perfil]\nglobal.sonido[00]=1\n");
    s.start("Valores");
    s.step(2);
    const std::vector<std::string>& log = s.sound_log();
    // One "play" and then one "stop" for each entry of the list, 1 + 102 = 103 lines. The stops
    // follow the order of the list, which begins with MQL_LULLABY and ends with the menu music.
    ASSERT_EQ(log.size(), 1u + level_track_stop_list.size());
    EXPECT_EQ(log.front(), "play Menu_SC loop");
    EXPECT_EQ(log[1], "stop MQL_LULLABY");
    EXPECT_EQ(log.back(), "stop Menu_SC");
    // Two steps have already run, so the count starts at 2. Each pass checks first and steps
    // afterwards, which covers the states after steps 2 to 210 and so goes past the room change at
    // 202.
    for (int step = 2; step <= 210; ++step) {
        EXPECT_TRUE(s.world().audio().voices().empty()) << "after step " << step;
        s.step();
    }
}

TEST(StartUp, TheStopListHoldsTheLevelTracksTheDeathAndTheMenuMusicOnce) {
    const SoundRegistry& sounds = game_assets().sounds;
    std::set<std::string> names;
    int br = 0, ql = 0;
    for (int id : level_track_stop_list) {
        const SoundInfo* info = sounds.get(id);
        ASSERT_NE(info, nullptr);
        names.insert(info->name);
        // rfind with position 0 can match only at the start of the name, so this is a prefix test;
        // the bool adds 0 or 1.
        br += info->name.rfind("MBR_NIVEL_", 0) == 0;
        ql += info->name.rfind("MQL_", 0) == 0;
    }
    EXPECT_EQ(names.size(), 102u) << "no sound twice";
    // The 38 are the numbers 51 to 72, 75 to 77, 80 to 89 and 91 to 93: 22 + 3 + 10 + 3. With the
    // 53 QL names and 11 others they make the 102.
    EXPECT_EQ(br, 38);
    EXPECT_EQ(ql, 45 + 8) << "the QL catalogue and the classic levels' tracks";
    for (const char* n : {"SOUND_MUERTE", "Menu_SC", "OMNITRIX", "MDN_MEDUSA", "MSP_CURE", "MBR_NIVEL_93",
                          "MQL_FREEDOM_DIVE", "MQL_HALLOWEEN"})
        EXPECT_TRUE(names.count(n)) << n;
    // These five numbers are the gaps between the ranges of level tracks, so a list built from one
    // unbroken range 51 to 93 would fail here.
    for (const char* n : {"MBR_NIVEL_73", "MBR_NIVEL_74", "MBR_NIVEL_78", "MBR_NIVEL_79", "MBR_NIVEL_90"})
        EXPECT_FALSE(names.count(n)) << n;

    // The whole list, name by name.
    std::set<std::string> want = {
        "MQL_LULLABY", "MQL_LIGTH", "MQL_SUPER_DUPER", "MQL_FORCE", "MQL_STARDUST", "MQL_FADE", "MQL_FOREVER",
        "MQL_SPECTRE", "MQL_MONODY", "MQL_ONE_UP", "MQL_NEVER_BE_ALONE", "MQL_HAPPY", "MQL_UNITY",
        "MQL_HYMBER_VORN", "MQL_NOVA", "MQL_YOU_AND_I", "MQL_HEART", "MQL_LOOK", "MQL_TOHKA", "MQL_INFINITY",
        "MQL_20000", "MQL_3000", "MQL_15000", "MQL_HALLOWEEN_PARTY", "MQL_BUBBLY", "MQL_CURE", "MQL_OPPRESSION",
        "MQL_HEDDY_BIST", "MQL_WILD_LIFE", "MQL_FOXTROT", "MQL_CORRIDOR", "MQL_PENTAKILL", "MQL_API",
        "MQL_TIME_LEAPER", "MQL_10000", "MQL_LUNAR_ABYSS", "MQL_PHOBOS", "MQL_PURIFIED", "MQL_ENIGMA",
        "MQL_REANIMATION", "MQL_BLOODBATH", "MQL_SURFACE", "MQL_IDOLS", "MQL_SPEEDBREAKER", "MQL_FREEDOM_DIVE",
        "MQL_WILDFIRE", "MQL_NOM_NOM_NOM", "MQL_MY_PET_DINO", "MQL_HIT_EM_LIKE", "MQL_DECEPTION",
        "MQL_PARTY_TIME", "MQL_RIVALS", "MQL_HALLOWEEN", "MDN_ROCKIN", "MDN_FLAVORED", "MDN_MEMORIES",
        "MDN_HUNTER", "MDN_MEDUSA", "MSP_NEVERMIND", "MSP_GRAVITY", "MSP_CURE", "OMNITRIX", "SOUND_MUERTE",
        "Menu_SC"};
    for (auto [first, last] : {std::pair{51, 72}, {75, 77}, {80, 89}, {91, 93}})
        for (int n = first; n <= last; ++n) want.insert("MBR_NIVEL_" + std::to_string(n));
    // Checks the hand-typed table itself: a name left out or typed twice changes this count, and
    // the fault is then known to lie in the test and not in the game's list.
    EXPECT_EQ(want.size(), 102u);
    EXPECT_EQ(names, want);
}

TEST(StartUp, FirstValuesOfTheSharedState) {
    Scenario s;
    Globals& g = s.g();
    // `have` is a reference to the global itself, not a copy. The same table can therefore spoil
    // every value before the start and read the results afterwards.
    struct Want {
        const char* name;
        double& have;
        double want;
    };
    // Every first value of the start-up object's creation, the start room's set-up, the
    // timer two steps later and, on a first start, the loaded keys.
    const Want wants[] = {
        // the start-up object's creation (desktop tuning)
        {"mododejuego", g.mododejuego, 1}, {"mododejuegoreal", g.mododejuegoreal, 1},
        {"valocidad[1]", g.valocidad[1], 3}, {"playtes", g.playtes, 1}, {"zoomalv", g.zoomalv, 1},
        {"android", g.android, 1}, {"windows", g.windows, 0}, {"paginasw", g.paginasw, 1},
        {"paginasp", g.paginasp, 1}, {"paginadn", g.paginadn, 1}, {"paginaql", g.paginaql, 1},
        {"paginabr", g.paginabr, 1}, {"pagina", g.pagina, 1}, {"lugarclassic", g.lugarclassic, 1},
        {"lugarmodes", g.lugarmodes, 1}, {"poselect[0]", g.poselect[0], 1}, {"storysalto", g.storysalto, 0},
        {"secuencia", g.secuencia, 0}, {"storysounds[1]", g.storysounds[1], 0},
        {"spacelvlss[1]", g.spacelvlss[1], 0}, {"darknesy[1]", g.darknesy[1], 0}, {"dorados[1]", g.dorados[1], 0},
        {"copterlvls[1]", g.copterlvls[1], 0}, {"dashbr[0]", g.dashbr[0], 0}, {"dashql[0]", g.dashql[0], 0},
        {"repeticiones", g.repeticiones, 2}, {"contapart", g.contapart, 600},
        // the start room's set-up
        {"juego[0]", g.juego[0], 2}, {"editortest", g.editortest, 1}, {"dimension[0]", g.dimension[0], 0},
        {"velocidad[0]", g.velocidad[0], 0}, {"gravedad[0]", g.gravedad[0], 1}, {"zoom[0]", g.zoom[0], 0},
        {"color[0]", g.color[0], 0}, {"colorrealxd", g.colorrealxd, 16777215}, {"cuadros[0]", g.cuadros[0], 60},
        {"flip", g.flip, 0}, {"xxx", g.xxx, 1}, {"vuela[0]", g.vuela[0], 0}, {"teni[0]", g.teni[0], 0},
        {"xang[0]", g.xang[0], 0}, {"pause", g.pause, 0}, {"categoria", g.categoria, 1},
        {"qlcategoria", g.qlcategoria, 1}, {"storyselect", g.storyselect, 1}, {"anuncio[0]", g.anuncio[0], 0},
        // timer 1
        {"world[1]", g.world[1], 1}, {"posicion", g.posicion, 0}, {"roomis", g.roomis, 0}, {"lugar", g.lugar, 0},
        {"ganadores[0]", g.ganadores[0], 1}, {"sprites[0]", g.sprites[0], 1}, {"selection[0]", g.selection[0], 1},
        {"posiciones[0]", g.posiciones[0], 0}, {"posiciones[1]", g.posiciones[1], 0},
        {"posiciones[2]", g.posiciones[2], 0}, {"posiciones[3]", g.posiciones[3], 0},
        {"posiciones[4]", g.posiciones[4], 0}, {"frapsxd[0]", g.frapsxd[0], 60},
        {"libreview[0]", g.libreview[0], 1}, {"librevuelo[0]", g.librevuelo[0], 0},
        {"practixd[0]", g.practixd[0], 0},
        // loaded from a missing file
        {"story[1]", g.story[1], 0}, {"sistemafps", g.sistemafps, 60}, {"monedasxd", g.monedasxd, 0},
        {"monedasdo", g.monedasdo, 0}, {"cubosnew[0]", g.cubosnew[0], 1}, {"navesnew[0]", g.navesnew[0], 1},
        {"ufosnew[0]", g.ufosnew[0], 1}, {"ballsnew[0]", g.ballsnew[0], 1}, {"wavesnew[0]", g.wavesnew[0], 1},
        {"swingnew[0]", g.swingnew[0], 1},
    };
    // Leftovers the start must overwrite, as if a level had run before.
    for (const Want& w : wants) w.have = 77;
    // Set by hand because the table has no rows for them. The three flags are the last elements of
    // their groups, where a clearing loop that ends one too early would show. `modo` takes two
    // values in turn, 0 after the start and 1 after the timer, and a row can hold just one.
    g.vantor3[8] = 1;
    g.quillon5[9] = 1;
    g.brundle1[22] = 1;
    g.modo[0] = 2;
    s.start("Valores");
    EXPECT_EQ(g.modo[0], 0) << "the room's set-up";
    EXPECT_EQ(g.vantor3[8], 0);
    EXPECT_EQ(g.quillon5[9], 0);
    EXPECT_EQ(g.brundle1[22], 0);
    EXPECT_EQ(g.gravedad[0], 1);
    // Timer 1 fires in the second step, so the table is compared only now. Its rows state what
    // stands after all the stages, including values set at creation that no later stage may
    // disturb.
    s.step(2);
    EXPECT_EQ(g.modo[0], 1) << "timer 1, before the main menu is shown";

    // None of the wanted values is 77, so a global that the start leaves alone fails here under
    // its own name.
    for (const Want& w : wants) EXPECT_EQ(w.have, w.want) << w.name;
}

TEST(StartUp, TheStartRoomClearsAll106MusicFlags) {
    Scenario s;
    Globals& g = s.g();
    // The groups differ in size, so each is reduced to a pointer to its element 0 and a length.
    // With that pointer, first[i] is the element with index i, and `last` is an index and not a
    // count of elements.
    struct Flags {
        const char* name;
        double* first;
        std::size_t size;
        int last;   // elements 1 to last are cleared; element 0 is never used
    };
    const Flags flags[] = {
        {"vantor1", g.vantor1.v.data(), g.vantor1.size(), 5},    {"vantor2", g.vantor2.v.data(), g.vantor2.size(), 3},
        {"vantor3", g.vantor3.v.data(), g.vantor3.size(), 8},    {"vantor4", g.vantor4.v.data(), g.vantor4.size(), 5},
        {"vantor5", g.vantor5.v.data(), g.vantor5.size(), 1},    {"brundle1", g.brundle1.v.data(), g.brundle1.size(), 22},
        {"brundle2", g.brundle2.v.data(), g.brundle2.size(), 3}, {"brundle3", g.brundle3.v.data(), g.brundle3.size(), 10},
        {"brundle4", g.brundle4.v.data(), g.brundle4.size(), 3}, {"brundle5", g.brundle5.v.data(), g.brundle5.size(), 1},
        {"quillon1", g.quillon1.v.data(), g.quillon1.size(), 9}, {"quillon2", g.quillon2.v.data(), g.quillon2.size(), 9},
        {"quillon3", g.quillon3.v.data(), g.quillon3.size(), 9}, {"quillon4", g.quillon4.v.data(), g.quillon4.size(), 9},
        {"quillon5", g.quillon5.v.data(), g.quillon5.size(), 9},
    };
    int cleared = 0;
    for (const Flags& f : flags) {
        // Keeps the later reads of first[last] inside the array: with `last` at 22 the group needs
        // at least 23 elements, because element 0 takes up a place.
        ASSERT_GT(f.size, static_cast<std::size_t>(f.last)) << f.name;
        std::fill(f.first, f.first + f.size, 1.0);
        cleared += f.last;
    }
    // The sum of the `last` column: 22 for the vantor groups, 39 for brundle and 45 for quillon.
    // It guards the table against a lost row or a wrong limit.
    EXPECT_EQ(cleared, 106);
    s.start("Valores");
    for (const Flags& f : flags)
        for (int i = 1; i <= f.last; ++i) EXPECT_EQ(f.first[i], 0) << f.name << "[" << i << "]";
}

TEST(StartUp, ParticleTuningFollowsTheOperatingSystem) {
    struct Case {
        OsKind os;
        double repeticiones, contapart;
    };
    // The system is set before start(), where the tuning is chosen. Both globals begin at -1, a
    // value in neither row, so a pair that was not written cannot pass by chance.
    for (const Case& c : {Case{OsKind::desktop, 2, 600}, Case{OsKind::mobile, 7, 10}}) {
        Scenario s;
        s.services().settings.os = c.os;
        s.g().repeticiones = s.g().contapart = -1;
        s.start("Valores");
        EXPECT_EQ(s.g().repeticiones, c.repeticiones) << os_kind_name(c.os);
        EXPECT_EQ(s.g().contapart, c.contapart) << os_kind_name(c.os);
    }
}

TEST(StartUp, TheLoaderKeepsThePointerShown) {
    Scenario s;
    s.start("Valores");
    // Cleared after the start on purpose: the pointer must be turned back on by something that
    // runs within a step, and setting it once at the start would not be enough.
    s.world().cursor_visible = false;
    s.step();
    EXPECT_TRUE(s.world().cursor_visible);
}

// ---- the shared particle set ----

int emitters_of_set(World& w) {
    // The globals store handles as doubles, hence the casts. An emitter is looked up within its
    // own system, so each term is 1 only when both handles of the pair fit together; the sum runs
    // from 0 to 3.
    const Globals& g = globals_of(w);
    const ParticleWorld& p = w.particles();
    return p.emitter_exists(int(g.ps), int(g.pe_Effect1)) + p.emitter_exists(int(g.ps2), int(g.pe_Effect2)) +
           p.emitter_exists(int(g.ps3), int(g.pe_Effect3));
}

TEST(SharedParticles, StartUpBuildsThreeSystemsWithTheirTypesAndEmitters) {
    Scenario s;
    s.start("Valores");
    const Globals& g = s.g();
    ParticleWorld& p = s.world().particles();
    EXPECT_EQ(p.system_count(), 3);
    EXPECT_EQ(emitters_of_set(s.world()), 3);
    const ParticleType* t1 = p.find_type(int(g.pt_Effect1));
    const ParticleType* t2 = p.find_type(int(g.pt_Effect2));
    const ParticleType* t3 = p.find_type(int(g.pt_Effect3));
    // The types are read through these pointers below, so the test has to stop here if one is
    // missing.
    ASSERT_TRUE(t1 && t2 && t3);
    EXPECT_TRUE(t1->additive);
    EXPECT_EQ(t1->colour_start, c_white);
    EXPECT_EQ(t2->colour_start, 65535u);
    EXPECT_EQ(t3->colour_end, 65280u);
    EXPECT_EQ(t2->direction_min, 90);
    EXPECT_EQ(t3->direction_min, 270);
    EXPECT_TRUE(t2->orientation_relative && t3->orientation_relative);
}

TEST(SharedParticles, EachTypeCarriesItsParametersAndEachSystemItsDepth) {
    Scenario s;
    s.start("Valores");
    const Globals& g = s.g();
    const ParticleWorld& p = s.world().particles();
    // `direction` is the lower bound and `direction_max` the upper one. The first type spreads
    // from 100 to 190, while the other two have equal bounds and fly straight along 90 and 270.
    struct Want {
        double type;
        double orientation_min, orientation_max;
        bool relative, additive;
        int life_min, life_max;
        double speed_min, speed_max, direction, direction_max, gravity_direction;
        Colour colour;
    };
    const Want wants[] = {
        {g.pt_Effect1, 141, 203, false, true, 15, 25, 2, 2, 100, 190, 180, c_white},
        {g.pt_Effect2, 90, 90, true, false, 10, 15, 1, 5, 90, 90, 0, 65535},
        {g.pt_Effect3, 90, 90, true, false, 5, 10, 1, 5, 270, 270, 0, 65280},
    };
    for (const Want& w : wants) {
        const ParticleType* t = p.find_type(int(w.type));
        ASSERT_NE(t, nullptr);
        // The three colours differ, so the colour in the trace tells which type failed.
        SCOPED_TRACE(w.colour);
        EXPECT_EQ(t->shape, ParticleShape::square);
        // A size of 0.3 drawn at a scale of 0.3.
        EXPECT_DOUBLE_EQ(t->size_min, 0.3 * 0.3);
        EXPECT_DOUBLE_EQ(t->size_max, 0.3 * 0.3);
        EXPECT_EQ(t->size_incr, 0);
        EXPECT_EQ(t->orientation_min, w.orientation_min);
        EXPECT_EQ(t->orientation_max, w.orientation_max);
        EXPECT_EQ(t->orientation_incr, 0);
        EXPECT_EQ(t->orientation_relative, w.relative);
        // 0.6 at birth, 0.3 at mid-life, 0 at death: one straight line.
        EXPECT_EQ(t->alpha_start, 0.6);
        EXPECT_EQ(t->alpha_end, 0);
        EXPECT_EQ(t->additive, w.additive);
        EXPECT_EQ(t->life_min, w.life_min);
        EXPECT_EQ(t->life_max, w.life_max);
        EXPECT_EQ(t->speed_min, w.speed_min);
        EXPECT_EQ(t->speed_max, w.speed_max);
        EXPECT_EQ(t->speed_incr, 0);
        EXPECT_EQ(t->direction_min, w.direction);
        EXPECT_EQ(t->direction_max, w.direction_max);
        EXPECT_EQ(t->direction_incr, 0);
        EXPECT_EQ(t->gravity_amount, 0);
        EXPECT_EQ(t->gravity_direction, w.gravity_direction);
        EXPECT_EQ(t->colour_start, w.colour);
        // The same colour as at the start: a particle fades through its alpha and does not change
        // hue.
        EXPECT_EQ(t->colour_end, w.colour);
    }

    // The depths show only when something is drawn, so a copy of the particle world gets
    // one particle in each system, of that system's own type.
    ParticleWorld probe = p;
    // The burst goes into the copy, so the real systems stay empty. The shortest life in the table
    // is 5, so a single step does not use up any of the three particles.
    probe.burst_at(int(g.ps), 0, 0, int(g.pt_Effect1), 1);
    probe.burst_at(int(g.ps2), 0, 0, int(g.pt_Effect2), 1);
    probe.burst_at(int(g.ps3), 0, 0, int(g.pt_Effect3), 1);
    Rng rng(1);
    probe.step(rng);
    DrawList list;
    probe.draw(list);
    // A drawn particle carries its colour but not its system, and the distinct colours stand in
    // for that. Comparing the whole map also fails when a system draws nothing or an unexpected
    // colour turns up.
    std::map<Colour, double> depth_by_colour;
    for (const DrawCommand& c : list.commands())
        if (const auto* d = std::get_if<DrawParticle>(&c.what)) depth_by_colour[d->colour] = c.depth;
    EXPECT_EQ(depth_by_colour, (std::map<Colour, double>{{c_white, -10}, {65535, 0}, {65280, 0}}));
}

TEST(SharedParticles, EveryRebuildReleasesTheSetBefore) {
    Scenario s;
    s.start("Valores");
    const Globals& g = s.g();
    ParticleWorld& p = s.world().particles();
    for (int i = 0; i < 5; ++i) {
        // The old handles are copied out first because the build overwrites the globals. If the
        // old set were not released, the count would be 6 after the first pass instead of 3.
        const int old_system = int(g.ps), old_type = int(g.pt_Effect3);
        build_shared_particles(s.world());
        EXPECT_EQ(p.system_count(), 3);
        EXPECT_FALSE(p.system_exists(old_system));
        EXPECT_FALSE(p.type_exists(old_type));
        EXPECT_NE(int(g.ps), old_system) << "the handles name the newest set";
    }
}

TEST(SharedParticles, RemovedEmittersComeBackWithTheNextBuild) {
    // The mode-select room removes them; a level start builds the set again.
    Scenario s;
    s.start("Valores");
    // Removes the emitters alone, so the later build meets systems and types that still exist. It
    // has to release these as well, or the count below would be 6.
    remove_shared_emitters(s.world());
    EXPECT_EQ(emitters_of_set(s.world()), 0);
    EXPECT_EQ(s.world().particles().system_count(), 3) << "systems and types stay";
    remove_shared_emitters(s.world());   // a second removal is harmless
    build_shared_particles(s.world());
    EXPECT_EQ(s.world().particles().system_count(), 3);
    EXPECT_EQ(emitters_of_set(s.world()), 3);
}

TEST(SharedParticles, ARestoredStateKeepsOneSet) {
    Scenario s;
    s.start("Valores");
    s.world().save_state("practica");
    // Replaces the saved set with a newer one, so the restore has to bring back the particle world
    // and the handles in the globals together. The emitter count after it is 3 only if the two
    // agree, and the last build shows that the restored set can still be released.
    build_shared_particles(s.world());
    s.world().restore_state("practica");
    s.step();
    EXPECT_EQ(s.world().particles().system_count(), 3);
    EXPECT_EQ(emitters_of_set(s.world()), 3);
    build_shared_particles(s.world());
    EXPECT_EQ(s.world().particles().system_count(), 3);
}

TEST(SharedParticles, TheSystemsNeverHoldAParticle) {
    Scenario s;
    s.start("Valores");
    const Globals& g = s.g();
    // 150 steps stay inside the start room, which lasts until step 202, and cover the rise of the
    // splash and half of its fall.
    for (int step = 0; step < 150; ++step) {
        s.step();
        for (double sys : {g.ps, g.ps2, g.ps3}) ASSERT_EQ(s.world().particles().particle_count(int(sys)), 0);
    }
}

// ---- the executable ----

TEST(StartUp, AHeadlessRunWithAnEmptySaveFolderLeavesTheFullFileAndEndsInTheLanguageRoom) {
    testing::TempFolder dir;
    const std::string out = dir.file("out.txt");
    const std::string save_dir = dir.file("save");
    // 210 steps are a few more than the 202 the splash needs, so the run ends after the room
    // change.
    std::vector<std::string> args = {RITMO_BINARY, "--headless", "--steps", "210", "--save-dir", save_dir};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn. The
    // list ends with a null pointer, as posix_spawn expects.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is the child's standard output; it goes to a file that the test reads once the
    // child has ended.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno. The test must stop on a
    // failure, since waitpid with a pid of 0 would wait for another child of the process group.
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Waiting comes before any reading: the output and the save file are complete only when the
    // child has ended.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit code has a meaning only after a normal exit, so a child killed by a signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(read_whole_file(out).value_or("").find("room M_SELECT_LENGUAGE_0"), std::string::npos)
        << read_whole_file(out).value_or("");

    std::optional<std::string> text = read_whole_file(save_dir + "/data.ini");
    ASSERT_TRUE(text.has_value());
    const IniDocument d = IniDocument::parse(*text);
    EXPECT_EQ(d.sections().size(), 15u);
    std::size_t keys = 0;
    for (const save_test::KeyRow& r : save_test::expected_keys()) {
        EXPECT_EQ(save_test::number_in(d, r.section, r.key), r.def) << r.key;
        keys += d.has_key(r.section, r.key);
    }
    // Counts every key in the file, known or not. `keys` at 174 shows that none of the table is
    // missing, and `all` at 174 shows that nothing was added; either count alone would miss the
    // other case.
    std::size_t all = 0;
    for (const std::string& sec : d.sections()) all += d.keys(sec).size();
    EXPECT_EQ(keys, 174u);
    EXPECT_EQ(all, 174u);
}

}  // namespace
}  // namespace ritmo
