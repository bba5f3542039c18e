// game/startup/pointer.h
// The six yes-or-no questions that play, the adventure map and the beat mini game ask
// about the ten pointer devices. Menu buttons use the engine's pointer events instead.
//
// b is the button: 1 (left mouse button, every touch) or 2 (right mouse button); any
// other value answers false. m is the coordinate mode of the on-self forms: 0 room,
// 1 screen layer, 2 raw device pixels; any other value answers false. Whatever the
// mode, the point is tested against the asking instance's shape as it stands in the
// room, so modes 1 and 2 only suit instances placed in those coordinates.
#pragma once

namespace ritmo {

class World;
class Instance;

bool Touch_AnyHeld(const World& w, int b);
bool Touch_AnyPressed(const World& w, int b);
bool Touch_AnyReleased(const World& w, int b);

bool Touch_HeldOnSelf(const Instance& self, int b, int m);
bool Touch_PressedOnSelf(const Instance& self, int b, int m);
bool Touch_ReleasedOnSelf(const Instance& self, int b, int m);

}  // namespace ritmo
