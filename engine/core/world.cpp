// The world's instances: creation, destruction, lookup, activation, and the books the world
// keeps on them (kind pools, the rosters of who has work, the pending shape and position
// updates).
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ritmo {

// ---- the books ----

void World::make_books() {
    const std::size_t n = kinds_ ? kinds_->all().size() : 0;
    if (books_.size() == n) return;
    books_.clear();
    books_.resize(n);
    apart_orders_.clear();
    for (std::size_t k = 0; k < n; ++k) {
        const KindInfo& info = kinds_->at_order(static_cast<int>(k));
        books_[k].cls = info.factory;
        if (info.factory) books_[k].pool = InstancePool(info.factory->size, info.factory->align);
        if (const KindInfo* parent = info.parent >= 0 ? kinds_->by_number(info.parent) : nullptr)
            books_[k].parent_order = parent->order;
    }
    mark_apart_books();
}

void World::kind_range(int kind, int& lo, int& hi) const {
    lo = hi = 0;
    if (kind == all_kinds) {
        hi = static_cast<int>(books_.size());
        return;
    }
    const KindInfo* info = kinds_->by_number(kind);
    if (!info || info->last >= static_cast<int>(books_.size())) return;
    lo = info->order;
    hi = info->last + 1;
}

void World::enlist(Instance& inst) {
    catch_up(inst, false);
    inst.watch_.in_world_ = true;
    const bool tracked = books_[inst.kind_order_].rows_tracked;
    inst.watch_.noted_ = tracked ? watch::shape : watch::shape | watch::untracked_rows;
    inst.watch_.apart_ = books_[inst.kind_order_].apart;
    inst.watch_.counted_solid_ = false;
    note_row(inst);
    const std::uint64_t key = key_of(inst);
    everyone_.add(key, &inst);
    books_[inst.kind_order_].all.add(key, &inst);
    inst.watch_.noted_ |= watch::grid;
    grid_pending_.push_back(&inst);
    if (inst.active_) wake(inst);
    else if (books_[inst.kind_order_].spared_from_culls) ++spared_sleeps_;
}

void World::wake(Instance& inst) {
    const std::uint64_t key = key_of(inst);
    KindBook& book = books_[inst.kind_order_];
    note_row(inst);
    awake_.add(key, &inst);
    book.awake.add(key, &inst);
    const unsigned h = book.cls->handlers;
    for (const auto& [bit, phase] : phase_by_handler)
        if (h & bit) phases_[phase].add(key, &inst);
    if (!book.cls->collisions().empty()) phases_[phase_collision].add(key, &inst);
    if (h & (handler_bits::draw | handler_bits::draw_begin | handler_bits::draw_end | handler_bits::draw_screen))
        phases_[phase_drawing].add(key, &inst);
    else if (inst.drawn_always_)
        drawn_always_.add(key, &inst);
    // Whatever it had waiting while it slept is looked at afresh.
    for (int t : inst.alarm) {
        if (t > 0) {
            inst.watch_.noted_ |= watch::timers;
            timed_.add(key, &inst);
            break;
        }
    }
    inst.watch_.noted_ |= watch::motion | watch::animation;
    moving_.add(key, &inst);
    animated_.add(key, &inst);
    if (!(inst.watch_.noted_ & watch::previous)) {
        inst.watch_.noted_ |= watch::previous;
        previous_pending_.push_back(&inst);
    }
}

void World::sleep(Instance& inst) {
    // Asleep, its frame stands still: brought up to now, and advanced again when it wakes.
    catch_up(inst, true);
    const std::uint64_t key = key_of(inst);
    KindBook& book = books_[inst.kind_order_];
    if (book.spared_from_culls) ++spared_sleeps_;
    awake_.remove(key);
    book.awake.remove(key);
    note_thinned(book, inst.kind_order_);
    // Only the phases its handlers put it in (wake above); the collision and drawing
    // rosters are looked at whatever its kind has now.
    const unsigned h = book.cls->handlers;
    for (const auto& [bit, phase] : phase_by_handler)
        if (h & bit) phases_[phase].remove(key);
    phases_[phase_collision].remove(key);
    phases_[phase_drawing].remove(key);
    drawn_always_.remove(key);
    if (inst.watch_.noted_ & watch::timers) timed_.remove(key);
    if (inst.watch_.noted_ & watch::motion) moving_.remove(key);
    if (inst.watch_.noted_ & watch::animation) animated_.remove(key);
    inst.watch_.noted_ &= static_cast<std::uint8_t>(~(watch::timers | watch::motion | watch::animation));
}

void World::set_active(Instance& inst, bool active) {
    if (inst.active_ == active) return;
    keep_collision_start(inst);
    // Its box goes over to the broad phase of its new state (a box not yet brought up to
    // date goes there when it is).
    const std::uint32_t slot = inst.handle_.slot;
    BroadPhase& from = grid_for(inst);
    inst.active_ = active;
    if (!inst.alive_) return;
    if (from.has(slot)) {
        const Box b = from.box(slot);
        from.remove(slot);
        grid_for(inst).set(slot, b);
    }
    if (active) wake(inst);
    else sleep(inst);
}

void World::track_rows(int kind) {
    int lo, hi;
    kind_range(kind, lo, hi);
    for (int k = lo; k < hi; ++k) {
        KindBook& book = books_[k];
        if (book.rows_tracked) continue;
        book.rows_tracked = true;
        stamp_rows(k);   // where those already made stand is not known
        walk_each(book.all, [](Instance& i) { i.watch_.noted_ &= static_cast<std::uint8_t>(~watch::untracked_rows); });
    }
}

void World::spare_from_culls(int kind) {
    int lo, hi;
    kind_range(kind, lo, hi);
    for (int k = lo; k < hi; ++k) books_[k].spared_from_culls = true;
    ++spared_sleeps_;   // some of them may be asleep already
}

std::uint64_t World::row_stamp(int kind) const {
    int lo, hi;
    kind_range(kind, lo, hi);
    return lo < hi ? books_[lo].row_stamp : 0;
}

bool World::keep_apart(int kind) {
    int lo, hi;
    kind_range(kind, lo, hi);
    if (lo >= hi) return false;
    for (const KindInfo& info : kinds_->all()) {
        if (!info.factory) continue;
        for (const CollisionTable::Entry& e : info.factory->collisions().entries()) {
            if (e.target == all_kinds) return false;
            const KindInfo* target = kinds_->by_number(e.target);
            if (target && target->order <= hi - 1 && target->last >= lo) return false;   // the two lines meet
        }
    }
    apart_kinds_.push_back(kind);
    mark_apart_books();
    return true;
}

void World::mark_apart_books() {
    for (int kind : apart_kinds_) {
        int lo, hi;
        kind_range(kind, lo, hi);
        for (int k = lo; k < hi; ++k) {
            KindBook& book = books_[k];
            if (book.apart) continue;
            book.apart = true;
            apart_orders_.push_back(static_cast<std::uint16_t>(k));
            // Those already made leave the broad phase; their solidity is counted when
            // their boxes are next brought up to date.
            walk_each(book.all, [&](Instance& i) {
                i.watch_.apart_ = true;
                grid_for(i).remove(i.handle_.slot);
                if (!(i.watch_.noted_ & watch::grid)) {
                    i.watch_.noted_ |= watch::grid;
                    grid_pending_.push_back(&i);
                }
            });
        }
    }
}

void World::kill(Instance& inst) {
    if (inst.active_) sleep(inst);
    inst.alive_ = false;
    const std::uint64_t key = key_of(inst);
    everyone_.remove(key);
    books_[inst.kind_order_].all.remove(key);
    note_thinned(books_[inst.kind_order_], inst.kind_order_);
    if (inst.watch_.counted_solid_) --apart_solid_;
    grid_for(inst).remove(inst.handle_.slot);
    pictures_.remove(inst.handle_.slot);
    dead_.push_back(&inst);
}

void note_field_write(InstanceFields& fields, unsigned what) {
    FieldWatch& w = fields.watch_;
    if (!w.in_world_) {
        w.noted_ |= static_cast<std::uint8_t>(what & watch::shape);
        return;
    }
    auto& inst = static_cast<Instance&>(fields);
    inst.world_->note_write(inst, what);
}

void World::note_write(Instance& inst, unsigned what) {
    FieldWatch& w = inst.watch_;
    what &= ~static_cast<unsigned>(w.noted_);
    w.noted_ |= static_cast<std::uint8_t>(what & watch::shape);
    if (!inst.alive_) return;
    if (what & watch::untracked_rows) note_row(inst);
    if (what & watch::grid) {
        keep_collision_start(inst);
        w.noted_ |= watch::grid;
        grid_pending_.push_back(&inst);
    }
    if (what & watch::previous) {
        w.noted_ |= watch::previous;
        previous_pending_.push_back(&inst);
    }
    if (!inst.active_) return;   // waking looks at the rest
    const std::uint64_t key = key_of(inst);
    if (what & watch::motion) {
        w.noted_ |= watch::motion;
        moving_.add(key, &inst);
    }
    if (what & watch::animation) {
        w.noted_ |= watch::animation;
        animated_.add(key, &inst);
    }
    if (what & watch::timers) {
        w.noted_ |= watch::timers;
        timed_.add(key, &inst);
    }
}

// ---- creation and destruction ----

Instance* World::place_instance(int kind, double x, double y) {
    // Kinds added to the table after the world was made get their books while the world
    // is still empty (the numbering of the ones in use can't change under them).
    if (everyone_.empty() && dead_.empty()) make_books();
    const KindInfo* info = kinds_->by_number(kind);
    if (!info || !info->factory || info->order >= static_cast<int>(books_.size())) {
        std::fprintf(stderr, "world: cannot create an instance of unknown kind %d\n", kind);
        return nullptr;
    }
    KindBook& book = books_[info->order];
    std::uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
        shapes_[slot] = ShapeCache{};
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        shapes_.emplace_back();
    }
    Instance* inst = book.cls->construct(book.pool.allocate());
    inst->kind_ = kind;
    inst->kind_order_ = static_cast<std::uint16_t>(info->order);
    inst->world_ = this;
    inst->handle_ = Handle{slot, next_serial_++};
    inst->x = inst->xprevious = x;
    inst->y = inst->yprevious = y;
    inst->xstart = x;
    inst->ystart = y;
    slots_[slot].inst = inst;
    enlist(*inst);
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
    kill(inst);
}

