// Save states and the state dump.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <map>
#include <new>

#include "engine/core/world.h"
#include "engine/draw/colour.h"
#include "engine/draw/sprites.h"
#include "engine/io/json.h"

namespace ritmo {

// One instance as save states keep it: a copy that no world knows, in a block of its own
// with the number of states that hold it. A state saved while an instance stands as it
// stood at the last save shares the copy made then, so a state of a long level costs what
// changed since the last one rather than the whole room.
class World::SavedCopy {
public:
    // A copy of the instance in zeroed memory, so that copies of equal instances agree
    // byte for byte, padding and all.
    static Instance* copy_into(void* at, const KindClass& cls, const Instance& from) {
        std::memset(at, 0, cls.size);
        Instance* copy = cls.copy(at, from);
        assert(static_cast<void*>(copy) == at);   // kinds derive from Instance alone
        return copy;
    }
    static SavedCopy* make(const KindClass& cls, const Instance& from) {
        const std::size_t align = std::max(cls.align, alignof(SavedCopy));
        const std::size_t offset = (sizeof(SavedCopy) + align - 1) / align * align;
        void* block = ::operator new(offset + cls.size, std::align_val_t(align));
        auto* c = new (block) SavedCopy(offset, cls.size, align);
        copy_into(static_cast<std::byte*>(block) + offset, cls, from);
        return c;
    }
    const Instance& inst() const {
        return *std::launder(reinterpret_cast<const Instance*>(reinterpret_cast<const std::byte*>(this) + offset_));
    }
    void hold() { ++users_; }
    void drop() {
        if (--users_ > 0) return;
        const std::size_t align = align_;
        inst().~Instance();
        this->~SavedCopy();
        ::operator delete(static_cast<void*>(this), std::align_val_t(align));
    }
    // The copy holds the same bytes as another (made by copy_into), so restoring either
    // gives the same instance. A field that owns memory elsewhere (a text, a list, a
    // table) points into each copy's own, or into the copy itself, so two copies of an
    // instance with one never agree and it is copied at every save: the test errs only
    // that way.
    bool same_as(const Instance& other, std::size_t size) const {
        return size_ == size && inst().kind() == other.kind() && std::memcmp(&inst(), &other, size_) == 0;
    }

private:
    SavedCopy(std::size_t offset, std::size_t size, std::size_t align) : offset_(offset), size_(size), align_(align) {}
    std::size_t users_ = 1;
    std::size_t offset_, size_, align_;
};

namespace {
// A hold on a shared copy.
template <class Copy>
class Shared {
public:
    Shared() = default;
    explicit Shared(Copy* c) : c_(c) {}
    Shared(const Shared& o) : c_(o.c_) {
        if (c_) c_->hold();
    }
    Shared(Shared&& o) noexcept : c_(o.c_) { o.c_ = nullptr; }
    Shared& operator=(Shared o) noexcept {
        std::swap(c_, o.c_);
        return *this;
    }
    ~Shared() {
        if (c_) c_->drop();
    }
    explicit operator bool() const { return c_ != nullptr; }
    const Copy& operator*() const { return *c_; }
    const Copy* operator->() const { return c_; }

private:
    Copy* c_ = nullptr;
};
}  // namespace

struct World::SaveMemo {
    std::vector<Shared<SavedCopy>> by_slot;
    // Where an instance is copied to be compared with its last copy: most stand as they
    // were, and then the copy goes again.
    struct Free {
        std::size_t align;
        void operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t(align)); }
    };
    std::unique_ptr<std::byte[], Free> scratch;
    std::size_t scratch_size = 0, scratch_align = 0;

    void* scratch_for(const KindClass& cls) {
        if (cls.size > scratch_size || cls.align > scratch_align) {
            scratch_size = std::max(cls.size, scratch_size);
            scratch_align = std::max({cls.align, scratch_align, alignof(std::max_align_t)});
            scratch = std::unique_ptr<std::byte[], Free>(
                static_cast<std::byte*>(::operator new[](scratch_size, std::align_val_t(scratch_align))),
                Free{scratch_align});
        }
        return scratch.get();
    }
};

