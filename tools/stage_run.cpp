/*
 * Plays one beat stage in a headless world and turns each world step into a StageStep.
 * record_stage_run prepares the save folder, settings, world and input, then loops: it notes the
 * player's id and lives, steps the backend and calls record_step. That function reads the world
 * after the step and compares it with Before, which carries timers, their owners and the newest
 * instance id from one step to the next. Firings, makings and hits are therefore differences
 * between neighbouring steps, and the StageRun searches scan the finished list.
 */
#include "tools/stage_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/io/file_system.h"
#include "engine/io/files.h"
#include "engine/services/platform_settings.h"
#include "engine/services/services.h"
#include "game/beatgame/emitters.h"
#include "game/beatgame/player.h"
#include "game/beatgame/stage.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/element_kinds.h"
#include "platform/headless/headless.h"

namespace ritmo {

namespace {

// The run's save folder: the one asked for, or a fresh one removed after the run; the
// save folder before it is set back after it.
class RunFolder {
public:
    explicit RunFolder(const std::string& asked) : before_(save_folder()) {
        if (!asked.empty()) {
            path_ = asked;
        } else {
            // own_ is set only for the folder made here, and that is what keeps the destructor
            // from deleting a folder the caller asked for.
            path_ = own_ = make_temp_folder("ritmo-stage");
        }
        set_save_folder(path_);
    }
    ~RunFolder() {
        set_save_folder(before_);
        // With an error_code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        if (!own_.empty()) std::filesystem::remove_all(file_system::native_path(own_), ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

private:
    std::string before_, path_, own_;
};

// The play room sets the slab at y 0 for the ceiling and lower down for the floor.
constexpr double slab_middle = 540;

// What the step before left, to tell what a step changed.
struct Before {
    StageTimers timers;
    bool timers_known = false;
    // By index: 0 to 2 the emitters, 3 the block timer, 4 the theme timer, 5 the stage object. 0
    // stands for no instance.
    std::array<std::uint64_t, 6> timer_owners{};   // the instances whose timers they were
    std::uint64_t newest_id = 0;
    std::uint64_t player_id = 0;
    double vida = 0;
};

std::uint64_t id_of(const Instance* i) { return i ? i->id() : 0; }

// An absent object leaves its counts and its owner at 0. Alarms below 0 are recorded as 0, so off
// has one value.
void read_timers(World& w, StageStep& s, std::array<std::uint64_t, 6>& owners) {
    const int emitters[] = {k::F_ENE_01, k::F_ENE_02, k::F_ENE_03};
    for (int e = 0; e < 3; ++e) {
        auto* em = static_cast<BeatEmitter*>(w.first(emitters[e]));
        owners[e] = id_of(em);
        if (!em) continue;
        for (int t = 1; t <= 7; ++t) {
            s.timers.slot[e][t] = std::max(0, static_cast<int>(em->alarm[t]));
            s.timers.repeat[e][t] = em->flag(t) != 0;
        }
    }
    if (Instance* b = w.first(k::F_BLOKS_01)) {
        owners[3] = b->id();
        for (int t = 1; t <= 7; ++t) s.timers.block[t] = std::max(0, static_cast<int>(b->alarm[t]));
    }
    if (Instance* th = w.first(k::F_TEMAS_01)) {
        owners[4] = th->id();
        for (int t = 0; t <= 10; ++t) s.timers.theme[t] = std::max(0, static_cast<int>(th->alarm[t]));
    }
}

StageMaker* stage_object(World& w) {
    for (int n = 1; n <= 12; ++n)
        if (Instance* i = w.first(StageMaker::kind_of_stage(n))) return static_cast<StageMaker*>(i);
    return nullptr;
}

// Updates all of before except player_id and vida, which the caller must set ahead of the step. On
// the first call no timers are known, so nothing counts as fired, and every awake instance with an
// id above 0 counts as made.
StageStep record_step(World& w, Before& before) {
    StageStep s;
    s.step = w.step_count();
    s.room = w.room().name;
    const Globals& g = globals_of(w);
    s.tema = g.tema;
    s.nspeed = g.nspeed;
    s.velocidad = g.velocidad[0];
    s.mode = g.player;
    s.gravedad = g.gravedad[0];
    s.dir = g.dir;

    StageMaker* stage = stage_object(w);
    s.stage_present = stage != nullptr;
    s.timeline = stage ? stage->timeline : -1;
    std::array<std::uint64_t, 6> owners{};
    read_timers(w, s, owners);
    if (stage) {
        owners[5] = stage->id();
        s.timers.clear = std::max(0, static_cast<int>(stage->alarm[1]));
    }
    // A timer that stood at 1 fired in this step, if it is still the same instance's.
    if (before.timers_known) {
        // Only the earlier count is looked at, so a timer armed again in the step it fired still
        // shows. If slot[0][3] stood at 1 and the same emitter is there, bit 3 (value 8) is set in
        // slot_fired[0].
        const StageTimers& b = before.timers;
        for (int e = 0; e < 3; ++e)
            if (owners[e] && owners[e] == before.timer_owners[e])
                for (int t = 1; t <= 7; ++t)
                    if (b.slot[e][t] == 1) s.slot_fired[e] |= static_cast<std::uint8_t>(1u << t);
        if (owners[3] && owners[3] == before.timer_owners[3])
            for (int t = 1; t <= 7; ++t)
                if (b.block[t] == 1) s.block_fired |= static_cast<std::uint8_t>(1u << t);
        if (owners[4] && owners[4] == before.timer_owners[4])
            for (int t = 0; t <= 10; ++t)
                if (b.theme[t] == 1) s.theme_fired |= static_cast<std::uint16_t>(1u << t);
        s.clear_fired = owners[5] && owners[5] == before.timer_owners[5] && b.clear == 1;
    }
    // Replaced only after the comparison above, which needs the earlier counts and owners.
    before.timers = s.timers;
    before.timer_owners = owners;
    before.timers_known = true;

    // The highest id is gathered apart, so the test in the loop keeps to the old mark whatever the
    // list's order. With a mark of 40 and ids 43 then 41, both count as made; raising the mark on
    // the way would lose 41.
    std::uint64_t newest = before.newest_id;
    for (const Instance* i : w.listed(World::Work::awake)) {
        const bool hazard = w.kinds().is_a(i->kind(), k::O_ENE_01);
        ++s.standing[i->kind()];
        s.hazards += hazard;
        if (i->id() > before.newest_id) {
            ++s.made[i->kind()];
            s.hazards_made += hazard;
        }
        newest = std::max(newest, i->id());
    }
    before.newest_id = newest;

    const std::vector<Instance*> slabs = w.all_of(k::O_BLOCK_01);
    s.slabs = static_cast<int>(slabs.size());
    // The first slab alone decides: y 0 gives -1, and 540 or lower on the screen gives 1.
    if (!slabs.empty()) s.slab = slabs.front()->y < slab_middle ? -1 : 1;

    if (const auto* p = static_cast<const O_PLAYER_01_new*>(w.first(k::O_PLAYER_01_new))) {
        s.player_present = true;
        s.player_id = p->id();
        s.vida = p->vida;
        s.activo = p->activo;
        s.x = p->x;
        s.y = p->y;
        // The id must match, so a new player with fewer lives than the last one is no hit.
        s.hit = p->id() == before.player_id && p->vida < before.vida;
    }
    // These read the maps the instance loop filled, so they have to follow it.
    s.completions = s.count(k::O_GG_new);
    s.completion_made = s.made_of(k::O_GG_new) > 0;
    s.death = s.count(k::O_MUERTE) > 0;
    s.death_made = s.made_of(k::O_MUERTE) > 0;
    return s;
}

}  // namespace

std::string stage_dev_room(int stage) {
    return std::string("R_DEV_BEAT_") + (stage < 10 ? "0" : "") + std::to_string(stage);
}

// The match is exact: a counter that steps over the frame gives -1, and one that stands on it for
// several steps gives the first.
int StageRun::at_frame(double frame) const {
    for (std::size_t n = 0; n < steps.size(); ++n)
        if (steps[n].stage_present && steps[n].timeline == frame) return static_cast<int>(n);
    return -1;
}

int StageRun::completion() const {
    for (std::size_t n = 0; n < steps.size(); ++n)
        if (steps[n].completion_made) return static_cast<int>(n);
    return -1;
}

int StageRun::first_death() const {
    for (std::size_t n = 0; n < steps.size(); ++n)
        if (steps[n].death_made) return static_cast<int>(n);
    return -1;
}

int StageRun::stage_menu() const {
    for (std::size_t n = 0; n < steps.size(); ++n)
        if (steps[n].room == "R_MENU_STAGES") return static_cast<int>(n);
    return -1;
}

StageRun record_stage_run(const GameAssets& assets, const StageRunOptions& options) {
    StageRun run;
    // Declared before the world, so that the world is destroyed before the folder is removed.
    RunFolder folder(options.save_dir);
    // The command line's settings, under the desktop rules whatever they say.
    PlatformSettings settings = load_platform_settings(data_folder() + "/settings.ini");
    settings.os = OsKind::desktop;
    Services services = Services::null(settings);
    const std::string room = stage_dev_room(options.stage);
    std::unique_ptr<World> world = make_game_world(assets, services, 1, options.fps, room);
    // What a run draws changes nothing of it.
    world->drawing_enabled = false;
    services.stamp_calls_with([w = world.get()] { return w->step_count(); });
    HeadlessBackend backend(*world);
    if (!options.input.empty()) backend.set_script(InputScript::parse(options.input, room, run.problems));
    if (world->room_index(room) < 0 || !world->start(first_game_room())) {
        run.problems.push_back(room + ": no such room");
        return run;
    }
    Before before;
    // A positive step count overrides the limit.
    const int most = options.steps > 0 ? options.steps : options.limit;
    run.steps.reserve(static_cast<std::size_t>(std::min(most, 20000)));
    bool completed = false;
    for (int n = 0; n < most; ++n) {
        // Lives are refilled before they are noted below. After a hit from 5 to 4, noting first
        // would store 4, and the next hit to 4 would go unseen.
        if (options.keep_alive)
            if (auto* p = static_cast<O_PLAYER_01_new*>(world->first(k::O_PLAYER_01_new))) p->vida = 5;
        before.vida = 5;
        if (const auto* p = static_cast<const O_PLAYER_01_new*>(world->first(k::O_PLAYER_01_new))) {
            before.player_id = p->id();
            before.vida = p->vida;
        } else {
            before.player_id = 0;
        }
        backend.step();
        run.steps.push_back(record_step(*world, before));
        completed = completed || run.steps.back().completion_made;
        // The menu ends the run only once a completion has been made, and never when a step count
        // was given.
        if (options.steps <= 0 && completed && run.steps.back().room == "R_MENU_STAGES") break;
    }
    return run;
}

}  // namespace ritmo
