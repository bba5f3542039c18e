#include "tools/course.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "game/runner/object294.h"
#include "game/state/elements.h"
#include "tools/element_pieces.h"
#include "tools/difficulty.h"
#include "tools/sections.h"
#include "tools/vehicle_sections.h"

namespace ritmo {

namespace {

constexpr int cell = 50;
constexpr int floor_top = 400;
constexpr int on_floor = floor_top - cell;   // the top of a cell standing on the floor
constexpr int runner_x = 100, runner_y = 360;
constexpr int first_piece = 800;   // a run-up before anything comes
// Floor past the level end, where the body runs on while the completion waits to leave
// the room (101 steps at 60, 51 at 30: 1,515 px at the fastest tier of any pack), then a
// wall from the ceiling to the floor: a body that went over the level end meets the wall
// rather than the room's edge, which would count as the level's end.
constexpr int wall_after_end = 2000, after_wall = 600;
// Steps in the air of the cube's jump and of the jump pad's throw at 60 steps per second
// (their speeds over the cube's gravity, there and back), and where the pad's spikes begin.
constexpr double jump_steps = 27, pad_steps = 33;
constexpr int pad_spikes_from = 100;
// The orb's run of spikes, and the orb's centre: three cells in, where the jump that
// began just before the run is still rising.
constexpr int orb_spikes = 6, orb_from = 150, orb_y = 270;
// How far a teleport carries the run, and the spikes of the wall between.
constexpr int teleport_skip = 700, teleport_wall = 8;

// splitmix64: the course's own dice, the same on every machine.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }

private:
    std::uint64_t s_;
};

std::uint64_t name_seed(const std::string& name, int attempt) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h ^ (static_cast<std::uint64_t>(attempt) * 0x9E3779B97F4A7C15ull);
}

const char* changer_of(double factor) {
    struct Row {
        double factor;
        const char* kind;
    };
    static constexpr Row rows[] = {{0.25, "OBJ_82_SPEED_1"}, {0.5, "OBJ_83_SPEED_2"}, {1, "OBJ_84_SPEED_3"},
                                   {2, "OBJ_85_SPEED_4"},    {3, "OBJ_86_SPEED_5"},   {4, "OBJ_87_SPEED_6"},
                                   {5, "OBJ_88_SPEED_7"}};
    for (const Row& r : rows)
        if (real_eq(r.factor, factor)) return r.kind;
    return "OBJ_84_SPEED_3";
}

class Builder {
public:
    Builder(const CourseRequest& r) : r_(r), dice_(name_seed(r.room, r.attempt)) {
        set_factor(r.start_factor);
        total_beats_ = static_cast<int>(std::lround(r.plan.seconds * r.tempo / 60));
        density_ = r.gentle ? 0 : r.plan.pack->density;
        const DifficultyRow& row = difficulty_of(*r.plan.pack);
        vocabulary_ = row.vocabulary;
        // Near the top of the level's band of its row: the pieces' own room and the
        // strong beats space the presses a little wider than the pace asks, though a
        // pace a press behind takes any beat.
        taps_target_ = row.taps_least + (std::clamp(r.along, 0.0, 1.0) + 0.85) * (row.taps_most - row.taps_least) / 2;
        taps_target_ = std::max(0.05, taps_target_ + r.taps_shift);
        // The gentle form in the middle of the level's band: its longer gaps keep it near
        // the pace, and the row's own bottom would leave a later level below its band.
        if (r.gentle)
            taps_target_ =
                row.taps_least + (std::clamp(r.along, 0.0, 1.0) + 0.5) * (row.taps_most - row.taps_least) / 2;
        // From none in the rows of the widest windows to all in those of the narrowest.
        dense_ = std::clamp((6.0 - row.window) / 4, 0.0, 1.0);
        // A walker stops at a block's face and may stand there as long as it likes before it
        // jumps: the walk of the narrowest row times its presses instead, with a spike before
        // every face, runs of four spikes, and the next jump as soon as a beat on.
        timed_walk_ = r.plan.free_movement && dense_ >= 1 && !r.gentle;
    }

