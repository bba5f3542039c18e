// The world's instances: creation, destruction, lookup and activation.
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ritmo {

Instance* World::place_instance(int kind, double x, double y) {
    std::unique_ptr<Instance> made = kinds_->make(kind);
    if (!made) {
        std::fprintf(stderr, "world: cannot create an instance of unknown kind %d\n", kind);
        return nullptr;
    }
    std::uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Instance* inst = made.get();
    inst->kind_ = kind;
    inst->world_ = this;
    inst->handle_ = Handle{slot, next_serial_++};
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    slots_[slot].inst = std::move(made);
    order_.push_back(slot);
    return inst;
}

Instance* World::create_instance(int kind, double x, double y) {
    Instance* inst = place_instance(kind, x, y);
    if (inst) inst->on_create();
    return inst;
}

void World::destroy(Instance& inst) {
    if (!inst.alive_ || inst.destroying_) return;
    inst.destroying_ = true;
    inst.on_destroy();
    inst.alive_ = false;
    any_destroyed_ = true;
}

void Instance::destroy() { world_->destroy(*this); }

void World::destroy_all(int kind) {
    with(kind, [&](Instance& i) { destroy(i); });
}

Instance* World::get(Handle h) const {
    if (h.empty() || h.slot >= slots_.size()) return nullptr;
    Instance* inst = slots_[h.slot].inst.get();
    if (!inst || inst->handle_.serial != h.serial || !inst->alive_) return nullptr;
    return inst;
}

bool World::exists(int kind) const { return first(kind) != nullptr; }

int World::count(int kind) const {
    int n = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Instance* inst = live(i);
        if (inst && inst->active_ && kinds_->is_a(inst->kind(), kind)) ++n;
    }
    return n;
}

int World::count_including_inactive(int kind) const {
    int n = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Instance* inst = live(i);
        if (inst && kinds_->is_a(inst->kind(), kind)) ++n;
    }
    return n;
}

Instance* World::first(int kind) const { return nth(kind, 0); }

Instance* World::first_including_inactive(int kind) const {
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (Instance* inst = live(i); inst && kinds_->is_a(inst->kind(), kind)) return inst;
    return nullptr;
}

Instance* World::nth(int kind, int n) const {
    if (n < 0) return nullptr;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Instance* inst = live(i);
        if (inst && inst->active_ && kinds_->is_a(inst->kind(), kind) && n-- == 0) return inst;
    }
    return nullptr;
}

std::vector<Instance*> World::all_of(int kind) const {
    std::vector<Instance*> out;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Instance* inst = live(i);
        if (inst && inst->active_ && kinds_->is_a(inst->kind(), kind)) out.push_back(inst);
    }
    return out;
}

std::size_t World::instance_count() const { return static_cast<std::size_t>(count(all_kinds)); }

void World::deactivate_kind(int kind) {
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (Instance* inst = live(i); inst && kinds_->is_a(inst->kind(), kind)) inst->active_ = false;
}

void World::activate_kind(int kind) {
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (Instance* inst = live(i); inst && kinds_->is_a(inst->kind(), kind)) inst->active_ = true;
}

namespace {
// An instance without a shape stands for its position.
Box region_box(const Shape& s, const Instance& inst) {
    if (!s.empty) return s.bounds;
    return Box{inst.x, inst.y, inst.x, inst.y};
}

bool partly_inside(const Box& b, double left, double top, double width, double height) {
    // Inclusive on both sides so that a point instance on the region's edge counts.
    return b.right >= left && b.left <= left + width && b.bottom >= top && b.top <= top + height;
}
}  // namespace

void World::deactivate_region(double left, double top, double width, double height, bool inside,
                              const Instance* except) {
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Instance* inst = live(i);
        if (!inst || !inst->active_ || inst == except) continue;
        const bool in = partly_inside(region_box(shape_of(*inst), *inst), left, top, width, height);
        if (in == inside) inst->active_ = false;
    }
}