void World::destroy_all(int kind) {
    with(kind, [&](Instance& i) { destroy(i); });
}

void World::destroy_all_including_inactive(int kind) {
    walk_kind(kind, false, visit_each([&](Instance& i) { destroy(i); }));
}

void World::free_destroyed() {
    if (!dead_.empty()) {
        auto gone = [](const Instance* i) { return !i->alive_; };
        std::erase_if(grid_pending_, gone);
        std::erase_if(previous_pending_, gone);
        // Slots go back in creation order, whatever the order of the deaths: the slots the
        // next instances take (and so their handles) depend on it.
        std::sort(dead_.begin(), dead_.end(),
                  [](const Instance* a, const Instance* b) { return a->handle_.serial < b->handle_.serial; });
        for (Instance* inst : dead_) {
            const std::uint32_t slot = inst->handle_.slot;
            KindBook& book = books_[inst->kind_order_];
            inst->~Instance();
            book.pool.release(inst);
            slots_[slot].inst = nullptr;
            free_slots_.push_back(slot);
        }
        dead_.clear();
    }
    // A roster drops its holes once they are a quarter of it: a few deaths a step must not
    // cost a pass over every instance of a large room.
    auto tidy = [](Roster& r) {
        if ((r.size() - r.live()) * 4 > r.size() + 16) r.tidy();
    };
    tidy(everyone_);
    tidy(awake_);
    for (Roster& r : phases_) tidy(r);
    for (Roster* r : {&timed_, &moving_, &animated_, &drawn_always_}) tidy(*r);
    for (std::uint16_t order : thinned_books_) {
        KindBook& b = books_[order];
        b.thinned = false;
        tidy(b.awake);
        tidy(b.all);
    }
    thinned_books_.clear();
}