    Course build();

private:
    using Thing = Placed;
    void add(const char* kind, double x, int y, int cells = 1) {
        things_.push_back({kind, static_cast<int>(std::lround(x)), y, cells});
    }
    // A speed changer is 100 px tall: three, one over the other, stand from high over the
    // floor down to it, so that the run takes the new speed at the same place whether the
    // cube runs or jumps there.
    void changer(double factor) {
        for (int y : {on_floor - 2 * 2 * cell, on_floor - 2 * cell, on_floor - cell}) add(changer_of(factor), x_, y);
    }
    bool has(unsigned e) const { return (r_.plan.pack->elements & e) != 0; }
    bool fresh(unsigned e) const { return (r_.plan.introduced & e) != 0; }

    void set_factor(double f) {
        factor_ = f;
        px_step_ = runner_speed(f, 0, 60).value_or(10);
        beat_px_ = px_step_ * 3600 / r_.tempo;
    }
    double steps_per_beat() const { return 3600 / r_.tempo; }
    // Steps to land after an obstacle and run up to the next one: fewer on denser packs.
    double clear_steps(unsigned element) const {
        double s = jump_steps + 26 - 16 * density_ + lead_steps_;
        // Outside the calm sections a dense row runs up to the next piece sooner.
        if (!calm_) s -= 14 * dense_;
        // That walk lands and jumps again on the next beat.
        if (timed_walk_ && !calm_) s = std::min(s, jump_steps - 7);
        if (r_.gentle) s += 12;
        if (fresh(element)) s += steps_per_beat();
        return s;
    }
    // The whole beats a piece `span` px wide takes with the room after it.
    int beats_for(double span, double after_steps) {
        need_beats_ = (span / px_step_ + after_steps) / steps_per_beat();
        // The pace of the presses spaces the pieces beyond that.
        return std::max(1, static_cast<int>(std::ceil(need_beats_ - 1e-9)));
    }
    // Anything but a piece on the half beat waits for the whole beat after the last piece.
    void settle() {
        if (!half_on_) return;
        half_on_ = false;
        advance(1);
    }
    void advance(int beats) {
        x_ += beats * beat_px_;
        beat_ += beats;
        owed_ += beats * 60 / r_.tempo * taps_target_ * pace_;
    }

    int obstacle();
    // The course on the track's sections: each laid in its manner, its changes on its line.
    void lay_sections(const std::vector<unsigned>& modes, int last_beat);
    void section_line(const CourseSection& s, bool vehicle);
    int piece(double hard);
    int keepsake(double along, int& saves);
    void colour_change();

    int mode_piece(unsigned mode);
    int element_piece(void (*lay)(SectionLevel&, const PieceSpan&), int length);
    // The instances a piece laid in a level of its own put.
    void take(const SectionLevel& s) {
        for (const std::string& line : s.lines()) {
            char kind[64];
            int x = 0, y = 0;
            if (std::sscanf(line.c_str(), "instance %63s %d %d", kind, &x, &y) == 3) add(kind, x, y);
        }
    }
    void guard_faces(int from, int to);
    int pad_piece();
    int orb_piece();
    int teleport_piece();
    int flat_piece(const char* kind);

    const CourseRequest& r_;
    Dice dice_;
    double factor_ = 1, px_step_ = 10, beat_px_ = 300, density_ = 0;
    double x_ = runner_x;
    int beat_ = 0, total_beats_ = 0;
    std::vector<Thing> things_;
    Terrain ground_{0};
    unsigned pieces_ = 0;
    double overturned_px_ = 0;
    // The pace of the section being laid, and where each section begins.
    double pace_ = 1, lead_steps_ = 0;
    unsigned vocabulary_ = 0;
    double hard_ = 0, taps_target_ = 1;
    // How dense the row is, 0 to 1; the beats the last piece needed, before rounding; and
    // whether the next piece may stand half a beat on, where the last one ended.
    double dense_ = 0, need_beats_ = 0;
    bool timed_walk_ = false;
    bool half_on_ = false;
    int presses_ = 1;   // the presses the last obstacle asks for
    // The presses the pace of the level's row has asked for so far and the pieces have not
    // placed: a piece comes when the pace owes one.
    double owed_ = 0;
    bool calm_ = false;   // an intro or a break
    std::vector<std::pair<std::string, int>> section_starts_;
    unsigned used_ = 0;
    int colour_ = 0, modes_placed_ = 0;
    bool background_dark_ = false, zoomed_ = false;
    int coins_ = 0;
};

