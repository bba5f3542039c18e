// One step of the world, phase by phase.
#include <algorithm>
#include <cmath>

#include "engine/base/angles.h"
#include "engine/base/real.h"
#include "engine/collide/grid.h"
#include "engine/core/world.h"
#include "engine/services/services.h"

namespace ritmo {

void World::step() {
    if (!started_ || ended_) return;
    ++step_count_;
    read_input();
    begin_step();
    fire_timers();
    dispatch_keyboard();
    dispatch_pointer();
    step_handlers();
    apply_motion();
    boundary_events();
    collisions();
    end_step();
    advance_animation();
    async_notices();
    draw();
    carry_out_pending();   // room change, restart, state restore; free destroyed instances
}

void World::read_input() {
    input_.begin_frame(next_input_);
    next_input_.typed.clear();
    next_input_.pressed_order.clear();
    // A position given once holds for that step; until the backend reports another, the
    // pointer stays on its spot of the screen (below) while the view may move under it.
    const auto given = next_input_.has_position;
    next_input_.has_position.fill(false);
    const double sw = room_.screen_width, sh = room_.screen_height;
    for (int d = 0; d < pointer_devices; ++d) {
        PointerState& p = input_.pointer(d);
        if (!given[d]) {
            // Still on the same spot of the screen; the room under it may have moved.
            screen_to_room(p.screen_x, p.screen_y, p.room_x, p.room_y);
            continue;
        }
        if (next_input_.position_in_room[d]) {
            p.room_x = next_input_.x[d];
            p.room_y = next_input_.y[d];
            room_to_screen(p.room_x, p.room_y, p.screen_x, p.screen_y);
            p.raw_x = p.screen_x * window_width / sw;
            p.raw_y = p.screen_y * window_height / sh;
        } else {
            p.raw_x = next_input_.x[d];
            p.raw_y = next_input_.y[d];
            p.screen_x = p.raw_x * sw / window_width;
            p.screen_y = p.raw_y * sh / window_height;
            screen_to_room(p.screen_x, p.screen_y, p.room_x, p.room_y);
        }
    }
}

void World::begin_step() {
    each_with(handler_bits::begin_step, [](Instance& i) { i.on_begin_step(); });
}

void World::fire_timers() {
    // Every instance's timers are counted down before any timer handler runs, so that a
    // timer written in this phase, on the handler's own instance or on any other, waits its
    // full count whichever of the two comes first in creation order.
    std::vector<std::pair<std::size_t, std::uint16_t>> due;
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Instance* inst = live(i);
        if (!inst || !inst->active_) continue;
        std::uint16_t bits = 0;
        for (int t = 0; t < timer_count; ++t) {
            Timer& timer = inst->alarm[t];
            if (timer.steps_ > 0 && --timer.steps_ == 0) {
                bits |= static_cast<std::uint16_t>(1u << t);
                timer.written_ = false;
            }
        }
        if (bits) due.emplace_back(i, bits);
    }
    for (const auto& [pos, bits] : due) {
        Instance* inst = live(pos);
        for (int t = 0; inst && inst->alive_ && t < timer_count; ++t) {
            // Written by an earlier handler of this phase: restarted, or stopped (0 never
            // fires, not even a timer that had come due).
            if (!(bits & (1u << t)) || inst->alarm[t].written_) continue;
            // Put to sleep by an earlier handler: the timer stays due and fires once awake.
            if (!inst->active_) {
                inst->alarm[t].steps_ = 1;
                continue;
            }
            inst->on_timer(t);
        }
    }
}

void World::dispatch_keyboard() {
    const auto& now = input_.keys_now();
    const auto& before = input_.keys_before();
    if (now.none() && before.none()) return;
    each_with(handler_bits::keyboard, [&](Instance& inst) {
        for (int k = 1; k < key_count; ++k) {
            if (!inst.alive() || !inst.active()) return;
            const Key key = static_cast<Key>(k);
            if (now[k]) inst.on_key_held(key);
            if (now[k] && !before[k]) inst.on_key_pressed(key);
            if (!now[k] && before[k]) inst.on_key_released(key);
        }
    });
}

