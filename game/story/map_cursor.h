// game/story/map_cursor.h
// The adventure map's cursor cube, the ring about it that a tap enters by, and the chosen
// cube of the adventure vault.
#pragma once

#include "engine/core/instance.h"
#include "game/state/kinds/map.h"

namespace ritmo {

class World;

// The cursor: placed on the node of g.posicion when the room starts, moved only by the
// map's moves (which do not always land it on a node: the offsets add up until the room
// is entered again), drawn with the chosen cube.
class O_CUBO_DEL_MENUY : public Kind<O_CUBO_DEL_MENUY, Instance> {
public:
    void on_create() override;
    void on_key_held(Key key) override;      // the facing while A or D is held
    void on_key_pressed(Key key) override;   // Enter enters the node
    void on_key_released(Key key) override;  // Space at the first world enters the hard level
    void on_step() override;                 // the speed of the running move, the picture
};

// The hit area: the cursor's place, at 1.3 times its ring; a release over it enters.
class O_JITBACKS_ICONO_LEVELS : public Kind<O_JITBACKS_ICONO_LEVELS, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_pointer_released(int button) override;
};

// The chosen cube shown in the adventure vault, by the cursor's picture rule.
class O_CUBO_WORLD_02 : public Kind<O_CUBO_WORLD_02, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// Enters the room of the node under the cursor, at once and without a curtain, after
// setting its identity value: only while no move runs, and nothing at the start node.
void enter_map_node(World& w);
// The hidden hard level, from the first world's node while no move runs.
void enter_hard_level(World& w);

}  // namespace ritmo
