// A course's sections follow its track's: by the track's length and tempo, the sections
// with their first beats and lengths, the outro (or, in a track too short for one, the
// last section) laid as the finale. And the comment line that names a section in a room
// file reads back as written, and stays a comment to the room parser.
#include "tools/course_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/room.h"

namespace ritmo {
namespace {

std::string plan_text(const std::vector<CourseSection>& plan) {
    std::string out;
    for (const CourseSection& s : plan)
        out += (out.empty() ? "" : " ") + s.name + "@" + std::to_string(s.first_beat) + "+" + std::to_string(s.beats);
    return out;
}

TEST(CoursePlan, TheSectionsOfATrackByItsLengthAndTempo) {
    struct Case {
        double seconds, tempo;
        const char* sections;
    };
    const Case cases[] = {
        // Fifteen bars: units of one bar, two rounds, the last drop lengthened to the outro.
        {30, 120, "intro@0+4 main@4+8 build@12+4 drop@16+8 break@24+4 main@28+8 build@36+4 drop@40+16 finale@56+4"},
        // Fifty-six bars: units of four.
        {90, 150, "intro@0+16 main@16+32 build@48+16 drop@64+32 break@96+16 main@112+32 build@144+16 drop@160+48 "
                  "finale@208+16"},
        // Four bars: no room for a drop or an outro; the build ends the track as the finale.
        {8, 120, "intro@0+4 main@4+8 finale@12+4"},
    };
    for (const Case& c : cases) {
        const std::vector<CourseSection> plan = track_sections(c.seconds, c.tempo);
        EXPECT_EQ(plan_text(plan), c.sections) << c.seconds << " s at " << c.tempo;
        int at = 0;
        for (const CourseSection& s : plan) {
            EXPECT_EQ(s.first_beat, at) << s.name;
            at += s.beats;
        }
    }
}

double pace_of(const char* name) { return CourseSection{name, 0, 4}.pace(); }

TEST(CoursePlan, CalmSectionsAskForFewerPressesThanTheDrop) {
    const std::vector<CourseSection> plan = track_sections(30, 120);
    for (const CourseSection& s : plan) {
        if (s.name == "drop") continue;
        EXPECT_LT(s.pace(), pace_of("drop")) << s.name;
    }
    EXPECT_LT(pace_of("intro"), pace_of("main"));
    EXPECT_LT(pace_of("break"), pace_of("main"));
    EXPECT_LT(pace_of("main"), pace_of("build"));
}

TEST(CoursePlan, ASectionsCommentReadsBackAndTheRoomParserIgnoresIt) {
    const std::string line = "# " + section_comment("drop", 4300, 9120);
    std::string name;
    int x0 = 0, x1 = 0;
    ASSERT_TRUE(read_section_comment(line, name, x0, x1));
    EXPECT_EQ(name, "drop");
    EXPECT_EQ(x0, 4300);
    EXPECT_EQ(x1, 9120);
    EXPECT_FALSE(read_section_comment("# a course of the BR pack", name, x0, x1));
    EXPECT_FALSE(read_section_comment("instance OBJ_0_SOLID 0 400", name, x0, x1));
    std::vector<RoomProblem> problems;
    const RoomDesc room = parse_room(line + "\nroom R_TEST_SECTIONS\nsize 1000 500\n", "test room", problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().text());
    EXPECT_EQ(room.name, "R_TEST_SECTIONS");
    EXPECT_TRUE(room.instances.empty());
}

}  // namespace
}  // namespace ritmo
