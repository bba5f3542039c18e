// tools/sections.h
// Levels built from sections: a corridor of 50 px blocks (a floor row and a ceiling row,
// both inside the 500 px view) with sections laid along it, each adding its obstacles
// and portals. One section per vehicle, so that later levels can put them in other
// orders; the vehicles' development room is the first that does.
#pragma once

#include <string>
#include <vector>

namespace ritmo {

class SectionLevel {
public:
    SectionLevel(std::string name, int width, std::vector<std::string> comment);

    void put(const char* kind, double x, double y);
    // The room file's text: the comment, the room's lines, the instances.
    std::string text() const;

    // Floor and ceiling rows from x0 to x1 (x1 excluded), one block deep each.
    void corridor(int x0, int x1);
    // A spike in every cell from x0 to x1 on the floor, or just under the ceiling (where
    // whatever runs along the ceiling meets its core).
    void floor_spikes(int x0, int x1);
    void ceiling_spikes(int x0, int x1);
    // A spike in every cell from x0 to x1 hanging under the floor row, in the 50 px
    // between the floor and the room's lower edge.
    void under_floor_spikes(int x0, int x1);
    // A portal at x, its centre in the corridor's middle: 75 px clear of the floor and
    // of the ceiling, so that a body crosses it in flight.
    void portal(const char* kind, int x);
    // Two portals 200 px tall at x, one over the other, from the ceiling's underside to
    // the floor's top: whatever height a body crosses at, it meets one.
    void portal_column(const char* kind, int x);
    // The floor row alone, and the ceiling row alone, from x0 to x1.
    void floor_row(int x0, int x1);
    void ceiling_row(int x0, int x1);
    // A wave's teeth: a column rising from the floor to 250, or hanging from the ceiling
    // to 200, so that no straight line passes one of each.
    void floor_tooth(int x);
    void ceiling_tooth(int x);

    int width() const { return width_; }
    // The instance lines put so far.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::string name_;
    int width_;
    std::vector<std::string> comment_, lines_;
};

// The sections, each from x0 to x1 (1,600 px in the vehicles' room).
void runner_start(SectionLevel& l, int x);
void cube_start(SectionLevel& l, int x0, int x1);      // a spike to jump
void ship_section(SectionLevel& l, int x0, int x1);    // spikes below; gravity reversed, then normal; the smallest size
void ufo_section(SectionLevel& l, int x0, int x1);     // spikes below all the way
void ball_section(SectionLevel& l, int x0, int x1);    // two stretches of spikes below, a second ball portal between
void swing_section(SectionLevel& l, int x0, int x1);   // spikes below and above all the way
void robot_section(SectionLevel& l, int x0, int x1);   // two stretches of spikes, a second robot portal between
void wave_section(SectionLevel& l, int x0, int x1);    // a wave portal in open air, teeth in turn; gravity reversed, the smallest size, gravity normal
void cube_finish(SectionLevel& l, int x0);             // the cube portal and the level end
// The later bodies' sections, each opened by a column of its portals at x0 and closed
// at x1 by a column of cube portals and one of normal-gravity portals.
void spider_section(SectionLevel& l, int x0, int x1);  // spikes on the floor, under the ceiling, on the floor
void voider_section(SectionLevel& l, int x0, int x1);  // spikes on the floor and under it in turn, the last under it past x1
void legacy_cube_section(SectionLevel& l, int x0, int x1);  // spikes, a pad, an orb over spikes, a colour trigger, the old robot portal, spikes

// The vehicles' development room, R_DEV_VEHICLES.
SectionLevel vehicles_level();
// The wave's development room, R_DEV_WAVE.
SectionLevel wave_level();
// The later bodies' development room, R_DEV_BODIES: the spider, the voider, the legacy
// cube and the robot it becomes.
SectionLevel bodies_level();

}  // namespace ritmo
