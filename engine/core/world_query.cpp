// Shapes, the free-place and meeting tests, and moves into contact.
#include <cmath>
#include <limits>

#include "engine/base/angles.h"
#include "engine/core/world.h"

namespace ritmo {

Shape World::shape_of(const Instance& inst) const {
    const int sprite = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    const std::array<double, 7> key{inst.x, inst.y, inst.image_xscale, inst.image_yscale, inst.image_angle,
                                    static_cast<double>(sprite), static_cast<double>(sprites_ ? sprites_->size() : 0)};
    if (!inst.shape_cached_ || inst.shape_key_ != key) {
        inst.shape_cache_ = shape_at(inst, inst.x, inst.y);
        inst.shape_key_ = key;
        inst.shape_cached_ = true;
    }
    return inst.shape_cache_;
}

Shape World::shape_at(const Instance& inst, double x, double y) const {
    const int sprite = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    const SpriteInfo* info = sprites_ ? sprites_->get(sprite) : nullptr;
    if (!info) return Shape{};
    const MaskRect mask{info->mask.left, info->mask.top, info->mask.right, info->mask.bottom};
    return make_shape(mask, info->xorigin, info->yorigin, x, y, inst.image_xscale, inst.image_yscale, inst.image_angle);
}

bool World::place_free(const Instance& self, double x, double y) const {
    const Shape s = shape_at(self, x, y);
    if (s.empty) return true;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Instance* other = live(i);
        if (!other || other == &self || !other->active_ || !other->solid) continue;
        if (shapes_overlap(s, shape_of(*other))) return false;
    }
    return true;
}

Instance* World::instance_place(const Instance& self, double x, double y, int kind) const {
    const Shape s = shape_at(self, x, y);
    if (s.empty) return nullptr;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Instance* other = live(i);
        if (!other || other == &self || !other->active_ || !kinds_->is_a(other->kind(), kind)) continue;
        if (shapes_overlap(s, shape_of(*other))) return other;
    }
    return nullptr;
}

bool World::place_meeting(const Instance& self, double x, double y, int kind) const {
    return instance_place(self, x, y, kind) != nullptr;
}

Instance* World::instance_position(double x, double y, int kind) const {
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Instance* other = live(i);
        if (!other || !other->active_ || !kinds_->is_a(other->kind(), kind)) continue;
        const Shape s = shape_of(*other);
        if (!s.empty && shape_contains(s, x, y)) return other;
    }
    return nullptr;
}

std::vector<Instance*> World::instances_at(double x, double y, int kind) const {
    std::vector<Instance*> out;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Instance* other = live(i);
        if (!other || !other->active_ || !kinds_->is_a(other->kind(), kind)) continue;
        const Shape s = shape_of(*other);
        if (!s.empty && shape_contains(s, x, y)) out.push_back(other);
    }
    return out;
}

bool World::collision_rectangle(double x1, double y1, double x2, double y2, int kind, const Instance* except) const {
    const double l = std::min(x1, x2), t = std::min(y1, y2);
    const Shape r = make_shape(MaskRect{0, 0, std::fabs(x2 - x1), std::fabs(y2 - y1)}, 0, 0, l, t, 1, 1, 0);
    if (r.empty) return false;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Instance* other = live(i);
        if (!other || other == except || !other->active_ || !kinds_->is_a(other->kind(), kind)) continue;
        if (shapes_overlap(r, shape_of(*other))) return true;
    }
    return false;
}

void World::move_contact_solid(Instance& self, double dir, double max) {
    if (max <= 0) max = 1000;
    if (!place_free(self, self.x, self.y)) return;
    const double dx = lengthdir_x(1, dir), dy = lengthdir_y(1, dir);
    double done = 0;
    while (done < max) {
        const double part = std::min(1.0, max - done);
        const double nx = self.x + dx * part, ny = self.y + dy * part;
        if (!place_free(self, nx, ny)) break;
        self.x = nx;
        self.y = ny;
        done += part;
    }
}

double World::distance_to_object(const Instance& self, int kind) const {
    const Shape mine = shape_of(self);
    const Box a = mine.empty ? Box{self.x, self.y, self.x, self.y} : mine.bounds;
    double best = 1000000;   // what the game reads when there is nothing to measure
    bool found = false;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Instance* other = live(i);
        if (!other || other == &self || !other->active_ || !kinds_->is_a(other->kind(), kind)) continue;
        const Shape s = shape_of(*other);
        const Box b = s.empty ? Box{other->x, other->y, other->x, other->y} : s.bounds;
        const double d = box_distance(a, b);
        if (!found || d < best) best = d, found = true;
    }
    return best;
}

void World::move_towards_point(Instance& self, double x, double y, double sp) {
    self.direction = point_direction(self.x, self.y, x, y);
    self.speed = sp;
}

}  // namespace ritmo