struct World::Snapshot {
    Room room;
    std::vector<Shared<SavedCopy>> instances;   // in creation order
    std::size_t slot_count = 0;
    std::unique_ptr<GlobalsBase> globals;
    std::uint64_t rng_state = 0;
    ParticleWorld particles;
    EffectList effects;
    bool cursor_visible = true;
};

World::World(WorldParts parts)
    : kinds_(parts.kinds),
      sprites_(parts.sprites),
      fonts_(parts.fonts),
      rooms_(parts.rooms),
      services_(parts.services),
      globals_(std::move(parts.globals)),
      audio_(parts.sounds),
      rng_(parts.seed) {
    make_books();
}

World::~World() { discard_all(); }

void World::forget_states() {
    states_.clear();
    save_memo_.reset();
}

std::string World::state_room(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? std::string() : it->second->room.name;
}

void World::save_state(const std::string& name) {
    auto s = std::make_unique<Snapshot>();
    s->room = room_;
    s->slot_count = slots_.size();
    s->instances.reserve(everyone_.live());
    if (!save_memo_) save_memo_ = std::make_unique<SaveMemo>();
    std::vector<Shared<SavedCopy>>& last = save_memo_->by_slot;
    if (last.size() < slots_.size()) last.resize(slots_.size());
    walk_each(everyone_, [&](Instance& inst) {
        const KindClass& cls = *books_[inst.kind_order_].cls;
        Shared<SavedCopy>& kept = last[inst.handle_.slot];
        bool same = false;
        if (kept) {
            void* at = save_memo_->scratch_for(cls);
            const Instance* now = SavedCopy::copy_into(at, cls, inst);
            same = kept->same_as(*now, cls.size);
            now->~Instance();
        }
        if (!same) kept = Shared<SavedCopy>(SavedCopy::make(cls, inst));
        s->instances.push_back(kept);
    });
    s->globals = globals_ ? globals_->clone() : nullptr;
    s->rng_state = rng_.state();
    s->particles = particles_;
    s->effects = effects_;
    s->cursor_visible = cursor_visible;
    states_[name] = std::move(s);
}

void World::carry_out_restore(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end()) return;
    if (it->second->room.index == room_.index) {
        restore_now(*it->second);
        return;
    }
    // Putting back another room's state would carry the player off to that room; the
    // room in play starts over instead.
    leave_room();
    enter_room(room_.index, false);
}

void World::restore_now(const Snapshot& s) {
    room_ = s.room;
    // Every instance of now goes without events; the saved ones come back as they were.
    // The shape caches stay as they are. An entry is taken only where the position,
    // scales, angle and sprite it was worked out from are the instance's own (the world
    // checks them before it trusts one), and a shape depends on nothing else, so one left
    // by the slot's last holder is either right or worked out again. A search that
    // restores a long level over and over then works out only the shapes that changed.
    std::deque<ShapeCache> shapes;
    shapes.swap(shapes_);
    discard_all();
    shapes_.swap(shapes);
    shapes_.resize(s.slot_count);
    slots_.resize(s.slot_count);
    rebuild_grid();
    // What now stands is the state's copies: the next save shares those still unchanged.
    if (!save_memo_) save_memo_ = std::make_unique<SaveMemo>();
    save_memo_->by_slot.assign(s.slot_count, {});
    for (const Shared<SavedCopy>& copy : s.instances) {
        const Instance& saved = copy->inst();
        save_memo_->by_slot[saved.handle_.slot] = copy;
        KindBook& book = books_[saved.kind_order_];
        Instance* inst = book.cls->copy(book.pool.allocate(), saved);
        inst->world_ = this;
        slots_[saved.handle_.slot].inst = inst;
        enlist(*inst);
    }
    for (std::size_t i = slots_.size(); i-- > 0;)
        if (!slots_[i].inst) free_slots_.push_back(static_cast<std::uint32_t>(i));
    if (s.globals && globals_) globals_->restore_from(*s.globals);
    rng_.set_state(s.rng_state);
    particles_ = s.particles;
    effects_ = s.effects;
    cursor_visible = s.cursor_visible;
}

