// game/menus/marks.h
// Completion marks: they only read the progress flags and redraw from them every step.
// The page mark O_GG_01 of the pack and classic screens (on a vault page, the vault's
// picture, which a tap enters), the mode badge O_GG_MODES, the adventure mark
// O_GG_ADVENTURES and the panel marks O_GG_04 to O_GG_07 that follow their panels.
#pragma once

#include "game/menus/button.h"

namespace ritmo {

struct Globals;

// 1 all finished, 0 not; -1 for a value of g.lugarmodes outside 1 to 12.
int mode_badge_frame(const Globals& g, double lugarmodes);

class O_GG_01 : public Kind<O_GG_01, MenuButton> {
protected:
    ButtonOptions options() const override { return {}; }
    int picture() const override;
    void each_step() override;
    void act() override;
};

class O_GG_MODES : public Kind<O_GG_MODES, MenuButton> {
protected:
    ButtonOptions options() const override { return {.release = Release::inert}; }
    int picture() const override;
    void each_step() override;
};

// Draws the tick of the world level under the adventure map's cursor at a fixed place
// on the screen, however the map scrolls.
class O_GG_ADVENTURES : public Kind<O_GG_ADVENTURES, Instance> {
public:
    void on_draw() override;
};

// A panel mark: at its panel + (864, -432), shown while its flag is set; hidden at
// scale 0 when its panel is not in the room.
class PanelMark : public Instance {
public:
    void on_create() override;
    void on_step() override;
};
class O_GG_04 : public Kind<O_GG_04, PanelMark> {};
class O_GG_05 : public Kind<O_GG_05, PanelMark> {};
class O_GG_06 : public Kind<O_GG_06, PanelMark> {};
class O_GG_07 : public Kind<O_GG_07, PanelMark> {};

// The level panels the marks follow: pictures with no rules.
class LevelPanel : public MenuPicture {
protected:
    int picture() const override;
};
class O_NIVELES_04 : public Kind<O_NIVELES_04, LevelPanel> {};
class O_NIVELES_05 : public Kind<O_NIVELES_05, LevelPanel> {};
class O_NIVELES_06 : public Kind<O_NIVELES_06, LevelPanel> {};
class O_NIVELES_07 : public Kind<O_NIVELES_07, LevelPanel> {};

}  // namespace ritmo
