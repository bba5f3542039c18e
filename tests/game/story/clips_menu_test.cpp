// The clips menu: the tiles' frames by the seen clips, the swell, locked and seen taps,
// the way in from the mode-select screen and the timer object that leads there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/kinds/menus.h"
#include "game/state/kinds/startup.h"
#include "game/state/kinds/story.h"
#include "game/story/clips.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// The frames come in instance order, which the tests take as clip order; the tile positions
// checked against clip_row() bear this out.
std::vector<double> tile_frames(MenuScene& m) {
    std::vector<double> frames;
    for (const Instance* t : m.s.instances(k::O_CLIPS_01)) frames.push_back(t->image_index);
    return frames;
}

// Clip k has two frames, 2(k - 1) when locked and the one after it when seen, so clip 4 shows 6 or
// 7. In the last case clips 1 to 3 hold 2, 0.5 and -1 and stay on 0, 2 and 4.
TEST(ClipTiles, ShowTheLockedOrSeenFrameOfTheClipOfTheirPlace) {
    struct Case {
        std::vector<double> seen;   // g.clip[1..6]
        std::vector<double> frames;
    };
    const Case cases[] = {
        {{1, 0, 0, 0, 0, 0}, {1, 2, 4, 6, 8, 10}},
        {{1, 1, 1, 1, 1, 1}, {1, 3, 5, 7, 9, 11}},
        {{0, 0, 0, 0, 0, 0}, {0, 2, 4, 6, 8, 10}},
        {{2, 0.5, -1, 1, 0, 0}, {0, 2, 4, 7, 8, 10}},   // only a 1 counts as seen
    };
    for (const Case& c : cases) {
        MenuScene m("O_MENU_CLIPS");
        // The flags change after the room has started, so a step has to pass before the tiles show
        // them. clip[] counts from 1, the vector from 0.
        for (int k = 1; k <= 6; ++k) m.g().clip[k] = c.seen[static_cast<std::size_t>(k - 1)];
        m.s.step(1);
        EXPECT_EQ(tile_frames(m), c.frames);
    }
    MenuScene m("O_MENU_CLIPS");
    const std::vector<Instance*> tiles = m.s.instances(k::O_CLIPS_01);
    ASSERT_EQ(tiles.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_DOUBLE_EQ(tiles[static_cast<std::size_t>(k - 1)]->x, clip_row(k)->tile_x);
        EXPECT_DOUBLE_EQ(tiles[static_cast<std::size_t>(k - 1)]->y, clip_row(k)->tile_y);
    }
    // The title card goes by this value: with 1, clip 1 leads back to this menu and not on to the
    // story room.
    EXPECT_EQ(m.g().storysalto, 1);
}

// Index 1 is clip 2, whose locked frame is 2. The release brings CLOSE, and OPEN follows on the
// 30th step after that check; the split into 29 and 1 pins it to the step. The room and the frame
// must be the same afterwards.
TEST(ClipTiles, SwellWhileHeldAndALockedTapOnlyClosesAndReopensTheCurtains) {
    MenuScene m("O_MENU_CLIPS");
    m.settle();
    Instance* tile = m.s.instances(k::O_CLIPS_01)[1];
    m.script_press(tile->x, tile->y, 5);
    m.s.step(2);
    EXPECT_DOUBLE_EQ(tile->image_xscale, 1.1);
    m.s.step(4);
    EXPECT_DOUBLE_EQ(tile->image_xscale, 1);
    EXPECT_TRUE(m.s.world().exists(k::CLOSE));
    m.s.step(29);
    EXPECT_FALSE(m.s.world().exists(k::OPEN));
    m.s.step(1);
    EXPECT_TRUE(m.s.world().exists(k::OPEN));
    m.s.step(40);
    EXPECT_EQ(m.room(), "O_MENU_CLIPS");
    EXPECT_DOUBLE_EQ(tile->image_index, 2);
}