// One obstacle on the floor; the beats it takes.
int Builder::obstacle() {
    struct Option {
        unsigned element;
        double weight;
    };
    std::vector<Option> options = {{SPIKES, 3}};
    if (has(DOUBLE)) options.push_back({DOUBLE, 1});
    if (has(THIN)) options.push_back({THIN, 1});
    if (has(PITS)) options.push_back({PITS, 1.5});
    if (has(PLATFORMS)) options.push_back({PLATFORMS, 1});
    if (has(PADS) && !r_.gentle) options.push_back({PADS, fresh(PADS) ? 0.6 : 1});
    // The jump before the orb sets up the orb's press: every other press fixed, its window
    // is a few steps, which a row of wider windows refuses.
    if (has(ORBS) && !r_.gentle && least_window(difficulty_of(*r_.plan.pack), 60) <= 2)
        options.push_back({ORBS, fresh(ORBS) ? 0.5 : 0.8});
    if (has(TELEPORTS) && !r_.gentle) options.push_back({TELEPORTS, 0.4});
    if (has(MINI) && !r_.gentle) options.push_back({MINI, 0.4});
    if (has(MIRROR)) options.push_back({MIRROR, 0.25});
    if (has(ANGLES)) options.push_back({ANGLES, 0.25});
    if (has(MOVING)) options.push_back({MOVING, 0.5});
    if (has(FAR_ZOOM)) options.push_back({FAR_ZOOM, 0.25});
    if (has(SPIN)) options.push_back({SPIN, 0.25});
    if (has(CAMERA)) options.push_back({CAMERA, 0.25});
    if (has(FALLING)) options.push_back({FALLING, 0.5});
    if (has(WALKER) && !r_.gentle) options.push_back({WALKER, 0.4});
    options.push_back({PLATFORMS, 1.5 * static_cast<double>(std::popcount(vocabulary_)) * pace_});
    double sum = 0;
    for (const Option& o : options) sum += o.weight;
    double roll = dice_.unit() * sum;
    unsigned pick = SPIKES;
    for (const Option& o : options) {
        if (roll < o.weight) {
            pick = o.element;
            break;
        }
        roll -= o.weight;
    }
    // A piece of the vocabulary names itself.
    used_ |= pick == PLATFORMS ? 0u : pick;
    presses_ = pick == PADS || pick == TELEPORTS ? 0 : pick == ORBS ? 2 : 1;
    switch (pick) {
        case DOUBLE:
            add("OBJ_33_HAZARD", x_, on_floor);
            return beats_for(2 * cell, clear_steps(DOUBLE));
        case THIN:
            add("OBJ_37_HAZARD", x_, on_floor);
            return beats_for(cell / 2, clear_steps(THIN));
        case PITS: {
            // One block deep, its bottom lined with short spikes: a fall there kills before
            // the body could leave the room, which would count as the level's end.
            const int cells = density_ > 0.5 && dice_.unit() < 0.4 ? 3 : 2;
            const int from = static_cast<int>(std::ceil(x_ / cell)) * cell;
            ground_.set_floor(from, from + cells * cell, Terrain::pit);
            return beats_for(from - x_ + cells * cell, clear_steps(PITS));
        }
        case PLATFORMS: return piece(hard_);
        case PADS: return pad_piece();
        case ORBS: return orb_piece();
        case TELEPORTS: return teleport_piece();
        case MINI: return element_piece(mini_piece, mini_length);
        case MIRROR: return element_piece(mirror_piece, view_piece_length);
        case ANGLES: return element_piece(angle_piece, view_piece_length);
        case MOVING: return element_piece(moving_piece, moving_length);
        case FAR_ZOOM:
            // The piece leaves the view at its plain size.
            zoomed_ = false;
            return element_piece(zoom_piece, view_piece_length);
        case SPIN: return element_piece(spin_piece, view_piece_length);
        case CAMERA: return element_piece(camera_piece, view_piece_length);
        case FALLING: return element_piece(falling_piece, falling_length);
        case WALKER: return element_piece(walker_piece, walker_length);
        default: break;
    }
    // Runs of spikes grow with the pack's density; two or three stand only where the
    // jump's arc clears them with room to spare.
    int n = 1;
    if (!r_.gentle && !fresh(SPIKES) && dice_.unit() < density_) n = 2;
    if (n == 2 && density_ > 0.5 && px_step_ >= 10 && dice_.unit() < density_ - 0.3) n = 3;
    // Four, all but the jump's reach: the jump that clears them leaves the floor in the
    // few steps just before the first.
    if (n >= 2 && timed_walk_ && dice_.unit() < 0.4) n = 4;
    for (int i = 0; i < n; ++i) add("OBJ_25_HAZARD", x_ + i * cell, on_floor);
    return beats_for(n * cell, clear_steps(SPIKES));
}

