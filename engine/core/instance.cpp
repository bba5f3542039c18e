// engine/core/instance.cpp
// An instance's own methods, its collision table, and the write that keeps the two forms
// of its motion consistent.
#include "engine/core/instance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace ritmo {

void Instance::destroy() { world_->destroy(*this); }

void Instance::draw_self() const {
    if (sprite_index < 0) return;
    // A sprite wholly outside view 0 would draw nothing; leave it out of the list.
    const World& w = *world_;
    if (w.draw_list().layer() == Layer::world && w.room().view.angle == 0) {
        const Shape& s = w.shape_of(*this);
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

void set_motion(InstanceFields& o, FieldId which, double v) {
    constexpr double rad = 3.14159265358979323846 / 180.0;
    double& h = o.hspeed.v_;
    double& vs = o.vspeed.v_;
    double& sp = o.speed.v_;
    double& dir = o.direction.v_;
    switch (which) {
        case FieldId::hspeed:
        case FieldId::vspeed: {
            (which == FieldId::hspeed ? h : vs) = v;
            sp = std::sqrt(h * h + vs * vs);
            // Standing still keeps the last direction.
            if (sp > 0) {
                double d = std::atan2(-vs, h) / rad;
                if (d < 0) d += 360;
                dir = d;
            }
            break;
        }
        default: {
            if (which == FieldId::speed) sp = v;
            else dir = std::fmod(std::fmod(v, 360.0) + 360.0, 360.0);
            const double d = dir;
            // Exact at the quarter turns so that a straight fall has no sideways drift.
            double c = std::cos(d * rad), s = std::sin(d * rad);
            if (std::fmod(d, 90.0) == 0) {
                const int q = static_cast<int>(d / 90.0) % 4;
                c = q == 0 ? 1 : q == 2 ? -1 : 0;
                s = q == 1 ? 1 : q == 3 ? -1 : 0;
            }
            h = sp * c;
            vs = -sp * s;
            break;
        }
    }
    if (!(o.watch_.noted_ & watch::motion)) note_field_write(o, watch::motion);
}

}  // namespace ritmo