namespace {
// How the instance looks, for scripts that read the state file: its sprite by name, the
// frame and the drawing fields. Not part of the state hash.
void write_look(JsonWriter& out, const World& w, const Instance& inst) {
    const SpriteInfo* sprite = w.sprites().get(static_cast<int>(inst.sprite_index));
    if (!sprite) return;
    out.key("sprite").text(sprite->name);
    out.key("frame").number(inst.image_index);
    out.key("xscale").number(inst.image_xscale);
    out.key("yscale").number(inst.image_yscale);
    out.key("angle").number(inst.image_angle);
    out.key("alpha").number(inst.image_alpha);
    const Colour c = static_cast<Colour>(inst.image_blend);
    char blend[8];
    std::snprintf(blend, sizeof blend, "#%02X%02X%02X", colour_red(c), colour_green(c), colour_blue(c));
    out.key("blend").text(blend);
    out.key("visible").boolean(inst.visible);
}

void write_instance(JsonWriter& out, const World& w, const Instance& inst, bool with_look) {
    out.begin_object();
    out.key("id").integer(static_cast<long long>(inst.id()));
    out.key("x").number(inst.x);
    out.key("y").number(inst.y);
    out.key("active").boolean(inst.active());
    const Shape& s = w.shape_of(inst);
    if (!s.empty) {
        const double b[4] = {s.bounds.left, s.bounds.top, s.bounds.right, s.bounds.bottom};
        out.key("bbox").number_array(b, 4);
    }
    if (with_look) write_look(out, w, inst);
    write_fields(out, inst);
    out.end_object();
}
}  // namespace

namespace {

// The number a background picture's name ends in ("background8" is image 8); -1 for a
// name without one, or no picture.
long long background_image_number(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    if (digits == name.size() || name.size() - digits > 9) return -1;
    return std::stoll(name.substr(digits));
}

void write_view_and_background(JsonWriter& out, const Room& r) {
    const View& v = r.view;
    out.key("view").begin_object();
    out.key("x").number(v.x);
    out.key("y").number(v.y);
    out.key("width").number(v.width);
    out.key("height").number(v.height);
    out.key("angle").number(v.angle);
    out.key("xscale").number(v.projection_xscale);
    out.end_object();
    out.key("background").begin_object();
    out.key("image").integer(r.background.picture >= 0 ? background_image_number(r.background.picture_name) : -1);
    // The colour behind every layer, as the room file writes it.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", r.colour & 0xFF, (r.colour >> 8) & 0xFF,
                  (r.colour >> 16) & 0xFF);
    out.key("colour").text(colour);
    out.end_object();
}

}  // namespace

std::string World::state_json() const { return dump(true); }

std::string World::dump(bool with_step) const {
    JsonWriter out;
    out.begin_object();
    out.key("room").text(room_.name);
    if (with_step) {
        out.key("step").integer(static_cast<long long>(step_count_));
        if (ended_) out.key("ended").boolean(true);
        // Whether the system pointer shows (a file's reader asks; the hash need not).
        out.key("pointer").boolean(cursor_visible);
        // The hash covers the view and the background through the room's own state; the
        // file names the parts a reader asks after.
        write_view_and_background(out, room_);
        out.key("effects");
        effects_.write_json(out);
    }
    out.key("instances").begin_object();
    std::map<std::string, std::vector<const Instance*>> by_kind;
    const_cast<World*>(this)->walk_each(const_cast<Roster&>(everyone_), [&](const Instance& inst) {
        by_kind[std::string(kinds_->name_of(inst.kind()))].push_back(&inst);
    });
    for (const auto& [name, list] : by_kind) {
        out.key(name).begin_array();
        for (const Instance* inst : list) write_instance(out, *this, *inst, with_step);
        out.end_array();
    }
    out.end_object();
    out.key("globals").begin_object();
    if (globals_) globals_->dump_json(out);
    out.end_object();
    out.end_object();
    return out.str();
}