// A vehicle's section (tools/vehicle_sections.h) on the beats from here, after which the
// cube falls back to the floor. Its length is whole beats, at least 1,600 px, growing
// with the pack's density.
int Builder::mode_piece(unsigned mode) {
    const Vehicle v = listed_vehicles(mode).front();
    const int beats = static_cast<int>(std::ceil(vehicle_section_length(v, density_) / beat_px_ - 1e-9));
    SectionLevel s("", 0, {});
    const bool turns = (mode == SHIP || mode == WAVE) && has(GRAVITY) && !fresh(mode);
    vehicle_section(s, v, {static_cast<int>(std::lround(x_)), static_cast<int>(std::lround(x_ + beats * beat_px_)),
                           beat_px_, fresh(mode) ? 0 : density_, turns});
    if (turns) used_ |= GRAVITY;
    take(s);
    used_ |= mode;
    // The cube falls from the corridor's middle and lands before anything else comes.
    return beats + 2;
}

// A piece of tools/element_pieces.h in whole beats from here, and a beat to land after.
int Builder::element_piece(void (*lay)(SectionLevel&, const PieceSpan&), int length) {
    const int beats = static_cast<int>(std::ceil(length / beat_px_ - 1e-9));
    SectionLevel s("", 0, {});
    lay(s, {static_cast<int>(std::lround(x_)), static_cast<int>(std::lround(x_ + beats * beat_px_)), beat_px_});
    take(s);
    return beats + 1;
}

// A jump pad and a run of spikes that its throw carries the body over, no press needed.
int Builder::pad_piece() {
    const double reach = pad_steps * px_step_ - pad_spikes_from - 2 * cell;
    const int most = std::clamp(static_cast<int>(reach / cell), 1, fresh(PADS) ? 2 : 4);
    const int n = dice_.between(1, most);
    add("OBJ_115_PAD_JUMP", x_, on_floor);
    for (int i = 0; i < n; ++i) add("OBJ_25_HAZARD", x_ + pad_spikes_from + i * cell, on_floor);
    return beats_for(pad_spikes_from + n * cell, pad_steps - jump_steps + clear_steps(PADS));
}

// A run of spikes longer than the cube's jump, and a jump orb over it where the cube
// passes near the top of its arc: a press there carries it on.
int Builder::orb_piece() {
    for (int i = 0; i < orb_spikes; ++i) add("OBJ_25_HAZARD", x_ + i * cell, on_floor);
    add("OBJ_99_ORB_JUMP", x_ + orb_from, orb_y);
    return beats_for(orb_spikes * cell, clear_steps(ORBS));
}

// A teleport B on the floor, a wall of spikes no jump clears, and the exit past it. The
// run is carried over the wall at once, so the wall takes no time: the beats go on from
// the exit.
int Builder::teleport_piece() {
    add("OBJ_48_TELEPORT_B", x_, on_floor);
    for (int i = 0; i < teleport_wall; ++i) add("OBJ_25_HAZARD", x_ + 2 * cell + i * cell, on_floor);
    add("OBJ_49_TELEPORT_B_EXIT", x_ + teleport_skip, on_floor);
    x_ += teleport_skip;
    return beats_for(0, clear_steps(TELEPORTS));
}

// A beat of floor with something standing on it half-way, where the body runs past: ten
// coins on two beats each left a slow track's level too few beats for its presses.
int Builder::flat_piece(const char* kind) {
    add(kind, x_ + beat_px_ / 2, on_floor);
    return 1;
}

// Coins and save points fall at even shares of the beats, each on a stretch of its own:
// the beats of the one due at `along` of the level, or 0.
int Builder::keepsake(double along, int& saves) {
    const int coin_total = r_.plan.coins ? static_cast<int>(family_kinds<Family::coin>.size()) : 0;   // each coin once
    const int save_total = r_.plan.free_movement ? 3 : 0;
    // The counted coins in their rows' order: a level's first coin is its slot 1.
    if (coins_ < coin_total && along >= (coins_ + 0.5) / (coin_total + 1))
        return flat_piece(element_row(family_kinds<Family::coin>[coins_++])->name);
    if (saves < save_total && along >= (saves + 1.0) / (save_total + 1)) {
        ++saves;
        return flat_piece("OBJ_324_SAVE_POINT");
    }
    return 0;
}

