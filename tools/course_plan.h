// tools/course_plan.h
// A course's sections, on its track's: the composer cuts the track into sections of
// whole bars (an intro, rounds of a main section, a build and a drop with a break between
// rounds, an outro), and the course follows them beat for beat, each section laid in its
// own manner:
//   intro   calm: a few single spikes and platforms, far apart
//   main    the pack's vocabulary at the level's pace
//   build   the pace rising to the drop
//   drop    the densest part, or the level's vehicle section
//   break   a breath: floor, a coin or a save point, a rare obstacle
//   finale  the track's outro, the pace of a main section, then the level end
// The colour, background, zoom and speed changes stand on the section lines. The room file
// names each section in a comment line ("# section NAME FROM TO", room pixels), which the
// overview pictures read.
#pragma once

#include <string>
#include <vector>

#include "game/state/assets.h"

namespace ritmo {

struct GameAssets;

struct CourseSection {
    std::string name;
    int first_beat = 0;
    int beats = 0;
    // How many presses the section asks for against a main section's, and how many of
    // the pack's pieces beyond spikes it may take: calm sections fewer.
    double pace() const;
};

// The sections of a track `seconds` long at `tempo` beats a minute, by beat; the last
// section is the finale.
std::vector<CourseSection> track_sections(double seconds, double tempo);
// Those of the track the level room's selector starts, at its tempo and length; a room
// without one: those of `seconds` at `tempo`.
std::vector<CourseSection> level_sections(const GameAssets& assets, const std::string& room, double seconds,
                                          double tempo);

// The comment line naming a section of the room from x0 to x1, and the reading of one
// (false for any other line).
std::string section_comment(const std::string& name, int x0, int x1);
bool read_section_comment(const std::string& line, std::string& name, int& x0, int& x1);

}  // namespace ritmo