void World::dispatch_pointer() {
    const PointerState& p = input_.pointer(0);
    each_with(handler_bits::pointer, [&](Instance& inst) {
        const Shape s = shape_of(inst);
        const bool over = !s.empty && shape_contains(s, p.room_x, p.room_y);
        if (over) {
            for (int b = 0; b < pointer_buttons && inst.alive(); ++b)
                if (p.held[b]) inst.on_pointer_held(b + 1);
            for (int b = 0; b < pointer_buttons && inst.alive(); ++b)
                if (p.pressed[b]) inst.on_pointer_pressed(b + 1);
            for (int b = 0; b < pointer_buttons && inst.alive(); ++b)
                if (p.released[b]) inst.on_pointer_released(b + 1);
        } else if (inst.pointer_over_) {
            inst.on_pointer_leave();
        }
        inst.pointer_over_ = over;
        for (int b = 0; b < pointer_buttons && inst.alive(); ++b)
            if (p.held[b]) inst.on_global_pointer_held(b + 1);
        for (int b = 0; b < pointer_buttons && inst.alive(); ++b)
            if (p.pressed[b]) inst.on_global_pointer_pressed(b + 1);
        for (int b = 0; b < pointer_buttons && inst.alive(); ++b)
            if (p.released[b]) inst.on_global_pointer_released(b + 1);
    });
}

void World::step_handlers() {
    each_with(handler_bits::step, [](Instance& i) { i.on_step(); });
}

void World::apply_motion() {
    each_active([](Instance& i) {
        i.xprevious = i.x;
        i.yprevious = i.y;
        if (i.friction != 0) {
            const double s = i.speed;
            if (s > 0) i.speed = std::max(0.0, s - i.friction);
            else if (s < 0) i.speed = std::min(0.0, s + i.friction);
        }
        if (i.gravity != 0) {
            i.hspeed += lengthdir_x(i.gravity, i.gravity_direction);
            i.vspeed += lengthdir_y(i.gravity, i.gravity_direction);
        }
        i.x += i.hspeed;
        i.y += i.vspeed;
    });
}

void World::boundary_events() {
    const double rw = room_.width, rh = room_.height;
    const View& v = room_.view;
    each_with(handler_bits::boundary, [&](Instance& inst) {
        const Shape s = shape_of(inst);
        const Box b = s.empty ? Box{inst.x, inst.y, inst.x, inst.y} : s.bounds;
        // A shape's right and bottom edges are exclusive, so one that only touches an area
        // from outside is wholly outside it; a shape-less instance stands for its point.
        auto outside = [&](double left, double top, double right, double bottom) {
            if (s.empty) return b.right < left || b.left > right || b.bottom < top || b.top > bottom;
            return b.right <= left || b.left >= right || b.bottom <= top || b.top >= bottom;
        };
        const bool outside_room = outside(0, 0, rw, rh);
        if (outside_room) {
            inst.on_outside_room();
        } else if (!s.empty && (b.left < 0 || b.right > rw || b.top < 0 || b.bottom > rh)) {
            inst.on_intersect_boundary();
        }
        if (!inst.alive() || !inst.active()) return;
        if (outside(v.x, v.y, v.x + v.width, v.y + v.height)) inst.on_outside_view();
    });
}

