// game/visuals/icon_frame.h
// What the eight vehicle icons share: the icon only draws, placing itself by the runner
// and its body, and taking the vehicle's size, angle and mirroring from the shared state.
// Each icon kind says which of these steps it takes, in which phase and in which order.
#pragma once

#include <optional>

#include "engine/core/instance.h"
#include "game/state/vehicles.h"

namespace ritmo {

struct Globals;

// The ways an icon mirrors: by direction and gravity, by direction only, by gravity
// only, or never.
enum class IconMirror { both, horizontal, vertical, none };

// The sizes an icon accepts; any other keeps its scales and mirroring as they were.
bool accepted_icon_size(double tamano);

// The icon's scales for its size and mirroring; nothing when the size is not accepted,
// or (mirroring by direction) the direction is not 0 or 1 or the gravity not 1 or -1,
// or (by gravity only) the gravity is not 1 or -1.
struct IconScales {
    double x, y;
};
std::optional<IconScales> icon_scales(double tamano, IconMirror mirror, double dimension, double gravedad);

// A plain base of the icon kinds: the size the icon last took, and the steps it is built of.
class VehicleIcon : public Instance {
public:
    double tamano = 0.2;   // the icon's copy of the vehicle's size

    void fields(FieldVisitor& v) { v.field("tamano", tamano); }

protected:
    // Takes the runner's x and the source's y, when the source exists; a suspended
    // runner or source counts, read as it stands.
    void follow(int y_source_kind);
    void take_size();
    void transform(IconMirror mirror);
    void take_angle();
    // Follows while the source exists; otherwise the icon removes itself. True when it did.
    bool follow_or_remove(int y_source_kind);
    // The same, the source being the vehicle's body.
    void follow(Vehicle v);
    bool follow_or_remove(Vehicle v);
    // The vehicle's icon choice, still; a choice the lookup refuses keeps the frame it
    // shows.
    void take_picture(Vehicle v);
};

// The picture of a cube choice: regular choices 1 to 150 are frames of the cube's sheet,
// still; the specials 1000 to 5000 are their own animated sprites, whose frame the
// lookup leaves alone. Nothing for any other value.
struct IconPicture {
    int sprite;
    std::optional<int> frame;   // none: the animation runs on from where it stands
    double speed;
};
std::optional<IconPicture> cube_picture(double choice);

// Every step's picture of the chosen cube `choice` on `self`: a regular choice's frame,
// still; a special animated at one frame a step, except the fourth, which animates only
// while the cube's motion `modo` is 0 and otherwise holds the picture and frame it has;
// any choice below 999 stops the animation.
void show_chosen_cube(Instance& self, double choice, double modo);

// The picture of vehicle `vehicle`'s choice (1 cube .. 6 swing): a ship, UFO, ball or wave
// choice from 1 to 30, 15, 30 or 15 is that frame of its vehicle's sprite; a swing choice
// k from 1 to 10 is frame 2k - 1 under normal gravity and 2k under reversed (none under
// any other gravity); all still. Nothing for any other value; the cube's as above.
std::optional<IconPicture> vehicle_picture(int vehicle, double choice, double gravedad);

}  // namespace ritmo
