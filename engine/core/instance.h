// engine/core/instance.h
// The base of every object kind: built-in fields, the handlers a kind may override, and
// the collision table that maps target kinds to handlers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/collide/shape.h"
#include "engine/core/fields.h"
#include "engine/input/keys.h"

namespace ritmo {

class World;
class Instance;
struct AsyncNotice;

// A reference to an instance that survives across steps. A destroyed instance's handle
// resolves to nothing; serials are never reused, so a stale handle can't find a newcomer.
struct Handle {
    std::uint32_t slot = UINT32_MAX;
    std::uint64_t serial = 0;
    bool empty() const { return serial == 0; }
    bool operator==(const Handle&) const = default;
};

inline constexpr int timer_count = 12;
inline constexpr int no_sprite = -1;

// One of an instance's timers: a count of steps, read and written as a number. Every write
// is noted, so that a timer that has come due in the timer phase and is written before
// its handler runs (stopped with 0, or restarted) does not fire.
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = default;
    Timer& operator=(const Timer& o) { return *this = o.steps_; }
    Timer& operator=(int steps) {
        steps_ = steps;
        written_ = true;
        return *this;
    }
    operator int() const { return steps_; }
    Timer& operator+=(int d) { return *this = steps_ + d; }
    Timer& operator-=(int d) { return *this = steps_ - d; }
    Timer& operator++() { return *this = steps_ + 1; }
    Timer& operator--() { return *this = steps_ - 1; }

private:
    friend class World;
    int steps_ = 0;
    bool written_ = false;   // since the timer phase found it due
};

// Plain copyable state of an instance; the speed proxies below live outside it so that a
// copy can rebind them to its new owner.
struct InstanceFields {
    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0;
    double xstart = 0, ystart = 0;
    double gravity = 0;
    double gravity_direction = 270;
    double friction = 0;
    int sprite_index = no_sprite;
    double image_index = 0;
    double image_speed = 1;
    double image_xscale = 1, image_yscale = 1;
    double image_angle = 0;
    std::uint32_t image_blend = 0xFFFFFF;
    double image_alpha = 1;
    int mask_index = no_sprite;   // no_sprite: the sprite's own rectangle
    double depth = 0;
    bool visible = true;
    bool solid = false;
    bool persistent = false;
    // A timer set to d >= 1 counts down from the next timer phase it meets and fires in
    // the phase where it reaches 0: one written in the begin step fires d - 1 steps later,
    // one written later in the step d steps later. 0 or less never fires.
    std::array<Timer, timer_count> alarm{};

protected:
    // Motion is held as both forms; each write keeps the other form consistent.
    double motion_h_ = 0, motion_v_ = 0, motion_speed_ = 0, motion_direction_ = 0;
    friend class MotionValue;
};

class MotionValue {
public:
    enum Which : std::uint8_t { hspeed, vspeed, speed, direction };
    MotionValue(InstanceFields* owner, Which w) : owner_(owner), which_(w) {}
    MotionValue(const MotionValue&) = delete;

    operator double() const;
    double get() const { return static_cast<double>(*this); }
    MotionValue& operator=(double v);
    MotionValue& operator=(const MotionValue& o) { return *this = o.get(); }
    MotionValue& operator+=(double v) { return *this = get() + v; }
    MotionValue& operator-=(double v) { return *this = get() - v; }
    MotionValue& operator*=(double v) { return *this = get() * v; }
    MotionValue& operator/=(double v) { return *this = get() / v; }

private:
    InstanceFields* owner_;
    Which which_;
};

// Collision handlers by target kind (object number). A child's table starts as a copy of
// its parent's; an entry for the same target replaces the parent's.
// In the collision phase an instance's rules run in the order they were registered here
// (a kind's add_collisions, after its parent's), each meeting its overlapped partners in
// creation order; a partner meets only the rule whose target is its nearest ancestor, so
// a rule for a sub-kind replaces, for that sub-kind, the rule for its parent. Where one
// rule may undo another's partner (destroy it, move the body off it) the order of the
// add_collisions lines is the order of play.
class CollisionTable {
public:
    using Handler = std::function<void(Instance& self, Instance& other)>;
    struct Entry {
        int target;
        Handler handler;
    };
    void on(int target_kind, Handler h);
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
};

