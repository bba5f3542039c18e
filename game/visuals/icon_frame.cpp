/*
 * Turns the shared state into an icon's position, size, mirroring, angle and picture. The pure
 * lookups (icon_scales, cube_picture, vehicle_picture) return nothing for values they refuse, and
 * the steps that call them then leave the instance's fields as they are. The VehicleIcon steps
 * read slot 0 of the shared arrays and write to the icon alone. Order matters between two of them:
 * transform works from the stored tamano, so take_size has to run first for a new size to show in
 * the same phase.
 */
#include "game/visuals/icon_frame.h"

#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/runner.h"
#include "game/state/sprites/play.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

constexpr double accepted_sizes[] = {0.25, 0.5, 0.75, 1};
// In order of choice: entry n - 1 belongs to choice n * 1000, so 3000 picks the third.
constexpr int specials[] = {spr::S_CUBO_ESPECIAL_01, spr::S_CUBO_ESPECIAL_02, spr::S_CUBO_ESPECIAL_03,
                            spr::S_CUBO_ESPECIAL_04, spr::S_CUBO_ESPECIAL_05};

// Suspended instances count as present for the icons: a pause must not move them.
const Instance* present(const World& w, int kind) { return w.first_including_inactive(kind); }

}  // namespace

bool accepted_icon_size(double tamano) {
    for (double s : accepted_sizes)
        if (real_eq(tamano, s)) return true;
    return false;
}

// For size 0.5, direction 1 and gravity -1, both gives (-0.5, -0.5), horizontal (-0.5, 0.5) and
// vertical (0.5, -0.5).
std::optional<IconScales> icon_scales(double tamano, IconMirror mirror, double dimension, double gravedad) {
    if (!accepted_icon_size(tamano)) return std::nullopt;
    if (mirror == IconMirror::none) return IconScales{tamano, tamano};
    const bool right = real_eq(dimension, 0), left = real_eq(dimension, 1);
    const bool normal = real_eq(gravedad, 1), reversed = real_eq(gravedad, -1);
    if (!(normal || reversed)) return std::nullopt;
    // Returns before the direction is tested, so an icon mirrored by gravity alone still updates
    // under a direction other than 0 or 1.
    if (mirror == IconMirror::vertical) return IconScales{tamano, reversed ? -tamano : tamano};
    if (!(right || left)) return std::nullopt;
    const double flip_y = reversed && mirror == IconMirror::both ? -1 : 1;
    return IconScales{left ? -tamano : tamano, flip_y * tamano};
}

// Both instances are found before either coordinate is written, so the icon never ends up with a
// new x and an old y.
void VehicleIcon::follow(int y_source_kind) {
    const World& w = world();
    const Instance* source = present(w, y_source_kind);
    if (!source) return;
    const Instance* runner = present(w, k::object294);
    if (!runner) return;
    x = runner->x;
    y = source->y;
}

void VehicleIcon::take_size() { tamano = globals_of(*this).teni[0]; }

void VehicleIcon::transform(IconMirror mirror) {
    const Globals& g = globals_of(*this);
    if (const auto s = icon_scales(tamano, mirror, g.dimension[0], g.gravedad[0])) {
        image_xscale = s->x;
        image_yscale = s->y;
    }
}

void VehicleIcon::take_angle() { image_angle = globals_of(*this).xang[0]; }

// After true the icon is already destroyed, so the calling event should return at once.
bool VehicleIcon::follow_or_remove(int y_source_kind) {
    if (!present(world(), y_source_kind)) {
        destroy();
        return true;
    }
    follow(y_source_kind);
    return false;
}

void VehicleIcon::take_picture(Vehicle v) {
    Globals& g = globals_of(*this);
    const VehicleRow& row = vehicle_row(v);
    // Pictures of vehicles other than the cube always carry a frame, so it is read without a test.
    if (const auto p = vehicle_picture(row.number, *row.choice(g), g.gravedad[0])) image_index = *p->frame;
    image_speed = 0;
}

void VehicleIcon::follow(Vehicle v) { follow(vehicle_row(v).body); }

bool VehicleIcon::follow_or_remove(Vehicle v) { return follow_or_remove(vehicle_row(v).body); }

std::optional<IconPicture> cube_picture(double choice) {
    const VehicleRow& cube = vehicle_row(Vehicle::cube);
    const double whole = std::round(choice);
    // The rounded value serves as the frame only if the choice equals it: 7 gives frame 7, while
    // 7.5 falls through to the specials and ends as nothing.
    if (real_eq(choice, whole) && whole >= 1 && whole <= cube.last_choice)
        return IconPicture{cube.sheet, static_cast<int>(whole), 0};
    for (int n = 1; n <= 5; ++n)
        if (real_eq(choice, n * 1000)) return IconPicture{specials[n - 1], std::nullopt, 1};
    return std::nullopt;
}

std::optional<IconPicture> vehicle_picture(int vehicle, double choice, double gravedad) {
    const VehicleRow* row = vehicle_of_number(vehicle);
    if (!row || row->sheet == k::NONE) return std::nullopt;
    if (row->vehicle == Vehicle::cube) return cube_picture(choice);
    const double whole = std::round(choice);
    if (!real_eq(choice, whole) || whole < 1 || whole > row->last_choice) return std::nullopt;
    const int k = static_cast<int>(whole);
    if (row->vehicle != Vehicle::swing) return IconPicture{row->sheet, k, 0};
    // Each swing icon is a pair of frames, the second drawn under reversed gravity.
    if (real_eq(gravedad, 1)) return IconPicture{row->sheet, 2 * k - 1, 0};
    if (real_eq(gravedad, -1)) return IconPicture{row->sheet, 2 * k, 0};
    return std::nullopt;
}

void show_chosen_cube(Instance& self, double choice, double modo) {
    // The fourth special holds a pose while the cube rises or dashes.
    constexpr double posing_special = 4000;
    const auto p = cube_picture(choice);
    if (p && p->frame) self.image_index = *p->frame;
    // The frame is left alone because this runs every step: setting it here would hold the
    // animation at its start.
    if (p && !p->frame && !real_eq(choice, posing_special)) {
        self.sprite_index = p->sprite;
        self.image_speed = 1;
    }
    // Tests the raw choice, so a value that cube_picture refuses, such as 0, also stops the
    // animation.
    if (choice < 999) self.image_speed = 0;
    if (real_eq(choice, posing_special)) {
        if (real_eq(modo, 0)) {
            self.sprite_index = spr::S_CUBO_ESPECIAL_04;
            self.image_speed = 1;
        } else {
            self.image_speed = 0;
        }
    }
}

}  // namespace ritmo
