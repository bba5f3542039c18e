/*
 * Plays a story clip as a loop between a picture and a text box. The box types a page, waits on
 * its alarm, then sets the picture's transition; the picture fades out, moves to its next frame
 * and, while rising again, sets the box's next_m, which turns the page. After the last page, or on
 * a skip, a title card replaces the clip's objects, records the clip as seen and leads to the next
 * room. Which clip plays is read from g.secuencia throughout.
 */
#include "game/story/clip_player.h"

#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/startup/level_tracks.h"
#include "game/startup/save_file.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/story.h"
#include "game/state/sounds.h"
#include "game/state/sprites/story.h"
#include "game/story/clips.h"
#include "game/story/dialogue.h"

namespace ritmo {

namespace {

// The fades in steps: 20 down by 0.05 (the last changes the frame and starts the rise),
// then the rise by 0.1, whose ninth step (the frame change counted) reaches 0.9.
constexpr int fade_out_steps = 20;
constexpr int release_step = 9;
constexpr int fade_in_steps = 10;

// Rounds to the nearest whole number, so a stored 2.9999 still means clip 3, where a plain cast
// would give 2.
int clip_now(World& w) { return static_cast<int>(std::lround(globals_of(w).secuencia)); }

}  // namespace

void make_title_card(World& w, double x, double y) { w.create_instance(k::obj_title, x, y); }

// ---- picture ----

void obj_story::on_create() {
    image_speed = 0;
    image_index = 0;
    transition = 0;
    const ClipRow* row = clip_row(clip_now(world()));
    sprite_index = row ? row->picture : spr::spr_story;
}

// Alpha is worked out from the step count rather than from its last value, so rounding errors do
// not build up and the end of a fade is an exact integer test.
void obj_story::on_step() {
    if (real_eq(transition, 1)) {
        fade_steps = std::min(fade_steps + 1, fade_out_steps);
        image_alpha = 1 - story_picture_fade_out * fade_steps;
        if (fade_steps == fade_out_steps) {
            image_alpha = 0;
            transition = 0;
            image_index = image_index + 1;
            fade_steps = 0;
        }
    }
    // Not an else: the step that changes the frame falls through to here with fade_steps at 0, so
    // the rise begins in that same step.
    if (real_eq(transition, 0) && real_lt(image_alpha, 1)) {
        fade_steps = std::min(fade_steps + 1, fade_in_steps);
        image_alpha = story_picture_fade_in * fade_steps;
        // The page is released one step before the picture is fully opaque. The box heeds next_m
        // only once its page is fully typed; while typing it clears the flag.
        if (fade_steps == release_step) {
            world().with(k::obj_textboxIntro, [](Instance& box) { static_cast<obj_textboxIntro&>(box).next_m = 1; });
        }
        if (fade_steps == fade_in_steps) {
            image_alpha = 1;
            fade_steps = 0;
        }
    }
}

// ---- text box ----

void obj_textboxIntro::on_create() {
    const Globals& g = globals_of(*this);
    message = clip_pages(clip_now(world()), g.lenguaje);
    message_current = 0;
    // The cast comes before the subtraction, so an empty clip gives -1 instead of wrapping the
    // unsigned size.
    message_end = static_cast<double>(message.size()) - 1;
    message_draw.clear();
    increase = 0.5;
    characters = 0;
    message_length = message.empty() ? 0 : code_points(message[0]);
    next_m = 0;
    ok = 0;
    text = 0;
}

void obj_textboxIntro::fields(FieldVisitor& v) {
    v.field("message_current", message_current);
    v.field("message_end", message_end);
    v.field("message_length", message_length);
    v.field("characters", characters);
    v.field("increase", increase);
    v.field("message_draw", message_draw);
    v.field("caracter", caracter);
    v.field("next_m", next_m);
    v.field("ok", ok);
    v.field("text", text);
}

// The card stands where the picture is (where the box is, when there is no picture).
void obj_textboxIntro::end_clip() {
    World& w = world();
    const Instance* picture = w.first(k::obj_story);
    const double cx = picture ? static_cast<double>(picture->x) : static_cast<double>(x);
    const double cy = picture ? static_cast<double>(picture->y) : static_cast<double>(y);
    make_title_card(w, cx, cy);
    destroy();
}

void obj_textboxIntro::on_step() {
    // A clip with no pages in this language has nothing to type: its card comes at once.
    if (message.empty()) {
        end_clip();
        return;
    }
    const std::string& page = message[static_cast<std::size_t>(message_current)];
    if (real_lt(characters, message_length)) {
        // At 0.5 a step a letter appears every second step: characters 0.5 shows none, 1.0 shows
        // the first. The tolerance keeps a sum that falls just short of a whole number from losing
        // its letter.
        const int before = static_cast<int>(std::floor(characters + real_tolerance));
        characters += increase;
        const int shown = static_cast<int>(std::floor(characters + real_tolerance));
        message_draw = first_code_points(page, shown);
        caracter = code_point_at(page, shown);
        next_m = 0;
        ok = 0;
        // One blip for each letter, in the step it shows; a space is silent, and the
        // letter after it sounds as it shows, like any other. The counter only rises
        // between blips: sounding it again on a letter already shown would blip twice.
        if (shown > before && caracter != " ") {
            text = 0;
            world().audio().play(snd::snd_text, story_blip_priority, false);
        } else if (real_lt(text, 1)) {
            text += 0.5;
        }
    } else {
        // ok lets the wait start once per page; without it the alarm would be set again each time
        // it ran out. Typing the next page clears it.
        if (alarm[0] <= 0 && real_eq(ok, 0)) {
            alarm[0] = story_page_wait_steps;
            ok = 1;
        }
        if (real_eq(next_m, 1)) {
            // message_end is the last index: with three pages it is 2, so pages 0 and 1 move on
            // and page 2 ends the clip.
            if (real_lt(message_current, message_end)) {
                next_m = 0;
                message_current += 1;
                message_length = code_points(message[static_cast<std::size_t>(message_current)]);
                characters = 0;
                message_draw.clear();
            } else {
                end_clip();
                return;
            }
        }
    }
}

// The page's wait is over: this starts the picture's fade-out, and the page turns only when the
// picture answers through next_m.
void obj_textboxIntro::on_timer(int n) {
    if (n != 0) return;
    world().with(k::obj_story, [](Instance& p) { static_cast<obj_story&>(p).transition = 1; });
}

void obj_textboxIntro::on_draw() {
    const FontRegistry* fonts = world().fonts();
    const int font = fonts ? fonts->find("fnt_dialogo") : -1;
    world().draw_list().text(DrawText{font, message_draw, x, y, HAlign::left, VAlign::top, c_white, 1});
}

// ---- skip button ----

void O_SKIP_STORY::on_create() {
    sprite_index = spr::S_SKIP_STORY;
    image_speed = 0;
    image_index = real_eq(globals_of(*this).lenguaje, 1) ? 0 : 1;
    image_alpha = 0;
}

void O_SKIP_STORY::on_step() {
    if (real_lt(image_alpha, 1)) image_alpha = std::min(1.0, image_alpha + 0.5);
}

// The card takes the picture's position, and creating it is what ends the clip, whatever page is
// being typed.
void O_SKIP_STORY::on_pointer_released(int button) {
    if (button != 1) return;
    World& w = world();
    w.with(k::obj_story, [&](Instance& p) { make_title_card(w, p.x, p.y); });
    destroy();
}

// ---- title card ----

void obj_title::on_create() {
    World& w = world();
    Globals& g = globals_of(w);
    image_speed = 0;
    image_xscale = image_yscale = 0.8;
    sprite_index = real_eq(g.lenguaje, 1) ? spr::spr_title : spr::spr_tittle_eng;
    // The music keeper has to go as well as its sound: its step starts msc_story again whenever it
    // is not playing.
    for (int kind : {k::obj_story, k::obj_music, k::O_SKIP_STORY, k::obj_textboxIntro})
        w.with(kind, [](Instance& i) { i.destroy(); });
    // snd_impact is among the sounds stopped, so this must come before the card plays it.
    for (int sound : {snd::msc_story, snd::snd_impact, snd::snd_text}) w.audio().stop(sound);
    // The card's sound plays with sound off too, as the blips do.
    w.audio().play(snd::snd_impact, story_impact_priority, false);
    alarm[0] = clip_card_steps;
    const int clip = clip_now(w);
    // Only a clip with a row is marked and saved, which also keeps a number without one from
    // indexing g.clip.
    if (clip_row(clip)) {
        g.clip[clip] = 1;
        save_clip(w, clip);
    }
    image_index = clip;
}

void obj_title::on_step() { image_index = clip_now(world()); }

void obj_title::on_timer(int n) {
    if (n != 0) return;
    World& w = world();
    const std::string_view next = clip_route(clip_now(w), globals_of(w).storysalto);
    // A route to a room that does not exist leaves the card standing.
    if (w.room_index(next) >= 0) w.goto_room(next);
}

// ---- music keeper ----

void obj_music::on_step() {
    World& w = world();
    w.cursor_visible = true;
    stop_level_tracks(w);
    // Checked each step, so the music starts again after it ends. A nonzero sonido[0] prevents a
    // new start but does not stop music already playing.
    if (real_eq(globals_of(w).sonido[0], 0) && !w.audio().is_playing(snd::msc_story))
        w.audio().play(snd::msc_story, story_music_priority, false);
}

}  // namespace ritmo