void World::collisions() {
    const std::size_t n = order_.size();
    std::vector<std::uint32_t>& selves = scratch_ids_;
    selves.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Instance* inst = live(i);
        if (inst && inst->active_ && !inst->collision_table().empty()) selves.push_back(static_cast<std::uint32_t>(i));
    }
    if (selves.empty()) return;
    // With few instances that have handlers (the usual case: the player's body) a pass
    // over the bounds is cheaper than building a grid; with many, the grid pays.
    SpatialGrid grid;
    const bool use_grid = selves.size() > 16;
    if (use_grid) {
        for (std::size_t i = 0; i < n; ++i) {
            Instance* inst = live(i);
            if (!inst || !inst->active_) continue;
            const Shape s = shape_of(*inst);
            if (!s.empty) grid.insert(static_cast<std::uint32_t>(i), s.bounds);
        }
    }
    std::vector<std::uint32_t> candidates;
    for (std::uint32_t i : selves) {
        Instance* self = live(i);
        if (!self || !self->active_) continue;
        const CollisionTable& table = self->collision_table();
        const Shape start = shape_of(*self);
        if (start.empty) continue;
        // Candidates are taken once, from the shapes as the phase began; the overlap itself
        // is checked again with the shapes as they stand when each handler is about to run.
        candidates.clear();
        if (use_grid) {
            grid.query(start.bounds, candidates);
        } else {
            const Box& a = start.bounds;
            for (std::size_t j = 0; j < n; ++j) {
                Instance* other = live(j);
                if (!other || !other->active_ || j == i) continue;
                const Shape s = shape_of(*other);
                if (s.empty) continue;
                const Box& b = s.bounds;
                if (b.left <= a.right && b.right >= a.left && b.top <= a.bottom && b.bottom >= a.top)
                    candidates.push_back(static_cast<std::uint32_t>(j));
            }
        }
        // Each partner meets one rule: the one whose target is its nearest ancestor (a
        // rule for a sub-kind replaces the rule for its parent).
        const auto& entries = table.entries();
        rule_of_.assign(candidates.size(), -1);
        for (std::size_t ci = 0; ci < candidates.size(); ++ci) {
            const Instance* other = live(candidates[ci]);
            if (!other) continue;
            int& best = rule_of_[ci];
            for (std::size_t r = 0; r < entries.size(); ++r) {
                const int target = entries[r].target;
                if (!kinds_->is_a(other->kind(), target)) continue;
                // The matching targets all lie on the partner's line of ancestors; the
                // nearest is a kind of every other.
                if (best < 0 || (target != all_kinds && kinds_->is_a(target, entries[best].target)))
                    best = static_cast<int>(r);
            }
        }
        for (std::size_t r = 0; r < entries.size(); ++r) {
            const CollisionTable::Entry& e = entries[r];
            for (std::size_t ci = 0; ci < candidates.size(); ++ci) {
                const std::uint32_t c = candidates[ci];
                if (c == i || rule_of_[ci] != static_cast<int>(r)) continue;
                Instance* other = live(c);
                if (!other || !other->active_) continue;
                if (!shapes_overlap(shape_of(*self), shape_of(*other))) continue;
                if (other->solid) {
                    // Carried into a solid: back to where it stood before the motion.
                    self->x = self->xprevious;
                    self->y = self->yprevious;
                }
                e.handler(*self, *other);
                if (!self->alive_ || !self->active_) break;
            }
            if (!self->alive_ || !self->active_) break;
        }
    }
}

void World::end_step() {
    each_with(handler_bits::end_step, [](Instance& i) { i.on_end_step(); });
}

void World::advance_animation() {
    each_active([&](Instance& inst) {
        const SpriteInfo* info = sprites_ ? sprites_->get(inst.sprite_index) : nullptr;
        if (!info || inst.image_speed == 0) return;
        const double frames = info->frames;
        inst.image_index += inst.image_speed;
        // Sums of a decimal speed drift off whole frames (0.1 ten times is 0.999...); within
        // the tolerance the frame is the whole one, so frames and ends come on their step.
        const double whole = std::round(inst.image_index);
        if (real_eq(inst.image_index, whole)) inst.image_index = whole;
        bool ended = false;
        if (inst.image_index >= frames) {
            inst.image_index = std::fmod(inst.image_index, frames);
            ended = true;
        } else if (inst.image_index < 0) {
            inst.image_index = std::fmod(inst.image_index, frames) + frames;
            if (inst.image_index >= frames) inst.image_index = 0;
            ended = true;
        }
        if (ended) inst.on_animation_end();
    });
    // Background layer scrolling moves with the step.
    room_.background.x += room_.background.hspeed;
    room_.background.y += room_.background.vspeed;
    particles_.step(rng_);
    effects_.step();
}

