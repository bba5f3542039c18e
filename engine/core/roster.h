// engine/core/roster.h
// A roster: the instances of one membership (the awake instances of a kind, those whose
// kind has a step handler, those with a running timer...) in creation order, kept up to
// date as instances come, go, sleep and wake. And the one walk over rosters that every
// phase and every query of the world uses.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ritmo {

class Instance;

// Members are ordered by key: the instance's serial (its place in creation order) above
// its kind's pre-order position, so that a walk sees where a run of one kind ends.
inline constexpr unsigned roster_kind_bits = 16;
inline constexpr std::uint64_t member_key(std::uint64_t serial, unsigned kind_order) {
    return serial << roster_kind_bits | kind_order;
}
inline constexpr unsigned member_kind(std::uint64_t key) {
    return static_cast<unsigned>(key & ((1u << roster_kind_bits) - 1));
}

class Roster {
public:
    struct Member {
        std::uint64_t key;
        Instance* inst;   // nullptr: a hole left by one that went, until the next tidy
    };

    // An instance that went and comes back before the next tidy takes its hole again.
    void add(std::uint64_t key, Instance* inst) {
        if (members_.empty() || members_.back().key < key) {
            if (members_.size() == members_.capacity()) ++epoch_;   // all of them move
            members_.push_back({key, inst});
            return;
        }
        auto it = std::lower_bound(members_.begin(), members_.end(), key,
                                   [](const Member& m, std::uint64_t k) { return m.key < k; });
        if (it != members_.end() && it->key == key) {
            if (!it->inst) --holes_;
            it->inst = inst;
            return;
        }
        members_.insert(it, {key, inst});
        ++epoch_;   // members after it moved up one
    }

    // Leaves a hole, so that a walk on the roster keeps its place.
    void remove(std::uint64_t key) {
        auto it = std::lower_bound(members_.begin(), members_.end(), key,
                                   [](const Member& m, std::uint64_t k) { return m.key < k; });
        if (it == members_.end() || it->key != key || !it->inst) return;
        it->inst = nullptr;
        ++holes_;
        if (walkers_ == 0 && holes_ * 4 > members_.size() + 16) tidy();
    }

    void clear() {
        members_.clear();
        holes_ = 0;
        ++epoch_;
    }

    std::size_t size() const { return members_.size(); }
    std::size_t live() const { return members_.size() - holes_; }
    bool empty() const { return live() == 0; }
    const Member& operator[](std::size_t i) const { return members_[i]; }
    const Member* data() const { return members_.data(); }
    // Bumped whenever members move to another position or to new memory.
    std::uint32_t epoch() const { return epoch_; }
    // The position of the first member after `key`.
    std::size_t after(std::uint64_t key) const {
        return static_cast<std::size_t>(
            std::upper_bound(members_.begin(), members_.end(), key,
                             [](std::uint64_t k, const Member& m) { return k < m.key; }) -
            members_.begin());
    }
    Instance* first() const {
        for (const Member& m : members_)
            if (m.inst) return m.inst;
        return nullptr;
    }
    // Where the run of one kind that holds each member ends (one past its last member,
    // holes counted in), for the kinds' own loops: a loop that knows where its run ends
    // compares no keys. Kept from one walk to the next while members only come at the
    // back or leave holes; after members moved it is made again only once they have kept
    // their places from one walk to the next, so a list that changes every step does not
    // pay for it.
    void index_runs() {
        if (runs_epoch_ == epoch_ && run_end_.size() == members_.size()) return;
        std::size_t from = 0;
        if (runs_epoch_ == epoch_ && run_end_.size() < members_.size()) {
            // Only members at the back came: the last run may go on through them.
            from = run_end_.size();
            while (from > 0 && member_kind(members_[from - 1].key) == member_kind(members_[run_end_.size() - 1].key)) --from;
        } else if (seen_epoch_ != epoch_) {
            seen_epoch_ = epoch_;
            run_end_.clear();
            runs_epoch_ = epoch_ - 1;
            return;
        }
        run_end_.resize(members_.size());
        for (std::size_t k = members_.size(); k-- > from;)
            run_end_[k] = k + 1 < members_.size() && member_kind(members_[k + 1].key) == member_kind(members_[k].key)
                              ? run_end_[k + 1]
                              : static_cast<std::uint32_t>(k + 1);
        runs_epoch_ = epoch_;
    }
    // The run ends from index_runs, good for the members [0, run_count()) while the epoch
    // is `epoch`; nullptr when they are not.
    const std::uint32_t* run_ends(std::uint32_t epoch) const {
        return runs_epoch_ == epoch && epoch == epoch_ ? run_end_.data() : nullptr;
    }
    std::size_t run_count() const { return run_end_.size(); }

