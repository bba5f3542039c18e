// engine/core/instance.cpp
// An instance's own methods, its collision table, and the write to its motion.
#include "engine/core/instance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace ritmo {

void Instance::destroy() { world_->destroy(*this); }

void Instance::draw_self() const { world_->draw_sprite(*this); }

const CollisionTable& Instance::collision_table() const {
    // One empty table serves every instance whose class does not override this; being static, it
    // keeps the returned reference valid after the call.
    static const CollisionTable none;
    return none;
}

void CollisionTable::on(int target_kind, Handler h) {
    for (Entry& e : entries_) {
        // Replacing in place keeps the rule's position: with targets 3 and 5 copied from a parent,
        // on(3, h) still leaves 3 running before 5.
        if (e.target == target_kind) {
            e.handler = std::move(h);
            return;
        }
    }
    entries_.push_back(Entry{target_kind, std::move(h)});
}

void set_motion(InstanceFields& o, FieldId which, double v) {
    const MotionForm form = which == FieldId::hspeed ? MotionForm::hspeed
                            : which == FieldId::vspeed ? MotionForm::vspeed
                            : which == FieldId::speed  ? MotionForm::speed
                                                       : MotionForm::direction;
    set_motion_form(o.motion_refs(), form, v);
    // motion_refs() writes the raw values without noting them, so the world is told here, unless
    // the motion bit shows it already has this in hand.
    if (!(o.watch_.noted_ & watch::motion)) note_field_write(o, watch::motion);
}

void InstanceFields::set_speed_direction(double s, double d) {
    set_motion_polar(motion_refs(), s, d);
    if (!(watch_.noted_ & watch::motion)) note_field_write(*this, watch::motion);
}

}  // namespace ritmo
