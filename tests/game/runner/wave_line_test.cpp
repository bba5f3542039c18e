// The wave's trail: segments one step of motion long while held, the following end just
// right of the icon, freezing at the next input, the shimmering white line, and the ways
// a segment goes (with the icon, at the room's edge, and with the rules that clear the
// trail, asleep or not).
#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "engine/base/real.h"
#include "game/runner/o_wave_line.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "tests/game/runner/wave_room.h"

namespace ritmo {
namespace {

using testing::WaveRoom;
using testing::WaveSetting;

// The cast is unchecked, so pass only instances of k::O_WAVE_LINE.
O_WAVE_LINE& segment(Instance* i) { return static_cast<O_WAVE_LINE&>(*i); }

// Gathers every line command in drawing order, whoever drew it. The pointers lead into the current
// draw list, so gather them again after each step.
std::vector<const DrawLine*> lines(const WaveRoom& r) {
    std::vector<const DrawLine*> out;
    for (const DrawCommand& c : r.p.s.draw_list().commands())
        if (const auto* l = std::get_if<DrawLine>(&c.what)) out.push_back(l);
    return out;
}

// At factor 1 the runner goes 10 px right and the held wave climbs 10 px in a step, so each new
// segment starts (10, -10) from the one before.
TEST(WaveLine, WhileHeldEachSegmentIsOneStepOfMotionLong) {
    WaveRoom r;
    r.p.s.step(2);
    const std::size_t before = r.w().all_of(k::O_WAVE_LINE).size();
    r.press();
    r.p.s.step(6);
    const auto all = r.w().all_of(k::O_WAVE_LINE);
    ASSERT_EQ(all.size(), before + 6) << "one a held step";
    // The segments made before the press are skipped, and the loop stops one short because the
    // newest has no successor and is not yet frozen.
    for (std::size_t i = before; i + 1 < all.size(); ++i) {
        const O_WAVE_LINE& a = segment(all[i]);
        const Instance& b = *all[i + 1];
        EXPECT_DOUBLE_EQ(a.linea, 1) << i;
        EXPECT_DOUBLE_EQ(b.x - a.x, 10) << i;
        EXPECT_DOUBLE_EQ(b.y - a.y, -10) << i;
        // A segment that starts at x = 3000 is followed by one at 3010 and ends at 3015, so
        // neighbours overlap by 5 px and leave no gap.
        EXPECT_DOUBLE_EQ(a.xx, b.x + 5) << i << ": frozen where its last drawing left it";
        EXPECT_DOUBLE_EQ(a.yy, b.y) << i;
    }
    EXPECT_DOUBLE_EQ(segment(all.back()).linea, 0) << "the newest still follows";
}

// The 5 px are added to the right and not mirrored, so when the wave runs left the end lies on the
// icon's trailing side.
TEST(WaveLine, TheFollowingEndStandsJustRightOfTheIconEvenRunningLeft) {
    for (double dimension : {0.0, 1.0}) {
        WaveRoom r({60, 1, dimension});
        r.p.s.step(4);
        const Instance* icon = r.p.s.first(k::O_WAVE_PRIMARIO);
        ASSERT_TRUE(icon);
        const O_WAVE_LINE& newest = segment(r.w().all_of(k::O_WAVE_LINE).back());
        EXPECT_DOUBLE_EQ(newest.linea, 0) << dimension;
        EXPECT_DOUBLE_EQ(newest.xx, icon->x + 5) << dimension;
        EXPECT_DOUBLE_EQ(newest.yy, icon->y) << dimension;
    }
}

// In the second step pointer 0 still holds and pointer 1 is released, and each starts a segment.
// The next held step must freeze both, not just the newest.
TEST(WaveLine, TwoSegmentsStartedInOneStepFreezeTogether) {
    WaveRoom r;
    r.p.s.step(2);
    r.press(0);
    r.press(1);
    r.p.s.step();
    r.release(1);
    r.p.s.step();
    auto all = r.w().all_of(k::O_WAVE_LINE);
    ASSERT_GE(all.size(), 2u);
    Instance* first = all[all.size() - 2];
    Instance* second = all.back();
    EXPECT_DOUBLE_EQ(segment(first).linea, 0);
    EXPECT_DOUBLE_EQ(segment(second).linea, 0);
    r.p.s.step();
    EXPECT_DOUBLE_EQ(segment(first).linea, 1) << "pointer 0 still holds";
    EXPECT_DOUBLE_EQ(segment(second).linea, 1);
}

TEST(WaveLine, DrawnWhiteAndShimmeringJustBehindTheIconAndNotWithoutIt) {
    // Standing still, the wave hovers in the room for as long as it takes.
    WaveRoom r({60, 1, 0, 0});
    r.p.s.step(2);
    std::set<double> widths;
    // Over 40 steps the set must come out as exactly these four widths: one that never appears
    // fails the test, and so does one outside 12 to 15.
    for (int i = 0; i < 40; ++i) {
        r.p.s.step();
        const auto drawn = lines(r);
        ASSERT_FALSE(drawn.empty());
        ASSERT_EQ(drawn.size(), r.w().all_of(k::O_WAVE_LINE).size());
        for (const DrawLine* l : drawn) {
            widths.insert(l->width);
            EXPECT_EQ(l->colour, 0xFFFFFFu);
        }
    }
    EXPECT_EQ(widths, (std::set<double>{12, 13, 14, 15}));
    const O_WAVE_LINE& newest = segment(r.w().all_of(k::O_WAVE_LINE).back());
    const DrawLine& last = *lines(r).back();
    EXPECT_DOUBLE_EQ(last.x1, newest.x);
    EXPECT_DOUBLE_EQ(last.y1, newest.y);
    EXPECT_DOUBLE_EQ(last.x2, newest.xx);
    EXPECT_DOUBLE_EQ(last.y2, newest.yy);
    const Instance* icon = r.p.s.first(k::O_WAVE_PRIMARIO);
    // A greater depth is drawn earlier, so the icon covers the end of the line.
    EXPECT_GT(newest.depth, icon->depth) << "drawn before the icon, behind it";

    r.w().destroy_all(k::O_WAVE_PRIMARIO);
    // A fresh segment is added once the icon is gone, so the empty list comes from the missing
    // icon and not from a lack of segments.
    r.w().create_instance(k::O_WAVE_LINE, r.wave()->x, r.wave()->y);
    r.p.s.step();
    EXPECT_TRUE(lines(r).empty()) << "nothing is drawn without the icon";
}

TEST(WaveLine, SegmentsGoWithTheIconAndAtTheRoomsEdge) {
    WaveRoom r;
    r.p.s.step(3);
    ASSERT_GT(r.segments(), 0);
    r.w().destroy_all(k::O_WAVE_PRIMARIO);
    r.p.s.step();
    EXPECT_EQ(r.segments(), 0) << "at their next step, once no icon is left";

    WaveRoom edge;
    edge.p.s.step(2);
    const double x = edge.wave()->x;
    // The edge lies at y = 0: a start at -0.5 goes and one at 0.5 stays. Handles are kept because
    // a pointer to a destroyed segment could not be asked.
    const Handle touching = edge.w().create_instance(k::O_WAVE_LINE, x, -0.5)->handle();
    const Handle outside = edge.w().create_instance(k::O_WAVE_LINE, x, -20)->handle();
    const Handle inside = edge.w().create_instance(k::O_WAVE_LINE, x, 0.5)->handle();
    edge.p.s.step();
    EXPECT_FALSE(edge.w().get(touching));
    EXPECT_FALSE(edge.w().get(outside));
    EXPECT_TRUE(edge.w().get(inside));
}

// The segments sleep before the contact, and a rule that walked only the waking ones would leave
// them to reappear later.
TEST(WaveLine, TheRulesThatClearTheTrailTakeTheSleepingSegmentsToo) {
    const int kinds[] = {k::OBJ_38_GRAVITY_NORMAL, k::OBJ_39_GRAVITY_REVERSED, k::OBJ_53_DIRECTION_RIGHT,
                         k::OBJ_54_DIRECTION_LEFT, k::OBJ_73_CUBE_PORTAL};
    for (int kind : kinds) {
        WaveRoom r;
        r.p.s.step(3);
        r.w().deactivate_kind(k::O_WAVE_LINE);
        ASSERT_GT(r.segments(), 0);
        r.element_on_wave(kind);
        r.p.s.step();
        EXPECT_EQ(r.segments(), 0) << kind;
    }
}

}  // namespace
}  // namespace ritmo
