// tools/course.h
// The first course generator: a floor two blocks deep along the room, with obstacles
// set on the beats of the level's track (spikes, a double spike, a thin spike, pits
// lined with short spikes, platforms one block high) and the level end. The pack sets
// the length and how close the obstacles come; the same room and attempt always give
// the same course.
#pragma once

#include <cstdint>
#include <string>

namespace ritmo {

struct CourseStyle {
    double difficulty = 0.3;   // 0 gentle .. 1 dense
    std::string pack;          // what the header says the room belongs to
    std::uint32_t colour = 0x141a2e;
};

// The style of a level room, from its name.
CourseStyle course_style(const std::string& room);

// The room file's text. `tempo` is the track's (beats per minute), `speed` the runner's
// pace in px a second, `attempt` picks another course of the same style.
std::string make_course(const std::string& room, const CourseStyle& style, double tempo, double speed, int attempt);

}  // namespace ritmo
