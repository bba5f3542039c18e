// engine/core/instance.h
// The base of every object kind: built-in fields, the handlers a kind may override, and
// the collision table that maps target kinds to handlers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/collide/shape.h"
#include "engine/core/fields.h"
#include "engine/input/keys.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_value.h"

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

// ---- built-in fields that the world keeps its books on ----
//
// The world keeps lists of the instances that have work in a step (those that move, whose
// timers run, whose frame can change) and a broad phase of their shapes. Rather than look
// at every instance every step, it is told of each write to a field those depend on: the
// fields below read and write as plain numbers and note the write on their instance.

// What a write to a field leaves to catch up on. An instance's bit is set while the world
// has the catching up in hand (the instance is in the list concerned), so that a second
// write costs one test.
namespace watch {
enum : std::uint8_t {
    grid = 1u << 0,       // its box in the broad phase, at the next query
    shape = 1u << 1,      // its cached shape, when next asked
    previous = 1u << 2,   // xprevious/yprevious, at the next motion
    motion = 1u << 3,     // in the list of instances that move
    animation = 1u << 4,  // in the list of instances whose frame can change
    timers = 1u << 5,     // in the list of instances with a running timer
    frames_due = 1u << 6, // its frame is behind the animation phases, brought up when read
    // Set while its kind's rows are not tracked (World::track_rows): then a write of y
    // needs no word to the world; clear, every write of y stamps the kind.
    untracked_rows = 1u << 7,
};
}  // namespace watch

enum class FieldId : std::uint8_t {
    x, y, xprevious, yprevious, hspeed, vspeed, speed, direction, gravity, friction,
    sprite_index, image_index, image_speed, image_xscale, image_yscale, image_angle, mask_index, solid, alarm,
};

struct InstanceFields;
// Where a field sits in InstanceFields (defined below it).
constexpr std::size_t field_offset(FieldId f);
// The slow half of a write: tells the instance's world. Defined with the world.
void note_field_write(InstanceFields& owner, unsigned what);
// Brings a frame that is behind (watch::frames_due) up to the animation phases, before a
// read; with `for_write`, also before a write of the frame, the sprite or the speed,
// after which the frame advances step by step again. Defined with the world.
void catch_up_frame(InstanceFields& owner, bool for_write);
// Sets one of the two forms of the motion and keeps the other consistent.
void set_motion(InstanceFields& owner, FieldId which, double v);

// The engine's books on one instance. A copy is a new instance that no world knows yet.
class FieldWatch {
public:
    FieldWatch() = default;
    FieldWatch(const FieldWatch&) {}
    FieldWatch& operator=(const FieldWatch&) { return *this; }

private:
    friend class World;
    friend void note_field_write(InstanceFields&, unsigned);
    friend void catch_up_frame(InstanceFields&, bool);
    friend void set_motion(InstanceFields&, FieldId, double);
    friend struct InstanceFields;
    template <class, FieldId, std::uint8_t>
    friend class Watched;
    friend class TimerArray;
    mutable std::uint8_t noted_ = watch::shape;   // the shape is worked out on first use
    bool in_world_ = false;
    bool apart_ = false;         // of a kind the broad phase does not hold (World::keep_apart)
    bool counted_solid_ = false; // kept apart and solid when its box was last brought up to date
    std::uint64_t frame_phase_ = 0;   // with watch::frames_due: the animation phase its frame is of
};

// A built-in field that notes its writes. `auto v = inst.x` does not compile (a copy would
// not know its instance): write `double v = inst.x`.
template <class T, FieldId F, std::uint8_t What>
class Watched {
public:
    constexpr explicit Watched(T v) : v_(v) {}
    Watched& operator=(const Watched& o) { return *this = o.get(); }
    Watched& operator=(T v) {
        caught_up(true);
        v_ = v;
        noted();
        return *this;
    }
    operator T() const { return get(); }
    T get() const {
        caught_up(false);
        return v_;
    }
    Watched& operator+=(T d) { return *this = get() + d; }
    Watched& operator-=(T d) { return *this = get() - d; }
    Watched& operator*=(T d) { return *this = get() * d; }
    Watched& operator/=(T d) { return *this = get() / d; }
    Watched& operator++() { return *this = get() + 1; }
    Watched& operator--() { return *this = get() - 1; }
    T operator++(int) {
        const T was = get();
        *this = was + 1;
        return was;
    }
    T operator--(int) {
        const T was = get();
        *this = was - 1;
        return was;
    }

private:
    friend struct InstanceFields;
    friend class World;
    Watched(const Watched& o) : v_(o.get()) {}
    InstanceFields& owner() const {
        // Instances are never const objects: a read may bring a frame that is behind up.
        return *reinterpret_cast<InstanceFields*>(
            const_cast<char*>(reinterpret_cast<const char*>(this)) - field_offset(F));
    }
    void noted();
    void caught_up(bool for_write) const;
    T v_;
};

class TimerArray;

