/*
 * Turns pointer and key input in the beat game's main menu, stage menu and credits into timers,
 * and lets the timer handlers change room or open a page. An action that leaves through the cover
 * creates it first and then waits beat_cover_steps. Rows and tiles find their number from where
 * they stand, and each holds its own copy of the selection, so changes have to reach all of them.
 * The globals page, mensajes and menus carry the tile page, the input lock and whether Escape may
 * go back.
 */
#include "game/beatgame/menus.h"

#include <string>

#include "engine/base/real.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "engine/services/web_address.h"
#include "game/beatgame/beat.h"
#include "game/beatgame/entry.h"
#include "game/menus/labels.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/startup.h"
#include "game/state/sprites/beatgame.h"

namespace ritmo {

namespace {

struct RowPlace {
    double y;
    Label label;
};
// The order is the row number: index 0 is row 1, which is also its timer number and picks its pair
// of frames. The y values must equal those of the placed rows.
constexpr RowPlace rows[4] = {
    {256, Label::beat_stages}, {416, Label::beat_web}, {576, Label::beat_credits}, {736, Label::beat_exit}};

struct SlotPlace {
    double x, y;
};
// Slots count left to right, then down: 1 is the top left tile, 6 the bottom right one.
constexpr SlotPlace slots[6] = {{540, 490}, {1350, 490}, {540, 660}, {1350, 660}, {540, 820}, {1350, 820}};

constexpr double row_slide = 900;
// Speed times steps must equal the distance, 30 * 30 = 900, or the row jumps when its timer puts
// it in place. The video button's fall is tied the same way: 10 * 30 = 300.
constexpr double row_slide_speed = 30;
constexpr int row_slide_steps = 30;
constexpr int video_fall_steps = 30;
constexpr double video_rise = 300;
constexpr double video_fall_speed = 10;
constexpr double swing_limit = 15;
constexpr int swing_rest_steps = 5;
constexpr double profile_words_shift = 50;
constexpr double page_words_shift = -30;

bool in_credits(const World& w) { return w.room().name == beat_credits_room; }
bool lock_free(World& w) { return real_eq(globals_of(w).mensajes[0], 0); }

// The row's action timers: 1, 3 and 4 behind the cover, 2 (the web page) at once.
void arm_row(Instance& row) {
    // All four are armed whichever row this is; on_timer drops those that don't match the row's
    // own number.
    row.alarm[1] = beat_cover_steps;
    row.alarm[2] = 1;
    row.alarm[3] = beat_cover_steps;
    row.alarm[4] = beat_cover_steps;
}

void arm_back_buttons(World& w) {
    w.with(k::O_ATRAS_MENU, [](Instance& b) { b.alarm[1] = beat_cover_steps; });
}

void open_maker_page(World& w) {
    open_beat_link(w, beat::on_mobile(w) ? "beat_maker_mobile" : "beat_maker_desktop");
}

}  // namespace

int beat_row_of(double y) {
    // A row sliding in still matches, since the slide changes x alone. For example, y 576 gives
    // row 3.
    for (int r = 0; r < 4; ++r)
        if (real_eq(y, rows[r].y)) return r + 1;
    return 0;
}

int beat_slot_of(double x, double y) {
    for (int s = 0; s < 6; ++s)
        if (real_eq(x, slots[s].x) && real_eq(y, slots[s].y)) return s + 1;
    return 0;
}

// The stage a tile starts, or 0 for none. On page 2, slot 1 gives stage 7 and slot 5 gives 11,
// while slot 6 gives 0 and so starts nothing.
int beat_tile_stage(double page, int slot) {
    if (slot < 1 || slot > 6) return 0;
    if (real_eq(page, 1)) return slot;
    if (real_eq(page, 2) && slot <= 5) return 6 + slot;
    return 0;
}

// Differs from the stage that starts in one place: slot 6 of page 2 shows picture 12.
int beat_tile_picture_stage(double page, int slot) {
    if (real_eq(page, 2) && slot == 6) return 12;
    return beat_tile_stage(page, slot);
}

bool beat_emblem_small_here(const World& w) {
    const std::string& room = w.room().name;
    return room == beat_main_menu_room || room == beat::stage_menu_room;
}

void open_beat_link(World& w, std::string_view key) {
    Services& services = w.services();
    const auto it = services.settings.links.find(std::string(key));
    // A missing key or an entry that is not a web address opens nothing, as does having no browser
    // service.
    if (it == services.settings.links.end() || !is_web_address(it->second)) return;
    if (services.browser) services.browser->open_url(it->second);
}

// ---- the button pattern ----

void BeatButton::on_pointer_held(int button) {
    if (button != 1) return;
    set_scale(held_scale());
    held();
}

void BeatButton::on_pointer_leave() { set_scale(1); }

// Runs wherever the release happens, so a button let go from outside it returns to its normal size
// too.
void BeatButton::on_global_pointer_released(int button) {
    if (button == 1) set_scale(1);
}

void BeatButton::on_pointer_released(int button) {
    if (button != 1) return;
    // The size is restored before the lock is tested; otherwise a release refused by the lock
    // would leave the button enlarged.
    set_scale(1);
    if (needs_lock_free() && !lock_free(world())) return;
    released();
}

// ---- the main menu's rows ----

void O_PLAY_LEVELS_01::on_create() {
    sprite_index = spr::S_PLAY_LEVELS_01;
    image_speed = 0;
    entra = 1;
    // Starts 900 to the right of its place and slides left; timer 0 stops it and sets x exactly.
    x = xstart + row_slide;
    hspeed = -row_slide_speed;
    alarm[0] = row_slide_steps;
}

void O_PLAY_LEVELS_01::on_step() {
    const int r = beat_row_of(y);
    // Each row has two frames, selected then unselected: row 3 shows 4 when selected and 5
    // otherwise.
    if (r > 0) image_index = 2 * (r - 1) + (real_eq(entra, r) ? 0 : 1);
}

void O_PLAY_LEVELS_01::held() {
    const double r = beat_row_of(y);
    // Written to every row, so the one selected before drops its highlight on its next step.
    world().with(k::O_PLAY_LEVELS_01, [r](Instance& row) { static_cast<O_PLAY_LEVELS_01&>(row).entra = r; });
}

// The keys ignore the lock: moving the selection behind a curtain changes nothing yet.
void O_PLAY_LEVELS_01::on_key_pressed(Key key) {
    for (int r = 1; r <= 4; ++r) {
        if (!real_eq(entra, r)) continue;
        // Both directions wrap: down from 4 gives 4 % 4 + 1 = 1, up from 1 gives 3 % 4 + 1 = 4.
        // Every row handles the key on its own copy, which keeps the copies equal.
        if (key == Key::down) entra = r % 4 + 1;
        else if (key == Key::up) entra = (r + 2) % 4 + 1;
        // Without this return the loop would go on and match the new value, moving the selection
        // again.
        return;
    }
}

void O_PLAY_LEVELS_01::released() {
    create_beat_cover(world());
    arm_row(*this);
}

void O_PLAY_LEVELS_01::on_timer(int n) {
    World& w = world();
    if (n == 0) {
        hspeed = 0;
        x = xstart;
        return;
    }
    // The selection is read as the timer fires, so after Enter the row selected at that moment
    // acts, and a clicked row does nothing if the selection has moved off it.
    if (n != beat_row_of(y) || !real_eq(entra, n)) return;
    switch (n) {
        case 1: w.goto_room(beat::stage_menu_room); break;
        case 2:
            // The page opens over the menu, which stays usable.
            w.destroy_all(k::CLOSE_new);
            open_maker_page(w);
            break;
        case 3: w.goto_room(beat_credits_room); break;
        case 4: w.goto_room(main_game_menu_room); break;
        default: break;
    }
}

void O_PLAY_LEVELS_01::on_draw() {
    draw_self();
    const int r = beat_row_of(y);
    if (r > 0) draw_label(world(), rows[r - 1].label, x, y, 1.2, 0xFFFFFF, image_alpha, true, label_room(*this));
}

// ---- the tiles ----

void O_CREDIT_01::on_create() {
    image_speed = 0;
    set_scale(1);
    entrar = 1;
    // Picks the picture at once, so the tile has one before its first step.
    show();
}

void O_CREDIT_01::on_step() { show(); }

// The completion mark shows on the highlighted tile only.
void O_CREDIT_01::show() {
    const int s = beat_slot_of(xstart, ystart);
    if (s == 0) return;
    if (in_credits(world())) {
        sprite_index = spr::S_CREDITO_01;
        image_index = s - 1;
        return;
    }
    const Globals& g = globals_of(*this);
    const int stage = beat_tile_picture_stage(g.page, s);
    if (stage == 0) return;
    const bool lit = real_eq(entrar, s);
    // The completed picture uses the even frame: stage 3 gives frame 4 in either sheet, and 5 when
    // not highlighted. Slot 6 of page 2 reads nivel[12], so that entry must exist.
    if (lit && real_eq(g.nivel[stage], 1)) {
        sprite_index = spr::S_LEVELS_GG;
        image_index = 2 * (stage - 1);
    } else {
        sprite_index = spr::S_LEVELS_ENTRA;
        image_index = 2 * (stage - 1) + (lit ? 0 : 1);
    }
}

void O_CREDIT_01::held() {
    if (in_credits(world())) return;
    const double s = beat_slot_of(xstart, ystart);
    world().with(k::O_CREDIT_01, [s](Instance& t) { static_cast<O_CREDIT_01&>(t).entrar = s; });
}

// A click acts on the next step with no cover, while Enter arms the same timer for the length of
// the cover.
void O_CREDIT_01::released() { alarm[1] = 1; }

// The page is read as the timer fires: a toggle while an Enter is pending changes the
// stage that starts.
void O_CREDIT_01::on_timer(int n) {
    if (n != 1) return;
    World& w = world();
    const int s = beat_slot_of(xstart, ystart);
    if (s == 0) return;
    if (in_credits(w)) {
        open_beat_link(w, "beat_profile_" + std::to_string(s));
        return;
    }
    Globals& g = globals_of(w);
    const int stage = beat_tile_stage(g.page, s);
    if (stage == 0) return;
    entrar = s;
    g.playlvl = stage;
    w.goto_room(beat::play_room);
}

void O_CREDIT_01::on_draw() {
    draw_self();
    World& w = world();
    const double lang = globals_of(w).lenguaje;
    const int s = beat_slot_of(xstart, ystart);
    std::string words;
    double shift = 0;   // a profile's words keep clear of its picture at the left end
    if (in_credits(w)) {
        words = std::string(label_text(s == 1 ? Label::beat_author : Label::beat_credit, lang));
        // Slot 1 is the author, so the numbering starts at slot 2: slot 4 reads 3.
        if (s > 1) words += " " + std::to_string(s - 1);
        shift = profile_words_shift;
    } else if (const int stage = beat_tile_picture_stage(globals_of(w).page, s)) {
        words = std::string(label_text(Label::beat_stage, lang)) + " " + std::to_string(stage);
    }
    // The text is centred on the shifted point, so its width loses the shift on both sides: at
    // scale 1 it moves 50 right and gives up 100, which keeps the right-hand limit where it was.
    draw_menu_text(w, words, x + shift * image_xscale, y, image_xscale, 0xFFFFFF, image_alpha, true,
                   label_room(*this) - 2 * shift * image_xscale);
}

// ---- the page toggle, the title, the back button ----

void O_PAGINAS::on_create() {
    sprite_index = spr::S_PAGINAS;
    image_speed = 0;
    on_step();
}

void O_PAGINAS::on_step() {
    const double page = globals_of(*this).page;
    // Any other page value leaves the frame as it was.
    if (real_eq(page, 1) || real_eq(page, 2)) image_index = page - 1;
}

void O_PAGINAS::released() {
    World& w = world();
    Globals& g = globals_of(w);
    if (real_eq(g.page, 1)) g.page = 2;
    else if (real_eq(g.page, 2)) g.page = 1;
    // The highlight goes back to the first tile; the tiles read the new page themselves in their
    // next show().
    w.with(k::O_CREDIT_01, [](Instance& t) { static_cast<O_CREDIT_01&>(t).entrar = 1; });
}

void O_PAGINAS::on_draw() {
    draw_self();
    const double page = globals_of(*this).page;
    // Beside the arrow, which points to the other page.
    const double shift = (real_eq(page, 2) ? -page_words_shift : page_words_shift) * image_xscale;
    draw_menu_text(world(), real_eq(page, 2) ? "2 / 2" : "1 / 2", x + shift, y, image_xscale, 0xFFFFFF, image_alpha,
                   true);
}

void O_TITULO_CREDITOS::on_create() {
    sprite_index = spr::S_TITULO_CREDITOS;
    image_speed = 0;
    image_index = in_credits(world()) ? 1 : 0;
}

void O_TITULO_CREDITOS::on_draw() {
    draw_self();
    draw_label(world(), in_credits(world()) ? Label::credits_title : Label::stages_title, x, y, 1.4, 0xFFFFFF,
               image_alpha, true, label_room(*this));
}

// Every entry into the stage menu or the credits offers an interstitial.
void O_ATRAS_MENU::on_create() {
    sprite_index = spr::S_ATRAS_MENU;
    image_speed = 0;
    set_scale(1);
    // The advert service may be absent; the button then works without it.
    if (AdvertService* ads = world().services().adverts.get()) {
        ads->load();
        ads->show();
    }
}

void O_ATRAS_MENU::released() {
    create_beat_cover(world());
    arm_back_buttons(world());
}

void O_ATRAS_MENU::on_timer(int n) {
    if (n == 1) world().goto_room(beat_main_menu_room);
}

// ---- the keyboard controller ----

void O_DECO_MENU03::on_key_pressed(Key key) {
    World& w = world();
    const Globals& g = globals_of(w);
    if (!lock_free(w)) return;
    if (key == Key::escape || key == Key::backspace) {
        // The credits' setup sets menus to 1 and the main menu's sets it to 0, so Escape has no
        // effect in the main menu.
        if (!real_eq(g.menus, 1)) return;
        create_beat_cover(w);
        arm_back_buttons(w);
    } else if (key == Key::enter) {
        create_beat_cover(w);
        // Does nothing in a room without rows, just as the tile loop below does in a room without
        // tiles. Rows 1, 3 and 4 wait for the cover, row 2 acts on the next step.
        w.with(k::O_PLAY_LEVELS_01, [](Instance& row) { arm_row(row); });
        const bool credits = in_credits(w);
        // In the credits every tile is a profile: Enter opens all six pages.
        w.with(k::O_CREDIT_01, [credits](Instance& i) {
            auto& t = static_cast<O_CREDIT_01&>(i);
            if (credits || real_eq(t.entrar, beat_slot_of(t.xstart, t.ystart))) t.alarm[1] = beat_cover_steps;
        });
    }
}

// ---- the video button ----

void O_DECO_MENU_05::on_create() {
    sprite_index = spr::S_DECO_MENU_05;
    image_speed = 0;
    // Starts 300 above its place and falls; timer 0 stops it there.
    y = ystart - video_rise;
    vspeed = video_fall_speed;
    alarm[0] = video_fall_steps;
}

void O_DECO_MENU_05::on_timer(int n) {
    if (n == 0) {
        vspeed = 0;
        y = ystart;
    } else if (n == 1) {
        open_beat_link(world(), "beat_video");
    }
}

void O_DECO_MENU_05::released() { alarm[1] = 1; }

void O_DECO_MENU_05::on_draw() {
    draw_self();
    draw_label(world(), Label::beat_video, x, y + 70 * image_yscale, 0.7 * image_xscale, 0xFFFFFF, image_alpha, false);
}

// ---- the swinging decoration ----

void O_DECO_MENU_06::on_create() {
    sprite_index = spr::S_DECO_MENU_06;
    image_speed = 0;
    turn = 0;
    // The first swing, after the opening rest, goes to the negative side.
    next = -1;
    alarm[0] = swing_rest_steps;
}

void O_DECO_MENU_06::on_step() {
    if (real_eq(turn, 0)) return;
    image_angle = image_angle + turn;
    // The small tolerance lets a sum a hair short of 15 count as arrived. The turn back starts at
    // the limit but moves inward first, to 14, so it doesn't stop again at once.
    if (std::abs(image_angle) + 1e-9 < swing_limit) return;
    image_angle = turn < 0 ? -swing_limit : swing_limit;
    // The reverse direction waits in next while turn is 0, and timer 0 puts it in force after 5
    // steps. From angle 0 the first swing takes 15 steps, each later one 30.
    next = -turn;
    turn = 0;
    alarm[0] = swing_rest_steps;
}

void O_DECO_MENU_06::on_timer(int n) {
    if (n == 0) turn = next;
}

// ---- the rooms ----

void register_beat_menu_rooms(GameAssets& a) {
    a.rooms.set_setup(beat_main_menu_room, [](World& w) {
        w.create_instance(k::OPEN, 0, 0);
        // Must differ from the credits' value below, since the keyboard controller reads it to
        // decide whether Escape and Backspace go back.
        globals_of(w).menus = 0;
    });
    a.rooms.set_setup(beat_credits_room, [](World& w) {
        w.create_instance(k::OPEN, 0, 0);
        globals_of(w).menus = 1;
    });
}

}  // namespace ritmo
