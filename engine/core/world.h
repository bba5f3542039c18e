// engine/core/world.h
// The running game: the room, its instances, the shared state and the step that moves
// them all. Handlers reach everything through their instance's world().
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/rng.h"
#include "engine/collide/broad_phase.h"
#include "engine/collide/shape.h"
#include "engine/core/globals.h"
#include "engine/core/instance.h"
#include "engine/core/kinds.h"
#include "engine/core/pool.h"
#include "engine/core/roster.h"
#include "engine/core/room.h"
#include "engine/draw/draw_list.h"
#include "engine/draw/effects.h"
#include "engine/draw/particles.h"
#include "engine/draw/sprites.h"
#include "engine/input/input.h"
#include "engine/services/notices.h"

namespace ritmo {

class World;
struct Services;
class FontRegistry;

// The running room's state: what the room file gave, as play changes it.
struct Room : RoomLayout {
    int index = -1;
    std::string name;
    // One instance for view 0 to follow, where the game asks for it by handle; empty: the
    // view follows the first awake instance of its follow kind. A target gone or asleep
    // leaves the view where it is.
    Handle view_follow;
    // The room that the last change to this room from another one left; a restart keeps
    // it. Empty for the first room of the game.
    std::string entered_from;
};

// A rectangle of the room: left, top, width, height.
struct Region {
    double left = 0, top = 0, width = 0, height = 0;
};

struct WorldParts {
    const KindTable* kinds = nullptr;
    const SpriteRegistry* sprites = nullptr;
    const SoundRegistry* sounds = nullptr;
    const FontRegistry* fonts = nullptr;
    const RoomTable* rooms = nullptr;
    Services* services = nullptr;
    std::unique_ptr<GlobalsBase> globals;
    std::uint64_t seed = 1;
};

class World {
public:
    explicit World(WorldParts parts);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- running ----
    // Enters the first room (game start, then room start). False when the room is unknown.
    bool start(std::string_view first_room);
    void step();
    std::uint64_t step_count() const { return step_count_; }
    void end_game() { pending_end_ = true; }
    // Ends the game now, between steps (the window closed): every active instance gets
    // game end, as for an end asked for in a step. Nothing once the game has ended.
    void close();
    bool game_ended() const { return ended_; }
    // Input for the next step.
    void set_input(const RawInput& raw) { next_input_ = raw; }
    void queue_notice(AsyncNotice n) { notices_.push_back(std::move(n)); }

    // ---- instances ----
    // Runs the creation handler before returning. nullptr for an unknown kind.
    Instance* create_instance(int kind, double x, double y);
    template <class T>
    T* create(int kind, double x, double y) {
        return dynamic_cast<T*>(create_instance(kind, x, y));
    }
    // Runs the destruction handler at once; the instance is skipped from then on and freed
    // at the end of the step.
    void destroy(Instance& inst);
    void destroy_all(int kind);
    Instance* get(Handle h) const;
    bool exists(int kind) const;
    int count(int kind) const;
    Instance* first(int kind) const;
    Instance* nth(int kind, int n) const;   // n from 0, creation order
    // The same lookups over deactivated instances too: only for the rules that must see
    // suspended instances as existing (the icons reading the bodies during a pause).
    int count_including_inactive(int kind) const;
    // Whether some instance of the kind or a descendant is asleep: the two counts compared
    // in one look.
    bool any_asleep(int kind) const;
    bool exists_including_inactive(int kind) const { return first_including_inactive(kind) != nullptr; }
    Instance* first_including_inactive(int kind) const;
    // Destroys every instance of the kind, asleep or awake, each running its destruction
    // handler: for the rules whose leftovers must not wake up later with the view.
    void destroy_all_including_inactive(int kind);

    // Runs f(instance) for every active instance of the kind or a descendant, in creation
    // order, over the instances that existed when the call began.
    template <class F>
    void with(int kind, F&& f) {
        walk_kind(kind, true, visit_each(f));
    }
    std::vector<Instance*> all_of(int kind) const;
    // Every living instance of the kind or a descendant, asleep or awake, in creation
    // order: for a snapshot of the whole room that no culling may thin out.
    std::vector<Instance*> all_of_including_inactive(int kind) const;