// A colour trigger of another colour than the last.
void Builder::colour_change() {
    static const char* const colours[] = {"OBJ_127_COLOR_1", "OBJ_128_COLOR_2", "OBJ_129_COLOR_3", "OBJ_130_COLOR_4",
                                          "OBJ_131_COLOR_5", "OBJ_132_COLOR_6", "OBJ_133_COLOR_7", "OBJ_134_COLOR_8",
                                          "OBJ_135_COLOR_9", "OBJ_136_COLOR_10"};
    colour_ = (colour_ + dice_.between(1, 9)) % 10;
    add(colours[colour_], x_, on_floor);
    used_ |= COLOURS;
}

// A spike before every face that rises from `from` to `to`, on the floor below it: the
// walker cannot stand at the face and wait there, and the jump up is timed.
void Builder::guard_faces(int from, int to) {
    for (int x = (from + cell - 1) / cell * cell; x < to; x += cell) {
        const int below = ground_.floor_cells(x - cell);
        if (below != Terrain::pit && ground_.floor_cells(x) > below)
            add("OBJ_25_HAZARD", x - cell, ground_.floor_top(x - cell) - cell);
    }
}

// One piece of the pack's vocabulary, `hard` from its easiest form to its hardest.
int Builder::piece(double hard) {
    struct Option {
        Piece piece;
        int presses;
        double weight;
    };
    // Calm sections keep to the plain pieces.
    const bool calm = calm_;
    const Option all[] = {{PLATFORM, 1, 2},  {PILLAR, hard >= 0.5 ? 2 : 1, 1.5}, {STAIRS, hard < 0.5 ? 2 : 3, 1},
                          {GAP, 2, 1},       {PAD_UP, 0, 0.8},  {EDGE, 2, 1},
                          {RAISED, 2, 0.8},  {UNDERPASS, 1, 0.8}, {ORB_UP, 2, 0.8}, {FLIP, 1, 0.6}};
    std::vector<Option> options;
    double sum = 0;
    for (Option o : all)
        if ((vocabulary_ & o.piece) && (!calm || o.piece == PLATFORM || o.piece == PILLAR)) {
            // A dense row chains presses: the pieces of two or three the likelier.
            if (o.presses >= 2) o.weight *= 1 + dense_;
            options.push_back(o);
            sum += o.weight;
        }
    if (options.empty()) return 0;
    double roll = dice_.unit() * sum;
    Option pick = options.back();
    for (const Option& o : options) {
        if (roll < o.weight) {
            pick = o;
            break;
        }
        roll -= o.weight;
    }
    Ground g{ground_, things_};
    const int at = static_cast<int>(std::lround(x_));
    const int span = lay_piece(pick.piece, g, at, hard, px_step_);
    if (timed_walk_) guard_faces(at, at + span);
    if (pick.piece == FLIP) overturned_px_ += span;
    pieces_ |= pick.piece;
    if (pick.piece == ORB_UP) used_ |= ORBS;
    if (pick.piece == PAD_UP) used_ |= PADS;
    if (pick.piece == FLIP) used_ |= GRAVITY;
    presses_ = pick.presses;
    return beats_for(span, clear_steps(PLATFORMS));
}

// What changes on a section line: the colour at every line, the background at each drop
// and break, the view zoomed out for the drop and back after, and the speed the
// section's: the level's own in the intro, the main sections and the breaks, a tier up
// for a build and the finale, the fastest for a drop.
void Builder::section_line(const CourseSection& s, bool vehicle) {
    section_starts_.push_back({s.name, static_cast<int>(std::lround(x_))});
    if (has(COLOURS)) colour_change();
    const bool drop = s.name == "drop";
    if (has(BACKGROUNDS) && (drop || s.name == "break")) {
        background_dark_ = !background_dark_;
        add(background_dark_ ? "OBJ_126_BACKGROUND_8" : "OBJ_125_BACKGROUND_0", x_, on_floor);
        used_ |= BACKGROUNDS;
    }
    if (has(ZOOM) && drop != zoomed_) {
        zoomed_ = drop;
        add(zoomed_ ? "OBJ_51_ZOOM_2" : "OBJ_45_ZOOM_1", x_, on_floor);
        used_ |= ZOOM;
    }
    const std::vector<double>& tiers = r_.plan.pack->tiers;
    // A walk keeps its room's pace whatever a changer says: the beats stay its own.
    if (has(SPEED) && !r_.gentle && !r_.plan.free_movement && tiers.size() > 1) {
        const std::size_t up = std::min<std::size_t>(1, tiers.size() - 1);
        // A vehicle's section runs at the level's own speed.
        const double want = drop && !vehicle ? tiers.back()
                            : s.name == "build" || s.name == "finale" ? tiers[up]
                                                                      : tiers.front();
        if (!real_eq(want, factor_)) {
            changer(want);
            set_factor(want);
            used_ |= SPEED;
        }
    }
}