void World::clear_books() {
    for (KindBook& b : books_) {
        b.awake.clear();
        b.all.clear();
    }
    everyone_.clear();
    awake_.clear();
    for (Roster& r : phases_) r.clear();
    for (Roster* r : {&timed_, &moving_, &animated_, &drawn_always_}) r->clear();
    grid_pending_.clear();
    previous_pending_.clear();
    apart_solid_ = 0;
    grid_.reset(room_.width, room_.height);
    asleep_grid_.reset(room_.width, room_.height);
    collision_start_grid_.reset(room_.width, room_.height);
}

void World::discard_all() {
    walk_each(everyone_, [&](Instance& i) {
        i.alive_ = false;
        i.~Instance();
    });
    for (Instance* inst : dead_) inst->~Instance();
    dead_.clear();
    clear_books();
    for (KindBook& b : books_) b.pool.reset();
    slots_.clear();
    free_slots_.clear();
    shapes_.clear();
}

// ---- lookups ----

Instance* World::get(Handle h) const {
    if (h.empty() || h.slot >= slots_.size()) return nullptr;
    Instance* inst = slots_[h.slot].inst;
    if (!inst || inst->handle_.serial != h.serial || !inst->alive_) return nullptr;
    return inst;
}

bool World::exists(int kind) const { return first(kind) != nullptr; }

