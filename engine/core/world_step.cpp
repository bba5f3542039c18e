// One step of the world, phase by phase.
#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <iterator>

#include "engine/base/portable_math.h"
#include "engine/base/real.h"
#include "engine/core/picture_view.h"
#include "engine/core/world.h"
#include "engine/motion/motion.h"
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
    run_phase(phase_begin_step, KindRun::begin_step);
}

// The phase's handlers by runs of one kind, each through its class's own loop.
void World::run_phase(Phase phase, KindRun run) {
    phases_[phase].index_runs();
    walk(phases_[phase], [&](RosterCursor& c, std::uint64_t stop) {
        books_[member_kind((*c.roster)[c.i].key)].cls->runs[static_cast<int>(run)](c, stop);
    });
}

void World::fire_timers() {
    // Every instance's timers are counted down before any timer handler runs, so that a
    // timer written in this phase, on the handler's own instance or on any other, waits its
    // full count whichever of the two comes first in creation order.
    due_.clear();
    walk_each(timed_, [&](Instance& inst) {
        std::uint16_t bits = 0;
        bool running = false;
        for (int t = 0; t < timer_count; ++t) {
            int& steps = inst.alarm.steps_[t];
            if (steps > 0 && --steps == 0) {
                bits |= static_cast<std::uint16_t>(1u << t);
                inst.alarm.written_ &= static_cast<std::uint16_t>(~(1u << t));
            }
            running = running || steps > 0;
        }
        if (bits) due_.emplace_back(&inst, bits);
        if (!running) {
            timed_.remove(key_of(inst));
            inst.watch_.noted_ &= static_cast<std::uint8_t>(~watch::timers);
        }
    });
    for (std::size_t d = 0; d < due_.size(); ++d) {
        const auto [inst, bits] = due_[d];
        for (int t = 0; inst->alive_ && t < timer_count; ++t) {
            // Written by an earlier handler of this phase: restarted, or stopped (0 never
            // fires, not even a timer that had come due).
            if (!(bits & (1u << t)) || (inst->alarm.written_ & (1u << t))) continue;
            // Put to sleep by an earlier handler: the timer stays due and fires once awake.
            if (!inst->active_) {
                inst->alarm.steps_[t] = 1;   // waking finds it running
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
    // Only the keys down now or before have an event; each instance meets them in order.
    std::array<std::uint16_t, key_count> keys;
    std::size_t n = 0;
    const std::bitset<key_count> either = now | before;
    for (int k = 1; k < key_count; ++k)
        if (either[k]) keys[n++] = static_cast<std::uint16_t>(k);
    walk_each(phases_[phase_keyboard], [&](Instance& inst) {
        for (std::size_t at = 0; at < n; ++at) {
            if (!inst.alive() || !inst.active()) return;
            const int k = keys[at];
            const Key key = static_cast<Key>(k);
            if (now[k]) inst.on_key_held(key);
            if (now[k] && !before[k]) inst.on_key_pressed(key);
            if (!now[k] && before[k]) inst.on_key_released(key);
        }
    });
}

void World::dispatch_pointer() {
    const PointerState& p = input_.pointer(0);
    // Most steps have no button down, pressed or let go: then only the pointer's coming
    // over and leaving is looked at, for each of the many controls of a busy interface.
    bool any_button = false;
    for (int b = 0; b < pointer_buttons; ++b) any_button = any_button || p.held[b] || p.pressed[b] || p.released[b];
    walk_each(phases_[phase_pointer], [&](Instance& inst) {
        // A control hidden by a scale of 0 (many of them, in a busy interface) has no shape
        // to be over (no span on that axis), and need not have one placed.
        bool over = false;
        if (inst.image_xscale != 0 && inst.image_yscale != 0) {
            const Shape& s = shape_of(inst);
            over = !s.empty && shape_contains(s, p.room_x, p.room_y);
        }
        if (over) {
            if (!any_button) {
                inst.pointer_over_ = true;
                return;
            }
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
        if (!any_button) return;
        for (int b = 0; b < pointer_buttons && inst.alive(); ++b)
            if (p.held[b]) inst.on_global_pointer_held(b + 1);
        for (int b = 0; b < pointer_buttons && inst.alive(); ++b)
            if (p.pressed[b]) inst.on_global_pointer_pressed(b + 1);
        for (int b = 0; b < pointer_buttons && inst.alive(); ++b)
            if (p.released[b]) inst.on_global_pointer_released(b + 1);
    });
}

void World::step_handlers() {
    run_phase(phase_step, KindRun::step);
}

// Friction, gravity and the move, as the motion phase does them for one instance. Written
// to the fields' values directly: the world has this instance in hand.
void World::move_one(Instance& i) {
    const double x0 = i.x.v_, y0 = i.y.v_;
    i.xprevious.v_ = x0;
    i.yprevious.v_ = y0;
    double x = x0, y = y0;
    if (motion_step(i.motion_refs(), i.friction.v_, i.gravity.v_, i.gravity_direction, x, y) &&
        !(i.watch_.noted_ & watch::motion))
        note_field_write(i, watch::motion);
    i.x.v_ = x;
    i.y.v_ = y;
    if (x != x0 || y != y0) {
        if (y != y0 && !(i.watch_.noted_ & watch::untracked_rows)) note_row(i);
        i.watch_.noted_ |= watch::shape;
        if (!(i.watch_.noted_ & watch::grid)) {
            i.watch_.noted_ |= watch::grid;
            grid_pending_.push_back(&i);
        }
    }
}

void World::apply_motion() {
    // Those that stand still need only their previous position put right, and only if their
    // position was written since the last motion (else it is right already).
    std::vector<Instance*> written;
    written.swap(previous_pending_);
    for (Instance* i : written) {
        i->watch_.noted_ &= static_cast<std::uint8_t>(~watch::previous);
        if (i->alive_ && i->active_ && !(i->watch_.noted_ & watch::motion)) move_one(*i);
    }
    written.clear();
    if (previous_pending_.empty()) previous_pending_.swap(written);
    walk_each(moving_, [&](Instance& i) {
        move_one(i);
        if (i.friction.v_ == 0 && i.gravity.v_ == 0 && i.hspeed.get() == 0 && i.vspeed.get() == 0) {
            moving_.remove(key_of(i));
            // It moved in this motion, so the next one must still set its previous position.
            i.watch_.noted_ = static_cast<std::uint8_t>((i.watch_.noted_ & ~watch::motion) | watch::previous);
            previous_pending_.push_back(&i);
        }
    });
}

void World::boundary_events() {
    const double rw = room_.width, rh = room_.height;
    const View& v = room_.view;
    walk_each(phases_[phase_boundary], [&](Instance& inst) {
        const Shape& s = shape_of(inst);
        const Box b = s.empty ? Box{inst.x, inst.y, inst.x, inst.y} : s.bounds;
        const bool empty = s.empty;
        // A shape's right and bottom edges are exclusive, so one that only touches an area
        // from outside is wholly outside it; a shape-less instance stands for its point.
        auto outside = [&](double left, double top, double right, double bottom) {
            if (empty) return b.right < left || b.left > right || b.bottom < top || b.top > bottom;
            return b.right <= left || b.left >= right || b.bottom <= top || b.top >= bottom;
        };
        const bool outside_room = outside(0, 0, rw, rh);
        if (outside_room) {
            inst.on_outside_room();
        } else if (!empty && (b.left < 0 || b.right > rw || b.top < 0 || b.bottom > rh)) {
            inst.on_intersect_boundary();
        }
        if (!inst.alive() || !inst.active()) return;
        if (outside(v.x, v.y, v.x + v.width, v.y + v.height)) inst.on_outside_view();
    });
}

void World::collisions() {
    // The instances that take their turn are those awake as the phase begins; one woken by
    // a handler of this phase waits for the next step's.
    std::vector<Instance*>& selves = collision_selves_;
    selves.clear();
    walk_each(phases_[phase_collision], [&](Instance& self) { selves.push_back(&self); });
    if (selves.empty()) return;
    refresh_grid();
    // With many instances that have collision rules, each takes its candidates from the
    // shapes as the phase began (from a grid of the phase's start, once the cheaper way);
    // with few, from the shapes as its turn comes. Those a handler changes in the phase
    // are kept as they were, so the first way still sees the start.
    collision_start_kept_ = selves.size() > 16;
    const std::uint64_t limit = walk_limit();
    for (Instance* self : selves)
        if (self->alive_ && self->active_) collide(*self, limit);
    collision_start_kept_ = false;
    for (std::uint32_t i = 0; i < collision_start_.size(); ++i) {
        collision_start_[i].inst->start_kept_ = false;
        collision_start_grid_.remove(i);
    }
    collision_start_.clear();
}

void World::keep_collision_start(Instance& inst) {
    if (!collision_start_kept_ || inst.start_kept_) return;
    inst.start_kept_ = true;
    const Shape& s = shapes_[inst.handle_.slot].shape;   // still the shape of the phase's start
    if (inst.active_ && !s.empty) collision_start_grid_.set(static_cast<std::uint32_t>(collision_start_.size()), s.bounds);
    collision_start_.push_back(CollisionStart{&inst, s.bounds, !s.empty, inst.active_});
}

void World::collide(Instance& self, std::uint64_t limit) {
    const CollisionTable& table = books_[self.kind_order_].cls->collisions();
    const Shape& start = shape_of(self);
    if (start.empty) return;
    const Box a = start.bounds;
    // Candidates are taken once; the overlap itself is checked again with the shapes as they
    // stand when each handler is about to run. Instances made during the phase take no part.
    std::vector<Instance*>& others = collision_others_;
    if (few_by_broad_phase || !rule_candidates(rules_known(self, table), a, others)) candidates(a, others);
    if (collision_start_kept_) {
        std::erase_if(others, [&](const Instance* o) {
            return o->start_kept_ || !o->active_ || shapes_[o->handle_.slot].shape.empty;
        });
        collision_start_grid_.query(a, query_ids_);
        for (std::uint32_t i : query_ids_) others.push_back(collision_start_[i].inst);
        std::sort(others.begin(), others.end(),
                  [](const Instance* p, const Instance* q) { return p->handle_.serial < q->handle_.serial; });
    } else {
        std::erase_if(others, [&](Instance* o) {
            if (!o->active_) return true;
            const Shape& s = shape_of(*o);
            const Box& b = s.bounds;
            return s.empty || !(b.left <= a.right && b.right >= a.left && b.top <= a.bottom && b.bottom >= a.top);
        });
    }
    std::erase_if(others, [&](const Instance* o) { return o == &self || key_of(*o) >= limit; });
    const auto& entries = table.entries();
    std::vector<int>& rule_of = collision_rule_of_;
    rule_of.resize(others.size());
    for (std::size_t ci = 0; ci < others.size(); ++ci) rule_of[ci] = rule_for(self, table, *others[ci]);
    // The partners rule by rule, each rule's in creation order: by the rule's place, then
    // the partner's, so a body with many rules passes over its few partners once.
    thread_local std::vector<std::uint64_t> meetings;
    meetings.clear();
    for (std::size_t ci = 0; ci < others.size(); ++ci)
        if (rule_of[ci] >= 0) meetings.push_back(std::uint64_t(rule_of[ci]) << 32 | ci);
    std::sort(meetings.begin(), meetings.end());
    for (const std::uint64_t m : meetings) {
        const CollisionTable::Entry& e = entries[m >> 32];
        Instance* other = others[m & 0xFFFFFFFFu];
        if (!other->alive_ || !other->active_) continue;
        if (!shapes_overlap(shape_of(self), shape_of(*other))) continue;
        if (other->solid) {
            // Carried into a solid: back to where it stood before the motion.
            self.x = self.xprevious;
            self.y = self.yprevious;
        }
        e.handler(self, *other);
        if (!self.alive_ || !self.active_) break;
    }
}

// Each partner meets one rule: the one whose target is its nearest ancestor (a rule for a
// sub-kind replaces the rule for its parent).
int World::rule_for(const Instance& self, const CollisionTable& table, const Instance& other) {
    const auto& entries = table.entries();
    RulesByKind& known = rules_known(self, table);
    std::int16_t& cached = known.rule[other.kind_order_];
    if (cached != -2) return cached;
    int best = -1;
    for (std::size_t r = 0; r < entries.size(); ++r) {
        const int target = entries[r].target;
        if (!kinds_->is_a(other.kind(), target)) continue;
        // The matching targets all lie on the partner's line of ancestors; the nearest
        // is a kind of every other.
        if (best < 0 || (target != all_kinds && kinds_->is_a(target, entries[best].target))) best = static_cast<int>(r);
    }
    cached = static_cast<std::int16_t>(best);
    return best;
}

World::RulesByKind& World::rules_known(const Instance& self, const CollisionTable& table) {
    const auto& entries = table.entries();
    if (rules_by_kind_.size() < books_.size()) rules_by_kind_.resize(books_.size());
    RulesByKind& known = rules_by_kind_[self.kind_order_];
    if (known.rules != entries.size() || known.rule.size() != books_.size()) {
        known.rules = entries.size();
        known.rule.assign(books_.size(), -2);
        // Pre-order ranges are nested or apart, so the sorted ones merge in one pass.
        std::vector<std::pair<int, int>> ranges;
        for (const CollisionTable::Entry& e : entries) {
            int lo, hi;
            kind_range(e.target, lo, hi);
            if (lo < hi) ranges.emplace_back(lo, hi);
        }
        std::sort(ranges.begin(), ranges.end());
        known.targets.clear();
        for (const auto& r : ranges) {
            if (!known.targets.empty() && r.first < known.targets.back().second)
                known.targets.back().second = std::max(known.targets.back().second, r.second);
            else
                known.targets.push_back(r);
        }
    }
    return known;
}

bool World::rule_candidates(const RulesByKind& known, const Box& a, std::vector<Instance*>& out) const {
    // Below this many, a look at each costs less than the broad phase's cells round a
    // body in a crowded stretch of level.
    constexpr std::size_t few = 24;
    std::size_t n = 0;
    for (const auto& [lo, hi] : known.targets) {
        n += awake_in(lo, hi, few - n);
        if (n > few) return false;
    }
    refresh_grid();
    out.clear();
    for (const auto& [lo, hi] : known.targets)
        for_each_awake_in(lo, hi, [&](Instance* o) {
            const std::uint32_t slot = o->handle_.slot;
            if (grid_.has(slot) && BroadPhase::candidate(grid_.box(slot), a)) out.push_back(o);
        });
    std::sort(out.begin(), out.end(), [](const Instance* p, const Instance* q) { return p->handle_.serial < q->handle_.serial; });
    return true;
}

void World::end_step() {
    run_phase(phase_end_step, KindRun::end_step);
}

// False when the next animation phase would leave the instance as it is: no sprite, no
// speed, or one frame gone round by whole frames from frame 0, for a kind that does not
// hear the animation's end.
bool World::animation_can_change(const Instance& inst) const {
    const SpriteInfo* info = sprites_ ? sprites_->get(inst.sprite_index) : nullptr;
    return animation_can_change(inst, info, books_[inst.kind_order_].cls->handlers & handler_bits::animation_end);
}

bool World::animation_can_change(const Instance& inst, const SpriteInfo* info, bool hears_end) {
    const double speed = inst.image_speed;
    if (!info || speed == 0) return false;
    if (hears_end) return true;
    const double index = inst.image_index;
    return !(info->frames == 1 && index == 0 && !std::signbit(index) && std::isfinite(speed) && std::floor(speed) == speed);
}

namespace {
// The frame after `index` on a sprite of `frames` frames, wrapped into [0, frames); `ended`
// when it went round. A step within one round of the end is a subtraction, which is
// exact there, so it gives what the remainder gives, only sooner.
double next_frame(double index, double speed, double frames, bool& ended) {
    index += speed;
    // Sums of a decimal speed drift off whole frames (0.1 ten times is 0.999...); within
    // the tolerance the frame is the whole one, so frames and ends come on their step.
    const double whole = std::round(index);
    if (real_eq(index, whole)) index = whole;
    ended = false;
    if (index >= frames) {
        index = index < 2 * frames ? index - frames : math::fmod(index, frames);
        ended = true;
    } else if (index < 0) {
        index = (index > -frames ? index : math::fmod(index, frames)) + frames;
        if (index >= frames) index = 0;
        ended = true;
    }
    return index;
}
}  // namespace

void catch_up_frame(InstanceFields& fields, bool for_write) {
    auto& inst = static_cast<Instance&>(fields);
    inst.world_->catch_up(inst, for_write);
}

void World::catch_up(Instance& inst, bool again) {
    FieldWatch& w = inst.watch_;
    if (!(w.noted_ & watch::frames_due)) return;
    if (w.frame_phase_ < animation_phase_) {
        const double speed = inst.image_speed.v_;
        const double start = inst.image_index.v_;
        std::uint64_t steps = animation_phase_ - w.frame_phase_;
        double index = start;
        bool ended = false;
        for (std::uint64_t done = 0; done < steps;) {
            index = next_frame(index, speed, 1, ended);
            ++done;
            // A decimal speed comes back to the very same index after a few steps (0.7 in
            // ten): from there the steps repeat, so whole rounds of them are skipped.
            if (index == start && std::signbit(index) == std::signbit(start)) steps = done + (steps - done) % done;
        }
        inst.image_index.v_ = index;
        w.frame_phase_ = animation_phase_;
    }
    if (!again) return;
    w.noted_ &= static_cast<std::uint8_t>(~watch::frames_due);
    if (inst.alive_ && inst.active_ && !(w.noted_ & watch::animation)) {
        w.noted_ |= watch::animation;
        animated_.add(key_of(inst), &inst);
    }
}

void World::advance_animation() {
    // Thousands of elements may be turning over their frames at once: the kind comes from
    // the member's key, and the frames of the members a little ahead are read early, so
    // that a member costs about one read of its instance.
    // Off the list until a write of its sprite, frame or speed brings it back.
    auto stop_animating = [this](Instance& inst) {
        animated_.remove(key_of(inst));
        inst.watch_.noted_ &= static_cast<std::uint8_t>(~watch::animation);
    };
    walk(animated_, [&](RosterCursor& c, std::uint64_t) {
        const Roster& r = *c.roster;
        const Roster::Member m = r[c.i];
        if (c.i + walk_read_ahead < r.size())
            if (const Instance* later = r[c.i + walk_read_ahead].inst) __builtin_prefetch(&later->image_index);
        ++c.i;
        c.last = m.key;
        Instance& inst = *m.inst;
        catch_up(inst, true);   // back on the list by a way that left its frame behind
        const SpriteInfo* info = sprites_ ? sprites_->get(inst.sprite_index.v_) : nullptr;
        const bool hears_end = books_[member_kind(m.key)].cls->handlers & handler_bits::animation_end;
        bool ended = false;
        if (info && inst.image_speed.v_ != 0)
            inst.image_index.v_ = next_frame(inst.image_index.v_, inst.image_speed.v_, info->frames, ended);
        if (ended && hears_end) {
            // The handler may change the sprite or the speed, or put the instance to sleep.
            inst.on_animation_end();
            if ((inst.watch_.noted_ & watch::animation) && !animation_can_change(inst)) stop_animating(inst);
        } else if (!animation_can_change(inst, info, hears_end)) {
            stop_animating(inst);
        } else if (!hears_end && info->frames == 1 && std::isfinite(inst.image_speed.v_)) {
            // One frame shows the same at any index: the index is worked out when read,
            // from the phase it is of.
            stop_animating(inst);
            inst.watch_.noted_ |= watch::frames_due;
            inst.watch_.frame_phase_ = animation_phase_ + 1;
        }
    });
    ++animation_phase_;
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
    for (const AsyncNotice& notice : now) walk_each(phases_[phase_async], [&](Instance& i) { i.on_async(notice); });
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

namespace {
bool draws_in_order(unsigned handlers) {
    return handlers & (handler_bits::draw | handler_bits::draw_begin | handler_bits::draw_end | handler_bits::draw_screen);
}

// Down to a multiple of 64 (a number too large to round, or not a number, as it is).
double round_down(double v) {
    const double c = v * (1.0 / 64);
    if (!(std::fabs(c) < 4e15)) return v;
    const double t = static_cast<double>(static_cast<long long>(c));
    return (t > c ? t - 1 : t) * 64;
}
}  // namespace

// About a view wide: the view's query meets two or three cells, and a picture that moves
// is seldom listed in other cells.
const double World::picture_cell = 1024;

void World::place_picture(const Instance& inst, const Box* bounds, const SpriteInfo* info, bool always) const {
    const std::uint32_t slot = inst.handle_.slot;
    ++pictures_laid_;
    const bool boxed = !always && info && bounds;
    if (boxed && slot >= picture_boxes_.size()) {
        picture_boxes_.resize(slot + 1);
        picture_apart_.resize(slot + 1);
    }
    if (boxed && inst.watch_.apart_) {
        // A kept-apart picture moves nearly every step: the drawing looks at each of them
        // (but for the kinds with a draw handler, which are met anyway), so its exact box
        // is kept out of the broad phase.
        picture_boxes_[slot] = picture_box(*bounds, *info, inst.image_xscale, inst.image_yscale);
        picture_apart_[slot] = 1;
        if (pictures_.has(slot)) pictures_.remove(slot);
        return;
    }
    if (slot < picture_apart_.size()) picture_apart_[slot] = 0;
    if (!boxed || draws_in_order(books_[inst.kind_order_].cls->handlers)) {
        pictures_.remove(slot);
        return;
    }
    const Box& p = picture_boxes_[slot] = picture_box(*bounds, *info, inst.image_xscale, inst.image_yscale);
    // The broad phase holds the box rounded out to a coarse grid, and keeps it while the
    // picture stays inside, so a picture that moves or shrinks a little (a trail square
    // fading, what follows the view) stays put in it: the view's query meets it, and the
    // exact box above gives the answer.
    if (pictures_.has(slot)) {
        const Box& was = pictures_.box(slot);
        if (was.left <= p.left && was.top <= p.top && p.right <= was.right && p.bottom <= was.bottom) return;
    }
    pictures_.set(slot, Box{round_down(p.left), round_down(p.top), -round_down(-p.right), -round_down(-p.bottom)});
}

namespace {
// The picture test made on the box of a picture (see picture_box): the same answer.
bool picture_box_out_of_view(const Box& p, const View& v) {
    return p.right < v.x || p.left > v.x + v.width || p.bottom < v.y || p.top > v.y + v.height;
}
}  // namespace

// Worked out from the instance's shape (a copy in a save state, one changed since its
// box was brought up to date).
bool World::picture_worked_out(const Instance& inst) const {
    Box bounds;
    if (!picture_bounds(inst, bounds) || inst.mask_index >= 0) return true;
    const SpriteInfo* info = sprites_ ? sprites_->get(inst.sprite_index) : nullptr;
    return !info || !picture_out_of_view(bounds, *info, inst.image_xscale, inst.image_yscale, room_.view);
}

inline bool World::picture_shows(const Instance& inst) const {
    const std::uint32_t slot = inst.handle_.slot;
    // The box of a picture brought up to date since the instance last changed answers at
    // once; any other is worked out.
    if (pictures_kept_ && !(inst.watch_.noted_ & watch::grid) && slot < slots_.size() && slots_[slot].inst == &inst &&
        (pictures_.has(slot) || (slot < picture_apart_.size() && picture_apart_[slot])))
        return !picture_box_out_of_view(picture_boxes_[slot], room_.view);
    return picture_worked_out(inst);
}

bool World::picture_may_show(const Instance& inst) const { return picture_shows(inst); }

// The pictures laid afresh: every living instance's box is brought up to date again, and
// its picture with it.
void World::keep_pictures() {
    pictures_kept_ = true;
    pictures_.reset(room_.width, room_.height);
    std::fill(picture_apart_.begin(), picture_apart_.end(), 0);
    walk_each(everyone_, [&](Instance& i) {
        if (!(i.watch_.noted_ & watch::grid)) {
            i.watch_.noted_ |= watch::grid;
            grid_pending_.push_back(&i);
        }
    });
}

namespace {
// Where an instance stands in the drawing's order: a depth that is not a number draws as
// 0, as the draw list has it, so the order is one whatever the depths.
double order_depth(const Instance& i) { return std::isnan(i.depth) ? 0.0 : -i.depth; }
}  // namespace

// Takes an instance into this drawing's order, once. One that was in the last drawing's
// order is only marked: the kept order finds it there. `own`: its kind has a draw handler
// of its own; `tested`: it passed the picture test (see DrawEntry).
inline void World::enter_order(Instance& i, bool own, bool tested) {
    const std::uint64_t drawing = i.draw_mark_ >> 1;
    if (drawing == drawing_ - 1) {
        i.draw_mark_ = drawing_ << 1 | 1;
        ++order_marked_;
    } else if (drawing != drawing_) {   // not in already
        add_newcomer(i, own, tested);
    }
}

void World::add_newcomer(Instance& i, bool own, bool tested) {
    i.draw_mark_ = drawing_ << 1;
    order_added_.push_back(DrawEntry{order_depth(i), key_of(i), &i, i.handle_.slot, own, tested});
}

// Puts into the drawing order the instances that draw only their sprite and that view 0
// as it stands may show: those drawn wherever they stand, and those whose picture may
// reach into the view. A turned or mirrored view shows the same rectangle of the room,
// turned on the screen (the backend draws the view straight and turns the picture), so
// the test is the same at any angle.
void World::order_sprite_drawers(std::uint64_t limit) {
    auto add = [&](Instance& i) {
        if (!i.visible || !i.alive_ || !i.active_ || key_of(i) >= limit || i.sprite_index < 0 ||
            draws_in_order(books_[i.kind_order_].cls->handlers))
            return;
        enter_order(i, false, true);
    };
    const View& v = room_.view;
    if (draw_order_afresh) {
        refresh_grid();
        walk_each(awake_, [&](Instance& i) {
            const SpriteInfo* info = sprites_ ? sprites_->get(i.sprite_index) : nullptr;
            Box bounds;
            if (!i.drawn_always_ && info && picture_bounds(i, bounds) &&
                picture_out_of_view(bounds, *info, i.image_xscale, i.image_yscale, v))
                return;
            add(i);
        });
        return;
    }
    if (!pictures_kept_) keep_pictures();
    refresh_grid();
    walk_each(drawn_always_, add);
    pictures_.query(Box{v.x, v.y, v.x + v.width, v.y + v.height}, query_ids_);
    for (std::uint32_t id : query_ids_) {
        Instance& i = *slots_[id].inst;
        // Every box is up to date, so each is a living instance that draws only its sprite,
        // and its box gives its picture's own test.
        if (!i.active_ || !i.visible || picture_box_out_of_view(picture_boxes_[id], v)) continue;
        enter_order(i, false, true);
    }
    // The kept-apart pictures, each against the view: nearly all of them move every step,
    // and there are few awake.
    for (std::uint16_t order : apart_orders_) {
        const Roster& r = books_[order].awake;
        if (r.empty() || draws_in_order(books_[order].cls->handlers)) continue;
        for (std::size_t k = 0; k < r.size(); ++k) {
            Instance* i = r[k].inst;
            if (!i || !i->visible) continue;
            const std::uint32_t slot = i->handle_.slot;
            if (slot < picture_apart_.size() && picture_apart_[slot] && !picture_box_out_of_view(picture_boxes_[slot], v))
                enter_order(*i, false, true);
        }
    }
}

// The instances of this drawing's order, before it is sorted: those with a draw handler of
// any sort that are visible, and the sprites that may show. Each drawing has a number of
// its own; made afresh, the order takes every instance as a newcomer.
void World::collect_order(std::uint64_t limit) {
    drawing_ += draw_order_afresh ? 2 : 1;
    order_added_.clear();
    order_marked_ = 0;
    handler_order_.clear();
    walk_each(phases_[phase_drawing], [&](Instance& i) {
        if (!i.visible) return;
        const bool own = books_[i.kind_order_].cls->handlers & handler_bits::draw;
        enter_order(i, own, false);
        handler_order_.push_back(DrawEntry{order_depth(i), key_of(i), &i, i.handle_.slot, own});
    });
    order_sprite_drawers(limit);
}

// Larger depth first, equal depths in creation order. Most of a drawing's instances were
// in the last one, at the same depths, so its order is kept for them and the newcomers are
// merged in as it is met.
void World::sort_draw_order(std::uint64_t limit) {
    std::sort(order_added_.begin(), order_added_.end());
    auto added = order_added_.cbegin();
    const auto added_end = order_added_.cend();
    draw_order_.resize(last_order_.size() + order_added_.size());
    DrawEntry* const first = draw_order_.data();
    DrawEntry* out = first;
    // Those of the last drawing marked again, in its order, at their present depths.
    const std::uint64_t kept = drawing_ << 1 | 1;
    bool in_order = true;
    for (const DrawEntry& e : last_order_) {
        Instance* inst = e.slot < slots_.size() ? slots_[e.slot].inst : nullptr;
        if (!inst || inst->draw_mark_ != kept || key_of(*inst) != e.key) continue;
        const DrawEntry now{order_depth(*inst), e.key, inst, e.slot, e.own, e.tested};
        while (added != added_end && *added < now) *out++ = *added++;
        // A newcomer put before this one comes after the one kept before it, so only a
        // depth changed since puts two in the wrong order here.
        if (out != first && now < out[-1]) in_order = false;
        *out++ = now;
    }
    const std::size_t marked = static_cast<std::size_t>(out - first) - static_cast<std::size_t>(added - order_added_.cbegin());
    out = std::copy(added, added_end, out);
    draw_order_.resize(static_cast<std::size_t>(out - first));
    if (marked != order_marked_) {
        // One marked as kept stood elsewhere in the last order: all are taken afresh, each a
        // newcomer (their marks from this try are older than the last drawing's).
        ++drawing_;
        collect_order(limit);
        draw_order_.assign(order_added_.begin(), order_added_.end());
        in_order = false;
    }
    if (!in_order) std::sort(draw_order_.begin(), draw_order_.end());
}

void World::draw_sprite(const Instance& inst) {
    if (inst.sprite_index < 0) return;
    // A sprite wholly outside view 0 would draw nothing; leave it out of the list.
    if (draw_list_.layer() == Layer::world && !picture_shows(inst)) return;
    put_sprite(inst);
}

inline void World::put_sprite(const Instance& inst) {
    const DrawSprite plain{inst.sprite_index, inst.image_index, inst.x, inst.y, inst.image_xscale,
                           inst.image_yscale, inst.image_angle, inst.image_blend, inst.image_alpha};
    const auto at = static_cast<std::size_t>(inst.sprite_index);
    if (at < sprite_drawers_.size() && sprite_drawers_[at]) return sprite_drawers_[at](*this, inst, plain);
    draw_list_.sprite(plain);
}

void World::set_sprite_drawer(int sprite, SpriteDrawer drawer) {
    if (sprite < 0) return;
    const auto at = static_cast<std::size_t>(sprite);
    if (at >= sprite_drawers_.size()) sprite_drawers_.resize(at + 1);
    sprite_drawers_[at] = drawer;
}

void World::draw() {
    update_view();
    draw_list_.clear();
    if (!drawing_enabled || !sprites_drawn) {
        pictures_kept_ = false;   // laid afresh when drawing runs again
        if (drawing_enabled) run_draw_handlers();
        return;
    }
    // Larger depth first; equal depths in creation order. The order is taken before the
    // draw begin handlers run, from the instances visible then: those with a draw handler
    // of any sort, and those that draw only their sprite where view 0 as it stands may
    // show it (a sprite wholly out of view would draw nothing at its turn).
    const std::uint64_t limit = walk_limit();
    collect_order(limit);
    sort_draw_order(limit);
    const std::uint64_t laid = pictures_laid_;
    // Those with a draw handler of any sort, in the order: the only ones the passes of
    // the other handlers meet (the sprites that join later have none).
    std::sort(handler_order_.begin(), handler_order_.end());
    order_handlers_.clear();
    for (const DrawEntry& e : handler_order_) order_handlers_.push_back(e.inst);
    // A draw begin or draw handler may move the view or a sprite, and so bring into view a
    // sprite that was out of it (turning the view brings in nothing). Then the sprites left
    // out join the order from the handler on, as they would have been met at their turn.
    const View seen = room_.view;
    bool complete = phases_[phase_draw_begin].empty() && phases_[phase_draw].empty();
    auto changed = [&] {
        const View& v = room_.view;
        return !grid_pending_.empty() || v.x != seen.x || v.y != seen.y || v.width != seen.width ||
               v.height != seen.height;
    };
    // `from`: the first place of the order still to be met by the draw handlers' pass.
    auto join_the_rest = [&](std::size_t from) {
        complete = true;
        const DrawEntry* last_met = from > 0 ? &draw_order_[from - 1] : nullptr;
        const DrawEntry bound = last_met ? *last_met : DrawEntry{};
        const std::size_t before = draw_order_.size();
        walk_each(awake_, [&](Instance& i) {
            if ((i.draw_mark_ >> 1) == drawing_ || !i.visible || key_of(i) >= limit || i.sprite_index < 0 ||
                draws_in_order(books_[i.kind_order_].cls->handlers))
                return;
            const DrawEntry e{order_depth(i), key_of(i), &i, i.handle_.slot, false};
            if (last_met && e < bound) return;   // its turn has passed
            i.draw_mark_ = drawing_ << 1;
            draw_order_.push_back(e);
        });
        if (draw_order_.size() != before) std::sort(draw_order_.begin() + static_cast<std::ptrdiff_t>(from), draw_order_.end());
    };
    draw_list_.set_layer(Layer::world);
    // The mirror is a property of one drawing: a rule that wants it sets it again in its
    // draw begin, so a drawing without that rule is never left mirrored.
    room_.view.projection_xscale = 1;
    // The passes of the draw begin, draw end and screen handlers. `sprites_to_come`: the
    // draw pass is still to come (0), or is over (2).
    auto run = [&](unsigned bits, int sprites_to_come, auto handler) {
        for (Instance* inst : order_handlers_) {
            if (!inst->alive_ || !inst->active_ || !inst->visible || !(books_[inst->kind_order_].cls->handlers & bits))
                continue;
            draw_list_.set_depth(inst->depth);
            handler(*inst);
            if (!complete && sprites_to_come < 2 && changed()) join_the_rest(0);
        }
    };
    if (!phases_[phase_draw_begin].empty()) run(handler_bits::draw_begin, 0, [](Instance& i) { i.on_draw_begin(); });
    // The draw pass: each of the order runs its draw handler, or draws its sprite as it
    // stands (what the default handler does). A sprite drawn so moves nothing: while the
    // view and the boxes are as the order found them, they stay so past it.
    const bool calm = !draw_order_afresh && (complete || !changed());
    // While no picture was laid since and the view stands as it did, the order's picture
    // tests hold: a sprite they put in shows, and is drawn without testing it again.
    bool tests_hold = !draw_order_afresh && pictures_laid_ == laid && !changed();
    for (std::size_t k = 0; k < draw_order_.size(); ++k) {
        Instance* inst = draw_order_[k].inst;
        if (!inst->alive_ || !inst->active_ || !inst->visible) continue;
        draw_list_.set_depth(inst->depth);
        if (draw_order_[k].own || draw_order_afresh) {
            inst->on_draw();
            tests_hold = tests_hold && pictures_laid_ == laid && !changed();
        } else {
            if (tests_hold && draw_order_[k].tested) put_sprite(*inst);
            else draw_sprite(*inst);
            if (calm) continue;
        }
        if (!complete && changed()) join_the_rest(k + 1);
    }
    if (!phases_[phase_draw_end].empty()) run(handler_bits::draw_end, 2, [](Instance& i) { i.on_draw_end(); });
    particles_.draw(draw_list_);
    effects_.draw(draw_list_);
    draw_list_.set_layer(Layer::screen);
    if (!phases_[phase_draw_screen].empty())
        run(handler_bits::draw_screen, 2, [](Instance& i) { i.on_draw_screen(); });
    draw_list_.set_layer(Layer::world);
    last_order_.swap(draw_order_);
}

// The passes of a whole drawing (draw() above) over the instances with a draw handler of
// any sort, which are all they meet but for sprites that draw only themselves. The order
// and the drawing's last order are left as they are, as when drawing is off.
void World::run_draw_handlers() {
    handler_order_.clear();
    walk_each(phases_[phase_drawing], [&](Instance& i) {
        if (i.visible) handler_order_.push_back(DrawEntry{order_depth(i), key_of(i), &i, i.handle_.slot, false});
    });
    std::sort(handler_order_.begin(), handler_order_.end());
    draw_list_.set_layer(Layer::world);
    room_.view.projection_xscale = 1;
    auto run = [&](unsigned bits, auto handler) {
        for (const DrawEntry& e : handler_order_) {
            Instance& inst = *e.inst;
            if (!inst.alive_ || !inst.active_ || !inst.visible || !(books_[inst.kind_order_].cls->handlers & bits)) continue;
            draw_list_.set_depth(inst.depth);
            handler(inst);
        }
    };
    run(handler_bits::draw_begin, [](Instance& i) { i.on_draw_begin(); });
    run(handler_bits::draw, [](Instance& i) { i.on_draw(); });
    run(handler_bits::draw_end, [](Instance& i) { i.on_draw_end(); });
    draw_list_.set_layer(Layer::screen);
    run(handler_bits::draw_screen, [](Instance& i) { i.on_draw_screen(); });
    draw_list_.set_layer(Layer::world);
}

void World::close() {
    if (!started_ || ended_) return;
    pending_end_ = false;
    walk_each(awake_, [](Instance& i) { i.on_game_end(); });
    ended_ = true;
    pending_ = Pending::none;
    free_destroyed();
}

void World::carry_out_pending() {
    if (pending_end_) {
        close();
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
        case Pending::restore:
            carry_out_restore(pending_state_);
            if (pending_gain_) audio_.set_master_gain(*pending_gain_);
            break;
    }
    pending_gain_.reset();
    free_destroyed();
    audio_.advance(1.0 / (room_.speed > 0 ? room_.speed : 60));
}

}  // namespace ritmo
