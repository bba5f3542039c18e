// game/story/vault_keeper.h
// A vault's keeper: its picture, the text box object that owns text box 14, the send
// button that answers the typed phrase, and the reply table that fills the replies as
// the room starts and draws the reply shown. Each finds its vault by the room it stands
// in; in any other room they draw nothing and a send changes only the button's scale.
#pragma once

#include "engine/core/instance.h"
#include "engine/draw/colour.h"

namespace ritmo {

// The font the keepers speak in, and the colour of their own replies (a rebuff is white).
inline constexpr const char* vault_font = "DARKNESS";
inline constexpr Colour vault_reply_colour = make_colour_rgb(255, 255, 0);
inline constexpr double vault_button_held_scale = 1.1;
inline constexpr double vault_box_radius = 22;

// The keeper's picture: frame the vault index.
class O_DECO_DARKN_01 : public Kind<O_DECO_DARKN_01, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// The text box object: box 14 at its place, taking the keyboard while it has the focus,
// its text copied into g.textoboveda every step. On the mobile layout a release over it
// asks the platform's text prompt, whose answer, when it comes, is the box's text.
class O_DARKNESS_03 : public Kind<O_DARKNESS_03, Instance> {
public:
    double prompt = 0;   // the number of the text prompt waiting for its answer; 0 none

    void on_create() override;
    void on_step() override;
    void on_pointer_released(int button) override;
    void on_async(const AsyncNotice& notice) override;
    void on_draw() override;
    void fields(FieldVisitor& v) { v.field("prompt", prompt); }
};

// The send button: a release over it answers the phrase in g.textoboveda (no input-lock
// test), empties the box and gives it the focus again.
class O_DARKNESS_01 : public Kind<O_DARKNESS_01, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_pointer_released(int button) override;
    void on_draw() override;
};

// The reply table: the vault's greeting, a rebuff and its replies into g.dialogo at its
// creation; every draw the reply g.queseyo names at its place.
class O_DARKNESS_02 : public Kind<O_DARKNESS_02, Instance> {
public:
    void on_create() override;
    void on_draw() override;
};

// A rebuff of the vault drawn uniformly by the world's generator ("" when it has none).
std::string draw_vault_rebuff(World& w, int vault);

}  // namespace ritmo
