// The view triggers: zoom (45, 50, 51, 52), free flight (55, 56) and free view (57, 58),
// each gone at its first contact; the screen mirror (59, 60), the eight view angles
// (61 to 68) and the view spin (69 to 71), latched for 30 steps at both rates. They only
// set the shared values; the runner eases the zoom and turns the view, the camera target
// reads the two camera modes and the collision parent's drawing begin turns the mirror.
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/o_act.h"
#include "game/state/globals.h"
#include "game/state/kinds/element_kinds.h"

namespace ritmo {

namespace {

// The mirror, angle and spin triggers act again this many steps after each action, at
// both rates.
constexpr int view_trigger_rearm = 30;

struct ZoomTrigger {
    int kind;
    double zoom;
};
constexpr ZoomTrigger zooms[] = {
    {k::OBJ_45_ZOOM_1, 1}, {k::OBJ_51_ZOOM_2, 2}, {k::OBJ_50_ZOOM_3, 3}, {k::OBJ_52_ZOOM_4, 4}};

// 61 turns the view to 25 degrees, not 45; the others step by 45 from 90.
struct AngleTrigger {
    int kind;
    double angle;
};
constexpr AngleTrigger angles[] = {
    {k::OBJ_61_VIEW_ANGLE_1, 25},  {k::OBJ_62_VIEW_ANGLE_2, 90},  {k::OBJ_63_VIEW_ANGLE_3, 135},
    {k::OBJ_64_VIEW_ANGLE_4, 180}, {k::OBJ_65_VIEW_ANGLE_5, 225}, {k::OBJ_66_VIEW_ANGLE_6, 270},
    {k::OBJ_67_VIEW_ANGLE_7, 315}, {k::OBJ_68_VIEW_ANGLE_8, 360}};

struct SpinTrigger {
    int kind;
    double rotacion;
};
constexpr SpinTrigger spins[] = {
    {k::OBJ_69_VIEW_SPIN_DEC, -1}, {k::OBJ_70_VIEW_SPIN_INC, 1}, {k::OBJ_71_VIEW_SPIN_STOP, 0}};

// A latched trigger acts only while armed, and is spent by acting.
template <class F>
void latched(Instance& element, F&& effect) {
    if (!element_armed(element)) return;
    effect();
    spend_latch(element, view_trigger_rearm);
}

void mirror_on(Instance& body, Instance& element) {
    latched(element, [&] {
        World& w = body.world();
        globals_of(w).flip = 1;
        glow_replay(w);
    });
}

// The ray flash comes before the glow replay.
void mirror_off(Instance& body, Instance& element) {
    latched(element, [&] {
        World& w = body.world();
        globals_of(w).flip = 0;
        ray_at(w, element);
        glow_replay(w);
    });
}

}  // namespace

void free_view_off(Instance& body, Instance& element) {
    globals_of(body).libreview[0] = 0;
    element.destroy();
}

void register_view_triggers(CollisionTable& t) {
    for (const ZoomTrigger& z : zooms) {
        t.on(z.kind, [zoom = z.zoom](Instance& body, Instance& element) {
            globals_of(body).zoom[0] = zoom;
            element.destroy();
        });
    }
    t.on(k::OBJ_55_FREE_FLIGHT_ON, [](Instance& body, Instance& element) {
        globals_of(body).librevuelo[0] = 1;
        element.destroy();
    });
    t.on(k::OBJ_56_FREE_FLIGHT_OFF, [](Instance& body, Instance& element) {
        globals_of(body).librevuelo[0] = 0;
        element.destroy();
    });
    t.on(k::OBJ_57_FREE_VIEW_ON, [](Instance& body, Instance& element) {
        globals_of(body).libreview[0] = 1;
        element.destroy();
    });
    t.on(k::OBJ_58_FREE_VIEW_OFF, free_view_off);
    t.on(k::OBJ_59_MIRROR_OFF, mirror_off);
    t.on(k::OBJ_60_MIRROR_ON, mirror_on);
    for (const AngleTrigger& a : angles) {
        t.on(a.kind, [angle = a.angle](Instance& body, Instance& element) {
            latched(element, [&] {
                Globals& g = globals_of(body);
                g.rotacion[0] = 0;
                g.angle = angle;
            });
        });
    }
    for (const SpinTrigger& s : spins) {
        t.on(s.kind, [rotacion = s.rotacion](Instance& body, Instance& element) {
            latched(element, [&] { globals_of(body).rotacion[0] = rotacion; });
        });
    }
}

}  // namespace ritmo
