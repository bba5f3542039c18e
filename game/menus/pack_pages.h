// game/menus/pack_pages.h
// The page screens: the five pack screens (one level a page: dots, card, difficulty
// face, play button) and the classic levels screen, whose slots are its own. One pair of
// arrows turns the page of every screen whose title object stands in the room.
#pragma once

#include <string_view>

#include "game/menus/button.h"
#include "game/state/globals.h"

namespace ritmo {

struct PackPage {
    double dot_x;
    int card_frame, face_frame;
    std::string_view room;   // "" on a last page: no level
};

struct PackScreen {
    std::string_view room;
    int title;                  // the title object's kind
    double Globals::*page;      // its page variable
    int pages;
    int dot, card, face, play;  // kinds; -1 where the screen has none (the classic page)
    const PackPage* rows;       // one per page; nullptr for the classic page
    double muspace;             // what its play button puts in g.muspace[0]
    Label label;
};

// In the order the arrows go through them: classics, BR, QL, SW, DN, SP.
const PackScreen* pack_screens(int& count);
// The screen a dot, card, face, play button or title kind belongs to; nullptr for none.
const PackScreen* screen_of(int kind);
// The current page's row (page held to 1..pages); nullptr for the classic page.
const PackPage* current_page(const World& w, const PackScreen& s);

// Turns the page of every screen whose title object exists: +1 (next) or -1 (previous),
// the last page wrapping to 1 and 1 to the last.
void turn_pages(World& w, int by);

// Title objects: no behaviour, just the pack's name.
class PackTitle : public MenuPicture {
protected:
    int picture() const override;
    Label label_now() const override;
};
class O_TITULO_LEVELS_CLASICOS : public Kind<O_TITULO_LEVELS_CLASICOS, PackTitle> {};
class O_TITULO_SP : public Kind<O_TITULO_SP, PackTitle> {};
class O_TITULO_QL : public Kind<O_TITULO_QL, PackTitle> {};
class O_TITULO_BR : public Kind<O_TITULO_BR, PackTitle> {};
class O_TITULO_DN : public Kind<O_TITULO_DN, PackTitle> {};
class O_TITULO_SW : public Kind<O_TITULO_SW, PackTitle> {};

// A page dot: fully opaque when its x is the current page's dot x, half otherwise.
class PackDot : public Instance {
public:
    void on_create() override;
    void on_step() override;
};
class O_LA_BOLA_SP : public Kind<O_LA_BOLA_SP, PackDot> {};
class O_LA_BOLA_LQ : public Kind<O_LA_BOLA_LQ, PackDot> {};
class O_LA_BOLA_XD : public Kind<O_LA_BOLA_XD, PackDot> {};
class O_LA_BOLA_DN : public Kind<O_LA_BOLA_DN, PackDot> {};
class O_LA_BOLA_SW : public Kind<O_LA_BOLA_SW, PackDot> {};

// The level's card: the page's frame, and the swell of its play button.
class PackCard : public Instance {
public:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_draw() override;
};
class O_DECO_LVLS_SP : public Kind<O_DECO_LVLS_SP, PackCard> {};
class O_DECO_LVLS_QL : public Kind<O_DECO_LVLS_QL, PackCard> {};
class O_DECO_LVLS_TITTLES_XD : public Kind<O_DECO_LVLS_TITTLES_XD, PackCard> {};
class O_DECO_LVLS_DN : public Kind<O_DECO_LVLS_DN, PackCard> {};
class O_DECO_LVLS_SW : public Kind<O_DECO_LVLS_SW, PackCard> {};

// The difficulty face on the card: the page's frame.
class PackFace : public Instance {
public:
    void on_create() override;
    void on_step() override;
};
class O_DECO_DIFICULTADES_SP : public Kind<O_DECO_DIFICULTADES_SP, PackFace> {};
class O_DECO_DIFICULTADES_ql : public Kind<O_DECO_DIFICULTADES_ql, PackFace> {};
class O_DECO_DIFICULTADES : public Kind<O_DECO_DIFICULTADES, PackFace> {};
class O_DECO_DIFICULTADES_DN : public Kind<O_DECO_DIFICULTADES_DN, PackFace> {};
class O_DECO_DIFICULTADES_SW : public Kind<O_DECO_DIFICULTADES_SW, PackFace> {};

// The play button: badge 5 while held (on every pack screen); 30 steps after the
// release the level-entry globals, then the level of the page current at that moment.
// Shown only on a page with a level: on the last pages there is nothing to play, and a
// press where it would stand does nothing.
class PackPlay : public MenuButton {
public:
    void on_pointer_held(int button) override;
    void on_pointer_released(int button) override;

protected:
    void each_step() override;
    ButtonOptions options() const override {
        return {.badge = Badge::lugarmodes, .badge_value = 5, .label = Label::play_level};
    }
    int picture() const override;
    void act() override;
};
class O_DECO_LVLS_SP_Y_O : public Kind<O_DECO_LVLS_SP_Y_O, PackPlay> {};
class O_DECO_LVLS_QL_Y_O : public Kind<O_DECO_LVLS_QL_Y_O, PackPlay> {};
class O_DECO_LVLS_BR_Y_O : public Kind<O_DECO_LVLS_BR_Y_O, PackPlay> {};
class O_DECO_LVLS_DN_Y_O : public Kind<O_DECO_LVLS_DN_Y_O, PackPlay> {};
class O_DECO_LVLS_SW_Y_O : public Kind<O_DECO_LVLS_SW_Y_O, PackPlay> {};

// The page arrows, at once and whatever the lock.
class O_SIGUENTE_LEVELS_CLASICS : public Kind<O_SIGUENTE_LEVELS_CLASICS, MenuButton> {
protected:
    ButtonOptions options() const override { return {.release = Release::at_once, .gate = Gate::none}; }
    int picture() const override;
    void act() override { turn_pages(world(), 1); }
};
class O_ATRAS_LEVELES_CLASSICS : public Kind<O_ATRAS_LEVELES_CLASSICS, MenuButton> {
protected:
    ButtonOptions options() const override { return {.release = Release::at_once, .gate = Gate::none}; }
    int picture() const override;
    void act() override { turn_pages(world(), -1); }
};

}  // namespace ritmo