    // Drops the holes, unless a walk is on the roster.
    void tidy() {
        if (walkers_ != 0 || holes_ == 0) return;
        std::erase_if(members_, [](const Member& m) { return m.inst == nullptr; });
        holes_ = 0;
        ++epoch_;
    }

private:
    friend class RosterWalk;
    std::vector<Member> members_;
    std::size_t holes_ = 0;
    std::uint32_t epoch_ = 0;
    int walkers_ = 0;
    std::vector<std::uint32_t> run_end_;
    std::uint32_t runs_epoch_ = ~0u;   // the epoch run_end_ was made for
    std::uint32_t seen_epoch_ = ~0u;   // the epoch the last index_runs found
};

// Where a walk stands in one roster.
struct RosterCursor {
    const Roster* roster;
    std::size_t i = 0;
    std::uint32_t epoch = 0;
    std::uint64_t last = 0;   // key of the last member visited
};

// The walk: the members of one or more rosters as one list in creation order, leaving out
// instances made after the walk began. The lists may change under it (a handler that makes,
// destroys, wakes or puts to sleep an instance): one that left is skipped, one that came
// back ahead of the walk is met in its place.
//
// visit(cursor, stop) meets the member at cursor.i and may go on through the members
// before key `stop` (a run of one kind through that kind's own loop); it advances cursor.i
// past what it met, sets cursor.last, and returns early when the roster's epoch changes
// (members moved, or the list grew into new memory).
class RosterWalk {
public:
    template <class Visit>
    static void run(Roster* const* rosters, std::size_t count, std::uint64_t limit, Visit&& visit) {
        if (count == 1) {
            one(*rosters[0], limit, visit);
            return;
        }
        RosterCursor few[8];
        std::vector<RosterCursor> many(count > 8 ? count : 0);
        RosterCursor* const begin = count > 8 ? many.data() : few;
        const std::span<RosterCursor> cursors(begin, count);
        for (std::size_t k = 0; k < count; ++k) {
            cursors[k] = RosterCursor{rosters[k], 0, rosters[k]->epoch_, 0};
            ++rosters[k]->walkers_;
        }
        std::uint64_t last = 0;
        for (;;) {
            RosterCursor* best = nullptr;
            std::uint64_t best_key = limit, second = limit;
            for (RosterCursor& c : cursors) {
                const std::uint64_t key = head(c, last);
                if (key < best_key) {
                    second = best_key;
                    best_key = key;
                    best = &c;
                } else if (key < second) {
                    second = key;
                }
            }
            if (!best) break;
            visit(*best, second);
            last = best->last;
        }
        for (std::size_t k = 0; k < count; ++k) leave(*rosters[k]);
    }

private:
    template <class Visit>
    static void one(Roster& r, std::uint64_t limit, Visit& visit) {
        ++r.walkers_;
        RosterCursor c{&r, 0, r.epoch_, 0};
        while (head(c, c.last) < limit) visit(c, limit);
        leave(r);
    }

    // The key of the cursor's next member (UINT64_MAX at the end), after finding its place
    // again if members moved.
    static std::uint64_t head(RosterCursor& c, std::uint64_t last) {
        const Roster& r = *c.roster;
        if (c.epoch != r.epoch_) {
            c.i = r.after(last);
            c.epoch = r.epoch_;
        }
        while (c.i < r.members_.size() && !r.members_[c.i].inst) ++c.i;
        return c.i < r.members_.size() ? r.members_[c.i].key : UINT64_MAX;
    }

    static void leave(Roster& r) {
        if (--r.walkers_ == 0 && r.holes_ * 4 > r.members_.size() + 16) r.tidy();
    }
};

// How many members ahead a walk asks for the instance it will meet: a walk over thousands
// of instances spread through memory waits mostly on their reads.
inline constexpr std::size_t walk_read_ahead = 8;

inline void read_ahead(const Roster& r, std::size_t i) {
    if (i + walk_read_ahead < r.size())
        if (const Instance* later = r[i + walk_read_ahead].inst) __builtin_prefetch(later);
}

// A visit for RosterWalk that meets one instance: f(instance).
template <class F>
auto visit_each(F&& f) {
    return [&f](RosterCursor& c, std::uint64_t) {
        const Roster::Member m = (*c.roster)[c.i];
        read_ahead(*c.roster, c.i);
        ++c.i;
        c.last = m.key;
        f(*m.inst);
    };
}

}  // namespace ritmo