namespace handler_bits {
enum : unsigned {
    begin_step = 1u << 0,
    keyboard = 1u << 1,
    pointer = 1u << 2,
    boundary = 1u << 3,
    end_step = 1u << 4,
    step = 1u << 5,
    draw_begin = 1u << 6,
    draw_end = 1u << 7,
    draw_screen = 1u << 8,
    async = 1u << 9,
    animation_end = 1u << 10,
};
}  // namespace handler_bits

class Instance : public InstanceFields {
public:
    Instance() = default;
    Instance(const Instance& o) : InstanceFields(o), kind_(o.kind_), handle_(o.handle_), world_(o.world_),
        active_(o.active_), alive_(o.alive_), pointer_over_(o.pointer_over_) {}
    Instance& operator=(const Instance& o) {
        InstanceFields::operator=(o);
        kind_ = o.kind_;
        handle_ = o.handle_;
        world_ = o.world_;
        active_ = o.active_;
        alive_ = o.alive_;
        pointer_over_ = o.pointer_over_;
        return *this;
    }
    virtual ~Instance() = default;

    MotionValue hspeed{this, MotionValue::hspeed};
    MotionValue vspeed{this, MotionValue::vspeed};
    MotionValue speed{this, MotionValue::speed};
    MotionValue direction{this, MotionValue::direction};

    int kind() const { return kind_; }
    Handle handle() const { return handle_; }
    std::uint64_t id() const { return handle_.serial; }
    World& world() const { return *world_; }
    bool active() const { return active_; }
    bool alive() const { return alive_; }

    // Destroys this instance: its destruction handler runs at once.
    void destroy();
    // Draws the instance's own sprite as it stands (what a kind without a draw handler shows).
    void draw_self() const;

    // ---- handlers a kind may override (default: nothing) ----
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_begin_step() {}
    virtual void on_timer(int /*n*/) {}
    virtual void on_key_held(Key) {}
    virtual void on_key_pressed(Key) {}
    virtual void on_key_released(Key) {}
    // Pointer over this instance's shape (device 0, button 1 or 2).
    virtual void on_pointer_held(int /*button*/) {}
    virtual void on_pointer_pressed(int /*button*/) {}
    virtual void on_pointer_released(int /*button*/) {}
    virtual void on_pointer_leave() {}
    // Pointer anywhere (device 0).
    virtual void on_global_pointer_held(int /*button*/) {}
    virtual void on_global_pointer_pressed(int /*button*/) {}
    virtual void on_global_pointer_released(int /*button*/) {}
    virtual void on_step() {}
    virtual void on_outside_room() {}
    virtual void on_intersect_boundary() {}
    virtual void on_outside_view() {}
    virtual void on_end_step() {}
    virtual void on_animation_end() {}
    virtual void on_draw_begin() {}
    virtual void on_draw() { draw_self(); }
    virtual void on_draw_end() {}
    virtual void on_draw_screen() {}
    virtual void on_room_start() {}
    virtual void on_room_end() {}
    virtual void on_game_start() {}
    virtual void on_game_end() {}
    virtual void on_async(const AsyncNotice&) {}

    // Walks the kind's own fields (fields.h); Kind<> below supplies it from the lists.
    virtual void visit_fields(FieldVisitor&) {}

    // Supplied by Kind<> below.
    virtual std::unique_ptr<Instance> clone() const = 0;
    virtual const CollisionTable& collision_table() const;
    // Which handlers the class overrides (handler_bits below), so that phases can pass
    // over instances with nothing to do.
    virtual unsigned handler_mask() const { return ~0u; }

    static void add_collisions(CollisionTable&) {}

private:
    friend class World;
    friend class KindTable;
    int kind_ = 0;
    Handle handle_{};
    World* world_ = nullptr;
    bool active_ = true;
    bool alive_ = true;
    bool destroying_ = false;     // inside its own destruction handler
    // The shape at the instance's own position, kept until what it depends on changes.
    mutable Shape shape_cache_{};
    mutable std::array<double, 7> shape_key_{};
    mutable bool shape_cached_ = false;
    bool pointer_over_ = false;   // for the leave event
};