    void deactivate_kind(int kind);
    void activate_kind(int kind);

    // Row stamps: a kind (and its descendants) may ask the world to note when one of its
    // instances is made, woken, or has its y written, for a rule that looks at where such
    // instances stand and need not look again while none of them can stand elsewhere.
    // A stamp comes from a clock that only goes forward in the world's life, so a caller
    // keeps the clock's reading from its last look and compares. Kinds not asked pay nothing.
    void track_rows(int kind);
    std::uint64_t row_stamp(int kind) const;   // the latest over the kind and its descendants
    std::uint64_t row_clock() const { return row_clock_; }
    // Kinds kept apart from the broad phase: their instances (the kind's and its
    // descendants') are never placed in it nor moved in it, and the queries that could
    // see them (one naming their kind or an ancestor, every kind, a solid one for the free
    // place test, the regions) look at them one by one, so every answer stays what it
    // would be. For many short-lived pictures that move every step and that hardly any
    // query names: the cost moves from every step to the few queries. A kind that some
    // collision rule could meet (its own, an ancestor's, a descendant's or every kind's)
    // is refused (false): the collision phase takes its partners from the broad phase.
    bool keep_apart(int kind);
    // Instances whose bounding box lies at least partly inside (or, with inside false,
    // wholly outside) the region; `except` is left as it is.
    void deactivate_region(double left, double top, double width, double height, bool inside,
                           const Instance* except = nullptr);
    void activate_region(double left, double top, double width, double height, bool inside);
    void deactivate_all(const Instance* except = nullptr);
    void activate_all();
    // The net effect of putting to sleep every instance but `except` whose bounding box
    // lies at least partly in one of the `sleep` regions, and then waking every instance
    // partly in `wake`: one partly in `wake` is awake, one outside it that is partly in a
    // sleep region is asleep, any other keeps its state. Only those that change are put
    // to sleep or woken, and the regions are answered from the broad phase, so the cost
    // follows what is awake and what lies near the wake region, not the room's size.
    // An instance of the `ended` kinds (or their descendants) that would be put to sleep
    // is destroyed instead (a picture that only fades away, which no one would see again).
    // One of the `kept_awake` kinds is never put to sleep, and one asleep is woken wherever
    // it lies, after the destructions: what putting it to sleep and then waking its whole
    // kind would leave, without the two changes each step.
    void cull_regions(std::initializer_list<Region> sleep, const Region& wake, const Instance* except = nullptr,
                      std::initializer_list<int> ended = {}, std::initializer_list<int> kept_awake = {});
    // cull_regions by the region passes one after another instead (for the tests that
    // hold the two to the same end).
    bool cull_in_passes = false;
    // Queries and collision turns over kinds with few awake ask the broad phase as for any
    // other, instead of looking at those few one by one (for the tests that hold the two
    // to the same answers).
    bool few_by_broad_phase = false;
    // Kinds (and their descendants) that cull_regions never puts to sleep, named once by
    // their owner rather than by each cull's caller: controls that ride with the view and
    // are woken again before anything looks at them. Unlike `kept_awake`, one asleep is
    // woken by a cull only as any other, inside its wake region.
    void spare_from_culls(int kind);
    bool cull_spares(const Instance& inst) const { return books_[inst.kind_order_].spared_from_culls; }
    // A count that moves on whenever an instance of a spared kind goes to sleep (or comes
    // into the world asleep, from a save state) and whenever a kind is spared: while it
    // stands still, none of the spared kinds' instances has gone to sleep since.
    std::uint64_t spared_sleeps() const { return spared_sleeps_; }

