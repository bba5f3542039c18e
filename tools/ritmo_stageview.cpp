// ritmo_stageview STAGE [--input FILE] --out FILE.png: a picture of a beat stage's
// timeline for review. The stage is played in the headless world from its development
// room (through the start room, seed 1) by the stage run recorder, which notes what each
// step did: the theme, the speed class and factor, the mode, the slab and the gravity,
// every timer of the emitters and the block timer that fired, the clears, the end and the
// player's lives. The picture is drawn from that record, a column for every few frames of
// the stage object's counter; the lives operations from a second run of the stage.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/draw/colour.h"
#include "engine/input/input_script.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/beatgame/beat.h"
#include "game/beatgame/controller.h"
#include "game/beatgame/player.h"
#include "game/beatgame/stage.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "platform/headless/headless.h"
#include "platform/sdl/png_file.h"
#include "tools/picture.h"
#include "tools/dodger.h"
#include "tools/scripted_run.h"
#include "tools/stage_run.h"

namespace ritmo {
namespace {

// Turns two headless plays of one beat stage into a single strip image. main settles the arguments
// and the input script and has the stage recorded; picture_steps cuts that recording down to the
// steps that count, and lives_rises plays the stage again to find where lives are given. main then
// joins the two by the stage object's frame counter, not by step number, so the runs may reach the
// stage after different numbers of steps. draw sizes the image from the joined list, folds the
// steps into columns and paints them through Strip, so the list must not be empty by then.
constexpr const char* usage =
    "usage: ritmo_stageview STAGE [--input FILE] --out FILE.png\n"
    "\n"
    "Plays beat stage STAGE (1 to 12) from R_DEV_BEAT_nn through the start room with\n"
    "seed 1, as 'ritmo --headless --room R_DEV_BEAT_nn' plays it, records what every step\n"
    "did and draws the stage's timeline from that record as a strip, left to right, one\n"
    "column for every 3 frames of the stage object's counter. The input is FILE, or by\n"
    "default the committed one (data/replays/beat/R_DEV_BEAT_nn.txt), played for the N\n"
    "of its last line '# steps N'; with none (stage 12) the player's lives are kept at 5\n"
    "so that the whole stage plays, and it is drawn 120 seconds long.\n"
    "\n"
    "Rows, top to bottom (labelled on the left):\n"
    "  TH   the theme: the hazards' colour over the background colour\n"
    "  SP   the speed class, 0 to 4, as a bar rising with it (red: none of them)\n"
    "  FA   the speed factor, as a bar (full height: 2), its value written at a change\n"
    "  MO   the mode: blue free movement, yellow gravity cube\n"
    "  SL   the slab: a grey bar at the bottom for the floor, at the top for the\n"
    "       ceiling; under it the gravity, green normal, magenta reversed\n"
    "  1.1 .. 3.7, B1 .. B7   one row for each emitter slot and block timer that fired:\n"
    "       a tick at every firing\n"
    "  LV   the lives operations, from a second run with the player's lives held at 1:\n"
    "       a green tick as tall as the lives they give (a quarter for each, up to 4)\n"
    "  CL   the clears: a white tick where every hazard was cleared\n"
    "  PL   the player's lives along the run (0 to 5), a red tick at each hit; grey\n"
    "       where there is no player\n"
    "The end is a white line across every row; a thin grey line stands every 10 seconds\n"
    "(600 frames), with its seconds above the strip.\n"
    "\n"
    "scripts/stage-pictures.sh DIR writes the picture of every stage into DIR.\n";

// ---- the record ----

constexpr int slots = 7;   // timers of each emitter and of the block timer
// Timers share one flat index: 0 to 20 are the emitters' slots, seven to an emitter, and 21 to 27
// the block timer's. picture_steps fills by this order and slot_label names by it, so the two must
// change together.
constexpr int timer_rows = 4 * slots;   // three emitters, then the block timer
// Counted in frames of the stage counter at 60 a second, so 7200. The usage text states the same
// 120 seconds in words.
constexpr int endless_frames = 120 * 60;   // how much of a stage with no end is drawn
constexpr int start_steps = 600;           // steps before the stage plays, at most

// What one step of the stage did, at the stage object's counter, as the picture reads it.
struct StepRecord {
    double frame = 0;
    Colour hazard = 0, background = 0;
    double speed_class = 0, factor = 0, mode = 0, gravity = 1;
    bool floor = false, ceiling = false;
    // Indexed from 0, while the recorder's emitters and slots count from 1: emitter 2, slot 3 is
    // (2 - 1) * 7 + 3 - 1 = 9.
    std::array<bool, timer_rows> fired{};
    bool cleared = false;
    bool ended = false;
    int rise = 0;   // lives a lives operation gives on this frame (to a player holding 1)
    bool hit = false;
    int lives = -1;   // -1: no player
};

// The steps of a recorded run that the play room played with its stage object. The theme's
// two colours are the game's own for the theme recorded (theme 10 draws them anew).
std::vector<StepRecord> picture_steps(const StageRun& run) {
    Services services = Services::null();
    // This world is never started or stepped here; it only serves the theme colour lookup. The
    // services are declared before it, so they are destroyed after it.
    std::unique_ptr<World> colours = make_game_world(game_assets(), services, 1);
    std::vector<StepRecord> out;
    Colour hazard = 0, background = 0;
    for (const StageStep& st : run.steps) {
        // The recording also holds the way through the start room and steps without a stage
        // object. Their counter says nothing about the stage, so they must not reach the columns.
        if (!st.stage_present || st.room != beat::play_room) continue;
        beat_theme_colours(*colours, st.tema, hazard, background);
        StepRecord r;
        r.frame = st.timeline;
        r.hazard = hazard;
        r.background = background;
        r.speed_class = st.nspeed;
        r.factor = st.velocidad;
        r.mode = st.mode;
        r.gravity = st.gravedad;
        r.floor = st.slab == 1;
        r.ceiling = st.slab == -1;
        for (int e = 1; e <= 3; ++e)
            for (int t = 1; t <= slots; ++t) r.fired[(e - 1) * slots + t - 1] = st.slot_fired_now(e, t);
        // Bit t stands for block timer t, so bit 0 is not read and timer 1 lands at index 21.
        for (int t = 1; t <= slots; ++t) r.fired[3 * slots + t - 1] = (st.block_fired >> t) & 1;
        r.cleared = st.clear_fired;
        r.ended = st.completion_made;
        r.hit = st.hit;
        // Without a player the field keeps its -1, which draw tells apart from a player with 0
        // lives.
        if (st.player_present) r.lives = static_cast<int>(std::lround(st.vida));
        out.push_back(r);
        // The test comes after the push, so the step that reaches frame 7200 is still in the list
        // and the widest strip has 7200 / 3 + 1 = 2401 columns.
        if (r.frame >= endless_frames) break;
    }
    return out;
}

// The lives each frame's operations give: the stage played with no input and the
// player's lives put back to 1 after every step, so that every guard but "below 1" lets
// them through and no hit ends the run.
std::vector<int> lives_rises(int stage) {
    // The result is indexed by the stage counter's frame, with 0 where nothing was gained. It is
    // empty when the start room cannot be started or the stage never plays, and main reads that as
    // no lives given.
    scripted::ScratchFolder scratch;
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(game_assets(), services, 1, 60, stage_dev_room(stage));
    world->drawing_enabled = false;
    std::vector<int> rise;
    if (!world->start(first_game_room())) return rise;
    const int stage_kind = StageMaker::kind_of_stage(stage);
    // The bound covers the steps spent on the way to the stage plus the longest stretch drawn, 600
    // + 7200, so a stage with no end still stops.
    for (int n = 0; n < start_steps + endless_frames; ++n) {
        world->step();
        const auto* s = static_cast<const StageMaker*>(world->first(stage_kind));
        O_PLAYER_01_new* p = beat::player_of(*world);
        // Before the first sample a missing room, stage or player means the stage has not begun,
        // so the loop waits; after it, the same condition means the stage is over. p and s are
        // used only past this test, as either may be null.
        if (world->room().name != beat::play_room || !s || !p) {
            if (!rise.empty()) break;
            continue;
        }
        const auto f = static_cast<std::size_t>(s->timeline);
        // The counter may skip frames or stand still, so the list grows to the frame seen and the
        // frames between are filled with 0.
        if (rise.size() <= f) rise.resize(f + 1, 0);
        // The player held 1 before the step, so 3 lives now means a rise of 2. A hit that leaves 0
        // gives -1, which loses to the 0 already there, and when several steps share a frame the
        // largest rise stays.
        rise[f] = std::max(rise[f], static_cast<int>(std::lround(p->vida)) - 1);
        // This must follow the reading above: set any earlier, it would wipe out the gain being
        // measured.
        p->vida = 1;
    }
    return rise;
}

// ---- the drawing ----

constexpr int frames_per_column = 3;
// Pixels. label_width holds the labels at the left, and the strip's columns start right after it,
// so an x is label_width plus the column number.
constexpr int label_width = 40, margin = 6, top_space = 18;
// Pixels. The bars are scaled with whole-number division: band - 2 and lives_op_height divide by
// 4, and lives_height - 1 by 5. Sizes that break this make the steps of a bar uneven.
constexpr int band = 14, tick_row = 10, lives_op_height = 12, lives_height = 26, gap_px = 3;

constexpr Rgb backdrop{14, 16, 24}, row_ground{28, 32, 44}, grid{70, 74, 88}, label{200, 204, 214},
    white{255, 255, 255}, free_blue{70, 140, 255}, cube_yellow{250, 214, 40}, slab_grey{170, 170, 178},
    normal_green{60, 210, 110}, reversed_magenta{230, 70, 220}, rise_green{90, 240, 120}, hit_red{255, 50, 50},
    lives_line{120, 220, 255}, no_player{60, 62, 70}, bad_red{200, 40, 40}, speed_bar{255, 160, 60},
    factor_bar{150, 200, 255};

Rgb of(Colour c) {
    return {static_cast<std::uint8_t>(colour_red(c)), static_cast<std::uint8_t>(colour_green(c)),
            static_cast<std::uint8_t>(colour_blue(c))};
}

// A font of 3 x 5 cells for the labels, one row of three bits a line, top first.
std::array<std::uint8_t, 5> glyph(char c) {
    switch (c) {
        case '0': return {7, 5, 5, 5, 7};
        case '1': return {2, 6, 2, 2, 7};
        case '2': return {7, 1, 7, 4, 7};
        case '3': return {7, 1, 3, 1, 7};
        case '4': return {5, 5, 7, 1, 1};
        case '5': return {7, 4, 7, 1, 7};
        case '6': return {7, 4, 7, 5, 7};
        case '7': return {7, 1, 1, 2, 2};
        case '8': return {7, 5, 7, 5, 7};
        case '9': return {7, 5, 7, 1, 7};
        case '.': return {0, 0, 0, 0, 2};
        case 'A': return {2, 5, 7, 5, 5};
        case 'B': return {6, 5, 6, 5, 6};
        case 'C': return {7, 4, 4, 4, 7};
        case 'F': return {7, 4, 6, 4, 4};
        case 'H': return {5, 5, 7, 5, 5};
        case 'L': return {4, 4, 4, 4, 7};
        case 'M': return {5, 7, 7, 5, 5};
        case 'O': return {7, 5, 5, 5, 7};
        case 'P': return {7, 5, 7, 4, 4};
        case 'S': return {7, 4, 7, 1, 7};
        case 'T': return {7, 2, 2, 2, 2};
        case 'V': return {5, 5, 5, 5, 2};
        case 's': return {0, 3, 6, 3, 6};
        default: return {0, 0, 0, 0, 0};
    }
}

class Strip {
public:
    Strip(int width, int height) : image_(width, height) { fill(0, 0, width, height, backdrop); }

