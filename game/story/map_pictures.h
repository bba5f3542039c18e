// game/story/map_pictures.h
// What the adventure map shows besides its tiles and cursor: the world levels' names and
// the banner that stays at the top of the screen.
#pragma once

#include "engine/core/instance.h"
#include "game/state/kinds/map.h"

namespace ritmo {

// A world level's name: half size, the frame its place names; elsewhere its frame stays.
class O_NOMBRE_NIVELES_ADVENTURE : public Kind<O_NOMBRE_NIVELES_ADVENTURE, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// The map's banner, drawn at the view's left edge + 960 and top + 115 however the view
// has moved.
class M_DECO_03 : public Kind<M_DECO_03, Instance> {
public:
    void on_create() override;
    void on_draw() override;
};

// The frame of the label standing at (x, y): 0 to 4 for the five worlds; -1 elsewhere.
int level_name_frame(double x, double y);

}  // namespace ritmo
