// game/startup/touch_zones.h
// The A and D zones of a touch screen: two invisible zones at the left edge of the view
// that stand in for the keys A and D, which walk the player in free movement. They
// inject key presses and releases, so whatever tests the keyboard sees the key held.
#pragma once

#include <optional>

#include "engine/core/instance.h"

namespace ritmo {

// Where the two zones stand by g.zoom[0]: offsets from view 0's left edge and width
// scales; nothing for any value but 1 to 4, and they keep what they have.
struct TouchZonePlacement {
    double a_x, a_xscale, d_x, d_xscale;
};
std::optional<TouchZonePlacement> touch_zone_placement(double zoom);
inline constexpr double touch_zone_yscale = 10;

// A plain base of the two zones: the key it holds and the key it lets go.
class TouchZone : public Instance {
protected:
    void zone_begin_step(Key own, Key other);
    void zone_step(bool is_a);
};

class O_A : public Kind<O_A, TouchZone> {
public:
    void on_create() override;
    void on_begin_step() override { zone_begin_step(Key::a, Key::d); }
    void on_step() override { zone_step(true); }
};

class O_D : public Kind<O_D, TouchZone> {
public:
    void on_create() override;
    void on_begin_step() override { zone_begin_step(Key::d, Key::a); }
    void on_step() override { zone_step(false); }
};

}  // namespace ritmo
