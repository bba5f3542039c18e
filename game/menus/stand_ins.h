// game/menus/stand_ins.h
// What the screens that later work fills need today: a title plate that names the
// screen in the chosen language, and the clip room's stand-in, which after a while does
// what the end of a clip does.
#pragma once

#include "game/menus/button.h"

namespace ritmo {

// The plate at the top of a screen, its words chosen by the room it stands in.
class O_SCREEN_TITLE : public Kind<O_SCREEN_TITLE, MenuPicture> {
protected:
    int picture() const override;
    Label label_now() const override;
};

// Steps the clip room's stand-in shows before it leaves.
inline constexpr int clip_stand_in_steps = 120;

// The clip room's stand-in: after clip 1 on to the story level unless g.storysalto is
// 1, otherwise back to the clips menu.
class O_CLIP_STAND_IN : public Kind<O_CLIP_STAND_IN, Instance> {
public:
    void on_create() override;
    void on_timer(int n) override;
};

}  // namespace ritmo
