// engine/core/world.h
// The running game: the room, its instances, the shared state and the step that moves
// them all. Handlers reach everything through their instance's world().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/rng.h"
#include "engine/collide/shape.h"
#include "engine/core/globals.h"
#include "engine/core/instance.h"
#include "engine/core/kinds.h"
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

using RoomSetup = std::function<void(World&)>;

// Every room the game knows, by name: descriptions from room files or code, and the
// set-up routines registered by room name.
class RoomTable {
public:
    int add(RoomDesc desc);                    // replaces a room of the same name
    int find(std::string_view name) const;     // -1 when unknown
    const RoomDesc* get(int index) const;
    std::size_t size() const { return rooms_.size(); }
    void set_setup(std::string_view name, RoomSetup setup);
    const RoomSetup* setup(std::string_view name) const;
    // Loads every NAME.room file of a folder; problems are returned, never thrown.
    std::vector<RoomProblem> load_folder(const std::string& folder);

private:
    std::vector<RoomDesc> rooms_;
    std::map<std::string, RoomSetup, std::less<>> setups_;
};

// The running room's state: what the room file gave, as play changes it.
struct Room : RoomLayout {
    int index = -1;
    std::string name;
    // One instance for view 0 to follow, where the game asks for it by handle; empty: the
    // view follows the first awake instance of its follow kind. A target gone or asleep
    // leaves the view where it is.
    Handle view_follow;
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
    bool exists_including_inactive(int kind) const { return first_including_inactive(kind) != nullptr; }
    Instance* first_including_inactive(int kind) const;

    // Runs f(instance) for every active instance of the kind or a descendant, in creation
    // order, over the instances that existed when the call began.
    template <class F>
    void with(int kind, F&& f) {
        const std::size_t n = order_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Instance* inst = live(i);
            if (inst && inst->active_ && kinds_->is_a(inst->kind(), kind)) f(*inst);
        }
    }
    std::vector<Instance*> all_of(int kind) const;

    void deactivate_kind(int kind);
    void activate_kind(int kind);
    // Instances whose bounding box lies at least partly inside (or, with inside false,
    // wholly outside) the region; `except` is left as it is.
    void deactivate_region(double left, double top, double width, double height, bool inside,
                           const Instance* except = nullptr);
    void activate_region(double left, double top, double width, double height, bool inside);
    void deactivate_all(const Instance* except = nullptr);
    void activate_all();

    // ---- shapes, motion and queries ----
    Shape shape_of(const Instance& inst) const;   // at its own position (cached)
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
    void restore_state(const std::string& name);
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

    // ---- inspection ----
    std::string state_json() const;
    // Covers everything a save state copies (the dump, every built-in field and timer, the
    // room, view, cursor, generator, particles and effects) but not the step count: a
    // restored save state hashes as it did when it was saved.
    std::uint64_t state_hash() const;
    std::size_t instance_count() const;   // active ones

    // Instance pointer over a view-0 mapping: room coordinates to screen-layer coordinates.
    void room_to_screen(double rx, double ry, double& sx, double& sy) const;
    void screen_to_room(double sx, double sy, double& rx, double& ry) const;
    // The window's size in device pixels (headless: the screen layer's size).
    double window_width = 889, window_height = 500;

private:
    struct Slot {
        std::unique_ptr<Instance> inst;
    };
    struct Snapshot;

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
    Instance* live(std::size_t order_pos) const {
        Instance* inst = slots_[order_[order_pos]].inst.get();
        return inst && inst->alive_ ? inst : nullptr;
    }
    Instance* place_instance(int kind, double x, double y);
    // Instances created during a phase don't take part in it.
    template <class F>
    void each_active(F&& f) {
        const std::size_t n = order_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Instance* inst = live(i);
            if (inst && inst->active_) f(*inst);
        }
    }
    // The same, for the instances whose class has one of the handlers in `bits`.
    template <class F>
    void each_with(unsigned bits, F&& f) {
        const std::size_t n = order_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Instance* inst = live(i);
            if (inst && inst->active_ && (inst->handler_mask() & bits)) f(*inst);
        }
    }

    const KindTable* kinds_;
    const SpriteRegistry* sprites_;
    const FontRegistry* fonts_;
    const RoomTable* rooms_;
    Services* services_;
    std::unique_ptr<GlobalsBase> globals_;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<std::uint32_t> order_;   // slot indices in creation order (destroyed ones until freed)
    std::uint64_t next_serial_ = 1;
    bool any_destroyed_ = false;

    Room room_;
    Input input_;
    RawInput next_input_;
    DrawList draw_list_;
    Audio audio_;
    ParticleWorld particles_;
    EffectList effects_;
    Rng rng_;
    std::vector<AsyncNotice> notices_;
    std::vector<std::pair<double, std::size_t>> draw_order_;   // reused every step
    std::vector<std::uint32_t> scratch_ids_;
    std::vector<int> rule_of_;   // per collision candidate: the rule it meets, -1 none

    std::uint64_t step_count_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool pending_end_ = false;
    enum class Pending { none, room, restart, restore };
    Pending pending_ = Pending::none;
    int pending_room_ = -1;
    std::string pending_state_;
    std::map<std::string, std::unique_ptr<Snapshot>> states_;
};

// The number, as the world's kind table knows it, of a kind name; no_kind when unknown.
inline int kind_number(const World& w, std::string_view name) { return w.kinds().number_of(name); }

}  // namespace ritmo
