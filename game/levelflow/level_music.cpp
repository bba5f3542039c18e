#include "game/levelflow/level_music.h"

#include <array>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/levelflow/music_flags.h"
#include "game/startup/level_tracks.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/levels.h"
#include "game/state/sounds.h"

namespace ritmo {

namespace {

// Every track starts with this priority.
constexpr int level_music_priority = 0;

// The tracks of a flag array, element 1 first.
template <std::size_t A, std::size_t T>
void start_flagged(World& w, const NumArray<A>& flags, const std::array<int, T>& tracks) {
    for (std::size_t k = 0; k < T; ++k)
        if (real_eq(flags[k + 1], 1)) w.audio().play(tracks[k], level_music_priority, false);
}

// A looped track chosen by an identity value 1 to 5.
void start_by_value(World& w, double value, const std::array<int, 5>& tracks) {
    for (int v = 1; v <= 5; ++v)
        if (real_eq(value, v)) w.audio().play(tracks[v - 1], level_music_priority, true);
}

constexpr std::array<int, 5> dn_tracks = {snd::MDN_ROCKIN, snd::MDN_FLAVORED, snd::MDN_MEMORIES, snd::MDN_HUNTER,
                                          snd::MDN_MEDUSA};
constexpr std::array<int, 3> sp_tracks = {snd::MSP_NEVERMIND, snd::MSP_GRAVITY, snd::MSP_CURE};
constexpr std::array<int, 8> classic_tracks = {snd::MQL_WILDFIRE, snd::MQL_NOM_NOM_NOM, snd::MQL_MY_PET_DINO,
                                               snd::MQL_HIT_EM_LIKE, snd::MQL_DECEPTION, snd::MQL_PARTY_TIME,
                                               snd::MQL_HALLOWEEN, snd::MQL_RIVALS};
// The first two adventure levels' rooms set 2 and 1, so gold level k shares the track of
// adventure level k.
constexpr std::array<int, 5> adventure_tracks = {snd::I_can_see_you_now, snd::Elegy, snd::Like_An_Animal,
                                                 snd::Trapped_In_time, snd::Dreams};
constexpr std::array<int, 5> gold_tracks = {snd::Elegy, snd::I_can_see_you_now, snd::Like_An_Animal,
                                            snd::Trapped_In_time, snd::Dreams};
constexpr std::array<int, 1> omnitrix_track = {snd::OMNITRIX};
// The track of each BR and QL catalogue index. The flag arrays follow the catalogue's
// groups (see music_flags.h), so a flag finds its track through its entry's index.
struct CatalogueTrack {
    int index, track;
};
constexpr CatalogueTrack catalogue_tracks[] = {
    {1, snd::MQL_LULLABY}, {2, snd::MQL_LIGTH}, {3, snd::MQL_SUPER_DUPER}, {4, snd::MQL_FORCE},
    {5, snd::MQL_STARDUST}, {6, snd::MQL_FADE}, {7, snd::MQL_FOREVER}, {8, snd::MQL_SPECTRE},
    {9, snd::MQL_MONODY}, {11, snd::MQL_ONE_UP}, {12, snd::MQL_NEVER_BE_ALONE}, {13, snd::MQL_HAPPY},
    {14, snd::MQL_UNITY}, {15, snd::MQL_HYMBER_VORN}, {16, snd::MQL_NOVA}, {17, snd::MQL_YOU_AND_I},
    {18, snd::MQL_HEART}, {19, snd::MQL_LOOK}, {21, snd::MQL_TOHKA}, {22, snd::MQL_INFINITY},
    {23, snd::MQL_20000}, {24, snd::MQL_3000}, {25, snd::MQL_15000}, {26, snd::MQL_HALLOWEEN_PARTY},
    {27, snd::MQL_BUBBLY}, {28, snd::MQL_CURE}, {29, snd::MQL_OPPRESSION}, {31, snd::MQL_HEDDY_BIST},
    {32, snd::MQL_WILD_LIFE}, {33, snd::MQL_FOXTROT}, {34, snd::MQL_CORRIDOR}, {35, snd::MQL_PENTAKILL},
    {36, snd::MQL_API}, {37, snd::MQL_TIME_LEAPER}, {38, snd::MQL_10000}, {39, snd::MQL_LUNAR_ABYSS},
    {41, snd::MQL_PHOBOS}, {42, snd::MQL_PURIFIED}, {43, snd::MQL_ENIGMA}, {44, snd::MQL_REANIMATION},
    {45, snd::MQL_BLOODBATH}, {46, snd::MQL_SURFACE}, {47, snd::MQL_IDOLS}, {48, snd::MQL_SPEEDBREAKER},
    {49, snd::MQL_FREEDOM_DIVE}, {51, snd::MBR_NIVEL_51}, {52, snd::MBR_NIVEL_52}, {53, snd::MBR_NIVEL_53},
    {54, snd::MBR_NIVEL_54}, {55, snd::MBR_NIVEL_55}, {56, snd::MBR_NIVEL_56}, {57, snd::MBR_NIVEL_57},
    {58, snd::MBR_NIVEL_58}, {59, snd::MBR_NIVEL_59}, {60, snd::MBR_NIVEL_60}, {61, snd::MBR_NIVEL_61},
    {62, snd::MBR_NIVEL_62}, {63, snd::MBR_NIVEL_63}, {64, snd::MBR_NIVEL_64}, {65, snd::MBR_NIVEL_65},
    {66, snd::MBR_NIVEL_66}, {67, snd::MBR_NIVEL_67}, {68, snd::MBR_NIVEL_68}, {69, snd::MBR_NIVEL_69},
    {70, snd::MBR_NIVEL_70}, {71, snd::MBR_NIVEL_71}, {72, snd::MBR_NIVEL_72}, {75, snd::MBR_NIVEL_75},
    {76, snd::MBR_NIVEL_76}, {77, snd::MBR_NIVEL_77}, {80, snd::MBR_NIVEL_80}, {81, snd::MBR_NIVEL_81},
    {82, snd::MBR_NIVEL_82}, {83, snd::MBR_NIVEL_83}, {84, snd::MBR_NIVEL_84}, {85, snd::MBR_NIVEL_85},
    {86, snd::MBR_NIVEL_86}, {87, snd::MBR_NIVEL_87}, {88, snd::MBR_NIVEL_88}, {89, snd::MBR_NIVEL_89},
    {91, snd::MBR_NIVEL_91}, {92, snd::MBR_NIVEL_92}, {93, snd::MBR_NIVEL_93},
};

int catalogue_track(int index) {
    for (const CatalogueTrack& t : catalogue_tracks)
        if (t.index == index) return t.track;
    return -1;
}

// Rows 8 to 12 of the table: the BR groups 1 to 4, then the five QL groups, each in
// rising order of its elements.
void start_catalogue_tracks(World& w) {
    Globals& g = globals_of(w);
    for (FlagArray a : {FlagArray::brundle1, FlagArray::brundle2, FlagArray::brundle3, FlagArray::brundle4,
                        FlagArray::quillon1, FlagArray::quillon2, FlagArray::quillon3, FlagArray::quillon4,
                        FlagArray::quillon5})
        for (int k = 1; k <= cleared_flag_count(a); ++k) {
            const int track = catalogue_track(catalogue_index_of_flag({a, k}));
            if (track >= 0 && real_eq(music_flag(g, {a, k}), 1)) w.audio().play(track, level_music_priority, false);
        }
}

// Every row is tried and none stops what an earlier one started: two flags that hold
// start two tracks together.
void start_level_tracks(World& w) {
    const Globals& g = globals_of(w);
    if (real_eq(g.storysounds[1], 1)) w.audio().play(snd::msc_story, level_music_priority, true);
    start_flagged(w, g.vantor1, dn_tracks);
    start_flagged(w, g.vantor2, sp_tracks);
    start_flagged(w, g.vantor3, classic_tracks);
    start_by_value(w, g.world[1], adventure_tracks);
    start_by_value(w, g.dorados[1], gold_tracks);
    start_flagged(w, g.vantor5, omnitrix_track);
    start_catalogue_tracks(w);
    // Last, the room's own track, for the level rooms that the rows above leave silent.
    if (const LevelRow* own = own_track_row(w.room().name)) w.audio().play(own->track, level_music_priority, own->track_loops);
}

}  // namespace

void stop_room_tracks(World& w, bool looped_too) {
    for (const LevelRow& r : levels())
        if (r.own_track && (looped_too || !r.track_loops)) w.audio().stop(r.track);
}

void keep_practice_music(World& w) {
    stop_level_tracks(w);
    stop_room_tracks(w, false);
    if (!w.audio().is_playing(snd::PRACTICE)) w.audio().play(snd::PRACTICE, level_music_priority, true);
}

void O_MUSICA_DARKNESS::on_create() {
    World& w = world();
    const Globals& g = globals_of(w);
    const bool sound_on = real_eq(g.sonido[0], 0), sound_off = real_eq(g.sonido[0], 1);
    if (real_eq(g.practixd[0], 0)) {
        if (sound_on) {
            w.audio().stop_all();
            start_level_tracks(w);
        } else if (sound_off) {
            w.audio().stop_all();
        }
    } else if (real_eq(g.practixd[0], 1) && sound_on) {
        w.audio().stop(snd::msc_story);
        keep_practice_music(w);
    }
    if (sound_off) w.audio().stop_all();
}

// The system's own pointer comes back: play hides it.
void O_MUSICA_MENUS::on_create() { world().cursor_visible = true; }

void O_MUSICA_MENUS::on_step() {
    World& w = world();
    const Globals& g = globals_of(w);
    if (real_eq(g.sonido[0], 0)) {
        // Every level track but the menu loop, which is on the stop list for the others.
        for (int sound : level_track_stop_list)
            if (sound != snd::Menu_SC) w.audio().stop(sound);
        for (int sound : {snd::msc_story, snd::I_can_see_you_now, snd::Elegy, snd::Like_An_Animal,
                          snd::Trapped_In_time, snd::Dreams, snd::PRACTICE, snd::M_A_MENU})
            w.audio().stop(sound);
        stop_room_tracks(w, true);
        if (!w.audio().is_playing(snd::Menu_SC)) w.audio().play(snd::Menu_SC, level_music_priority, true);
    } else if (real_eq(g.sonido[0], 1)) {
        w.audio().stop_all();
    }
}

}  // namespace ritmo