    // ---- shapes, motion and queries ----
    const Shape& shape_of(const Instance& inst) const;   // at its own position (cached)
    Shape shape_at(const Instance& inst, double x, double y) const;
    bool place_free(const Instance& self, double x, double y) const;
    bool place_meeting(const Instance& self, double x, double y, int kind) const;
    Instance* instance_place(const Instance& self, double x, double y, int kind) const;
    Instance* instance_position(double x, double y, int kind) const;
    std::vector<Instance*> instances_at(double x, double y, int kind) const;
    bool collision_rectangle(double x1, double y1, double x2, double y2, int kind, const Instance* except) const;
    // Moves in a direction, a pixel at a time, until the next pixel would meet a solid or
    // `max` pixels are done (max <= 0 means 1000).
    void move_contact_solid(Instance& self, double direction, double max);
    double distance_to_object(const Instance& self, int kind) const;
    void move_towards_point(Instance& self, double x, double y, double speed);

    // ---- rooms ----
    void goto_room(std::string_view name);
    void goto_room(int index);
    void restart_room();
    Room& room() { return room_; }
    const Room& room() const { return room_; }
    int room_index(std::string_view name) const { return rooms_->find(name); }
    const RoomTable& rooms() const { return *rooms_; }
    bool cursor_visible = true;
    double fps_measured = 60;   // the backend's measured frames per second

    // ---- save states ----
    void save_state(const std::string& name);
    // Restores at the end of the step; a name never saved does nothing. The run comes
    // back as it was saved; the player's progress (see GlobalsBase::restore_from) stays.
    // A state saved in another room is not restored: the present room restarts instead.
    // The master gain is no part of a state and stays as it is, unless a gain is given:
    // it is set as the restore is carried out (after every handler of the step).
    void restore_state(const std::string& name, std::optional<double> master_gain = std::nullopt);
    bool has_state(const std::string& name) const { return states_.count(name) > 0; }
    // The room a state was saved in; empty when there is no state of that name.
    std::string state_room(const std::string& name) const;
    void forget_states();