void Builder::lay_sections(const std::vector<unsigned>& modes, int last_beat) {
    std::vector<CourseSection> plan = r_.sections.empty() ? track_sections(r_.plan.seconds, r_.tempo) : r_.sections;
    // A track that plays on past the level end: the course takes the sections it reaches,
    // the last of them laid as the finale.
    while (plan.size() > 1 && plan.back().first_beat >= last_beat - 4) plan.pop_back();
    if (!plan.empty()) plan.back().name = "finale";
    int saves = 0;
    // The sections' paces in proportion, their mean over the level the row's pace.
    double paces = 0, beats = 0;
    for (const CourseSection& s : plan) {
        paces += s.pace() * s.beats;
        beats += s.beats;
    }
    const double mean_pace = beats > 0 && paces > 0 ? paces / beats : 1;
    owed_ = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const CourseSection& s = plan[i];
        const int line = std::max(beat_, s.first_beat);
        const bool last = i + 1 == plan.size();
        const int next = last ? last_beat : std::min(plan[i + 1].first_beat, last_beat);
        // A section whose line the pieces before it went past is left out; the finale never.
        if (line >= next && !(last && line < total_beats_)) continue;
        while (beat_ < line) advance(1);
        pace_ = (r_.gentle ? std::min(0.6, s.pace()) : s.pace()) / mean_pace;
        // A dense row takes the pieces' tighter forms: three stairs, shorter platforms.
        hard_ = std::clamp(0.5 * r_.along + 0.6 * (s.pace() - 0.45) + 0.4 * dense_, 0.0, 1.0);
        calm_ = s.pace() < 0.6;
        bool vehicle_due = s.name == "drop" && !modes.empty();
        section_line(s, vehicle_due);
        // A jump falls on its beat: the obstacle stands half a jump past it.
        lead_steps_ = jump_steps / 2;
        while (beat_ < next) {
            const double along = static_cast<double>(beat_) / total_beats_;
            const int left = next - beat_;
            int beats = keepsake(along, saves);
            if (beats > 0) {
                // a coin or a save point on a stretch of floor, a beat past the last piece
                half_on_ = false;
            } else if (vehicle_due) {
                vehicle_due = false;
                settle();
                if (!real_eq(factor_, 1)) {
                    changer(1);
                    set_factor(1);
                    advance(2);
                }
                beats = mode_piece(modes[static_cast<std::size_t>(modes_placed_++) % modes.size()]);
                owed_ = 0;   // the vehicle's presses are its own
            } else if (left < 3) {
                beats = left;   // the floor runs to the section line
                half_on_ = false;
            } else {
                // The jumps on the strong beats: the first and the third of the bar, and
                // in a calm section its first alone; each when the pace owes a press. In a
                // drop, in the densest rows' other lively sections, and wherever the pace
                // is a press behind, on any beat; in the drops of the rows of the narrowest
                // windows on the half beats too, and so in every lively section of their walk.
                const bool drop = s.name == "drop";
                const int strong = calm_ ? 4 : drop || dense_ >= 0.75 || owed_ >= 1 ? 1 : 2;
                const bool halves = (drop || (timed_walk_ && !calm_)) && dense_ >= 1;
                if (owed_ < 0 || beat_ % strong != 0) {
                    // A beat of floor: room enough for the last piece's half beat.
                    half_on_ = false;
                    advance(1);
                    continue;
                }
                const double lead = lead_steps_ * px_step_ - cell / 2.0 + (half_on_ ? beat_px_ / 2 : 0);
                x_ += lead;
                need_beats_ = -1;
                beats = obstacle();
                x_ -= lead;
                owed_ -= presses_;
                if (halves && need_beats_ > 0) {
                    // The piece and its room in half beats from the beat: whole beats on,
                    // and the next piece on the half beat where one is left over; the pace
                    // owes for the half beats the piece took beyond its whole ones.
                    const int before = half_on_ ? 1 : 0;
                    const int half_beats = before + static_cast<int>(std::ceil(2 * need_beats_ - 1e-9));
                    beats = half_beats / 2;
                    half_on_ = half_beats % 2 == 1;
                    owed_ += ((half_beats - before) / 2.0 - beats) * 60 / r_.tempo * taps_target_ * pace_;
                } else {
                    settle();
                }
            }
            advance(beats);
        }
        settle();
    }
    lead_steps_ = 0;
}

