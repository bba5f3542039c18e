// engine/motion/motion_value.h
// One form of the motion as a field of its owner: read as a number, and every write goes
// to the owner, which keeps the other form consistent.
#pragma once

namespace ritmo {

// A field `Field` of `Owner`. The owner supplies, found by argument-dependent lookup:
//   std::size_t field_offset(decltype(Field))         where the field sits in the owner
//   void set_motion(Owner&, decltype(Field), double)  the write
// `auto v = owner.hspeed` does not compile (a copy would not know its owner): write
// `double v = owner.hspeed`.
template <class Owner, auto Field>
class MotionValue {
public:
    MotionValue& operator=(double v) {
        set_motion(owner(), Field, v);
        return *this;
    }
    MotionValue& operator=(const MotionValue& o) { return *this = o.v_; }
    operator double() const { return v_; }
    double get() const { return v_; }
    MotionValue& operator+=(double v) { return *this = v_ + v; }
    MotionValue& operator-=(double v) { return *this = v_ - v; }
    MotionValue& operator*=(double v) { return *this = v_ * v; }
    MotionValue& operator/=(double v) { return *this = v_ / v; }

private:
    friend Owner;
    MotionValue() = default;
    MotionValue(const MotionValue&) = default;
    Owner& owner() { return *reinterpret_cast<Owner*>(reinterpret_cast<char*>(this) - field_offset(Field)); }
    double v_ = 0;
};

}  // namespace ritmo
