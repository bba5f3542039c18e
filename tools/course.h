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

#include "tools/course_plan.h"
#include "tools/packs.h"
#include "tools/recipes.h"

namespace ritmo {

struct CourseRequest {
    std::string room;
    LevelPlan plan;
    double tempo = 120;          // beats per minute of the level's track
    double start_factor = 1;     // the run's speed factor when the level starts
    int attempt = 0;             // another course of the same plan
    bool gentle = false;         // the last resort: every gap a beat longer, no dense runs
    bool scenery = true;         // the scenery after the course's instances
    // The course as sections on the track's (tools/course_plan.h), on a ground of floor and
    // ceiling heights with the pack's vocabulary of pieces, paced to its difficulty row;
    // otherwise the flat course of the committed rooms, one floor and one ceiling row.
    bool on_sections = false;
    std::vector<CourseSection> sections;   // the track's; none: those of the plan's length
    double along = 0;                      // the level's place in its pack, 0 first .. 1 last
};

struct Course {
    std::string text;            // the room file
    unsigned used = 0;           // the element families placed
    int beats = 0;               // from the start to the level end
    int coins = 0;
    unsigned pieces = 0;         // the cube's vocabulary placed (tools/recipes.h)
    double overturned_seconds = 0;   // the cube's time on a ceiling its pieces ask for
};

Course make_course(const CourseRequest& request);

// A room file of a course on its ground: the room's lines and the runner at its start,
// the ground, `things`, the level end at x `end` and the wall some way after it that
// stops a body gone past it. `comment` lines come first, each after a "# ".
std::string course_room_text(const std::string& room, const std::vector<std::string>& comment, const Terrain& ground,
                             const std::vector<Placed>& things, int end);
// The width of the room that course_room_text writes for a level end at `end`.
int course_room_width(int end);

}  // namespace ritmo