namespace {
void write_numbers(JsonWriter& out, std::initializer_list<double> v) { out.number_array(v.begin(), v.size()); }

void write_handle(JsonWriter& out, const Handle& h) {
    write_numbers(out, {static_cast<double>(h.slot), static_cast<double>(h.serial)});
}

// Every field of an instance that the dump leaves out; the kind's own fields are in the dump.
void write_instance_state(JsonWriter& out, const Instance& i) {
    write_numbers(out, {static_cast<double>(i.kind()), i.xprevious, i.yprevious, i.xstart, i.ystart, i.hspeed,
                        i.vspeed, i.speed, i.direction, i.gravity, i.gravity_direction, i.friction,
                        static_cast<double>(i.sprite_index), i.image_index, i.image_speed, i.image_xscale,
                        i.image_yscale, i.image_angle, static_cast<double>(i.image_blend), i.image_alpha,
                        static_cast<double>(i.mask_index), i.depth, i.visible ? 1.0 : 0.0, i.solid ? 1.0 : 0.0,
                        i.persistent ? 1.0 : 0.0});
    write_handle(out, i.handle());
    for (int a : i.alarm) out.integer(a);
}

void write_room_state(JsonWriter& out, const Room& r, const Handle& follow) {
    out.begin_array();
    // By name, not by index: a room file added to the folder shifts the indices of the
    // rooms after it, and their runs are no different for it.
    out.text(r.name);
    out.text(r.entered_from);
    write_numbers(out, {r.width, r.height, r.speed, static_cast<double>(r.colour), r.screen_width, r.screen_height});
    const BackgroundLayer& b = r.background;
    out.text(b.picture_name);
    write_numbers(out, {static_cast<double>(b.picture), static_cast<double>(b.blend), b.hspeed, b.vspeed, b.x, b.y,
                        b.alpha, b.tiled ? 1.0 : 0.0, b.visible ? 1.0 : 0.0});
    out.begin_array();
    for (const TileLayer& layer : r.tile_layers) {
        write_numbers(out, {layer.depth, static_cast<double>(layer.blend), layer.visible ? 1.0 : 0.0});
        out.begin_array();
        for (const Tile& t : layer.tiles) {
            out.text(t.sprite_name);
            write_numbers(out, {static_cast<double>(t.sprite), t.x, t.y, t.frame, t.xscale, t.yscale, t.angle});
        }
        out.end_array();
    }
    out.end_array();
    const View& v = r.view;
    write_numbers(out, {v.x, v.y, v.width, v.height, v.angle, v.projection_xscale, static_cast<double>(v.follow_kind),
                        v.hborder, v.vborder, v.clamp_to_room ? 1.0 : 0.0});
    out.text(v.follow_name);
    write_handle(out, follow);
    out.end_array();
}
}  // namespace

std::uint64_t World::state_hash() const {
    // The dump, plus everything else a save state copies: every built-in field of every
    // instance (in creation order, with its timers), the room as play has changed it, the
    // view, the cursor, the generator, the particles and the effects.
    JsonWriter extra;
    extra.begin_array();
    const_cast<World*>(this)->walk_each(const_cast<Roster&>(everyone_), [&](const Instance& inst) {
        write_instance_state(extra, inst);
        extra.boolean(inst.pointer_over_);
    });
    write_room_state(extra, room_, room_.view_follow);
    extra.boolean(cursor_visible);
    extra.integer(static_cast<long long>(rng_.state()));
    particles_.write_state(extra);
    effects_.write_state(extra);
    extra.end_array();
    std::uint64_t h = 1469598103934665603ull;
    // The step count is the run's clock, not the world's state, and is left out.
    const std::string state = dump(false);
    for (const std::string* part : {&state, &extra.str()}) {
        for (unsigned char c : *part) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace ritmo
