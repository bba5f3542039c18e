#include "game/levelflow/level_music.h"

#include <array>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/startup/level_tracks.h"
#include "game/state/assets.h"
#include "game/state/globals.h"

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
constexpr std::array<int, 22> br_tracks_1 = {
    snd::MBR_NIVEL_51, snd::MBR_NIVEL_52, snd::MBR_NIVEL_53, snd::MBR_NIVEL_54, snd::MBR_NIVEL_55, snd::MBR_NIVEL_56,
    snd::MBR_NIVEL_57, snd::MBR_NIVEL_58, snd::MBR_NIVEL_59, snd::MBR_NIVEL_60, snd::MBR_NIVEL_61, snd::MBR_NIVEL_62,
    snd::MBR_NIVEL_63, snd::MBR_NIVEL_64, snd::MBR_NIVEL_65, snd::MBR_NIVEL_66, snd::MBR_NIVEL_67, snd::MBR_NIVEL_68,
    snd::MBR_NIVEL_69, snd::MBR_NIVEL_70, snd::MBR_NIVEL_71, snd::MBR_NIVEL_72};
constexpr std::array<int, 3> br_tracks_2 = {snd::MBR_NIVEL_75, snd::MBR_NIVEL_76, snd::MBR_NIVEL_77};
// Elements 7 and 8 name their tracks the other way round.
constexpr std::array<int, 10> br_tracks_3 = {snd::MBR_NIVEL_80, snd::MBR_NIVEL_81, snd::MBR_NIVEL_82, snd::MBR_NIVEL_83,
                                             snd::MBR_NIVEL_84, snd::MBR_NIVEL_85, snd::MBR_NIVEL_87, snd::MBR_NIVEL_86,
                                             snd::MBR_NIVEL_88, snd::MBR_NIVEL_89};
constexpr std::array<int, 3> br_tracks_4 = {snd::MBR_NIVEL_91, snd::MBR_NIVEL_92, snd::MBR_NIVEL_93};
constexpr std::array<int, 9> ql_tracks_1 = {snd::MQL_LULLABY, snd::MQL_LIGTH,   snd::MQL_SUPER_DUPER,
                                            snd::MQL_FORCE,   snd::MQL_STARDUST, snd::MQL_FADE,
                                            snd::MQL_FOREVER, snd::MQL_SPECTRE,  snd::MQL_MONODY};
constexpr std::array<int, 9> ql_tracks_2 = {snd::MQL_ONE_UP,      snd::MQL_NEVER_BE_ALONE, snd::MQL_HAPPY,
                                            snd::MQL_UNITY,       snd::MQL_HYMBER_VORN,    snd::MQL_NOVA,
                                            snd::MQL_YOU_AND_I,   snd::MQL_HEART,          snd::MQL_LOOK};
constexpr std::array<int, 9> ql_tracks_3 = {snd::MQL_TOHKA,  snd::MQL_INFINITY,        snd::MQL_20000,
                                            snd::MQL_3000,   snd::MQL_15000,           snd::MQL_HALLOWEEN_PARTY,
                                            snd::MQL_BUBBLY, snd::MQL_CURE,            snd::MQL_OPPRESSION};
constexpr std::array<int, 9> ql_tracks_4 = {snd::MQL_HEDDY_BIST, snd::MQL_WILD_LIFE,   snd::MQL_FOXTROT,
                                            snd::MQL_CORRIDOR,   snd::MQL_PENTAKILL,   snd::MQL_API,
                                            snd::MQL_TIME_LEAPER, snd::MQL_10000,      snd::MQL_LUNAR_ABYSS};
constexpr std::array<int, 9> ql_tracks_5 = {snd::MQL_PHOBOS,   snd::MQL_PURIFIED,   snd::MQL_ENIGMA,
                                            snd::MQL_REANIMATION, snd::MQL_BLOODBATH, snd::MQL_SURFACE,
                                            snd::MQL_IDOLS,    snd::MQL_SPEEDBREAKER, snd::MQL_FREEDOM_DIVE};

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
    start_flagged(w, g.brundle1, br_tracks_1);
    start_flagged(w, g.brundle2, br_tracks_2);
    start_flagged(w, g.brundle3, br_tracks_3);
    start_flagged(w, g.brundle4, br_tracks_4);
    start_flagged(w, g.quillon1, ql_tracks_1);
    start_flagged(w, g.quillon2, ql_tracks_2);
    start_flagged(w, g.quillon3, ql_tracks_3);
    start_flagged(w, g.quillon4, ql_tracks_4);
    start_flagged(w, g.quillon5, ql_tracks_5);
}

}  // namespace

void keep_practice_music(World& w) {
    stop_level_tracks(w);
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
        if (!w.audio().is_playing(snd::Menu_SC)) w.audio().play(snd::Menu_SC, level_music_priority, true);
    } else if (real_eq(g.sonido[0], 1)) {
        w.audio().stop_all();
    }
}

}  // namespace ritmo