void World::async_notices() {
    if (services_) {
        for (AsyncNotice& n : services_->take_notices()) notices_.push_back(std::move(n));
    }
    if (notices_.empty()) return;
    std::vector<AsyncNotice> now;
    now.swap(notices_);
    for (const AsyncNotice& notice : now) each_with(handler_bits::async, [&](Instance& i) { i.on_async(notice); });
}

void World::update_view() {
    View& v = room_.view;
    // The kind is asked again at every drawing, so the view takes up at once whatever the
    // game asks for now and never keeps to an instance it found before.
    Instance* follow = nullptr;
    if (!room_.view_follow.empty()) follow = get(room_.view_follow);
    else if (v.follow_kind >= 0) follow = first(v.follow_kind);
    if (follow && follow->active_) {
        if (v.hborder < 0) v.x = follow->x - v.width / 2;
        else if (follow->x - v.x < v.hborder) v.x = follow->x - v.hborder;
        else if (v.x + v.width - follow->x < v.hborder) v.x = follow->x + v.hborder - v.width;
        if (v.vborder < 0) v.y = follow->y - v.height / 2;
        else if (follow->y - v.y < v.vborder) v.y = follow->y - v.vborder;
        else if (v.y + v.height - follow->y < v.vborder) v.y = follow->y + v.vborder - v.height;
        if (v.clamp_to_room) {
            v.x = std::clamp(v.x, 0.0, std::max(0.0, room_.width - v.width));
            v.y = std::clamp(v.y, 0.0, std::max(0.0, room_.height - v.height));
        }
    }
}

void World::draw() {
    update_view();
    draw_list_.clear();
    if (!drawing_enabled) return;
    // Larger depth first; equal depths in creation order.
    draw_order_.clear();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Instance* inst = live(i);
        if (inst && inst->active_ && inst->visible) draw_order_.emplace_back(-inst->depth, i);
    }
    std::sort(draw_order_.begin(), draw_order_.end());
    draw_list_.set_layer(Layer::world);
    // The mirror is a property of one drawing: a rule that wants it sets it again in its
    // draw begin, so a drawing without that rule is never left mirrored.
    room_.view.projection_xscale = 1;
    // bits 0: every instance (the draw handler's default draws the sprite).
    auto run = [&](unsigned bits, auto handler) {
        for (const auto& [neg_depth, pos] : draw_order_) {
            Instance* inst = live(pos);
            if (!inst || !inst->alive_ || !inst->active_ || !inst->visible || (bits && !(inst->handler_mask() & bits)))
                continue;
            draw_list_.set_depth(inst->depth);
            handler(*inst);
        }
    };
    run(handler_bits::draw_begin, [](Instance& i) { i.on_draw_begin(); });
    run(0, [](Instance& i) { i.on_draw(); });
    run(handler_bits::draw_end, [](Instance& i) { i.on_draw_end(); });
    particles_.draw(draw_list_);
    effects_.draw(draw_list_);
    draw_list_.set_layer(Layer::screen);
    run(handler_bits::draw_screen, [](Instance& i) { i.on_draw_screen(); });
    draw_list_.set_layer(Layer::world);
}

void World::carry_out_pending() {
    if (pending_end_) {
        pending_end_ = false;
        each_active([](Instance& i) { i.on_game_end(); });
        ended_ = true;
        pending_ = Pending::none;
        free_destroyed();
        return;
    }
    const Pending what = pending_;
    pending_ = Pending::none;
    switch (what) {
        case Pending::none: break;
        case Pending::room:
            leave_room();
            enter_room(pending_room_, false);
            break;
        case Pending::restart:
            leave_room();
            enter_room(room_.index, false);
            break;
        case Pending::restore: carry_out_restore(pending_state_); break;
    }
    free_destroyed();
    audio_.advance(1.0 / (room_.speed > 0 ? room_.speed : 60));
}

}  // namespace ritmo
