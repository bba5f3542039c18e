// tools/course.h
// The course generator: a floor two blocks deep and a ceiling row along the room, and the pieces of the
// level's pack laid on it one after another, each starting on a beat of the level's
// track, for as many beats as the track plays; then the level end. A piece is an
// obstacle with the room after it to land and run up to the next (spikes, the double
// and the thin spike, pits lined with short spikes, platforms, pads that throw the body
// over a run of spikes), a stretch of floor with a coin or a save point, or a speed
// changer, after which the beats are spaced by the new speed. Colour and background
// triggers mark the bars. Behind the course stands its scenery, from dice of its own
// seeded by the room's name: decorations along the level, and from the BR pack on lasers
// and effect pictures, more of them the later the pack. The same room, plan and attempt
// always give the same course.
#pragma once

#include <string>
#include <vector>

#include "tools/packs.h"

namespace ritmo {

struct CourseRequest {
    std::string room;
    LevelPlan plan;
    double tempo = 120;          // beats per minute of the level's track
    double start_factor = 1;     // the run's speed factor when the level starts
    int attempt = 0;             // another course of the same plan
    bool gentle = false;         // the last resort: every gap a beat longer, no dense runs
    bool scenery = true;         // the scenery after the course's instances
};

struct Course {
    std::string text;            // the room file
    unsigned used = 0;           // the element families placed
    int beats = 0;               // from the start to the level end
    int coins = 0;
};

Course make_course(const CourseRequest& request);

}  // namespace ritmo