// One of an instance's twelve timers, as `alarm[n]` gives it: a count of steps, read and
// written as a number. Every write is noted, so that a timer that has come due in the
// timer phase and is written before its handler runs (stopped with 0, or restarted) does
// not fire.
class Timer {
public:
    Timer(const Timer&) = default;
    Timer& operator=(const Timer& o) { return *this = static_cast<int>(o); }
    Timer& operator=(int steps);
    operator int() const;
    Timer& operator+=(int d) { return *this = static_cast<int>(*this) + d; }
    Timer& operator-=(int d) { return *this = static_cast<int>(*this) - d; }
    Timer& operator++() { return *this = static_cast<int>(*this) + 1; }
    Timer& operator--() { return *this = static_cast<int>(*this) - 1; }

private:
    friend class TimerArray;
    Timer(TimerArray& timers, int n) : timers_(timers), n_(n) {}
    TimerArray& timers_;
    int n_;
};

// The twelve timers of an instance.
class TimerArray {
public:
    Timer operator[](std::size_t n) { return Timer(*this, static_cast<int>(n)); }
    int operator[](std::size_t n) const { return steps_[n]; }
    const int* begin() const { return steps_; }
    const int* end() const { return steps_ + timer_count; }
    static constexpr std::size_t size() { return timer_count; }

private:
    friend struct InstanceFields;
    friend class World;
    friend class Timer;
    TimerArray() = default;
    TimerArray(const TimerArray&) = default;
    TimerArray& operator=(const TimerArray& o) {
        for (int n = 0; n < timer_count; ++n) Timer(*this, n) = o.steps_[n];
        return *this;
    }
    void set(int n, int steps);
    int steps_[timer_count] = {};
    std::uint16_t written_ = 0;   // by timer: written since the timer phase found it due
};

// The built-in fields. The ones used every step sit together at the front.
struct InstanceFields {
    FieldWatch watch_;   // the world's books; nothing for a kind to touch
    Watched<double, FieldId::x, watch::grid | watch::shape | watch::previous> x{0};
    Watched<double, FieldId::y, watch::grid | watch::shape | watch::previous | watch::untracked_rows> y{0};
    Watched<double, FieldId::xprevious, watch::previous> xprevious{0};
    Watched<double, FieldId::yprevious, watch::previous> yprevious{0};
    // Setting hspeed/vspeed keeps speed/direction consistent and the other way round.
    MotionValue<InstanceFields, FieldId::hspeed> hspeed;
    MotionValue<InstanceFields, FieldId::vspeed> vspeed;
    MotionValue<InstanceFields, FieldId::speed> speed;
    MotionValue<InstanceFields, FieldId::direction> direction;
    Watched<double, FieldId::gravity, watch::motion> gravity{0};
    Watched<double, FieldId::friction, watch::motion> friction{0};
    double gravity_direction = 270;
    Watched<int, FieldId::sprite_index, watch::grid | watch::shape | watch::animation> sprite_index{no_sprite};
    Watched<double, FieldId::image_index, watch::animation> image_index{0};
    Watched<double, FieldId::image_speed, watch::animation> image_speed{1};
    Watched<double, FieldId::image_xscale, watch::grid | watch::shape> image_xscale{1};
    Watched<double, FieldId::image_yscale, watch::grid | watch::shape> image_yscale{1};
    Watched<double, FieldId::image_angle, watch::grid | watch::shape> image_angle{0};
    // no_sprite: the sprite's own rectangle
    Watched<int, FieldId::mask_index, watch::grid | watch::shape> mask_index{no_sprite};
    double xstart = 0, ystart = 0;
    std::uint32_t image_blend = 0xFFFFFF;
    double image_alpha = 1;
    double depth = 0;
    bool visible = true;
    // Watched for the kinds kept apart from the broad phase: the free-place test asks for
    // those among them that are solid.
    Watched<bool, FieldId::solid, watch::grid> solid{false};
    bool persistent = false;
    // A timer set to d >= 1 counts down from the next timer phase it meets and fires in
    // the phase where it reaches 0: one written in the begin step fires d - 1 steps later,
    // one written later in the step d steps later. 0 or less never fires.
    TimerArray alarm;

    // Speed and direction written together: the same as `speed = s; direction = d;`, with
    // the components worked out once.
    void set_speed_direction(double s, double d);

private:
    friend class World;
    friend void set_motion(InstanceFields&, FieldId, double);
    // The motion's values as they stand, to write without noting each write.
    MotionRefs motion_refs() { return {hspeed.v_, vspeed.v_, speed.v_, direction.v_}; }
};

static_assert(std::is_standard_layout_v<InstanceFields>, "the watched fields find their instance by offset");