    // ---- parts ----
    const KindTable& kinds() const { return *kinds_; }
    const SpriteRegistry& sprites() const { return *sprites_; }
    const FontRegistry* fonts() const { return fonts_; }
    Services& services() { return *services_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    DrawList& draw_list() { return draw_list_; }
    const DrawList& draw_list() const { return draw_list_; }
    Audio& audio() { return audio_; }
    const Audio& audio() const { return audio_; }
    ParticleWorld& particles() { return particles_; }
    EffectList& effects() { return effects_; }
    Rng& rng() { return rng_; }
    GlobalsBase& globals_base() { return *globals_; }
    template <class G>
    G& globals() { return static_cast<G&>(*globals_); }
    // Whether drawing runs (benchmarks of play may switch it off).
    bool drawing_enabled = true;
    // The drawing made the plain way, for the tests that hold the quick one to the same list:
    // its order made afresh at every drawing, from every awake instance by its picture's own
    // test, and every instance of it drawn through its draw handler.
    bool draw_order_afresh = false;
    // Whether drawing lays out the sprites too. Off, for a run whose draw list nobody
    // reads (a headless replay without pictures), a drawing runs only the draw handlers,
    // in the order and with the view a whole drawing gives them, since they may change
    // the state (a mirror easing in, a width picked at random); what they put in the list
    // is all it holds.
    bool sprites_drawn = true;

    // Whether the instance's sprite, drawn as it stands, may show in view 0 as it stands
    // now (unturned): false when the picture lies wholly outside it.
    bool picture_may_show(const Instance& inst) const;
    // Draws the instance's sprite as it stands (Instance::draw_self).
    void draw_sprite(const Instance& inst);
    // A sprite's own way to be drawn: called in place of the plain drawing for an instance
    // that shows it and may show in view 0, with the command the plain drawing would add.
    // Drawing only: what a drawer does is no part of the state.
    using SpriteDrawer = void (*)(World& w, const Instance& inst, const DrawSprite& plain);
    void set_sprite_drawer(int sprite, SpriteDrawer drawer);

    // ---- inspection ----
    std::string state_json() const;
    // Covers everything a save state copies (the dump, every built-in field and timer, the
    // room, view, cursor, generator, particles and effects) but not the step count: a
    // restored save state hashes as it did when it was saved.
    std::uint64_t state_hash() const;
    std::size_t instance_count() const;   // active ones
    // The step's lists of who has work: the instances each visits, in creation order.
    enum class Work {
        begin_step, keyboard, pointer, step, boundary, collisions, end_step, draw_begin,
        draw,        // a draw handler of its own
        draw_end, draw_screen, async,
        drawing,     // kinds with a draw handler of any sort, drawn wherever they stand
        timers,      // a timer may be running (every awake one with a running timer is here)
        motion,      // may move (every awake one with a speed, gravity or friction is here)
        animation,   // its frame may change (every awake one whose frame can change is here)
        awake,
    };
    std::vector<Instance*> listed(Work which) const;

    // Instance pointer over a view-0 mapping: room coordinates to screen-layer coordinates.
    void room_to_screen(double rx, double ry, double& sx, double& sy) const;
    void screen_to_room(double sx, double sy, double& rx, double& ry) const;
    // The window's size in device pixels (headless: the screen layer's size).
    double window_width = 889, window_height = 500;

private:
    struct Slot {
        Instance* inst = nullptr;
    };
    struct Snapshot;
    // The copies of instances that save states share (world_state.cpp).
    class SavedCopy;
    struct SaveMemo;
    std::unique_ptr<SaveMemo> save_memo_;   // the copy each slot's instance was last saved as
    // The instances of one kind: where they live and who of them is awake.
    struct KindBook {
        const KindClass* cls = nullptr;
        InstancePool pool;
        Roster awake;   // active instances
        Roster all;     // every living instance, awake or asleep
        bool thinned = false;   // in thinned_books_
        bool rows_tracked = false;    // see track_rows
        bool spared_from_culls = false;   // see spare_from_culls
        bool apart = false;           // see keep_apart
        int parent_order = -1;        // the parent kind's book, -1 for a kind without one
        // The latest stamp over the kind and its descendants: a stamp is the clock's
        // newest reading, so it is the latest for the book and all its ancestors too.
        std::uint64_t row_stamp = 0;
    };
    std::uint64_t row_clock_ = 0;
    std::uint64_t spared_sleeps_ = 0;   // see spared_sleeps
    void stamp_rows(int order) {
        const std::uint64_t now = ++row_clock_;
        for (int k = order; k >= 0; k = books_[k].parent_order) books_[k].row_stamp = now;
    }
    void note_row(Instance& inst) {
        if (books_[inst.kind_order_].rows_tracked) stamp_rows(inst.kind_order_);
    }
    // The books whose rosters lost a member since the end of the last step: only they can
    // have holes enough to drop.
    std::vector<std::uint16_t> thinned_books_;
    void note_thinned(KindBook& book, std::uint16_t order) {
        if (book.thinned) return;
        book.thinned = true;
        thinned_books_.push_back(order);
    }
    // The rosters of instances whose kind has a handler for a phase.
    // In the order of Work, whose first members they are.
    enum Phase : int {
        phase_begin_step, phase_keyboard, phase_pointer, phase_step, phase_boundary,
        phase_collision,   // kinds with a collision table
        phase_end_step, phase_draw_begin, phase_draw, phase_draw_end, phase_draw_screen, phase_async,
        phase_drawing,     // kinds with a draw handler of any sort, drawn in order wherever they stand
        phase_count
    };
    // The phases an awake instance takes part in by the handlers its kind has (and besides
    // these, collisions by its kind's rules and drawing in order by any draw handler).
    static constexpr std::pair<unsigned, Phase> phase_by_handler[] = {
        {handler_bits::begin_step, phase_begin_step}, {handler_bits::keyboard, phase_keyboard},
        {handler_bits::pointer, phase_pointer},       {handler_bits::step, phase_step},
        {handler_bits::boundary, phase_boundary},     {handler_bits::end_step, phase_end_step},
        {handler_bits::draw_begin, phase_draw_begin}, {handler_bits::draw, phase_draw},
        {handler_bits::draw_end, phase_draw_end},     {handler_bits::draw_screen, phase_draw_screen},
        {handler_bits::async, phase_async},
    };
    static_assert(static_cast<int>(Work::drawing) == phase_drawing && static_cast<int>(Work::collisions) == phase_collision);

    // Phases of one step, in order.
    void begin_step();
    void fire_timers();
    void dispatch_keyboard();
    void dispatch_pointer();
    void step_handlers();
    void apply_motion();
    void boundary_events();
    void collisions();
    void end_step();
    void advance_animation();
    void draw();
    void async_notices();
    void carry_out_pending();

    void read_input();
    void update_view();
    void enter_room(int index, bool first);
    void leave_room();
    void free_destroyed();
    void carry_out_restore(const std::string& name);
    void restore_now(const Snapshot& s);
    std::string dump(bool with_step) const;
    Instance* place_instance(int kind, double x, double y);

    // ---- the books: who is where, who has work ----
    friend void note_field_write(InstanceFields&, unsigned);
    void note_write(Instance& inst, unsigned what);
    friend void catch_up_frame(InstanceFields&, bool);
    // A frame that is behind brought up to the present phase; with `again`, the instance
    // also goes back on the animation list, to advance step by step.
    void catch_up(Instance& inst, bool again);
    void make_books();
    void enlist(Instance& inst);   // a new or restored instance joins the world
    void wake(Instance& inst);     // joins the rosters of the awake
    void sleep(Instance& inst);    // leaves them
    void set_active(Instance& inst, bool active);
    void kill(Instance& inst);     // leaves the world's books; freed at the end of the step
    void discard_all();            // every instance goes at once, without events
    void clear_books();            // every list and the broad phase emptied
    void refresh_grid() const;
    void rebuild_grid();
    void move_one(Instance& inst);
    bool animation_can_change(const Instance& inst) const;
    static bool animation_can_change(const Instance& inst, const SpriteInfo* info, bool hears_end);
    void collide(Instance& self, std::uint64_t limit);
    void keep_collision_start(Instance& inst);
    void run_phase(Phase phase, KindRun run);
    void order_sprite_drawers(std::uint64_t limit);
    void candidates(const Box& b, std::vector<Instance*>& out) const;
    // ---- the kinds kept apart (keep_apart) ----
    std::vector<int> apart_kinds_;             // as asked for, laid on the books again when they are made afresh
    std::vector<std::uint16_t> apart_orders_;  // the books kept apart, by pre-order position
    int apart_solid_ = 0;                      // how many of their instances were solid when last brought up to date
    void mark_apart_books();
    void note_apart_solid(Instance& inst);
    // A kept-apart instance's box brought up to date: only its solidity, whether it is
    // drawn wherever it stands and, while pictures are kept, its picture's box from its
    // extent (see picture_bounds). Its shape is worked out when something asks for it.
    void refresh_apart(Instance& inst);
    void set_drawn_always(Instance& inst, bool always);
    // Whether the instance's shape is empty, and how far it may reach, from its sprite,
    // scales and angle (no sprite: empty).
    FrameExtent extent_of(const Instance& inst) const;
    // True when the instance's region box surely lies partly in the region, told from its
    // position and its extent without placing its shape; false when that can't be told so
    // (the exact test then answers).
    bool surely_partly_in(const Instance& inst, const Region& r) const;
    // By slot, for each living kept-apart instance: a square about its place that surely
    // holds its region box (see surely_partly_in), as its box was last brought up to
    // date. Once the broad phase is up to date, so is every one of them, and a cull tells
    // most of those instances from theirs alone, with no reach or shape looked up.
    std::vector<Box> apart_squares_;
    // Appends the slots of the kept-apart instances of the kind (or its descendants; awake
    // or asleep) whose region boxes the broad phase would give for the box.
    void add_apart(const Box& b, int kind, std::vector<std::uint32_t>& ids) const;
    // Runs f on every kept-apart instance of the kind or its descendants, in no set order.
    template <class F>
    void each_apart(int kind, F&& f) const {
        int lo, hi;
        kind_range(kind, lo, hi);
        for (std::uint16_t order : apart_orders_) {
            if (order < lo || order >= hi) continue;
            const Roster& r = books_[order].all;
            for (std::size_t i = 0; i < r.size(); ++i)
                if (Instance* inst = r[i].inst) f(*inst);
        }
    }
    // The cull's part for the kept-apart instances: those to put to sleep and to wake,
    // tested against the regions one by one.
    void cull_apart(std::initializer_list<Region> sleep, const Region& wake, const Instance* except,
                    std::vector<Instance*>& to_sleep, std::vector<Instance*>& to_wake) const;
    Box region_box(const Instance& inst) const;
    std::uint64_t key_of(const Instance& inst) const { return member_key(inst.handle_.serial, inst.kind_order_); }
    // A walk over instances made before it began (key below this).
    std::uint64_t walk_limit() const { return member_key(next_serial_, 0); }
    // The pre-order positions of a kind and its descendants: [lo, hi); empty when unknown.
    void kind_range(int kind, int& lo, int& hi) const;
    Instance* first_of(int kind, bool awake_only) const;
    bool none_awake(int kind) const;

    // The one walk: every phase and every query over instances goes through these.
    template <class Visit>
    void walk(Roster& r, Visit&& visit) {
        Roster* one = &r;
        RosterWalk::run(&one, 1, walk_limit(), visit);
    }
    template <class F>
    void walk_each(Roster& r, F&& f) {
        walk(r, visit_each(f));
    }
    // The awake (or every living) instance of a kind or its descendants, in creation order.
    template <class Visit>
    void walk_kind(int kind, bool awake_only, Visit&& visit) {
        if (kind == all_kinds) {
            walk(awake_only ? awake_ : everyone_, visit);
            return;
        }
        int lo, hi;
        kind_range(kind, lo, hi);
        // Kinds with no instance at all can't gain one during the walk (what is made then is
        // left out), so only the others take part.
        Roster* small[8];
        std::vector<Roster*> many;
        std::size_t n = 0;
        for (int k = lo; k < hi; ++k) {
            KindBook& b = books_[k];
            if (b.all.empty()) continue;
            Roster* r = awake_only ? &b.awake : &b.all;
            if (n < 8) small[n] = r;
            else {
                if (many.empty()) many.assign(small, small + 8);
                many.push_back(r);
            }
            ++n;
        }
        if (n == 0) return;
        RosterWalk::run(n <= 8 ? small : many.data(), n, walk_limit(), visit);
    }
    const KindTable* kinds_;
    const SpriteRegistry* sprites_;
    std::vector<SpriteDrawer> sprite_drawers_;   // by sprite; null for the plain drawing
    const FontRegistry* fonts_;
    const RoomTable* rooms_;
    Services* services_;
    std::unique_ptr<GlobalsBase> globals_;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::uint64_t next_serial_ = 1;

    std::vector<KindBook> books_;   // by the kind's pre-order position
    Roster everyone_;               // every living instance
    Roster awake_;                  // every active one
    std::array<Roster, phase_count> phases_;
    Roster timed_;                  // active, with a timer that may be running
    Roster moving_;                 // active, with a speed, gravity or friction
    Roster animated_;               // active, whose frame may change (or whose kind hears the end)
    // The animation phases run. An instance of a one-frame sprite, whose frame shows the
    // same at any index, is not advanced every phase: its frame is worked out from the
    // phase it is of when something reads it (watch::frames_due).
    std::uint64_t animation_phase_ = 0;
    Roster drawn_always_;           // active, drawing their sprite wherever they stand
    mutable std::vector<Instance*> grid_pending_;   // boxes to bring up to date in the broad phase
    std::vector<Instance*> previous_pending_;       // positions written since the last motion
    std::vector<Instance*> dead_;                   // destroyed, freed at the end of the step
    mutable BroadPhase grid_;         // the awake instances
    // The sleeping ones, in larger cells: the wake region spans much of a long room, and
    // what lies in it is asked for at every cull.
    mutable BroadPhase asleep_grid_{asleep_cell};
    static constexpr double asleep_cell = 512;
    BroadPhase& grid_for(const Instance& inst) const { return inst.active_ ? grid_ : asleep_grid_; }
    // Each instance's shape at its own position, and what it was worked out from, by slot.
    struct ShapeCache {
        Shape shape;
        std::array<double, 7> key{};
        bool cached = false;
        // The shape before it is placed, and what it was worked out from (the key's last
        // five): moves and probes at other positions only place it.
        ShapeFrame frame;
        std::array<double, 5> frame_key{};
        bool framed = false;
    };
    mutable std::deque<ShapeCache> shapes_;
    // How far each slot's shape may reach (extent_of), and what it was worked out from: the
    // frame's key, but for the angle only whether it is a finite number, all that the reach
    // depends on (a trail square that turns as it goes keeps its reach). Side by side, as
    // the culls and the kept-apart boxes ask for it of every moving picture every step.
    // An entry depends on its key alone, so one left by a slot's last holder is either
    // right or worked out again.
    struct ExtentCache {
        std::uint64_t xscale = 0, yscale = 0;   // the scales' bits
        std::int32_t sprite = 0;
        std::uint32_t sprites = 0;
        bool finite_angle = false;
        bool known = false;
        FrameExtent extent;
    };
    mutable std::vector<ExtentCache> extents_;
    mutable ShapeCache loose_shape_;
    mutable std::size_t seen_sprites_ = 0;          // sprites known when the shapes were worked out
    // Where the picture of each living instance that draws only its sprite may show (its
    // bounds widened by its reach), while drawing runs: drawing asks it for the view's box.
    mutable BroadPhase pictures_{picture_cell};
    mutable std::vector<Box> picture_boxes_;   // by slot: each box exactly, where pictures_ has it
    // By slot: its box above is exact and kept for a kept-apart instance, which pictures_
    // never holds (the drawing looks at each of them).
    mutable std::vector<std::uint8_t> picture_apart_;
    static const double picture_cell;   // the side of its cells
    mutable bool pictures_kept_ = false;
    // `bounds`: as picture_bounds gives them, nullptr for none.
    void place_picture(const Instance& inst, const Box* bounds, const SpriteInfo* info, bool always) const;
    // What the picture test widens by the picture's reach: the shape's bounds, or for a
    // kept-apart instance the square round its place that its shape stays in at any turn,
    // so that one moving or turning every step is drawn with no shape worked out. False
    // for none (an empty shape: the sprite is drawn wherever it stands).
    bool picture_bounds(const Instance& inst, Box& out) const;
    // picture_bounds of a kept-apart instance, with its extent.
    bool apart_bounds(const Instance& inst, const FrameExtent& e, Box& out) const;
    void keep_pictures();
    mutable std::vector<std::uint32_t> query_ids_;
    std::vector<const Instance*> contact_solids_;   // move_contact_solid's, reused
    std::vector<std::pair<Instance*, std::uint16_t>> due_;
    std::vector<Instance*> collision_selves_;
    // One turn's partners and the rule each meets, kept from turn to turn for their room.
    std::vector<Instance*> collision_others_;
    std::vector<int> collision_rule_of_;
    // The rule a partner meets depends only on the two kinds: by the colliding kind's
    // pre-order position, the rule for each partner kind's position (-1 none, -2 not yet
    // worked out), for a table of `rules` entries.
    struct RulesByKind {
        std::size_t rules = 0;
        std::vector<std::int16_t> rule;
        // The pre-order positions the rules' targets cover, as ranges [lo, hi) that do not
        // overlap: the kinds of every partner a rule may meet.
        std::vector<std::pair<int, int>> targets;
    };
    std::vector<RulesByKind> rules_by_kind_;
    RulesByKind& rules_known(const Instance& self, const CollisionTable& table);
    int rule_for(const Instance& self, const CollisionTable& table, const Instance& other);
    // The awake instances of the kinds the rules name whose boxes the broad phase would give
    // for `a`, in creation order: its answer, less the partners no rule meets. False (and
    // `out` left as it may be) when the kinds named have more awake than a few, whose
    // boxes the broad phase finds sooner.
    bool rule_candidates(const RulesByKind& known, const Box& a, std::vector<Instance*>& out) const;
    // How many instances are awake in the pre-order positions [lo, hi), a kind's line or
    // lines side by side (those of the kinds without a parent); the count may stop once it
    // is past `cap`.
    std::size_t awake_in(int lo, int hi, std::size_t cap) const {
        std::size_t n = 0;
        for (int k = lo; k < hi && n <= cap; k = line_end_[k]) n += awake_in_line_[k];
        return n;
    }
    // Calls `f` with each awake instance in the pre-order positions [lo, hi), line by
    // line, stepping over the lines with none awake.
    template <class F>
    void for_each_awake_in(int lo, int hi, F&& f) const {
        for (int k = lo; k < hi; ++k) {
            if (awake_in_line_[k] == 0) {
                k = line_end_[k] - 1;   // none awake down this line
                continue;
            }
            const Roster& r = books_[k].awake;
            for (std::size_t i = 0; i < r.size(); ++i)
                if (Instance* o = r[i].inst) f(o);
        }
    }
    // By pre-order position: how many instances of the kind and its descendants are awake,
    // where its line of descendants ends, and its parent's position (-1 for none). Kept
    // by wake and sleep, so that a look over a kind's line counts its awake at once and
    // steps over the stretches with none.
    std::vector<std::uint32_t> awake_in_line_;
    std::vector<int> line_end_;
    std::vector<int> parent_order_;
    void count_awake(int order, int delta) {
        for (int k = order; k >= 0; k = parent_order_[k]) awake_in_line_[k] += static_cast<std::uint32_t>(delta);
    }
    // What instances changed in the collision phase were as it began (see collisions()):
    // the list, and the boxes of those awake and with a shape then, by their place in it,
    // so each turn asks only for the ones near it.
    struct CollisionStart {
        Instance* inst;
        Box box;
        bool shaped, active;
    };
    bool collision_start_kept_ = false;
    std::vector<CollisionStart> collision_start_;
    BroadPhase collision_start_grid_;

    Room room_;
    Input input_;
    RawInput next_input_;
    DrawList draw_list_;
    Audio audio_;
    ParticleWorld particles_;
    EffectList effects_;
    Rng rng_;
    std::vector<AsyncNotice> notices_;
    struct DrawEntry {
        double neg_depth;
        std::uint64_t key;
        Instance* inst;
        std::uint32_t slot;
        bool own;   // its kind has a draw handler of its own (else its sprite is drawn as it stands)
        // Put in by the picture test against view 0 (or drawn wherever it stands): while the
        // view and the pictures are as the order found them, its sprite shows.
        bool tested = false;
        bool operator<(const DrawEntry& o) const { return neg_depth < o.neg_depth || (neg_depth == o.neg_depth && key < o.key); }
    };
    std::vector<DrawEntry> draw_order_;   // reused every step
    // The last drawing's order (its instances may be gone since), and this one's newcomers.
    std::vector<DrawEntry> last_order_, order_added_;
    // The drawings made so far; an instance's draw mark says in which one's order it stands.
    std::uint64_t drawing_ = 1;
    std::size_t order_marked_ = 0;   // those of the last drawing's order marked for this one
    std::vector<DrawEntry> handler_order_;   // those of the order with a draw handler of any sort
    std::vector<Instance*> order_handlers_;  // the same, sorted
    void enter_order(Instance& i, bool own, bool tested);
    void add_newcomer(Instance& i, bool own, bool tested);
    // Counts the pictures laid, so that the draw pass sees whether any moved since the order.
    mutable std::uint64_t pictures_laid_ = 0;
    void put_sprite(const Instance& inst);   // draw_sprite past its picture test
    bool picture_shows(const Instance& inst) const;       // picture_may_show, inline
    bool picture_worked_out(const Instance& inst) const;  // its slow half
    void collect_order(std::uint64_t limit);
    void run_draw_handlers();   // a drawing without the sprites (sprites_drawn)
    void sort_draw_order(std::uint64_t limit);

    std::uint64_t step_count_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool pending_end_ = false;
    enum class Pending { none, room, restart, restore };
    Pending pending_ = Pending::none;
    int pending_room_ = -1;
    std::string pending_state_;
    std::optional<double> pending_gain_;
    std::map<std::string, std::unique_ptr<Snapshot>> states_;
};

// The number, as the world's kind table knows it, of a kind name; no_kind when unknown.
inline int kind_number(const World& w, std::string_view name) { return w.kinds().number_of(name); }

}  // namespace ritmo