void World::activate_region(double left, double top, double width, double height, bool inside) {
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Instance* inst = live(i);
        if (!inst || inst->active_) continue;
        const bool in = partly_inside(region_box(shape_of(*inst), *inst), left, top, width, height);
        if (in == inside) inst->active_ = true;
    }
}

void World::deactivate_all(const Instance* except) {
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (Instance* inst = live(i); inst && inst != except) inst->active_ = false;
}

void World::activate_all() {
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (Instance* inst = live(i)) inst->active_ = true;
}

void World::free_destroyed() {
    if (!any_destroyed_) return;
    any_destroyed_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t slot = order_[i];
        Instance* inst = slots_[slot].inst.get();
        if (inst && inst->alive_) {
            order_[kept++] = slot;
        } else {
            slots_[slot].inst.reset();
            free_slots_.push_back(slot);
        }
    }
    order_.resize(kept);
}

// ---- instance helpers that need the world ----

void Instance::draw_self() const {
    if (sprite_index < 0) return;
    // A sprite wholly outside view 0 would draw nothing; leave it out of the list.
    const World& w = *world_;
    if (w.draw_list().layer() == Layer::world && w.room().view.angle == 0) {
        const Shape s = w.shape_of(*this);
        const SpriteInfo* info = w.sprites().get(sprite_index);
        if (!s.empty && mask_index < 0 && info) {
            // The picture may reach past its collision rectangle: allow for its whole size.
            const double m = (info->width + info->height) * std::max(std::fabs(image_xscale), std::fabs(image_yscale));
            const View& v = w.room().view;
            if (s.bounds.right + m < v.x || s.bounds.left - m > v.x + v.width || s.bounds.bottom + m < v.y ||
                s.bounds.top - m > v.y + v.height)
                return;
        }
    }
    world_->draw_list().sprite(DrawSprite{sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                                          image_blend, image_alpha});
}

const CollisionTable& Instance::collision_table() const {
    static const CollisionTable none;
    return none;
}

void CollisionTable::on(int target_kind, Handler h) {
    for (Entry& e : entries_) {
        if (e.target == target_kind) {
            e.handler = std::move(h);
            return;
        }
    }
    entries_.push_back(Entry{target_kind, std::move(h)});
}

MotionValue::operator double() const {
    switch (which_) {
        case hspeed: return owner_->motion_h_;
        case vspeed: return owner_->motion_v_;
        case speed: return owner_->motion_speed_;
        case direction: return owner_->motion_direction_;
    }
    return 0;
}

MotionValue& MotionValue::operator=(double v) {
    InstanceFields& o = *owner_;
    constexpr double rad = 3.14159265358979323846 / 180.0;
    switch (which_) {
        case hspeed:
        case vspeed: {
            (which_ == hspeed ? o.motion_h_ : o.motion_v_) = v;
            o.motion_speed_ = std::sqrt(o.motion_h_ * o.motion_h_ + o.motion_v_ * o.motion_v_);
            // Standing still keeps the last direction.
            if (o.motion_speed_ > 0) {
                double d = std::atan2(-o.motion_v_, o.motion_h_) / rad;
                if (d < 0) d += 360;
                o.motion_direction_ = d;
            }
            break;
        }
        case speed:
        case direction: {
            if (which_ == speed) o.motion_speed_ = v;
            else o.motion_direction_ = std::fmod(std::fmod(v, 360.0) + 360.0, 360.0);
            const double d = o.motion_direction_;
            // Exact at the quarter turns so that a straight fall has no sideways drift.
            double c = std::cos(d * rad), s = std::sin(d * rad);
            if (std::fmod(d, 90.0) == 0) {
                const int q = static_cast<int>(d / 90.0) % 4;
                c = q == 0 ? 1 : q == 2 ? -1 : 0;
                s = q == 1 ? 1 : q == 3 ? -1 : 0;
            }
            o.motion_h_ = o.motion_speed_ * c;
            o.motion_v_ = -o.motion_speed_ * s;
            break;
        }
    }
    return *this;
}

}  // namespace ritmo
