// game/story/clips_menu.h
// The clips menu O_MENU_CLIPS: a tile for each clip, locked or showing its first scene,
// that replays a seen clip; the mode-select button that leads there; and the timer
// object that leads there when something arms it.
#pragma once

#include "game/menus/button.h"

namespace ritmo {

// A clip tile: its clip is the one whose place it stands on; frame 2k - 2 while clip k
// is unseen, 2k - 1 once seen. A tap closes the curtain; 30 steps later it opens again
// and, for a seen clip, the clip room plays it.
class O_CLIPS_01 : public Kind<O_CLIPS_01, MenuButton> {
public:
    void on_create() override;

protected:
    ButtonOptions options() const override { return {}; }
    int picture() const override;
    void each_step() override;
    void act() override;

private:
    void show_frame();
};

// Ours: the way into the clips menu from the mode-select screen, on both story pages.
class O_PLAY_CLIPS : public Kind<O_PLAY_CLIPS, MenuButton> {
protected:
    ButtonOptions options() const override { return {.label = Label::clips_title}; }
    int picture() const override;
    void act() override;
};

// When its timer 0 fires it goes to the clips menu behind an opening curtain at its place.
class O_STORY_BEATS : public Kind<O_STORY_BEATS, Instance> {
public:
    void on_timer(int n) override;
};

}  // namespace ritmo
