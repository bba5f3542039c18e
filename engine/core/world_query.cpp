// Shapes, the broad phase, the free-place and meeting tests, and moves into contact.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/angles.h"
#include "engine/core/world.h"
#include "engine/motion/contact.h"

namespace ritmo {

namespace {
// An instance's shape at (x, y) from the frame its cache keeps, the frame worked out
// afresh when its scales, angle or sprite changed.
template <class Cache>
Shape place_framed(Cache& c, const SpriteInfo& info, const Instance& inst, int sprite, std::size_t sprites, double x,
                   double y) {
    const std::array<double, 5> key{inst.image_xscale, inst.image_yscale, inst.image_angle, static_cast<double>(sprite),
                                    static_cast<double>(sprites)};
    // A frame depends on nothing else, so the same bits give the same frame (a -0 angle
    // and a NaN scale included).
    if (!c.framed || std::memcmp(key.data(), c.frame_key.data(), sizeof key) != 0) {
        const MaskRect mask{info.mask.left, info.mask.top, info.mask.right, info.mask.bottom};
        c.frame = shape_frame(mask, info.xorigin, info.yorigin, inst.image_xscale, inst.image_yscale, inst.image_angle);
        c.frame_key = key;
        c.framed = true;
    }
    return place_shape(c.frame, x, y);
}
}  // namespace

const Shape& World::shape_of(const Instance& inst) const {
    const std::uint32_t slot = inst.handle_.slot;
    const bool mine = inst.world_ == this && slot < slots_.size() && slots_[slot].inst == &inst;
    // An instance the world doesn't hold (a copy in a save state) gets a shape of the moment.
    ShapeCache& c = mine ? shapes_[slot] : loose_shape_;
    if (mine && !(inst.watch_.noted_ & watch::shape)) return c.shape;
    inst.watch_.noted_ &= static_cast<std::uint8_t>(~watch::shape);
    const int sprite = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    const std::array<double, 7> key{inst.x, inst.y, inst.image_xscale, inst.image_yscale, inst.image_angle,
                                    static_cast<double>(sprite), static_cast<double>(sprites_ ? sprites_->size() : 0)};
    // Written since, but to what it was: the shape stands (as does its -0 or +0).
    if (mine && c.cached && c.key == key) return c.shape;
    if (mine) {
        const SpriteInfo* info = sprites_ ? sprites_->get(sprite) : nullptr;
        c.shape = info ? place_framed(c, *info, inst, sprite, sprites_->size(), inst.x, inst.y) : Shape{};
    } else {
        c.shape = shape_at(inst, inst.x, inst.y);
    }
    c.key = key;
    c.cached = mine;
    return c.shape;
}

Shape World::shape_at(const Instance& inst, double x, double y) const {
    const int sprite = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    const SpriteInfo* info = sprites_ ? sprites_->get(sprite) : nullptr;
    if (!info) return Shape{};
    const MaskRect mask{info->mask.left, info->mask.top, info->mask.right, info->mask.bottom};
    const std::uint32_t slot = inst.handle_.slot;
    if (inst.world_ != this || slot >= slots_.size() || slots_[slot].inst != &inst)
        return make_shape(mask, info->xorigin, info->yorigin, x, y, inst.image_xscale, inst.image_yscale,
                          inst.image_angle);
    return place_framed(shapes_[slot], *info, inst, sprite, sprites_->size(), x, y);
}

FrameExtent World::extent_of(const Instance& inst) const {
    // A scale of 0 (or -0) on either axis leaves no span, whatever the sprite.
    if (inst.image_xscale == 0 || inst.image_yscale == 0) return {};
    const int sprite = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    const SpriteInfo* info = sprites_ ? sprites_->get(sprite) : nullptr;
    if (!info) return {};
    const double xscale = inst.image_xscale, yscale = inst.image_yscale, angle = inst.image_angle;
    auto worked_out = [&] {
        const MaskRect mask{info->mask.left, info->mask.top, info->mask.right, info->mask.bottom};
        return frame_extent(mask, info->xorigin, info->yorigin, xscale, yscale, angle);
    };
    const std::uint32_t slot = inst.handle_.slot;
    if (inst.world_ != this || slot >= slots_.size() || slots_[slot].inst != &inst) return worked_out();
    if (slot >= extents_.size()) extents_.resize(slots_.size());
    ExtentCache& c = extents_[slot];
    // The same bits give the same reach (a NaN scale included).
    const std::uint64_t xbits = std::bit_cast<std::uint64_t>(xscale), ybits = std::bit_cast<std::uint64_t>(yscale);
    const auto sprites = static_cast<std::uint32_t>(sprites_->size());
    const bool finite = std::isfinite(angle);
    if (!c.known || c.xscale != xbits || c.yscale != ybits || c.sprite != sprite || c.sprites != sprites ||
        c.finite_angle != finite) {
        c = ExtentCache{xbits, ybits, sprite, sprites, finite, true, worked_out()};
    }
    return c.extent;
}

// ---- the broad phase ----

void World::refresh_grid() const {
    auto* self = const_cast<World*>(this);
    if (sprites_ && sprites_->size() != seen_sprites_) {
        // A sprite added since may give shapes to instances that had none.
        seen_sprites_ = sprites_->size();
        self->walk_each(self->everyone_, [&](Instance& i) {
            i.watch_.noted_ |= watch::shape;
            if (!(i.watch_.noted_ & watch::grid)) {
                i.watch_.noted_ |= watch::grid;
                grid_pending_.push_back(&i);
            }
            if (i.active_ && !(i.watch_.noted_ & watch::animation)) {
                i.watch_.noted_ |= watch::animation;
                self->animated_.add(key_of(i), &i);
            }
        });
    }
    if (grid_pending_.empty()) return;
    // Taken out first: working out a shape notes nothing, but the list must not be in use.
    std::vector<Instance*> pending;
    pending.swap(grid_pending_);
    for (Instance* inst : pending) {
        inst->watch_.noted_ &= static_cast<std::uint8_t>(~watch::grid);
        if (!inst->alive_) continue;
        if (inst->watch_.apart_) {
            self->refresh_apart(*inst);
            continue;
        }
        const Shape& s = shape_of(*inst);
        grid_for(*inst).set(inst->handle_.slot, s.empty ? Box{inst->x, inst->y, inst->x, inst->y} : s.bounds);
        // A sprite the draw list can't leave out by its shape is drawn wherever it stands.
        const SpriteInfo* info = sprites_ ? sprites_->get(inst->sprite_index) : nullptr;
        const bool always = inst->sprite_index >= 0 && (s.empty || inst->mask_index >= 0 || !info);
        if (pictures_kept_) place_picture(*inst, s.empty ? nullptr : &s.bounds, info, always);
        self->set_drawn_always(*inst, always);
    }
    pending.clear();
    if (grid_pending_.empty()) grid_pending_.swap(pending);   // keep the room it grew
}

void World::rebuild_grid() {
    grid_.reset(room_.width, room_.height);
    asleep_grid_.reset(room_.width, room_.height);
    collision_start_grid_.reset(room_.width, room_.height);
    pictures_.reset(room_.width, room_.height);
    walk_each(everyone_, [&](Instance& i) {
        if (!(i.watch_.noted_ & watch::grid)) {
            i.watch_.noted_ |= watch::grid;
            grid_pending_.push_back(&i);
        }
    });
}

void World::set_drawn_always(Instance& inst, bool always) {
    if (always == inst.drawn_always_) return;
    inst.drawn_always_ = always;
    const unsigned h = books_[inst.kind_order_].cls->handlers;
    const bool ordered =
        h & (handler_bits::draw | handler_bits::draw_begin | handler_bits::draw_end | handler_bits::draw_screen);
    if (inst.active_ && !ordered) {
        if (always) drawn_always_.add(key_of(inst), &inst);
        else drawn_always_.remove(key_of(inst));
    }
}

void World::refresh_apart(Instance& inst) {
    note_apart_solid(inst);
    // As refresh_grid has it from the shape, which is empty just when there are no bounds.
    const SpriteInfo* info = sprites_ ? sprites_->get(inst.sprite_index) : nullptr;
    const FrameExtent e = extent_of(inst);
    Box bounds;
    const bool has_bounds = apart_bounds(inst, e, bounds);
    // A corner is the place plus two terms, each sum rounded: widened by far more than the
    // rounding can add, the square about the place holds the box.
    const double x = inst.x, y = inst.y;
    const double d = e.reach + 1e-9 * (1 + std::fabs(x) + std::fabs(y) + e.reach);
    const std::uint32_t slot = inst.handle_.slot;
    if (slot >= apart_squares_.size()) apart_squares_.resize(slots_.size());
    apart_squares_[slot] = Box{x - d, y - d, x + d, y + d};
    const bool always = inst.sprite_index >= 0 && (inst.mask_index >= 0 || !info || !has_bounds);
    if (pictures_kept_) place_picture(inst, has_bounds ? &bounds : nullptr, info, always);
    set_drawn_always(inst, always);
}

bool World::picture_bounds(const Instance& inst, Box& out) const {
    if (!inst.watch_.apart_) {
        const Shape& s = shape_of(inst);
        out = s.bounds;
        return !s.empty;
    }
    return apart_bounds(inst, extent_of(inst), out);
}

bool World::apart_bounds(const Instance& inst, const FrameExtent& e, Box& out) const {
    // Its shape is empty just when its extent is or its place is not a number; each
    // corner lies within the extent's reach of its place along either axis.
    if (e.empty || !std::isfinite(inst.x) || !std::isfinite(inst.y)) return false;
    out = Box{inst.x - e.reach, inst.y - e.reach, inst.x + e.reach, inst.y + e.reach};
    return true;
}

void World::note_apart_solid(Instance& inst) {
    const bool solid = inst.solid;
    if (solid == inst.watch_.counted_solid_) return;
    inst.watch_.counted_solid_ = solid;
    apart_solid_ += solid ? 1 : -1;
}

void World::add_apart(const Box& b, int kind, std::vector<std::uint32_t>& ids) const {
    if (apart_orders_.empty()) return;
    each_apart(kind, [&](Instance& inst) {
        if (BroadPhase::candidate(region_box(inst), b)) ids.push_back(inst.handle_.slot);
    });
}

// The awake instances (with a shape or not) whose boxes overlap or touch the box, in
// creation order, but for those of the kinds kept apart, which no collision rule meets.
void World::candidates(const Box& b, std::vector<Instance*>& out) const {
    refresh_grid();
    grid_.query(b, query_ids_);
    out.clear();
    for (std::uint32_t id : query_ids_) out.push_back(slots_[id].inst);
    std::sort(out.begin(), out.end(), [](const Instance* a, const Instance* c) { return a->handle_.serial < c->handle_.serial; });
}

// ---- queries ----

bool World::place_free(const Instance& self, double x, double y) const {
    const Shape s = shape_at(self, x, y);
    if (s.empty) return true;
    refresh_grid();
    grid_.query(s.bounds, query_ids_);
    if (apart_solid_ > 0) add_apart(s.bounds, all_kinds, query_ids_);
    for (std::uint32_t id : query_ids_) {
        const Instance* other = slots_[id].inst;
        if (other == &self || !other->active_ || !other->solid) continue;
        if (shapes_overlap(s, shape_of(*other))) return false;
    }
    return true;
}

// Whether no instance of the kind or its descendants is awake: then no query over them
// can find one, and the broad phase need not be asked (a probe for a kind the level has
// none of).
bool World::none_awake(int kind) const {
    if (kind == all_kinds) return awake_.empty();
    int lo, hi;
    kind_range(kind, lo, hi);
    for (int k = lo; k < hi; ++k)
        if (!books_[k].awake.empty()) return false;
    return true;
}

Instance* World::instance_place(const Instance& self, double x, double y, int kind) const {
    if (kind != all_kinds && !few_by_broad_phase) {
        // A kind with a few awake (a body, probed for by every element about it) is looked
        // at one by one, each by the box the general way would test it by (the broad
        // phase's, or for one kept apart its region box): the broad phase would search
        // the cells of a crowded stretch for them.
        constexpr std::size_t few = 16;
        int lo, hi;
        kind_range(kind, lo, hi);
        const std::size_t awake = awake_in(lo, hi, few);
        if (awake == 0) return nullptr;
        if (awake <= few) {
            const Shape s = shape_at(self, x, y);
            if (s.empty) return nullptr;
            refresh_grid();
            Instance* found = nullptr;
            for_each_awake_in(lo, hi, [&](Instance* other) {
                if (other == &self) return;
                if (found && found->handle_.serial < other->handle_.serial) return;   // the first made wins
                const std::uint32_t slot = other->handle_.slot;
                Box box;
                if (other->watch_.apart_) box = region_box(*other);
                else if (grid_.has(slot)) box = grid_.box(slot);
                else return;
                if (!BroadPhase::candidate(box, s.bounds)) return;
                if (shapes_overlap(s, shape_of(*other))) found = other;
            });
            return found;
        }
    } else if (none_awake(kind)) {
        return nullptr;
    }
    const Shape s = shape_at(self, x, y);
    if (s.empty) return nullptr;
    refresh_grid();
    grid_.query(s.bounds, query_ids_);
    add_apart(s.bounds, kind, query_ids_);
    Instance* found = nullptr;
    for (std::uint32_t id : query_ids_) {
        Instance* other = slots_[id].inst;
        if (other == &self || !other->active_ || !kinds_->is_a(other->kind(), kind)) continue;
        if (found && found->handle_.serial < other->handle_.serial) continue;   // the first made wins
        if (shapes_overlap(s, shape_of(*other))) found = other;
    }
    return found;
}

bool World::place_meeting(const Instance& self, double x, double y, int kind) const {
    return instance_place(self, x, y, kind) != nullptr;
}

Instance* World::instance_position(double x, double y, int kind) const {
    refresh_grid();
    grid_.query(Box{x, y, x, y}, query_ids_);
    add_apart(Box{x, y, x, y}, kind, query_ids_);
    Instance* found = nullptr;
    for (std::uint32_t id : query_ids_) {
        Instance* other = slots_[id].inst;
        if (!other->active_ || !kinds_->is_a(other->kind(), kind)) continue;
        if (found && found->handle_.serial < other->handle_.serial) continue;
        const Shape& s = shape_of(*other);
        if (!s.empty && shape_contains(s, x, y)) found = other;
    }
    return found;
}

std::vector<Instance*> World::instances_at(double x, double y, int kind) const {
    std::vector<Instance*> out;
    candidates(Box{x, y, x, y}, out);
    if (!apart_orders_.empty()) {
        query_ids_.clear();
        add_apart(Box{x, y, x, y}, kind, query_ids_);
        if (!query_ids_.empty()) {
            for (std::uint32_t id : query_ids_) out.push_back(slots_[id].inst);
            std::sort(out.begin(), out.end(),
                      [](const Instance* a, const Instance* c) { return a->handle_.serial < c->handle_.serial; });
        }
    }
    std::erase_if(out, [&](Instance* other) {
        if (!other->active_ || !kinds_->is_a(other->kind(), kind)) return true;
        const Shape& s = shape_of(*other);
        return s.empty || !shape_contains(s, x, y);
    });
    return out;
}

bool World::collision_rectangle(double x1, double y1, double x2, double y2, int kind, const Instance* except) const {
    if (none_awake(kind)) return false;
    const double l = std::min(x1, x2), t = std::min(y1, y2);
    const Shape r = make_shape(MaskRect{0, 0, std::fabs(x2 - x1), std::fabs(y2 - y1)}, 0, 0, l, t, 1, 1, 0);
    if (r.empty) return false;
    refresh_grid();
    grid_.query(r.bounds, query_ids_);
    add_apart(r.bounds, kind, query_ids_);
    for (std::uint32_t id : query_ids_) {
        const Instance* other = slots_[id].inst;
        if (other == except || !other->active_ || !kinds_->is_a(other->kind(), kind)) continue;
        if (shapes_overlap(r, shape_of(*other))) return true;
    }
    return false;
}

void World::move_contact_solid(Instance& self, double dir, double max) {
    auto move_to = [&](double x, double y) {
        self.x = x;
        self.y = y;
    };
    // Only the mover moves while it goes, so the solids the whole way could meet are found
    // once, in the box the way sweeps (a pixel wider, for the rounding of its steps), and
    // each step is held against them alone.
    const Shape from = shape_at(self, self.x, self.y);
    const double reach = max <= 0 ? unbounded_contact_reach : max;
    const double dx = lengthdir_x(reach, dir), dy = lengthdir_y(reach, dir);
    if (from.empty || !std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(reach)) {
        move_contact(self.x, self.y, dir, max, [&](double x, double y) { return place_free(self, x, y); }, move_to);
        return;
    }
    const Box& b = from.bounds;
    const Box swept{std::min(b.left, b.left + dx) - 1, std::min(b.top, b.top + dy) - 1,
                    std::max(b.right, b.right + dx) + 1, std::max(b.bottom, b.bottom + dy) + 1};
    refresh_grid();
    grid_.query(swept, query_ids_);
    if (apart_solid_ > 0) add_apart(swept, all_kinds, query_ids_);
    std::vector<const Instance*>& solids = contact_solids_;
    solids.clear();
    for (std::uint32_t id : query_ids_) {
        const Instance* other = slots_[id].inst;
        if (other != &self && other->active_ && other->solid) solids.push_back(other);
    }
    auto free = [&](double x, double y) {
        const Shape s = shape_at(self, x, y);
        if (s.empty) return true;
        for (const Instance* other : solids)
            if (shapes_overlap(s, shape_of(*other))) return false;
        return true;
    };
    move_contact(self.x, self.y, dir, max, free, move_to);
}

double World::distance_to_object(const Instance& self, int kind) const {
    const Shape& mine = shape_of(self);
    const Box a = mine.empty ? Box{self.x, self.y, self.x, self.y} : mine.bounds;
    double best = 1000000;   // what the game reads when there is nothing to measure
    bool found = false;
    const_cast<World*>(this)->walk_kind(kind, true, visit_each([&](Instance& other) {
        if (&other == &self) return;
        const Shape& s = shape_of(other);
        const Box b = s.empty ? Box{other.x, other.y, other.x, other.y} : s.bounds;
        const double d = box_distance(a, b);
        if (!found || d < best) best = d, found = true;
    }));
    return best;
}

void World::move_towards_point(Instance& self, double x, double y, double sp) {
    self.direction = point_direction(self.x, self.y, x, y);
    self.speed = sp;
}

}  // namespace ritmo
