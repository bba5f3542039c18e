#include "game/levelflow/completion.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/levelflow/level_rooms.h"
#include "game/startup/save_file.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/run_state.h"

namespace ritmo {

namespace {

constexpr double corner_offset = 200;

// A whole identity value in first..last, or 0.
int value_in(double v, int first, int last) {
    for (int k = first; k <= last; ++k)
        if (real_eq(v, k)) return k;
    return 0;
}

void show_advert(World& w) {
    if (AdvertService* ads = w.services().adverts.get()) ads->show();
}

// Group A: only its first row that holds acts.
void record_mode_or_classic(World& w, Globals& g) {
    if (real_eq(g.muspace[0], 8)) {
        g.winnerpmitrixs = 1;
        SaveFileWriter(w).rewrite(g.key_winnerpmitrixs());
    } else if (real_eq(g.world[1], 8)) {
        g.winnertelvan = 1;
        SaveFileWriter(w).rewrite(g.key_winnertelvan());
    } else if (real_eq(g.muspace[0], 6)) {
        g.winnerhalloweeen = 1;
        SaveFileWriter(w).rewrite(g.key_winnerhalloweeen());
    } else if (const int k = value_in(g.muspace[0], 1, 7); k != 0 && k != 6) {
        g.winner[k] = 1;
        SaveFileWriter f(w);
        f.write(g.key_winner(k));
        if (k == 7) {
            g.winnernormales = 1;
            f.write(g.key_winnernormales());
        }
    }
}

// The first two adventure levels' rooms hold world values 2 and 1: the flags go by the
// levels' own order. A world level never lowers a gold mark.
void record_adventure(World& w, Globals& g) {
    const int world_value = value_in(g.world[1], 1, 5);
    if (world_value == 0) return;
    const int j = world_value == 1 ? 2 : world_value == 2 ? 1 : world_value;
    g.winner2[j] = 1;
    if (real_eq(g.winner3[j], 0)) {
        g.winner3[j] = 1;
        if (j == 5) g.winneraventure = 1;
    }
    SaveFileWriter f(w);
    if (j == 5) f.write(g.key_winneraventure());
    f.write(g.key_winner2(j));
    f.write(g.key_winner3(j));
}

void record_groups(World& w, Globals& g) {
    record_mode_or_classic(w, g);
    record_adventure(w, g);
    if (const int gold = value_in(g.dorados[1], 1, 5)) {
        g.winner3[gold] = 2;
        SaveFileWriter(w).write(g.key_winner3(gold));
    }
    if (real_eq(g.dashbr[0], 1)) {
        g.winbr[1] = 1;
        g.winderstered = 1;
        SaveFileWriter(w).write(g.key_winbr(1)).write(g.key_winderstered());
    }
    if (const int q = value_in(g.dashql[0], 1, 3)) {
        g.winql[q] = 1;
        SaveFileWriter f(w);
        f.write(g.key_winql(q));
        if (q == 1) {
            g.winnerlullaby = 1;
            f.write(g.key_winnerlullaby());
        }
    }
    if (const int d = value_in(g.darknesy[1], 1, 5)) {
        g.windn[d] = 1;
        SaveFileWriter(w).rewrite(g.key_windn(d));
    }
    if (const int s = value_in(g.spacelvlss[1], 1, 3)) {
        g.winsp[s] = 1;
        SaveFileWriter(w).rewrite(g.key_winsp(s));
    }
    if (real_eq(g.storysounds[1], 1)) {
        g.story[1] = 1;
        g.story[2] = 1;
        SaveFileWriter f(w);
        f.rewrite(g.key_story(1));
        f.rewrite(g.key_story(2));
    }
}

// No route: a level room goes back to the menu room it was entered from, so a finished
// level never holds the player. Other rooms (the editor's test play, the development
// rooms) stay, as they always did: the menu recorded there may be a stale one.
std::optional<std::string> fallback_room(World& w) {
    const std::string& from = globals_of(w).entry_menu_room;
    if (!level_room(w.room().name) || from.empty() || w.room_index(from) < 0) return std::nullopt;
    return from;
}

}  // namespace

void record_completion(World& w) { record_groups(w, globals_of(w)); }

std::optional<std::string> completion_route(World& w) {
    Globals& g = globals_of(w);
    const bool practice = real_eq(g.practixd[0], 1);
    std::optional<std::string> room;
    auto ask = [&](bool holds, const char* to) {
        if (holds) room = to;
    };
    ask(real_eq(g.dashbr[0], 1), "O_MENU_SELECT_MODE");
    ask(real_gt(g.dashql[0], 0), "O_MENU_LVL_QL");
    ask(real_eq(g.storysounds[1], 1), "O_MENU_SELECT_MODE");
    ask(real_gt(g.darknesy[1], 0), "O_MENU_LVL_DN");
    ask(real_gt(g.spacelvlss[1], 0), "O_MENU_LVL_SP");
    ask(value_in(g.muspace[0], 1, 5) != 0, "O_MENU_LEVELS");
    ask(real_eq(g.muspace[0], 6), "O_MENU_SELECT_MODE");
    if (real_eq(g.muspace[0], 7)) {
        if (practice) {
            room = "VAULT_MASTER";
        } else {
            g.secuencia = 6;
            room = "R_INTRO_STORY";
        }
    }
    ask(real_eq(g.muspace[0], 8), "O_MENU_SELECT_MODE");
    ask(value_in(g.world[1], 1, 5) != 0, "O_MENU_ADVENTURE_LEVELS");
    ask(real_eq(g.world[1], 8), "O_MENU_SELECT_MODE");
    ask(value_in(g.dorados[1], 1, 5) != 0, "O_MENU_ADVENTURE_LEVELS");
    return room;
}

// Not drawn: what the player sees of a completion comes with its own objects.
void O_GG::on_create() {
    World& w = world();
    visible = false;
    fade = 1;
    alarm[0] = 1;
    show_advert(w);
    if (real_eq(globals_of(w).practixd[0], 0)) record_completion(w);
}

void O_GG::on_step() {
    World& w = world();
    if (real_gt(fade, 0)) {
        fade -= completion_fade_step;
        w.audio().set_master_gain(fade);
    }
    const View& v = w.room().view;
    x = v.x + corner_offset;
    y = v.y + corner_offset;
}

void O_GG::on_timer(int n) {
    World& w = world();
    if (n == 0) {
        alarm[1] = static_cast<int>(at_rate(globals_of(w), completion_wait_60, completion_wait_30));
    } else if (n == 1) {
        show_advert(w);
        if (AdvertService* ads = w.services().adverts.get()) ads->load();
        if (auto room = completion_route(w)) w.goto_room(*room);
        else if (auto back = fallback_room(w)) w.goto_room(*back);
    }
}

// A death cuts a completion short; the next attempt must not play at the faded gain.
void O_GG::on_destroy() { world().audio().set_master_gain(1); }

void O_GG::on_room_end() { world().audio().set_master_gain(1); }

}  // namespace ritmo