int World::count(int kind) const {
    if (kind == all_kinds) return static_cast<int>(awake_.live());
    int lo, hi;
    kind_range(kind, lo, hi);
    std::size_t n = 0;
    for (int k = lo; k < hi; ++k) n += books_[k].awake.live();
    return static_cast<int>(n);
}

int World::count_including_inactive(int kind) const {
    if (kind == all_kinds) return static_cast<int>(everyone_.live());
    int lo, hi;
    kind_range(kind, lo, hi);
    std::size_t n = 0;
    for (int k = lo; k < hi; ++k) n += books_[k].all.live();
    return static_cast<int>(n);
}

bool World::any_asleep(int kind) const {
    if (kind == all_kinds) return everyone_.live() != awake_.live();
    int lo, hi;
    kind_range(kind, lo, hi);
    for (int k = lo; k < hi; ++k)
        if (books_[k].all.live() != books_[k].awake.live()) return true;
    return false;
}

// The first in creation order of a kind and its descendants: the earliest of their
// rosters' first members.
Instance* World::first_of(int kind, bool awake_only) const {
    if (kind == all_kinds) return awake_only ? awake_.first() : everyone_.first();
    int lo, hi;
    kind_range(kind, lo, hi);
    Instance* best = nullptr;
    std::uint64_t best_key = UINT64_MAX;
    for (int k = lo; k < hi; ++k) {
        const Roster& r = awake_only ? books_[k].awake : books_[k].all;
        if (r.empty()) continue;
        Instance* i = r.first();
        if (key_of(*i) < best_key) {
            best = i;
            best_key = key_of(*i);
        }
    }
    return best;
}

Instance* World::first(int kind) const { return first_of(kind, true); }

Instance* World::first_including_inactive(int kind) const { return first_of(kind, false); }



Instance* World::nth(int kind, int n) const {
    if (n < 0) return nullptr;
    Instance* found = nullptr;
    const_cast<World*>(this)->walk_kind(kind, true, visit_each([&](Instance& i) {
        if (n-- == 0) found = &i;
    }));
    return found;
}

std::vector<Instance*> World::all_of(int kind) const {
    std::vector<Instance*> out;
    const_cast<World*>(this)->walk_kind(kind, true, visit_each([&](Instance& i) { out.push_back(&i); }));
    return out;
}

std::vector<Instance*> World::all_of_including_inactive(int kind) const {
    std::vector<Instance*> out;
    const_cast<World*>(this)->walk_kind(kind, false, visit_each([&](Instance& i) { out.push_back(&i); }));
    return out;
}

std::size_t World::instance_count() const { return awake_.live(); }

std::vector<Instance*> World::listed(Work which) const {
    const Roster* r = nullptr;
    switch (which) {
        case Work::timers: r = &timed_; break;
        case Work::motion: r = &moving_; break;
        case Work::animation: r = &animated_; break;
        case Work::awake: r = &awake_; break;
        default: r = &phases_[static_cast<int>(which)]; break;
    }
    std::vector<Instance*> out;
    for (std::size_t i = 0; i < r->size(); ++i)
        if ((*r)[i].inst) out.push_back((*r)[i].inst);
    return out;
}

// ---- activation ----

void World::deactivate_kind(int kind) {
    walk_kind(kind, false, visit_each([&](Instance& i) { set_active(i, false); }));
}

void World::activate_kind(int kind) {
    walk_kind(kind, false, visit_each([&](Instance& i) { set_active(i, true); }));
}

namespace {
bool partly_inside(const Box& b, double left, double top, double width, double height) {
    // Inclusive on both sides so that a point instance on the region's edge counts.
    return b.right >= left && b.left <= left + width && b.bottom >= top && b.top <= top + height;
}
}  // namespace

// What the regions measure: the shape's bounds, or the position of an instance without a
// shape. The broad phase holds exactly that box once it is brought up to date (all but a
// position that is not a number, which is inside no region).
Box World::region_box(const Instance& inst) const {
    if (inst.watch_.apart_) {
        const Shape& s = shape_of(inst);
        return s.empty ? Box{inst.x, inst.y, inst.x, inst.y} : s.bounds;
    }
    const std::uint32_t slot = inst.handle_.slot;
    const BroadPhase& grid = grid_for(inst);
    if (grid.has(slot)) return grid.box(slot);
    return Box{inst.x, inst.y, inst.x, inst.y};
}

