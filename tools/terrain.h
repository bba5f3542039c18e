// tools/terrain.h
// The ground of a course: along the room, column by column of 50 px, the floor's top and
// the ceiling's bottom. A column's floor stands some cells over the base floor (a raised
// floor, a platform, a step of a stair, a pillar) or is a pit, one block deep and lined
// with short spikes; its ceiling hangs some cells below the ceiling row (a lowered
// ceiling, a tower to pass under); the floor is two blocks deep but where a stretch is
// left shallow. The room file gets the ground as stretched blocks, one
// for each run of columns of one height.
#pragma once

#include <string>
#include <vector>

namespace ritmo {

class Terrain {
public:
    static constexpr int cell = 50;
    static constexpr int base_floor = 400;   // the top of the floor that nothing raises
    static constexpr int ceiling_row = 50;   // the bottom of the ceiling row
    static constexpr int pit = -1;           // a column's floor height when it is a pit

    explicit Terrain(int width);

    int width() const { return width_; }
    // Widens the ground to `width`, the new columns at the base heights.
    void reach(int width);
    // The columns from x0 to x1 (x1 excluded), by the cells their ground stands over the
    // base floor, or hangs under the ceiling row; the ground widens to x1.
    void set_floor(int x0, int x1, int cells);
    void set_ceiling(int x0, int x1, int cells);
    // The columns from x0 to x1 with the floor's lower row left out: the floor there is one
    // block deep, with room under it for a body that runs upside down beneath.
    void set_shallow(int x0, int x1);
    // At x: the floor's height in cells (`pit` for a pit), the floor's top and the
    // ceiling's bottom in room pixels.
    int floor_cells(int x) const;
    int ceiling_cells(int x) const;
    int floor_top(int x) const;
    int ceiling_bottom(int x) const;
    // The highest floor and the lowest ceiling from x0 to x1.
    int highest_floor(int x0, int x1) const;
    int lowest_ceiling(int x0, int x1) const;
    // The room file's instance lines of the ground: floor runs, pits with their spikes,
    // the ceiling's runs.
    std::string instances() const;

private:
    int column(int x) const;
    int width_;
    std::vector<int> floor_, ceiling_, shallow_;
};

}  // namespace ritmo
