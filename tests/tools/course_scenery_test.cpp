// The scenery the level generator lays behind a course: after the course's own instances,
// which stay as they are without it; decorations along every level,
// lasers and effect pictures from the BR pack on, each rising laser on its trigger; the
// same every time.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/room.h"
#include "tools/course.h"
#include "tools/packs.h"

namespace ritmo {
namespace {

// These three sets are disjoint, so the tests can count each group apart. A kind that the
// generator newly lays as scenery has to join one of them, or the check of kinds below rejects it.
const std::set<std::string> decorations = {"O_DECO_001", "O_08", "O_C_QUILLON_04", "O_C_QUILLON_08"};
const std::set<std::string> lasers = {"O_LASERS_XD", "O_LASERS_ENSIMA", "O_LASERS_RODANDO__V"};
const std::set<std::string> pictures = {"O_RTX_01", "O_RTX_02", "O_RTX_03"};

// Two calls that differ only in the scenery flag share the room, plan and attempt, so a difference
// between their courses comes from the scenery alone.
Course course_of(const std::string& room, bool scenery, int attempt = 0) {
    CourseRequest r;
    r.room = room;
    r.plan = level_plan(room);
    r.attempt = attempt;
    r.scenery = scenery;
    return make_course(r);
}

// How many of each kind the lines place.
std::map<std::string, int> kinds_in(const std::string& text) {
    // Only the first two words of a line matter: "instance O_08 0 400" adds one to O_08, while
    // blank lines, one-word lines and other statements add nothing.
    std::map<std::string, int> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string statement, kind;
        if (words >> statement >> kind && statement == "instance") ++out[kind];
    }
    return out;
}

// Sums instances, not distinct kinds: two of O_08 and one of O_RTX_01 count as 2 against the
// decorations.
int count_of(const std::map<std::string, int>& kinds, const std::set<std::string>& of) {
    int n = 0;
    for (const auto& [kind, count] : kinds) n += of.count(kind) ? count : 0;
    return n;
}

TEST(CourseScenery, StandsAfterTheCourseWhichIsTheSameWithoutIt) {
    struct Case { const char* room; bool effects; };
    const Case cases[] = {{"R_STORY_01", false}, {"LVL_01_WORLD_02", false}, {"QL_WILDFIRE", false},
                          {"R_BR_01", true},     {"DN_FLAVORED", true},      {"LVL_01_WORLD_08", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const Course bare = course_of(c.room, false), dressed = course_of(c.room, true);
        // Fatal on failure, because the scenery is cut out below at the bare text's length, which
        // means nothing unless that text is the prefix.
        ASSERT_TRUE(dressed.text.starts_with(bare.text)) << "the course's instances come first, unchanged";
        EXPECT_EQ(dressed.used, bare.used);
        EXPECT_EQ(dressed.beats, bare.beats);
        const std::string scenery = dressed.text.substr(bare.text.size());
        const std::map<std::string, int> kinds = kinds_in(scenery);
        for (const auto& [kind, n] : kinds)
            EXPECT_TRUE(decorations.count(kind) || lasers.count(kind) || pictures.count(kind) ||
                        kind == "OBJ_244_LASER_TRIGGER")
                << kind << " is no scenery";
        EXPECT_GE(count_of(kinds, decorations), 3);
        // Holds both ways: a level with effects needs a laser, and one without must have none.
        // Pictures are only forbidden where there are no effects, never required.
        EXPECT_EQ(count_of(kinds, lasers) > 0, c.effects);
        if (!c.effects) EXPECT_EQ(count_of(kinds, pictures), 0);
        // A kind that was not placed has no map entry, so it counts as zero; the totals are
        // compared, not the positions.
        const auto rising = kinds.find("O_LASERS_ENSIMA"), trigger = kinds.find("OBJ_244_LASER_TRIGGER");
        EXPECT_EQ(rising == kinds.end() ? 0 : rising->second, trigger == kinds.end() ? 0 : trigger->second);
        // The room reads cleanly, every scenery kind known.
        std::vector<RoomProblem> problems;
        parse_room(dressed.text, std::string(c.room) + ".room", problems);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().text());
        // The same again.
        EXPECT_EQ(course_of(c.room, true).text, dressed.text);
    }
}

TEST(CourseScenery, EffectsComeFromTheBrPackOnAndGrowWithThePacks) {
    bool reached = false;
    double before = 0;
    for (const Pack& p : packs()) {
        // Once set it stays set, so the order of packs() decides which packs must have effects.
        reached = reached || std::string(p.name) == "br";
        if (!reached) {
            EXPECT_DOUBLE_EQ(p.effects, 0) << p.name;
            continue;
        }
        EXPECT_GT(p.effects, 0) << p.name;
        // Equal neighbours pass: 0.2, 0.2, 0.5 would hold, but 0.5 then 0.2 would fail.
        EXPECT_GE(p.effects, before) << p.name;
        before = p.effects;
    }
}

}  // namespace
}  // namespace ritmo