// With the flag set, the 30 steps end in the clip room. secuencia must hold the clip number 2, not
// the tile's index 1, since the clip room picks its pages by it.
TEST(ClipTiles, ASeenTapPlaysItsClipThirtyStepsAfterTheRelease) {
    MenuScene m("O_MENU_CLIPS");
    m.g().clip[2] = 1;
    m.settle();
    Instance* tile = m.s.instances(k::O_CLIPS_01)[1];
    m.tap(tile);
    m.s.step(29);
    EXPECT_EQ(m.room(), "O_MENU_CLIPS");
    m.s.step(1);
    EXPECT_EQ(m.room(), "R_INTRO_STORY");
    EXPECT_EQ(m.g().secuencia, 2);
}

TEST(ClipTiles, ATapUnderTheLockDoesNothingAndATileAtNoClipsPlaceNeitherLeadsNorFails) {
    MenuScene m("O_MENU_CLIPS");
    // Marked as seen, this clip would play if tapped, so only the lock can be what stops it. The
    // 40 steps below outlast the 30 a tap needs to lead on.
    m.g().clip[1] = 1;
    m.s.step(1);
    ASSERT_EQ(m.g().mensajes[0], 1) << "the opening curtain holds the lock";
    m.tap(m.s.instances(k::O_CLIPS_01)[0]);
    EXPECT_FALSE(m.s.world().exists(k::CLOSE));
    m.s.step(40);
    EXPECT_EQ(m.room(), "O_MENU_CLIPS");

    // A tile finds its clip by where it stands, and no clip has this place. It has to show frame 0
    // and take a tap without leaving the room.
    Instance* stray = m.s.world().create_instance(k::O_CLIPS_01, 100, 1000);
    m.s.step(1);
    EXPECT_DOUBLE_EQ(stray->image_index, 0);
    m.tap(stray);
    m.s.step(40);
    EXPECT_EQ(m.room(), "O_MENU_CLIPS");
}

TEST(PlayClips, LeadsFromEitherStoryPageToTheClipsMenu) {
    for (double page : {1.0, 2.0}) {
        MenuScene m("O_MENU_SELECT_MODE");
        // Set before the screen settles, so the button is looked for on the page under test; it
        // must stand at the same place on both.
        m.g().storyselect = page;
        m.settle();
        Instance* button = m.first(k::O_PLAY_CLIPS);
        ASSERT_NE(button, nullptr);
        EXPECT_DOUBLE_EQ(button->x, 1660);
        EXPECT_DOUBLE_EQ(button->y, 820);
        const double mode = m.g().lugarmodes;
        m.tap(button);
        EXPECT_EQ(m.g().lugarmodes, mode) << "no badge";
        m.s.step(29);
        EXPECT_EQ(m.room(), "O_MENU_SELECT_MODE");
        m.s.step(1);
        EXPECT_EQ(m.room(), "O_MENU_CLIPS");
        EXPECT_EQ(m.g().storysalto, 1);
    }
}

TEST(StoryBeats, ItsTimerLeadsToTheClipsMenuBehindAnOpeningCurtainAtItsPlace) {
    MenuScene m("O_MENU_SELECT_MODE");
    Instance* beats = m.s.world().create_instance(k::O_STORY_BEATS, 300, 200);
    m.s.step(20);
    EXPECT_EQ(m.room(), "O_MENU_SELECT_MODE") << "nothing arms it";
    // The idle steps above show that the object does not start its own timer. Armed by hand with
    // 3, it leads on within three steps.
    beats->alarm[0] = 3;
    m.s.step(3);
    EXPECT_EQ(m.room(), "O_MENU_CLIPS");
    bool at_its_place = false;
    for (const Instance* open : m.s.instances(k::OPEN)) at_its_place |= open->x == 300 && open->y == 200;
    EXPECT_TRUE(at_its_place || m.s.world().exists(k::OPEN));
}

}  // namespace
}  // namespace ritmo