// T has a fields() list of its own (not one inherited from a base).
template <class T>
concept declares_fields = requires { &T::fields; } && std::is_same_v<decltype(&T::fields), void (T::*)(FieldVisitor&)>;
// T derives through Kind<T, ...> itself.
template <class T>
concept is_kind_class = requires { typename T::kind_type; } && std::is_same_v<typename T::kind_type, T>;

// The CRTP helper every kind class derives through: it supplies clone() and the collision
// table built from the parent's. `Parent` is the C++ class of the parent kind (or Instance).
template <class Derived, class Parent>
class Kind : public Parent {
public:
    using parent_type = Parent;
    using kind_type = Derived;   // seen through plain helper classes derived from Derived

    std::unique_ptr<Instance> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const CollisionTable& collision_table() const override { return table(); }
    unsigned handler_mask() const override { return mask; }

    // A handler counts as present when Derived or any class between it and Instance
    // declares it: then &Derived::handler is no longer a member of Instance itself.
#define RITMO_OVERRIDES(h) (!std::is_same_v<decltype(&Derived::h), decltype(&Instance::h)>)
    static constexpr unsigned mask =
        (RITMO_OVERRIDES(on_begin_step) ? handler_bits::begin_step : 0u) |
        (RITMO_OVERRIDES(on_key_held) || RITMO_OVERRIDES(on_key_pressed) || RITMO_OVERRIDES(on_key_released)
             ? handler_bits::keyboard : 0u) |
        (RITMO_OVERRIDES(on_pointer_held) || RITMO_OVERRIDES(on_pointer_pressed) ||
                 RITMO_OVERRIDES(on_pointer_released) || RITMO_OVERRIDES(on_pointer_leave) ||
                 RITMO_OVERRIDES(on_global_pointer_held) || RITMO_OVERRIDES(on_global_pointer_pressed) ||
                 RITMO_OVERRIDES(on_global_pointer_released)
             ? handler_bits::pointer : 0u) |
        (RITMO_OVERRIDES(on_outside_room) || RITMO_OVERRIDES(on_intersect_boundary) ||
                 RITMO_OVERRIDES(on_outside_view)
             ? handler_bits::boundary : 0u) |
        (RITMO_OVERRIDES(on_step) ? handler_bits::step : 0u) |
        (RITMO_OVERRIDES(on_end_step) ? handler_bits::end_step : 0u) |
        (RITMO_OVERRIDES(on_draw_begin) ? handler_bits::draw_begin : 0u) |
        (RITMO_OVERRIDES(on_draw_end) ? handler_bits::draw_end : 0u) |
        (RITMO_OVERRIDES(on_draw_screen) ? handler_bits::draw_screen : 0u) |
        (RITMO_OVERRIDES(on_async) ? handler_bits::async : 0u) |
        (RITMO_OVERRIDES(on_animation_end) ? handler_bits::animation_end : 0u);
#undef RITMO_OVERRIDES

    // The parents' fields first, then Derived's own list when it declares one (public,
    // as `void fields(FieldVisitor&)`). A plain class between two kinds, with no Kind<>
    // of its own, has its list walked by the kind above it.
    void visit_fields(FieldVisitor& v) override {
        Parent::visit_fields(v);
        if constexpr (declares_fields<Parent> && !is_kind_class<Parent>) Parent::fields(v);
        if constexpr (declares_fields<Derived>) static_cast<Derived&>(*this).fields(v);
    }

    static const CollisionTable& table() {
        static const CollisionTable t = [] {
            CollisionTable built;
            if constexpr (requires { Parent::table(); }) built = Parent::table();
            Derived::add_collisions(built);
            return built;
        }();
        return t;
    }
};

// A kind with no code of its own and no parent: the engine's plain instance.
class PlainInstance : public Kind<PlainInstance, Instance> {};

}  // namespace ritmo
