#include "tools/course.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ritmo {

namespace {

constexpr int cell = 50;
constexpr int floor_top = 400;
constexpr int first_obstacle = 800;   // a run-up before anything comes
constexpr int runner_x = 100, runner_y = 360;
constexpr int after_end = 600;        // floor past the level end, where the body runs on
constexpr int max_floor_cells = 10;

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

int snap(double x) { return static_cast<int>(std::lround(x / cell)) * cell; }

struct Layout {
    std::set<int> pit_cells;                           // floor cells with no top block
    struct Thing {
        std::string kind;
        int x, y, cells;   // cells: a block stretched over that many
    };
    std::vector<Thing> things;
    void add(const char* kind, int x, int y, int cells = 1) { things.push_back({kind, x, y, cells}); }
};

// One obstacle at x; its width in px.
int place_obstacle(Layout& l, Dice& d, int x, double difficulty) {
    const double roll = d.unit();
    if (roll < 0.30) {
        l.add("OBJ_25_HAZARD", x, floor_top - cell);
        return cell;
    }
    if (roll < 0.45 + 0.1 * difficulty) {
        l.add("OBJ_33_HAZARD", x, floor_top - cell);
        return 2 * cell;
    }
    if (roll < 0.55 + 0.1 * difficulty) {
        l.add("OBJ_37_HAZARD", x, floor_top - cell);
        return cell / 2;
    }
    if (roll < 0.78) {
        // A pit one block deep, its bottom lined with short spikes: a fall there kills
        // before the body could leave the room, which would count as the level's end.
        const int cells = difficulty > 0.6 && d.unit() < 0.4 ? 3 : 2;
        for (int c = 0; c < cells; ++c) {
            l.pit_cells.insert(x + c * cell);
            l.add("OBJ_29_HAZARD", x + c * cell, floor_top + cell / 2);
        }
        return cells * cell;
    }
    // A platform one block high.
    const int cells = d.between(4, 8);
    l.add("OBJ_0_SOLID", x, floor_top - cell, cells);
    return cells * cell;
}

std::string colour_text(std::uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06x", c & 0xFFFFFFu);
    return buf;
}

}  // namespace

CourseStyle course_style(const std::string& room) {
    CourseStyle s;
    auto number_after = [&](std::size_t at) { return std::atoi(room.c_str() + at); };
    const std::map<std::string, int> classics = {{"QL_WILDFIRE", 1}, {"QL_NOM_NOM_NOM", 2}, {"QL_MY_PET_DINO", 3},
                                                 {"QL_HIT_EM_LIKE", 4}, {"QL_DECEPTION", 5}};
    if (auto it = classics.find(room); it != classics.end()) {
        s = {0.2 + 0.1 * it->second, "the classic levels", 0x1e1436};
    } else if (room.rfind("NIVEL_0", 0) == 0) {
        s = {0.2 + 0.1 * number_after(6), "the classic levels (title twins)", 0x1e1436};
    } else if (room.rfind("DN_", 0) == 0) {
        s = {0.45, "the DN pack", 0x2a0f14};
    } else if (room.rfind("SP_", 0) == 0) {
        s = {0.5, "the SP pack", 0x0c1a33};
    } else if (room.rfind("BR_NIVEL_", 0) == 0) {
        const int n = number_after(9);
        s = {0.35 + 0.01 * (n - 51), "the BR pack", 0x102a1c};
    } else if (room == "R_BR_01") {
        s = {0.35, "the BR pack", 0x102a1c};
    } else if (room.rfind("R_SW_0", 0) == 0) {
        s = {0.3 + 0.05 * number_after(6), "the SW list", 0x2a1a08};
    } else if (room.rfind("LVL_01_WORLD_08", 0) == 0) {
        s = {0.85, "the hard level", 0x200808};
    } else if (room.rfind("LVL_01_WORLD_0", 0) == 0) {
        s = {0.25 + 0.05 * number_after(14), "the adventure levels", 0x0f2430};
    } else if (room.rfind("LVL_DORADO_0", 0) == 0) {
        s = {0.45 + 0.05 * number_after(12), "the gold levels", 0x2e2608};
    } else if (room == "R_STORY_01") {
        s = {0.15, "the story", 0x181818};
    } else if (room.rfind("QL_", 0) == 0) {
        s = {0.4, "the QL pack and the special levels", 0x1a1030};
    } else {
        s = {0.3, "the other levels", 0x141a2e};
    }
    s.difficulty = std::clamp(s.difficulty, 0.1, 0.9);
    return s;
}

std::string make_course(const std::string& room, const CourseStyle& style, double tempo, double speed, int attempt) {
    Dice d(name_seed(room, attempt));
    const double beat_px = speed * 60.0 / tempo;
    // Room to land after one obstacle and run up to the next: less on denser packs.
    const double min_gap = 520 - 140 * style.difficulty;
    const double beats = 16 + 12 * style.difficulty;
    const int length = std::clamp(snap(beats * beat_px), 3000, 5000);
    Layout l;
    int x = first_obstacle;
    while (x < length) {
        const int width = place_obstacle(l, d, x, style.difficulty);
        // Denser packs take the shorter gaps more often.
        const double longer = 0.55 - 0.4 * style.difficulty;
        int gap_beats = 1;
        if (d.unit() < longer) ++gap_beats;
        if (d.unit() < longer * 0.6) ++gap_beats;
        x = snap(x + width + std::max(min_gap, gap_beats * beat_px));
    }
    const int end = x;
    const int width = end + after_end;

    char buf[160];
    std::string text;
    std::snprintf(buf, sizeof buf, "# %s: a course of %s, on its track's beat (%.0f per minute, %.0f px a beat).\n",
                  room.c_str(), style.pack.c_str(), tempo, beat_px);
    text += buf;
    std::snprintf(buf, sizeof buf, "# Written by tools/ritmo_levelgen (course %d); the inputs in data/replays play it.\n",
                  attempt);
    text += buf;
    text += "room " + room + "\n";
    text += "size " + std::to_string(width) + " 500\n";
    text += "speed 60\ncolour " + colour_text(style.colour) + "\nscreen 889 500\nview 0 0 889 500\n";
    text += "instance object294 " + std::to_string(runner_x) + " " + std::to_string(runner_y) + "\n";
    // The floor in stretched blocks of up to ten cells: far fewer instances for the step to
    // wake, cull and test, and the same surface to run, land and die on.
    auto floor_row = [&](int y, bool with_pits) {
        int run_start = -1, run = 0;
        auto flush = [&] {
            if (run == 0) return;
            text += "instance OBJ_0_SOLID " + std::to_string(run_start) + " " + std::to_string(y);
            if (run > 1) text += " xscale=" + std::to_string(run);
            text += "\n";
            run = 0;
        };
        for (int cx = 0; cx < width; cx += cell) {
            if (with_pits && l.pit_cells.count(cx)) {
                flush();
                continue;
            }
            if (run == 0) run_start = cx;
            if (++run == max_floor_cells) flush();
        }
        flush();
    };
    floor_row(floor_top, true);
    floor_row(floor_top + cell, false);
    for (const Layout::Thing& t : l.things) {
        text += "instance " + t.kind + " " + std::to_string(t.x) + " " + std::to_string(t.y);
        if (t.cells > 1) text += " xscale=" + std::to_string(t.cells);
        text += "\n";
    }
    text += "instance OBJ_300_LEVEL_END " + std::to_string(end) + " " + std::to_string(floor_top - 2 * cell) + "\n";
    return text;
}

}  // namespace ritmo
