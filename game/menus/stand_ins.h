// game/menus/stand_ins.h
// What the screens that later work fills need today: a title plate that names the
// screen in the chosen language.
#pragma once

#include "game/menus/button.h"

namespace ritmo {

// The plate at the top of a screen, its words chosen by the room it stands in.
class O_SCREEN_TITLE : public Kind<O_SCREEN_TITLE, MenuPicture> {
protected:
    int picture() const override;
    Label label_now() const override;
};

}  // namespace ritmo
