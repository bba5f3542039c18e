#include "tools/recipes.h"

#include <algorithm>
#include <cmath>

namespace ritmo {

namespace {

constexpr int cell = Terrain::cell;
constexpr int base = Terrain::base_floor;

int on_cell_line(int x) { return (x + cell - 1) / cell * cell; }

// The run's speed at the level's own speed factor, px a step at 60.
constexpr double own_speed = 10;

// A whole number of cells from `easy` down to `hardest` as `hard` goes from 0 to 1, and as
// many more as a run `stretch` times faster than the level's own asks.
int cells_for(double hard, int easy, int hardest, double stretch) {
    const double cells = static_cast<double>(std::lround(easy + std::clamp(hard, 0.0, 1.0) * (hardest - easy)));
    return static_cast<int>(std::ceil(stretch * cells - 1e-9));
}

void spike_on(Ground& g, int x) { g.things.push_back({"OBJ_25_HAZARD", x, g.terrain.floor_top(x) - cell}); }

// A platform `rows` cells high from x for `cells` cells.
int platform(Ground& g, int x, int cells, int rows) {
    g.terrain.set_floor(x, x + cells * cell, rows);
    return x + cells * cell;
}

}  // namespace

std::vector<std::string> piece_names(unsigned pieces) {
    static const char* const names[] = {"platforms", "stairs", "raised floors", "gaps", "pillars",
                                        "underpasses", "edge spikes", "pads up", "orbs up", "flips"};
    std::vector<std::string> out;
    for (unsigned bit = 0; bit < std::size(names); ++bit)
        if (pieces & (1u << bit)) out.push_back(names[bit]);
    return out;
}

int lay_piece(Piece piece, Ground& g, int x_in, double hard, double px_step) {
    const double stretch = std::max(1.0, px_step / own_speed);
    auto cells_for = [&](double h, int easy, int hardest) { return ritmo::cells_for(h, easy, hardest, stretch); };
    const int x = on_cell_line(x_in);
    int end = x;
    switch (piece) {
        case PLATFORM:
            // Longer than a jump: however early the jump, it lands on the top.
            end = platform(g, x, cells_for(hard, 8, 6), 1);
            break;
        case STAIRS: {
            // Each step wider than a jump from the one below, so every jump lands on the
            // step it was meant for.
            const int steps = hard < 0.5 ? 2 : 3, width = cells_for(hard, 7, 6);
            for (int s = 0; s < steps; ++s) end = platform(g, end, width, s + 1);
            break;
        }
        case RAISED: {
            // Four cells between the raised floor and the ceiling over it: the cube's jump
            // rises two and a half.
            const int cells = cells_for(hard, 14, 12);
            end = platform(g, x, cells, 1);
            g.terrain.set_ceiling(x, end, 2);
            spike_on(g, x + cells / 2 * cell);
            break;
        }
        case GAP: {
            const int first = cells_for(hard, 7, 6), pit = cells_for(hard, 2, 3), second = 6;
            end = platform(g, x, first, 1);
            g.terrain.set_floor(end, end + pit * cell, Terrain::pit);
            end = platform(g, end + pit * cell, second, 1);
            break;
        }
        case PILLAR: {
            end = platform(g, x, 1, 1);
            if (hard >= 0.5) end = platform(g, end + cells_for(0, 7, 7) * cell, 1, 1);
            end += cell;
            break;
        }
        case UNDERPASS: {
            // Three cells clear under the tower: the cube passes on the floor, not in a jump.
            const int cells = cells_for(hard, 4, 6);
            g.terrain.set_ceiling(x, x + cells * cell, 4);
            end = platform(g, x + (cells + 3) * cell, 1, 1) + cell;
            break;
        }
        case EDGE: {
            const int cells = cells_for(hard, 8, 7);
            end = platform(g, x, cells, 1);
            spike_on(g, end - cell);
            end += 2 * cell;
            break;
        }
        case PAD_UP: {
            // The pad's throw rises near four cells: the body is over two from 50 px after
            // the pad to more than 200.
            g.things.push_back({"OBJ_115_PAD_JUMP", x, base - cell});
            end = platform(g, x + 3 * cell, cells_for(hard, 8, 7), 2);
            break;
        }
        case ORB_UP: {
            // The jump over the run's first spike meets the orb near its top, and the orb's
            // jump carries the cube up onto the platform past the run.
            const int run = cells_for(0, 5, 5);
            for (int i = 0; i < run; ++i) g.things.push_back({"OBJ_25_HAZARD", x + i * cell, base - cell});
            g.things.push_back({"OBJ_99_ORB_JUMP", x + cells_for(0, 3, 3) * cell, 270});
            end = platform(g, x + run * cell, cells_for(hard, 8, 7), 2);
            break;
        }
        case FLIP: {
            // The floor raised and the ceiling lowered by different heights: reversed, the
            // cube falls onto the ceiling's underside, runs it, and is turned back over the
            // floor.
            const int cells = cells_for(hard, 16, 14);
            end = platform(g, x, cells, 1);
            g.terrain.set_ceiling(x + 2 * cell, end - 2 * cell, 2);
            // A portal is 200 px tall about its centre: from the ceiling to the floor here.
            const int centre = base - cell - 100;
            g.things.push_back({"OBJ_39_GRAVITY_REVERSED", x + 3 * cell, centre});
            g.things.push_back({"OBJ_38_GRAVITY_NORMAL", end - 5 * cell, centre});
            break;
        }
    }
    return end - x_in;
}

}  // namespace ritmo
