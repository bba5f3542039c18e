// tools/course.h
// The course generator: the level laid on its track's sections (calm intro, main, build,
// drop, break, finale), a ground of floor and ceiling heights along the room with the
// pieces of its pack's vocabulary (tools/recipes.h) and element families on the beats,
// paced to the pack's difficulty row, the vehicles' sections in the drops, colour,
// background, zoom and speed changes on the section lines, coins and save points on
// stretches of their own; then the level end. Behind the course stands its scenery, from
// dice of its own seeded by the room's name: decorations along the level, and from the BR
// pack on lasers and effect pictures, more of them the later the pack. The same room,
// plan and attempt always give the same course.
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
    // Presses a second added to the pace's aim: where the courses laid of the plan came out
    // off the level's band of its row, the pieces' own room having spaced the presses.
    double taps_shift = 0;
    bool scenery = true;         // the scenery after the course's instances
    // The track's sections (tools/course_plan.h), each laid in its manner on a ground of floor
    // and ceiling heights with the pack's vocabulary of pieces, paced to its difficulty row.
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
