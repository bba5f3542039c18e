// Rooms: entering and leaving rooms, and the requests that change them.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/base/portable_math.h"
#include "engine/core/world.h"
#include "engine/io/text_lines.h"
#include "engine/io/files.h"

namespace ritmo {

// ---- requests ----

void World::goto_room(std::string_view name) {
    const int index = rooms_->find(name);
    if (index < 0) {
        std::fprintf(stderr, "world: no room named %.*s; staying\n", static_cast<int>(name.size()), name.data());
        return;
    }
    goto_room(index);
}

void World::goto_room(int index) {
    if (!rooms_->get(index)) return;
    pending_ = Pending::room;
    pending_room_ = index;
}

void World::restart_room() { pending_ = Pending::restart; }

void World::restore_state(const std::string& name, std::optional<double> master_gain) {
    if (!has_state(name)) return;
    pending_ = Pending::restore;
    pending_state_ = name;
    pending_gain_ = master_gain;
}

bool World::start(std::string_view first_room) {
    const int index = rooms_->find(first_room);
    if (index < 0) return false;
    started_ = true;
    enter_room(index, true);
    free_destroyed();
    return true;
}

// ---- entering and leaving ----

void World::leave_room() {
    walk_each(awake_, [](Instance& i) { i.on_room_end(); });
    // Instances leave with their room without a destruction handler; persistent ones stay.
    bool any_stays = false;
    walk_each(everyone_, [&](Instance& i) { any_stays = any_stays || i.persistent; });
    if (any_stays) {
        walk_each(everyone_, [&](Instance& i) {
            if (!i.persistent) kill(i);
        });
    } else {
        // All of them go: the books are emptied at once rather than one by one.
        walk_each(everyone_, [&](Instance& i) {
            i.alive_ = false;
            dead_.push_back(&i);
        });
        clear_books();
    }
    free_destroyed();
    effects_ = EffectList{};
}

void World::enter_room(int index, bool first) {
    const RoomDesc& d = *rooms_->get(index);
    // A restart (or a room asking for itself) keeps the room it was entered from.
    std::string left = first ? std::string() : index == room_.index ? std::move(room_.entered_from) : std::move(room_.name);
    room_ = Room{};
    room_.index = index;
    room_.name = d.name;
    room_.entered_from = std::move(left);
    static_cast<RoomLayout&>(room_) = d;
    if (sprites_) {
        room_.background.picture = room_.background.picture_name.empty() ? -1 : sprites_->find(room_.background.picture_name);
        for (TileLayer& tl : room_.tile_layers)
            for (Tile& t : tl.tiles) t.sprite = sprites_->find(t.sprite_name);
    }
    room_.view.follow_kind = d.view.follow_name.empty() ? -1 : kinds_->number_of(d.view.follow_name);
    rebuild_grid();   // laid over the new room, with the persistent instances that came along

    for (const PlacedInstance& p : d.instances) {
        int kind = p.kind;
        if (kind < 0) {
            kind = kinds_->number_of(p.kind_name);
            int number = -1;
            const char* end = p.kind_name.data() + p.kind_name.size();
            // A number too long for an int is no kind either; it must not throw.
            const auto r = std::from_chars(p.kind_name.data(), end, number);
            if (kind < 0 && r.ec == std::errc() && r.ptr == end) kind = kinds_->by_number(number) ? number : -1;
        }
        if (kind < 0 || !kinds_->by_number(kind)) {
            std::fprintf(stderr, "%s:%d: unknown kind %s; skipped\n",
                         printable_text(d.file.empty() ? d.name : d.file).c_str(), p.line,
                         printable_text(p.kind_name).c_str());
            continue;
        }
        Instance* inst = place_instance(kind, p.x, p.y);
        if (!inst) continue;
        inst->image_xscale = p.xscale;
        inst->image_yscale = p.yscale;
        inst->image_angle = p.angle;
        inst->image_blend = p.blend;
        inst->on_create();
    }
    if (const RoomSetup* setup = rooms_->setup(d.name)) (*setup)(*this);
    if (first) walk_each(awake_, [](Instance& i) { i.on_game_start(); });
    walk_each(awake_, [](Instance& i) { i.on_room_start(); });
}

// ---- coordinate mapping through view 0 ----

namespace {

// The turn's cosine and sine, worked out once for as long as the angle stays: every
// pointer device is mapped at every step, through a view that seldom turns.
struct Turn {
    double angle = 0, c = 1, s = 0;
};

const Turn& turn_of(double angle) {
    thread_local Turn last;
    if (!(angle == last.angle)) {
        constexpr double rad = 3.14159265358979323846 / 180.0;
        last = {angle, math::cos(angle * rad), math::sin(angle * rad)};
    }
    return last;
}

}  // namespace

void World::room_to_screen(double rx, double ry, double& sx, double& sy) const {
    const View& v = room_.view;
    const double kx = room_.screen_width / v.width, ky = room_.screen_height / v.height;
    double dx = (rx - (v.x + v.width / 2)) * kx;
    double dy = (ry - (v.y + v.height / 2)) * ky;
    if (v.angle != 0) {
        const Turn& t = turn_of(v.angle);
        const double c = t.c, s = t.s;
        const double tx = dx * c + dy * s, ty = -dx * s + dy * c;
        dx = tx, dy = ty;
    }
    // The mirror scales the picture's width about the screen's centre (and flips it when
    // negative); the turn comes first, as the projection follows the view.
    dx *= v.projection_xscale;
    sx = room_.screen_width / 2 + dx;
    sy = room_.screen_height / 2 + dy;
}

void World::screen_to_room(double sx, double sy, double& rx, double& ry) const {
    const View& v = room_.view;
    double dx = sx - room_.screen_width / 2, dy = sy - room_.screen_height / 2;
    const double scale = v.projection_xscale;
    if (scale == 0) {
        dx = 0;   // nothing is drawn: the whole screen stands for the view's centre line
    } else {
        dx /= scale;
        // Narrowed to a sliver, the picture leaves most of the screen beside it, where
        // dividing by a scale near 0 would put the pointer far outside the room; it is
        // held to the view's own width instead.
        if (std::fabs(scale) < 1) dx = std::clamp(dx, -room_.screen_width / 2, room_.screen_width / 2);
    }
    if (v.angle != 0) {
        const Turn& t = turn_of(v.angle);
        const double c = t.c, s = t.s;
        const double tx = dx * c - dy * s, ty = dx * s + dy * c;
        dx = tx, dy = ty;
    }
    rx = v.x + v.width / 2 + dx * v.width / room_.screen_width;
    ry = v.y + v.height / 2 + dy * v.height / room_.screen_height;
}

}  // namespace ritmo