bool World::surely_partly_in(const Instance& inst, const Region& r) const {
    const double x = inst.x, y = inst.y;
    if (!(inst.watch_.noted_ & watch::shape)) {
        const Shape& s = shapes_[inst.handle_.slot].shape;   // up to date
        return partly_inside(s.empty ? Box{x, y, x, y} : s.bounds, r.left, r.top, r.width, r.height);
    }
    // A corner is the place plus two terms, each sum rounded: widened by far more than
    // the rounding can add, the square about the place holds the box. Lying wholly inside
    // the region, it puts the box partly in it (a NaN anywhere answers no).
    const double reach = extent_of(inst).reach;
    const double d = reach + 1e-9 * (1 + std::fabs(x) + std::fabs(y) + reach);
    return x - d >= r.left && x + d <= r.left + r.width && y - d >= r.top && y + d <= r.top + r.height;
}

void World::deactivate_region(double left, double top, double width, double height, bool inside,
                              const Instance* except) {
    refresh_grid();
    auto consider = [&](Instance& inst) {
        if (!inst.active_ || &inst == except) return;
        if (partly_inside(region_box(inst), left, top, width, height) == inside) set_active(inst, false);
    };
    if (!inside) {
        walk_each(awake_, consider);
        return;
    }
    // Those partly inside are among the awake broad phase's candidates for the region.
    const Box region{left, top, left + width, top + height};
    grid_.query(region, query_ids_);
    add_apart(region, all_kinds, query_ids_);
    for (std::uint32_t id : query_ids_) consider(*slots_[id].inst);
}

void World::activate_region(double left, double top, double width, double height, bool inside) {
    refresh_grid();
    auto consider = [&](Instance& inst) {
        if (inst.active_) return;
        if (partly_inside(region_box(inst), left, top, width, height) == inside) set_active(inst, true);
    };
    if (!inside) {
        walk_each(everyone_, consider);
        return;
    }
    const Box region{left, top, left + width, top + height};
    asleep_grid_.query(region, query_ids_);
    add_apart(region, all_kinds, query_ids_);
    for (std::uint32_t id : query_ids_) consider(*slots_[id].inst);
}

namespace {
// Strips of `r` that together hold every point of it outside `keep` (whose edges belong to it), so
// that a box partly in `r` and nowhere in `keep` meets one of them. The region a view
// culls ahead of itself lies mostly under the wake region; what is awake there stays
// awake, and only the strips need asking. A region of no proper size is asked whole.
struct Strips {
    Box box[4];
    int count = 0;
    void add(const Box& b) { box[count++] = b; }
    const Box* begin() const { return box; }
    const Box* end() const { return box + count; }
};

Strips outside_of(const Region& r, const Region& keep) {
    const Box whole{r.left, r.top, r.left + r.width, r.top + r.height};
    const Box k{keep.left, keep.top, keep.left + keep.width, keep.top + keep.height};
    auto proper = [](const Box& b) { return b.left <= b.right && b.top <= b.bottom; };   // false with a NaN
    Strips parts;
    if (!proper(whole) || !proper(k)) {
        parts.add(whole);
        return parts;
    }
    // A box that meets `r` and lies wholly past one of keep's edges needs `r` to reach
    // beyond that edge: where `r` ends on it (a room's floor under a wake region as tall
    // as the room), there is no strip to ask.
    if (whole.left < k.left) parts.add({whole.left, whole.top, std::min(whole.right, k.left), whole.bottom});
    if (whole.right > k.right) parts.add({std::max(whole.left, k.right), whole.top, whole.right, whole.bottom});
    if (whole.top < k.top) parts.add({whole.left, whole.top, whole.right, std::min(whole.bottom, k.top)});
    if (whole.bottom > k.bottom) parts.add({whole.left, std::max(whole.top, k.bottom), whole.right, whole.bottom});
    return parts;
}
}  // namespace

