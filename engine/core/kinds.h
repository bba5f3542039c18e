// engine/core/kinds.h
// The registry of object kinds: fixed object number, name, parent, and the factory that
// makes an instance of the kind's class (a code-less kind uses its nearest ancestor's).
// After finish(), "is K or a descendant of K" is a range test on a pre-order numbering.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/roster.h"

namespace ritmo {

// The loop a kind's class runs over a run of its own instances: Call(instance) on each
// member of the roster from the cursor on, while they are of the kind the run began with
// and come before `stop`. Call is a plain function that calls the class's own handler, so
// there is no virtual call per instance.
template <class T, void (*Call)(T&)>
void run_kind(RosterCursor& c, std::uint64_t stop) {
    const Roster& r = *c.roster;
    const std::uint32_t epoch = c.epoch;
    // While the epoch holds, members keep their places: what a handler adds lands past
    // `stop`, what it takes away leaves a hole.
    const Roster::Member* const members = r.data();
    std::size_t i = c.i;
    std::uint64_t last = c.last;
    // Meets one member; false once the members may have moved.
    auto meet = [&](const Roster::Member& m) {
        last = m.key;
        Call(static_cast<T&>(*m.inst));
        return r.epoch() == epoch;
    };
    if (const std::uint32_t* ends = r.run_ends(epoch); ends && i < r.run_count()) {
        // Where the run ends is known: only `stop` may cut it shorter.
        std::size_t end = ends[i];
        if (members[end - 1].key >= stop)
            end = static_cast<std::size_t>(
                std::lower_bound(members + i, members + end, stop,
                                 [](const Roster::Member& m, std::uint64_t k) { return m.key < k; }) -
                members);
        while (i < end) {
            const Roster::Member m = members[i++];
            if (m.inst && !meet(m)) break;
        }
    } else {
        const std::size_t n = r.size();
        const unsigned kind = member_kind(members[i].key);
        while (i < n) {
            const Roster::Member m = members[i];
            if (m.key >= stop || member_kind(m.key) != kind) break;
            ++i;
            if (m.inst && !meet(m)) break;
        }
    }
    c.i = i;
    c.last = last;
}

// The phases whose handlers a kind's class runs through its own loop (run_kind).
enum class KindRun : std::uint8_t { begin_step, step, end_step };
inline constexpr int kind_run_count = 3;

// What the world needs of a kind's C++ class, gathered once per class: how to make and
// copy one in place (instances of a kind live together in the kind's pool), which
// handlers the class overrides, its collision table and its own loops.
struct KindClass {
    std::size_t size;
    std::size_t align;
    Instance* (*construct)(void* at);
    Instance* (*copy)(void* at, const Instance& from);
    std::unique_ptr<Instance> (*make)();
    const CollisionTable& (*collisions)();
    unsigned handlers;   // handler_bits
    void (*runs[kind_run_count])(RosterCursor&, std::uint64_t stop);

    template <class T>
    static constexpr KindClass of();
};

namespace kind_calls {
template <class T>
void begin_step(T& t) { t.T::on_begin_step(); }
template <class T>
void step(T& t) { t.T::on_step(); }
template <class T>
void end_step(T& t) { t.T::on_end_step(); }
}  // namespace kind_calls

template <class T>
constexpr KindClass KindClass::of() {
    return KindClass{
        sizeof(T),
        alignof(T),
        [](void* at) -> Instance* { return new (at) T(); },
        [](void* at, const Instance& from) -> Instance* { return new (at) T(static_cast<const T&>(from)); },
        []() -> std::unique_ptr<Instance> { return std::make_unique<T>(); },
        &T::table,
        handlers_of<T>(),
        {&run_kind<T, &kind_calls::begin_step<T>>, &run_kind<T, &kind_calls::step<T>>,
         &run_kind<T, &kind_calls::end_step<T>>},
    };
}

// A kind's class as the table takes it: `kinds.add(number, name, parent, &make_kind_instance<T>)`.
template <class T>
inline constexpr KindClass make_kind_instance = KindClass::of<T>();

using KindFactory = const KindClass*;

inline constexpr int no_kind = -1;
// A query over every kind.
inline constexpr int all_kinds = -3;

struct KindInfo {
    int number = no_kind;
    std::string name;
    int parent = no_kind;
    KindFactory factory = nullptr;   // nullptr: inherit the parent's class
    int order = 0;                   // pre-order position
    int last = 0;                    // last pre-order position among its descendants
};

class KindTable {
public:
    // Returns false (and reports on stderr) for a duplicate number or name.
    bool add(int number, std::string name, int parent, KindFactory factory = nullptr);
    // The same, with the class from a function defined where the class is known.
    bool add(int number, std::string name, int parent, KindFactory (*factory)()) {
        return add(number, std::move(name), parent, factory ? factory() : nullptr);
    }
    // Computes the numbering and fills code-less kinds' factories; a parent that is not
    // in the table is reported and treated as none.
    void finish();

    const KindInfo* by_number(int number) const;
    const KindInfo* by_name(std::string_view name) const;
    int number_of(std::string_view name) const;   // no_kind when unknown
    std::string_view name_of(int number) const;   // "" when unknown

    // True when `kind` is `ancestor` or one of its descendants. all_kinds matches any kind.
    bool is_a(int kind, int ancestor) const {
        if (ancestor == all_kinds) return kind >= 0;
        if (kind < 0 || ancestor < 0 || static_cast<std::size_t>(kind) >= slot_.size() ||
            static_cast<std::size_t>(ancestor) >= slot_.size())
            return false;
        const int k = slot_[kind], a = slot_[ancestor];
        if (k < 0 || a < 0) return false;
        const int ko = kinds_[k].order;
        return ko >= kinds_[a].order && ko <= kinds_[a].last;
    }

    // Kinds by pre-order position (0 .. all().size() - 1): a kind and its descendants are
    // the positions order .. last.
    const KindInfo& at_order(int position) const { return kinds_[by_order_[position]]; }

    // A new instance of the kind's class with its kind number set, or nullptr when unknown.
    std::unique_ptr<Instance> make(int number) const;
    const std::vector<KindInfo>& all() const { return kinds_; }

private:
    std::vector<KindInfo> kinds_;
    std::vector<int> slot_;   // object number -> index in kinds_, -1 when free
    std::vector<int> by_order_;   // pre-order position -> index in kinds_
    std::unordered_map<std::string, int> by_name_;
    bool finished_ = false;
};

}  // namespace ritmo