// ---- the scenery ----

// The scenery's places: one every 700 to 1,100 px from the first piece to the level end,
// in the air between the ceiling row and the floor.
constexpr int scenery_gap_least = 700, scenery_gap_most = 1100;
constexpr int scenery_top = 90, scenery_bottom = 300;
// Mixed into the room's seed, so that the scenery's dice never follow the course's.
constexpr std::uint64_t scenery_salt = 0x5CE7E12D0C0A7105ull;

std::string scenery_line(const char* kind, int x, int y, const char* options = "") {
    return std::string("instance ") + kind + " " + std::to_string(x) + " " + std::to_string(y) + options + "\n";
}

std::string with_angle(int degrees) { return " angle=" + std::to_string(degrees); }

// One decoration: a turning wheel, a still ornament, a light already pulsing in its band,
// a spark mirrored or not.
std::string decoration(Dice& dice, int x, int y) {
    switch (dice.between(0, 3)) {
        case 0: return scenery_line("O_DECO_001", x, y, with_angle(10 * dice.between(0, 35)).c_str());
        case 1: return scenery_line("O_08", x, y);
        case 2: return scenery_line("O_C_QUILLON_04", x, y, " xscale=0.2 yscale=0.2");
        default: return scenery_line("O_C_QUILLON_08", x, y, dice.between(0, 1) == 0 ? "" : " xscale=-1");
    }
}

// One laser (`laser_only`) or one laser or effect picture. The rising laser stands on its
// trigger, which sends it off to the left as the view comes to them.
std::string effect(Dice& dice, int x, int y, bool laser_only) {
    switch (dice.between(0, laser_only ? 2 : 5)) {
        case 0: return scenery_line("O_LASERS_XD", x, y);
        case 1: return scenery_line("O_LASERS_RODANDO__V", x, y);
        case 2: return scenery_line("O_LASERS_ENSIMA", x, y) + scenery_line("OBJ_244_LASER_TRIGGER", x - cell / 2, y - cell / 2);
        case 3: return scenery_line("O_RTX_01", x, y);
        case 4: return scenery_line("O_RTX_02", x, y, with_angle(15 * dice.between(0, 23)).c_str());
        default: return scenery_line("O_RTX_03", x, y, with_angle(15 * dice.between(0, 23)).c_str());
    }
}

// The scenery from x `from` to `to`: decorations along every level, and in a pack with
// effects that share of the places a laser or an effect picture, the first of them a
// laser (a pack with effects shows at least one). Its dice are its own, seeded by the
// room's name alone: the course's pieces, whatever the attempt, are those without it.
std::string scenery_text(const CourseRequest& r, int from, int to) {
    Dice dice(name_seed(r.room, 0) ^ scenery_salt);
    struct Place {
        int x, y;
        bool effect;
    };
    std::vector<Place> places;
    for (int x = from + dice.between(0, scenery_gap_least / 2); x < to;
         x += dice.between(scenery_gap_least, scenery_gap_most))
        places.push_back({x, dice.between(scenery_top, scenery_bottom), dice.unit() < r.plan.pack->effects});
    const bool effects = r.plan.pack->effects > 0;
    if (effects && !places.empty() && std::none_of(places.begin(), places.end(), [](const Place& p) { return p.effect; }))
        places[places.size() / 2].effect = true;
    std::string text;
    bool laser = false;
    for (const Place& p : places) {
        text += p.effect ? effect(dice, p.x, p.y, !laser) : decoration(dice, p.x, p.y);
        laser = laser || p.effect;
    }
    return text;
}

