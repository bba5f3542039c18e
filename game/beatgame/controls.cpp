/*
 * Turns touches into player movement through flags shared between objects. A release clears them
 * in the begin step; in the step the joystick finds the pointer's angle, picks a sector by it and
 * sets that sector's ok to 1 and the others' to 0. The engaged sector then moves the player
 * according to the mode, and the action button works on the player directly. The joystick has to
 * run before the sectors for a new choice to act in the same step.
 */
#include "game/beatgame/controls.h"

#include "engine/base/angles.h"
#include "engine/core/world.h"
#include "game/beatgame/beat.h"
#include "game/beatgame/player.h"
#include "game/startup/pointer.h"
#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/effects.h"
#include "game/state/sprites/beatgame.h"

namespace ritmo {

namespace {

constexpr double dead_zone = 30;
constexpr double dash = 130;
// Larger than dash, so a dash that passes the test ends more than 20 px inside the border (150 -
// 130).
constexpr double dash_edge = 150;
constexpr double edge = 50;

// Button 2 is asked first, then button 1, as every touch test of the mini game.
bool held_on(const Instance& i) { return Touch_HeldOnSelf(i, 2, 0) || Touch_HeldOnSelf(i, 1, 0); }
bool pressed_on(const Instance& i) { return Touch_PressedOnSelf(i, 2, 0) || Touch_PressedOnSelf(i, 1, 0); }
bool released_on(const Instance& i) { return Touch_ReleasedOnSelf(i, 2, 0) || Touch_ReleasedOnSelf(i, 1, 0); }

struct Sector {
    int kind;
    double lo, hi;        // exclusive bounds of the joystick's angle (the right one wraps)
    double angle;         // free mode's direction
    int run;              // cube mode: 1 right, -1 left, 0 nothing
    bool left, right, top, bottom;   // the free-mode bound's sides
};

// Angles run anticlockwise from the right, so 90 is up. Neighbours share a bound that belongs to
// neither: 25 itself is in no sector.
const Sector sectors[8] = {
    {k::O_DERECHA, 330, 25, 0, 1, false, true, false, false},
    {k::O_ARRIDER, 25, 65, 45, 1, false, true, true, false},
    {k::O_ARRIBA, 65, 115, 90, 0, false, false, true, false},
    {k::O_ARRIZQ, 115, 155, 135, -1, true, false, true, false},
    {k::O_IZQUIERDA, 155, 200, 180, -1, true, false, false, false},
    {k::O_ABAIZQ, 200, 250, 225, -1, true, false, false, true},
    {k::O_ABAJO, 250, 290, 270, 0, false, false, false, true},
    {k::O_ABADER, 290, 330, 315, 1, false, true, false, true},
};

const Sector* sector_row(int kind) {
    for (const Sector& s : sectors)
        if (s.kind == kind) return &s;
    return nullptr;
}

// Tests only the sides the sector moves towards. In a room 1000 wide, up-right needs x below 950
// and y above 50; failing either refuses the whole diagonal.
bool bound_holds(const Sector& s, const Instance& p) {
    const Room& r = p.world().room();
    return (!s.left || p.x > edge) && (!s.right || p.x < r.width - edge) && (!s.top || p.y > edge) &&
           (!s.bottom || p.y < r.height - edge);
}

}  // namespace

const int beat_sector_kinds[8] = {k::O_DERECHA, k::O_ARRIDER, k::O_ARRIBA,  k::O_ARRIZQ,
                                  k::O_IZQUIERDA, k::O_ABAIZQ, k::O_ABAJO, k::O_ABADER};

int beat_sector_of(double a) {
    for (const Sector& s : sectors) {
        // Only the right sector has lo above hi (330 and 25), so it takes 350 and 10 by the first
        // form; the others need both bounds.
        const bool in = s.lo > s.hi ? (a < s.hi || a > s.lo) : (a > s.lo && a < s.hi);
        if (in) return s.kind;
    }
    return -1;
}

// ---- the joystick ----

void j::on_create() {
    if (!beat::on_mobile(world())) {
        destroy();
        return;
    }
    sprite_index = spr::S_JOYSTICK;
    globals_of(*this).dir = 0;
    image_index = 0;
    // The frame doubles as state, idle or steering, which on_step reads, so it must not advance by
    // itself.
    image_speed = 0;
}

void j::on_begin_step() {
    World& w = world();
    // Any pointer's release counts, so a finger that slid off still lets go; one still on
    // the joystick takes the steering up again in the next step.
    if (!Touch_AnyReleased(w, 2) && !Touch_AnyReleased(w, 1)) return;
    Globals& g = globals_of(w);
    g.dir = 0;
    image_index = 0;
    if (O_PLAYER_01_new* p = beat::player_of(w)) {
        if (beat::free_mode(g)) {
            p->image_angle = 0;
            p->alarm[0] = 1;
            p->efecto = 4;
            p->speed = 0;
        } else if (beat::cube_mode(g)) {
            // Only the horizontal speed goes, so a jump or fall continues.
            p->hspeed = 0;
        }
    }
    for (int kind : beat_sector_kinds) w.with(kind, [](Instance& s) { static_cast<BeatSector&>(s).ok = 0; });
}

void j::on_step() {
    World& w = world();
    Globals& g = globals_of(w);
    O_PLAYER_01_new* p = beat::player_of(w);
    // Idle, or held with no sector engaged yet (a touch begun in the dead zone or exactly
    // at 0 degrees): the free player stands still. Without the second case the speed timer
    // the idle stop set would start it drifting along its last direction.
    bool engaged = false;
    for (int kind : beat_sector_kinds)
        w.with(kind, [&](Instance& s) { engaged = engaged || real_eq(static_cast<BeatSector&>(s).ok, 1); });
    // Judged before the held test below sets frame 1, so it sees the state the previous step left.
    if ((real_eq(image_index, 0) || !engaged) && p && beat::free_mode(g)) {
        p->image_angle = 0;
        p->alarm[0] = 1;
        p->speed = 0;
    }
    if (held_on(*this)) {
        image_index = 1;
        const PointerState& ptr = w.input().pointer(0);
        dis = point_distance(x, y, ptr.room_x, ptr.room_y);
        if (dis >= dead_zone) {
            g.dir = point_direction(x, y, ptr.room_x, ptr.room_y);
            image_angle = g.dir;
        } else {
            g.dir = 0;
        }
    }
    // Sliding back into the dead zone gives dir 0 and skips this, so the sector chosen last stays
    // engaged until a release or a new choice.
    if (g.dir > 0) {
        const int chosen = beat_sector_of(image_angle);
        // An angle exactly on a bound changes no flag; a sector engaged earlier goes on steering.
        if (chosen < 0) {
            g.dir = 0;
            return;
        }
        for (int kind : beat_sector_kinds)
            w.with(kind, [&](Instance& s) { static_cast<BeatSector&>(s).ok = kind == chosen ? 1 : 0; });
    }
}

void BeatSector::on_step() {
    if (!real_eq(ok, 1)) return;
    World& w = world();
    const Globals& g = globals_of(w);
    O_PLAYER_01_new* p = beat::player_of(w);
    const Sector* s = sector_row(kind());
    if (!p || !s) return;
    if (beat::free_mode(g)) {
        if (bound_holds(*s, *p)) p->steer(s->angle);
        else p->speed = 0;
    } else if (beat::cube_mode(g) && s->run != 0) {
        w.create_instance(k::O_PARTICULA, p->x, p->y);
        // A factor of 1.5 gives a run of 15; within 50 px of a wall it is 0 towards that wall.
        const double run = g.velocidad[0] * 10;
        if (s->run > 0) p->hspeed = p->x < w.room().width - edge ? run : 0;
        else p->hspeed = p->x > edge ? -run : 0;
    }
}

// ---- the action button ----

void O_CENTRO::on_create() {
    sprite_index = spr::S_CENTRO;
    image_xscale = 55;
    image_yscale = 40;
    image_angle = 0;
    // A pale area over the play, not a wall in front of it.
    image_alpha = 0.4;
    if (beat::on_mobile(world())) {
        x = 1600;
        y = 560;
    } else {
        x = 990;
        y = 560;
    }
}

void O_CENTRO::on_step() {
    World& w = world();
    const Globals& g = globals_of(w);
    O_PLAYER_01_new* p = beat::player_of(w);
    if (!p) return;
    if (beat::free_mode(g)) {
        if (pressed_on(*this)) {
            // Done on every press in free mode, even when the border then refuses the move.
            p->activo = 0;
            p->alarm[1] = beat_dash_safe_steps;
            w.create_instance(k::O_ONDA, p->x, p->y);
            const Room& r = w.room();
            const double W = r.width, H = r.height;
            struct Dash {
                double dir, dx, dy;
            };
            static constexpr Dash dashes[8] = {{0, 1, 0},   {45, 1, -1}, {90, 0, -1}, {135, -1, -1},
                                               {180, -1, 0}, {225, -1, 1}, {270, 0, 1}, {315, 1, 1}};
            for (const Dash& d : dashes) {
                // Compared exactly: a direction other than these eight gives no move.
                if (p->direction != d.dir) continue;
                // In a room 1000 wide a dash right from x 840 lands on 970, and from 850 it is
                // refused. A diagonal moves 130 on each axis, about 184 px in all.
                const bool ok = (d.dx <= 0 || p->x < W - dash_edge) && (d.dx >= 0 || p->x > dash_edge) &&
                                (d.dy >= 0 || p->y > dash_edge) && (d.dy <= 0 || p->y < H - dash_edge);
                if (ok) {
                    p->x = p->x + d.dx * dash;
                    p->y = p->y + d.dy * dash;
                }
                break;
            }
        }
        if (released_on(*this)) p->wobble(0);
    } else if (beat::cube_mode(g) && held_on(*this)) {
        // The jump needs something blocking the cube 3 px away on its gravity's side, so it cannot
        // start again in mid-air. Holding the button jumps anew at each landing.
        if (real_eq(g.gravedad[0], 1) && !w.place_free(*p, p->x, p->y + 3)) p->vspeed = -19;
        else if (real_eq(g.gravedad[0], -1) && !w.place_free(*p, p->x, p->y - 3)) p->vspeed = 19;
    }
}

}  // namespace ritmo