    void fill(int x, int y, int w, int h, Rgb c) { fill_rect(image_, x, y, w, h, c); }
    // Text in the 3 x 5 font at twice its size.
    void text(int x, int y, const std::string& s, Rgb c) {
        // Each bit becomes a 2 x 2 square, with the highest of the three bits at the left. A
        // character is 6 pixels wide and 10 high, and the step of 8 leaves 2 pixels between
        // characters.
        for (char ch : s) {
            const auto rows = glyph(ch);
            for (int r = 0; r < 5; ++r)
                for (int b = 0; b < 3; ++b)
                    if (rows[r] & (4 >> b)) fill(x + b * 2, y + r * 2, 2, 2, c);
            x += 8;
        }
    }
    const RgbaImage& image() const { return image_; }

private:
    RgbaImage image_;
};

std::string slot_label(int t) {
    // Undoes the flat index: 9 gives 9 / 7 + 1 and 9 % 7 + 1, so "2.3", and 23 gives "B3".
    if (t >= 3 * slots) return "B" + std::to_string(t - 3 * slots + 1);
    return std::to_string(t / slots + 1) + "." + std::to_string(t % slots + 1);
}

std::string number_text(double v) {
    char buf[32];
    // %g drops trailing zeros, so 1.50 is written 1.5 and takes less room on the factor row.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

RgbaImage draw(const std::vector<StepRecord>& run) {
    double last = 0;
    // One pass finds the length and which timers fired at all; a timer that never fired gets no
    // row, so the image's height depends on the run.
    std::array<bool, timer_rows> used{};
    for (const StepRecord& r : run) {
        last = std::max(last, r.frame);
        for (int t = 0; t < timer_rows; ++t) used[t] = used[t] || r.fired[t];
    }
    std::vector<int> rows_of_timers;
    for (int t = 0; t < timer_rows; ++t)
        if (used[t]) rows_of_timers.push_back(t);
    // The extra column holds the last frame itself: with last at 600, frame 600 falls in column
    // 200, so 201 columns are needed.
    const int columns = static_cast<int>(last) / frames_per_column + 1;
    const int width = label_width + columns + margin;
    // The rows' tops, in order.
    int y = top_space;
    const int theme_y = y;
    y += band * 2 + gap_px;
    const int speed_y = y;
    y += band + gap_px;
    const int factor_y = y;
    y += band + gap_px;
    const int mode_y = y;
    y += band / 2 + gap_px;
    const int slab_y = y;
    y += band + 4 + gap_px;
    const int timers_y = y;
    y += static_cast<int>(rows_of_timers.size()) * (tick_row + 2) + gap_px;
    const int lives_op_y = y;
    y += lives_op_height + gap_px;
    const int clear_y = y;
    y += tick_row + 2 + gap_px;
    const int player_y = y;
    y += lives_height + margin;
    Strip s(width, y);

    // Grounds, labels and the ten-second grid.
    auto ground = [&](int top, int h, const std::string& name) {
        s.fill(label_width, top, columns, h, row_ground);
        // The text is 10 pixels high and is centred in the row; for the 7-pixel mode row the
        // offset would be negative, so it is held at 0.
        if (!name.empty()) s.text(2, top + std::max(0, (h - 10) / 2), name, label);
    };
    ground(theme_y, band * 2, "TH");
    ground(speed_y, band, "SP");
    ground(factor_y, band, "FA");
    ground(mode_y, band / 2, "MO");
    ground(slab_y, band + 4, "SL");
    for (std::size_t i = 0; i < rows_of_timers.size(); ++i) {
        const int top = timers_y + static_cast<int>(i) * (tick_row + 2);
        s.fill(label_width, top, columns, tick_row, row_ground);
        s.text(2, top, slot_label(rows_of_timers[i]), label);
    }
    ground(lives_op_y, lives_op_height, "LV");
    ground(clear_y, tick_row, "CL");
    ground(player_y, lives_height, "PL");
    // Drawn before the columns, so the data covers the grid and the lines show where a row has
    // nothing painted. Frame 600 stands at x = 40 + 600 / 3 = 240. Each line ends at the bottom of
    // the lives row, above the margin.
    for (int f = 600; f <= last; f += 600) {
        const int x = label_width + f / frames_per_column;
        s.fill(x, top_space - 2, 1, y - top_space - margin + 2, grid);
        s.text(x - 6, 2, std::to_string(f / 60) + "s", label);
    }

    // The columns: what stands, as the last step recorded at their frames has it; what
    // happened, at any step of them.
    std::vector<StepRecord> column(static_cast<std::size_t>(columns));
    std::vector<bool> recorded(static_cast<std::size_t>(columns), false);
    for (const StepRecord& r : run) {
        // Frames 600, 601 and 602 all fall in column 200. No frame is larger than last, so the
        // index stays inside the column list.
        const std::size_t c = static_cast<std::size_t>(r.frame) / frames_per_column;
        StepRecord& into = column[c];
        // Starting from the newer step makes its theme, speed, mode, slab, gravity and lives win.
        // Only the events are then carried over from the older one, so a firing on the first of
        // three frames is not lost. This relies on the run being in the order it was played.
        StepRecord merged = r;
        if (recorded[c]) {
            for (int t = 0; t < timer_rows; ++t) merged.fired[t] = merged.fired[t] || into.fired[t];
            merged.cleared = merged.cleared || into.cleared;
            merged.ended = merged.ended || into.ended;
            merged.rise = std::max(merged.rise, into.rise);
            merged.hit = merged.hit || into.hit;
        }
        into = merged;
        recorded[c] = true;
    }
    // A value no normal factor has, so the first recorded column writes its factor.
    double factor_shown = -1;
    for (int c = 0; c < columns; ++c) {
        // A column without a step keeps the bare ground; painting its default record would show a
        // state the stage never had.
        if (!recorded[static_cast<std::size_t>(c)]) continue;
        const StepRecord* r = &column[static_cast<std::size_t>(c)];
        const int x = label_width + c;
        s.fill(x, theme_y, 1, band, of(r->hazard));
        s.fill(x, theme_y + band, 1, band, of(r->background));
        // Stays -1 when the class is none of 0 to 4, which paints the red column below.
        int cls = -1;
        for (int v = 0; v < 5; ++v)
            if (real_eq(r->speed_class, v)) cls = v;
        if (cls < 0) s.fill(x, speed_y, 1, band, bad_red);
        else s.fill(x, speed_y + band - 2 - cls * (band - 2) / 4, 1, 2 + cls * (band - 2) / 4, speed_bar);
        // A factor of 1 gives 7 pixels and 1.5 gives 10.5, rounded to 11. Above 2 the bar stays at
        // the full 14, and the written number alone tells the value.
        const int fh = std::clamp(static_cast<int>(std::lround(r->factor / 2 * band)), 0, band);
        s.fill(x, factor_y + band - fh, 1, fh, factor_bar);
        if (r->factor != factor_shown) {
            s.text(x + 2, factor_y + 2, number_text(r->factor), white);
            factor_shown = r->factor;
        }
        s.fill(x, mode_y, 1, band / 2, real_eq(r->mode, 1) ? cube_yellow : free_blue);
        if (r->ceiling) s.fill(x, slab_y, 1, 4, slab_grey);
        if (r->floor) s.fill(x, slab_y + band - 4, 1, 4, slab_grey);
        s.fill(x, slab_y + band, 1, 4, real_eq(r->gravity, -1) ? reversed_magenta : normal_green);
        for (std::size_t i = 0; i < rows_of_timers.size(); ++i)
            if (r->fired[rows_of_timers[i]])
                s.fill(x, timers_y + static_cast<int>(i) * (tick_row + 2), 1, tick_row, white);
        if (r->rise > 0) {
            // Three pixels for each life: a rise of 2 is 6 high, and 4 or more fills the row's 12.
            // The tick is two columns wide, so it runs over into the next one.
            const int h = std::min(4, r->rise) * lives_op_height / 4;
            s.fill(x, lives_op_y + lives_op_height - h, 2, h, rise_green);
        }
        if (r->cleared) s.fill(x, clear_y, 1, tick_row, white);
        // A hit is drawn only in the other branch, so it needs a player at the column's last step.
        if (r->lives < 0) {
            s.fill(x, player_y, 1, lives_height, no_player);
        } else {
            // Five pixels for each life, so 5 lives put the line at the top of the row. More than
            // 5 is drawn as 5.
            const int lh = std::clamp(r->lives, 0, 5) * (lives_height - 1) / 5;
            s.fill(x, player_y + lives_height - 1 - lh, 1, 2, lives_line);
            if (r->hit) s.fill(x, player_y, 1, lives_height, hit_red);
        }
    }
    // The end, across every row.
    for (const StepRecord& r : run)
        if (r.ended) s.fill(label_width + static_cast<int>(r.frame) / frames_per_column, top_space - 2, 2,
                            y - top_space - margin + 2, white);
    // The image is copied out, as the strip that owns it ends with this function.
    return s.image();
}

int bad(const std::string& what) {
    std::fprintf(stderr, "ritmo_stageview: %s\n%s", what.c_str(), usage);
    return 2;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    std::string input, out;
    long stage = 0;
    bool input_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else if (a == "--input" && has_value) {
            input = argv[++i];
            input_given = true;
        } else if (a == "--out" && has_value) {
            out = argv[++i];
        } else if (!a.empty() && a[0] != '-' && stage == 0) {
            char* end = nullptr;
            stage = std::strtol(a.c_str(), &end, 10);
            // *end must be the closing zero, so "3x" is refused instead of being read as 3.
            if (!end || *end || stage < 1 || stage > 12) return bad("the stage is a number from 1 to 12");
        } else {
            return bad("unknown argument " + a);
        }
    }
    if (stage == 0 || out.empty()) return bad("a stage and --out FILE.png, please");
    const int n = static_cast<int>(stage);
    // Only the default input may be absent, which leaves the script empty. A file named with
    // --input that cannot be read ends the run with 1.
    if (!input_given) {
        const std::string committed = data_folder() + "/replays/beat/" + stage_dev_room(n) + ".txt";
        if (std::filesystem::exists(committed)) input = committed;
    }
    std::string script;
    if (!input.empty()) {
        const auto text = read_whole_file(input);
        if (!text) {
            std::fprintf(stderr, "ritmo_stageview: cannot read %s\n", input.c_str());
            return 1;
        }
        script = *text;
    }
    int steps = 0;
    // The last mark in the script counts, and 8 is the length of "# steps ". With no mark, steps
    // stays 0.
    if (const std::size_t at = script.rfind("# steps "); at != std::string::npos)
        steps = std::atoi(script.c_str() + at + 8);
    StageRunOptions options;
    options.stage = n;
    options.input = script;
    options.steps = steps;
    // Judged by the text and not by the option, so an empty input file keeps the player alive too.
    options.keep_alive = script.empty();
    options.limit = start_steps + endless_frames;
    const StageRun recorded = record_stage_run(game_assets(), options);
    // Problems are reported but do not stop the picture; only a run without a single stage step
    // does, further down.
    for (const std::string& p : recorded.problems) std::fprintf(stderr, "ritmo_stageview: %s\n", p.c_str());
    std::vector<StepRecord> run = picture_steps(recorded);
    const std::vector<int> rise_at = lives_rises(n);
    for (StepRecord& r : run) {
        const auto f = static_cast<std::size_t>(r.frame);
        // The second run may end sooner than the recorded one, so frames past its list count as no
        // rise.
        r.rise = f < rise_at.size() ? rise_at[f] : 0;
    }
    if (run.empty()) {
        std::fprintf(stderr, "ritmo_stageview: stage %d does not play (is its cue file sound?)\n", n);
        return 1;
    }
    if (!write_png(out, draw(run))) {
        std::fprintf(stderr, "ritmo_stageview: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
