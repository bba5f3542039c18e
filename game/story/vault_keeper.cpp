#include "game/story/vault_keeper.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "engine/draw/sprites.h"
#include "engine/services/services.h"
#include "game/startup/textbox.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/vaults.h"
#include "game/state/sprites/vaults.h"
#include "game/story/vault_texts.h"
#include "game/story/vaults.h"

namespace ritmo {

namespace {

// The instance's sprite size as drawn (its scale taken in).
double sprite_w(const Instance& i) {
    const SpriteInfo* s = i.world().sprites().get(i.sprite_index);
    return s ? s->width * i.image_xscale : 0;
}
double sprite_h(const Instance& i) {
    const SpriteInfo* s = i.world().sprites().get(i.sprite_index);
    return s ? s->height * i.image_yscale : 0;
}

int font_of(const World& w) {
    const FontRegistry* fonts = w.fonts();
    return fonts ? fonts->find(vault_font) : -1;
}

// The picture of the vault it stands in; outside the vaults nothing at all.
void show_vault_frame(Instance& i) {
    i.image_speed = 0;
    const int vault = vault_index(i.world());
    if (vault != vault_none) i.image_index = vault;
}

void draw_in_vault(const Instance& i) {
    if (vault_index(i.world()) != vault_none) i.draw_self();
}

}  // namespace

std::string draw_vault_rebuff(World& w, int vault) {
    const std::vector<std::string>& rebuffs = vault_texts(vault).rebuffs;
    return rebuffs.empty() ? std::string() : w.rng().pick(rebuffs);
}

void O_DECO_DARKN_01::on_create() {
    sprite_index = spr::S_DECO_DARKN_01;
    show_vault_frame(*this);
}
void O_DECO_DARKN_01::on_step() { show_vault_frame(*this); }
void O_DECO_DARKN_01::on_draw() { draw_in_vault(*this); }

void O_DARKNESS_03::on_create() {
    sprite_index = spr::S_DARKNESS_03;
    show_vault_frame(*this);
    TextBox_Create(world(), vault_box, x, y, 0, "...");
    TextBox_MaxChar(world(), vault_box, vault_phrase_most);
}

// The keys first, then the focus: a press that moves the focus away in this step still
// lets the key of the same step in.
void O_DARKNESS_03::on_step() {
    World& w = world();
    show_vault_frame(*this);
    TextBox_Step(w, vault_box);
    TextBox_Click(w, vault_box, sprite_h(*this), sprite_w(*this), 0);
    globals_of(w).textoboveda = TextBox_GetText(w, vault_box, false);
}

// The platform's prompt answers later (a notice): its answer stands in the box as typed,
// neither cut to the box's limit nor filtered. On the desktop layout the keyboard types.
void O_DARKNESS_03::on_pointer_released(int button) {
    if (button != 1) return;
    Services& services = world().services();
    if (services.settings.os != OsKind::mobile || !services.dialogs) return;
    prompt = services.dialogs->ask_text("Inserta Codigo", "");
}

void O_DARKNESS_03::on_async(const AsyncNotice& notice) {
    if (notice.type != "dialog" || real_eq(prompt, 0) || notice.id != std::to_string(static_cast<int>(prompt))) return;
    prompt = 0;
    if (const std::optional<std::string> answer = text_answer(notice)) TextBox_SetText(world(), vault_box, *answer);
}

void O_DARKNESS_03::on_draw() {
    World& w = world();
    const int vault = vault_index(w);
    if (vault == vault_none) return;
    TextPen pen;
    pen.font = font_of(w);
    pen.colour = c_white;
    pen.halign = HAlign::center;
    const Colour box = vault_row(vault).box;
    TextBox_DrawBackground(w, vault_box, sprite_h(*this), sprite_w(*this) - 5, 0, vault_box_radius, box, box, 1, pen);
    TextBox_Draw(w, vault_box, pen);
}

void O_DARKNESS_01::on_create() {
    sprite_index = spr::S_DARKNESS_01;
    show_vault_frame(*this);
}
void O_DARKNESS_01::on_step() { show_vault_frame(*this); }
void O_DARKNESS_01::on_draw() { draw_in_vault(*this); }

void O_DARKNESS_01::on_pointer_held(int button) {
    if (button != 1 || !real_eq(globals_of(*this).mensajes[0], 0)) return;
    image_xscale = image_yscale = vault_button_held_scale;
}

void O_DARKNESS_01::on_pointer_leave() { image_xscale = image_yscale = 1; }

// Pointer events come before the step, so the text compared is the one the box object
// copied in the last step, and keys typed in this step go into the emptied box.
void O_DARKNESS_01::on_pointer_released(int button) {
    if (button != 1) return;
    World& w = world();
    const int vault = vault_index(w);
    if (vault != vault_none && w.exists(k::O_DARKNESS_03)) {
        Globals& g = globals_of(w);
        const int reply = match_vault_phrase(vault_texts(vault), g.textoboveda);
        if (reply > 0) {
            g.queseyo = reply + 1;
        } else {
            g.dialogo[1] = draw_vault_rebuff(w, vault);
            g.queseyo = 1;
        }
        TextBox_ResetText(w, vault_box);
        TextBox_Select(w, vault_box, true);
    }
    image_xscale = image_yscale = 1;
}

void O_DARKNESS_02::on_create() {
    World& w = world();
    const int vault = vault_index(w);
    if (vault == vault_none) return;
    Globals& g = globals_of(w);
    const VaultTexts& texts = vault_texts(vault);
    g.queseyo = 0;
    // The rebuff is drawn before the greeting, so a seed gives the same pair every time.
    g.dialogo[1] = draw_vault_rebuff(w, vault);
    g.dialogo[0] = texts.greetings.empty() ? std::string() : vault == vault_master ? w.rng().pick(texts.greetings)
                                                                                   : texts.greetings.front();
    for (int i = 0; i < vault_phrases_most; ++i)
        g.dialogo[i + 2] = i < static_cast<int>(texts.phrases.size()) ? texts.phrases[static_cast<std::size_t>(i)].reply
                                                                      : std::string();
}

void O_DARKNESS_02::on_draw() {
    World& w = world();
    if (vault_index(w) == vault_none) return;
    Globals& g = globals_of(w);
    int shown = static_cast<int>(g.queseyo + 0.5);
    if (shown < 0 || shown > vault_phrases_most + 1) shown = 0;
    const Colour ink = shown == 1 ? c_white : vault_reply_colour;
    w.draw_list().text(DrawText{font_of(w), g.dialogo[shown], x, y, HAlign::center, VAlign::middle, ink, 1});
}

}  // namespace ritmo