void World::cull_regions(std::initializer_list<Region> sleep, const Region& wake, const Instance* except,
                         std::initializer_list<int> ended, std::initializer_list<int> kept_awake) {
    auto of_any = [&](const Instance& inst, std::initializer_list<int> kinds) {
        for (int kind : kinds)
            if (kinds_->is_a(inst.kind(), kind)) return true;
        return false;
    };
    auto ends = [&](const Instance& inst) { return of_any(inst, ended); };
    auto stays = [&](const Instance& inst) { return cull_spares(inst) || (kept_awake.size() && of_any(inst, kept_awake)); };
    auto wake_kept = [&] {
        for (int kind : kept_awake) activate_kind(kind);
    };
    if (cull_in_passes) {
        std::vector<Instance*> fading;
        for (int kind : ended) walk_kind(kind, true, visit_each([&](Instance& i) { fading.push_back(&i); }));
        std::vector<Instance*> spared;
        walk_each(awake_, [&](Instance& i) {
            if (cull_spares(i)) spared.push_back(&i);
        });
        for (const Region& r : sleep) deactivate_region(r.left, r.top, r.width, r.height, true, except);
        for (Instance* i : spared) set_active(*i, true);
        activate_region(wake.left, wake.top, wake.width, wake.height, true);
        std::sort(fading.begin(), fading.end(),
                  [](const Instance* a, const Instance* b) { return a->handle_.serial < b->handle_.serial; });
        for (Instance* i : fading)
            if (i->alive_ && !i->active_) destroy(*i);
        wake_kept();
        return;
    }
    refresh_grid();
    auto in = [](const Box& b, const Region& r) { return partly_inside(b, r.left, r.top, r.width, r.height); };
    // Awake and partly in a sleep region, and not in the wake region: such a box meets the
    // sleep region where the wake region is not, so it is among the awake broad phase's
    // candidates for the sleep region.
    std::vector<Instance*> gone, apart_sleep, apart_wake;
    cull_apart(sleep, wake, except, apart_sleep, apart_wake);
    for (Instance* inst : apart_sleep) {
        if (stays(*inst)) continue;
        if (ended.size() && ends(*inst)) gone.push_back(inst);
        set_active(*inst, false);
    }
    for (const Region& r : sleep) {
        for (const Box& part : outside_of(r, wake)) {
            grid_.query(part, query_ids_);
            for (std::uint32_t id : query_ids_) {
                Instance& inst = *slots_[id].inst;
                if (&inst == except || !inst.active_) continue;
                const Box b = region_box(inst);
                if (!in(b, r) || in(b, wake) || stays(inst)) continue;
                if (ended.size() && ends(inst)) gone.push_back(&inst);
                set_active(inst, false);
            }
        }
    }
    asleep_grid_.query(Box{wake.left, wake.top, wake.left + wake.width, wake.top + wake.height}, query_ids_);
    for (std::uint32_t id : query_ids_) {
        Instance& inst = *slots_[id].inst;
        if (!inst.active_ && in(region_box(inst), wake)) set_active(inst, true);
    }
    for (Instance* inst : apart_wake) set_active(*inst, true);
    // Destroyed in creation order, as the passes would destroy them.
    std::sort(gone.begin(), gone.end(),
              [](const Instance* a, const Instance* b) { return a->handle_.serial < b->handle_.serial; });
    for (Instance* i : gone) destroy(*i);
    wake_kept();
}

void World::cull_apart(std::initializer_list<Region> sleep, const Region& wake, const Instance* except,
                       std::vector<Instance*>& to_sleep, std::vector<Instance*>& to_wake) const {
    auto in = [](const Box& b, const Region& r) { return partly_inside(b, r.left, r.top, r.width, r.height); };
    each_apart(all_kinds, [&](Instance& inst) {
        if (&inst == except && inst.active_) return;
        // Awake and spared: the cull would leave it awake wherever it stands.
        if (inst.active_ && cull_spares(inst)) return;
        // Awake and surely partly in the wake region: it stays awake, and its shape need
        // not be placed (a trail square that moves every step).
        if (inst.active_ && surely_partly_in(inst, wake)) return;
        const Box b = region_box(inst);
        if (in(b, wake)) {
            if (!inst.active_) to_wake.push_back(&inst);
            return;
        }
        if (!inst.active_) return;
        for (const Region& r : sleep)
            if (in(b, r)) {
                to_sleep.push_back(&inst);
                return;
            }
    });
}

void World::deactivate_all(const Instance* except) {
    walk_each(everyone_, [&](Instance& i) {
        if (&i != except) set_active(i, false);
    });
}

void World::activate_all() {
    walk_each(everyone_, [&](Instance& i) { set_active(i, true); });
}

}  // namespace ritmo