int wall_at(int end) { return (end / cell) * cell + wall_after_end; }

// The room's own lines: its name, size, rate, colour, screen and view.
std::string room_lines(const std::string& room, int width) {
    return "room " + room + "\nsize " + std::to_string(width) + " 500\n" +
           "speed 60\ncolour #141a2e\nscreen 889 500\nview 0 0 889 500\n" + "instance object294 " +
           std::to_string(runner_x) + " " + std::to_string(runner_y) + "\n";
}

std::string level_end_lines(int end) {
    return "instance OBJ_300_LEVEL_END " + std::to_string(end) + " " + std::to_string(floor_top - 2 * cell) + "\n" +
           "instance OBJ_0_SOLID " + std::to_string(wall_at(end)) + " " + std::to_string(cell) +
           " yscale=" + std::to_string(floor_top / cell - 1) + "\n";
}

Course Builder::build() {
    // The first pieces wait for the run-up, on a beat.
    while (x_ < first_piece) advance(1);
    if (!real_eq(r_.plan.pack->tiers.front(), factor_)) {
        changer(r_.plan.pack->tiers.front());
        set_factor(r_.plan.pack->tiers.front());
        used_ |= SPEED;
        advance(2);
    }
    const int last_beat = total_beats_ - 2;
    std::vector<unsigned> modes;
    if (!r_.plan.free_movement) {
        for (unsigned m : {SHIP, UFO, BALL, SWING, ROBOT, WAVE})
            if (has(m)) modes.push_back(m);
        std::stable_partition(modes.begin(), modes.end(), [&](unsigned m) { return fresh(m); });
    }
    lay_sections(modes, last_beat);
    while (beat_ < total_beats_) advance(1);
    const int end = static_cast<int>(std::lround(x_));
    const int width = course_room_width(end);

    Course out;
    out.used = used_;
    out.beats = beat_;
    out.coins = coins_;
    out.pieces = pieces_;
    out.overturned_seconds = overturned_px_ / (px_step_ * 60);
    std::string& text = out.text;
    char buf[200];
    std::snprintf(buf, sizeof buf, "# %s: a course of %s, %d beats of its track (%.0f per minute, %.0f s).\n",
                  r_.room.c_str(), r_.plan.pack->title, beat_, r_.tempo, r_.plan.seconds);
    text += buf;
    char paced[64] = "";
    if (r_.taps_shift != 0) std::snprintf(paced, sizeof paced, ", its pace %+.2f presses a second", r_.taps_shift);
    std::snprintf(buf, sizeof buf, "# Written by tools/ritmo_levelgen (course %d%s%s); the inputs in data/replays play it.\n",
                  r_.attempt, r_.gentle ? ", the gentle form" : "", paced);
    text += buf;
    // Each section named, from its line to the next (the last to the level end).
    for (std::size_t i = 0; i < section_starts_.size(); ++i)
        text += "# " + section_comment(section_starts_[i].first, section_starts_[i].second,
                                       i + 1 < section_starts_.size() ? section_starts_[i + 1].second : end) + "\n";
    text += room_lines(r_.room, width);
    ground_.reach(width);
    text += ground_.instances();
    for (const Thing& t : things_) {
        text += "instance " + t.kind + " " + std::to_string(t.x) + " " + std::to_string(t.y);
        if (t.cells > 1) text += " xscale=" + std::to_string(t.cells);
        text += "\n";
    }
    text += level_end_lines(end);
    // The scenery last: the course's instances stand in the file as they would without it.
    if (r_.scenery) text += scenery_text(r_, first_piece, end);
    return out;
}

}  // namespace

Course make_course(const CourseRequest& request) { return Builder(request).build(); }

int course_room_width(int end) { return wall_at(end) + after_wall; }

std::string course_room_text(const std::string& room, const std::vector<std::string>& comment, const Terrain& ground,
                             const std::vector<Placed>& things, int end) {
    std::string text;
    for (const std::string& line : comment) text += "# " + line + "\n";
    text += room_lines(room, course_room_width(end));
    text += ground.instances();
    for (const Placed& t : things) {
        text += "instance " + t.kind + " " + std::to_string(t.x) + " " + std::to_string(t.y);
        if (t.cells > 1) text += " xscale=" + std::to_string(t.cells);
        text += "\n";
    }
    return text + level_end_lines(end);
}

}  // namespace ritmo