constexpr std::size_t field_offset(FieldId f) {
    switch (f) {
        case FieldId::x: return offsetof(InstanceFields, x);
        case FieldId::y: return offsetof(InstanceFields, y);
        case FieldId::xprevious: return offsetof(InstanceFields, xprevious);
        case FieldId::yprevious: return offsetof(InstanceFields, yprevious);
        case FieldId::hspeed: return offsetof(InstanceFields, hspeed);
        case FieldId::vspeed: return offsetof(InstanceFields, vspeed);
        case FieldId::speed: return offsetof(InstanceFields, speed);
        case FieldId::direction: return offsetof(InstanceFields, direction);
        case FieldId::gravity: return offsetof(InstanceFields, gravity);
        case FieldId::friction: return offsetof(InstanceFields, friction);
        case FieldId::sprite_index: return offsetof(InstanceFields, sprite_index);
        case FieldId::image_index: return offsetof(InstanceFields, image_index);
        case FieldId::image_speed: return offsetof(InstanceFields, image_speed);
        case FieldId::image_xscale: return offsetof(InstanceFields, image_xscale);
        case FieldId::image_yscale: return offsetof(InstanceFields, image_yscale);
        case FieldId::image_angle: return offsetof(InstanceFields, image_angle);
        case FieldId::mask_index: return offsetof(InstanceFields, mask_index);
        case FieldId::solid: return offsetof(InstanceFields, solid);
        case FieldId::alarm: return offsetof(InstanceFields, alarm);
    }
    return 0;
}

// Only the frame is read late, and only the fields it advances by need it brought up first.
template <class T, FieldId F, std::uint8_t What>
inline void Watched<T, F, What>::caught_up(bool for_write) const {
    if constexpr ((What & watch::animation) != 0) {
        if (F != FieldId::image_index && !for_write) return;
        InstanceFields& o = owner();
        if (o.watch_.noted_ & watch::frames_due) catch_up_frame(o, for_write);
    }
}

template <class T, FieldId F, std::uint8_t What>
inline void Watched<T, F, What>::noted() {
    InstanceFields& o = owner();
    if ((o.watch_.noted_ & What) != What) note_field_write(o, What);
}

inline void TimerArray::set(int n, int steps) {
    steps_[n] = steps;
    written_ |= static_cast<std::uint16_t>(1u << n);
    if (steps <= 0) return;
    auto& o = *reinterpret_cast<InstanceFields*>(reinterpret_cast<char*>(this) - field_offset(FieldId::alarm));
    if (!(o.watch_.noted_ & watch::timers)) note_field_write(o, watch::timers);
}

inline Timer& Timer::operator=(int steps) {
    timers_.set(n_, steps);
    return *this;
}

inline Timer::operator int() const { return timers_.steps_[n_]; }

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
    draw = 1u << 11,   // a draw handler of its own (the default draws the sprite)
};
}  // namespace handler_bits

class Instance : public InstanceFields {
public:
    Instance() = default;
    Instance(const Instance& o) : InstanceFields(o), kind_(o.kind_), kind_order_(o.kind_order_), handle_(o.handle_),
        world_(o.world_), active_(o.active_), alive_(o.alive_), pointer_over_(o.pointer_over_) {}
    Instance& operator=(const Instance& o) {
        InstanceFields::operator=(o);
        kind_ = o.kind_;
        kind_order_ = o.kind_order_;
        handle_ = o.handle_;
        world_ = o.world_;
        active_ = o.active_;
        alive_ = o.alive_;
        pointer_over_ = o.pointer_over_;
        return *this;
    }
    virtual ~Instance() = default;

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
    // Which handlers the class overrides (handler_bits below).
    virtual unsigned handler_mask() const { return ~0u; }

    static void add_collisions(CollisionTable&) {}

private:
    friend class World;
    friend class KindTable;
    friend void note_field_write(InstanceFields&, unsigned);
    friend void catch_up_frame(InstanceFields&, bool);
    int kind_ = 0;
    std::uint16_t kind_order_ = 0;   // the kind's pre-order position, as the world's lists key it
    Handle handle_{};
    World* world_ = nullptr;
    bool active_ = true;
    bool alive_ = true;
    bool destroying_ = false;     // inside its own destruction handler
    bool pointer_over_ = false;   // for the leave event
    bool drawn_always_ = false;   // its sprite is drawn wherever it stands
    bool start_kept_ = false;     // its state as the collision phase began is kept
    // 2n, or 2n + 1 when it was in the drawing before too: it stands in the order of the
    // world's drawing n (never copied: a copy is in no order).
    std::uint64_t draw_mark_ = 0;
};

// The handlers a class overrides. A handler counts as present when T or any class between
// it and Instance declares it: then &T::handler is no longer a member of Instance itself.
template <class T>
constexpr unsigned handlers_of() {
#define RITMO_OVERRIDES(h) (!std::is_same_v<decltype(&T::h), decltype(&Instance::h)>)
    return (RITMO_OVERRIDES(on_begin_step) ? handler_bits::begin_step : 0u) |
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
           (RITMO_OVERRIDES(on_animation_end) ? handler_bits::animation_end : 0u) |
           (RITMO_OVERRIDES(on_draw) ? handler_bits::draw : 0u);
#undef RITMO_OVERRIDES
}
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
    unsigned handler_mask() const override { return handlers_of<Derived>(); }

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
