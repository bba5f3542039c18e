// game/menus/winners.h
// The winners gallery O_MENU_GANADORES: nine pictures, one shown at a time, stepped
// through by two arrows that wrap at both ends. The picture shown, g.ganadores[0], lasts
// for the run and is not saved. The gallery is entered by its button on the icon kit.
#pragma once

#include "game/menus/button.h"

namespace ritmo {

inline constexpr int winner_pictures = 9;

// The picture after (+1) or before (-1) `n`, wrapping 9 to 1 and 1 to 9; any value
// outside 1 to 9 stays as it is.
double stepped_winner(double n, int by);

// The gallery button on the icon kit: the plain button, which does nothing on the
// gallery's own screen; its timer only goes to the gallery, whose set-up makes its
// own curtain.
class O_CREDITOS_ICONOS : public Kind<O_CREDITOS_ICONOS, MenuButton> {
protected:
    ButtonOptions options() const override { return {.gate = Gate::screen, .label = Label::gallery}; }
    int picture() const override;
    void act() override;
};

// The gallery's arrows: drawn at twice their size, swelling while held, stepping the
// picture one step after the release; no lock, so they act under any curtain.
class WinnerArrow : public MenuButton {
protected:
    ButtonOptions options() const override {
        return {.release = Release::next_step, .gate = Gate::none, .scale = 2};
    }
    void act() override;
    virtual int by() const = 0;
};
class O_RIGTH_WINNERS : public Kind<O_RIGTH_WINNERS, WinnerArrow> {
protected:
    int picture() const override;
    int by() const override { return 1; }
};
class O_LEFT_WINNERS : public Kind<O_LEFT_WINNERS, WinnerArrow> {
protected:
    int picture() const override;
    int by() const override { return -1; }
};

// The picture: frame n - 1 for picture n; any other value keeps the frame it shows.
class O_GANADOR_01 : public Kind<O_GANADOR_01, MenuPicture> {
public:
    void on_step() override;

protected:
    int picture() const override;
};

}  // namespace ritmo
